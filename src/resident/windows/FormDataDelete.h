#pragma once

#include "BorderlessWindow.h"
#include "RecordDeletion.h"
#include "Services.h"

#include <QColor>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QSpinBox;

namespace zentalo {

class ColourButton;
class ModuleHost;
class PictureButton;

// Deleting what the program has recorded, in six grades from the record
// files to the whole store. Every deletion asks first with No preselected;
// afterwards the windows that show the removed data are reopened through
// the seams below, which the resident program fills.
class FormDataDelete : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 11;

    // What the deletions change is told to the other parts through `host`.
    FormDataDelete(Services& services, ModuleHost& host, QWidget* parent = nullptr);
    ~FormDataDelete() override;

    // Shows the resident window again after closing; set by its opener.
    std::function<void()> showResident;
    // Ends the process at once without saving the run; replaced by tests.
    std::function<void()> endProcess;

    // The six deletions.
    void deleteAllFiles();
    void deleteAveragePeriod();
    void deleteLongestRun();
    void deleteAllData();
    void initialise();
    void deleteMonth();

    // The menu commands that delete every file of one kind.
    static void deleteFilesCommand(Services& services, QWidget* parent,
                                   RecordDeletion::FileKind kind);

    void writeSettings();

    static QString averageLine(const SettingsStore& store);
    static QString longestLine(const SettingsStore& store);

    std::array<QFrame*, 6> Shape{};
    std::array<QLabel*, 6> heading{};
    std::array<QLabel*, 6> description{};
    std::array<PictureButton*, 6> deleteButton{};
    QSpinBox* yearBox = nullptr;
    QSpinBox* monthBox = nullptr;
    std::array<QLabel*, 2> monthTexts{}; // "年" and "月のデータを削除します。"
    QWidget* panel = nullptr;
    std::array<ColourButton*, 4> colourButton{};
    PictureButton* helpButton = nullptr;
    PictureButton* closeButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void layOutSections();
    void applyColours(const QColor& headings, const QColor& texts, const QColor& back,
                      const QColor& frames);
    bool ask(const QString& question);
    void warn(const QString& text);
    static void call(const std::function<void()>& seam);

    Services& m_services;
    ModuleHost& m_host;
    QColor m_headings, m_texts, m_back, m_frames;
    // The numbers read for headings, texts, background and frames, written
    // back until a colour is chosen: a system colour stays one.
    std::array<std::optional<qint32>, 4> m_storedColours;
};

} // namespace zentalo
