#pragma once

#include "Services.h"

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

namespace zentalo {

class PictureButton;

// The read-only viewer of the record files: month logs, the cumulative log,
// the operation-content and used-file records and the disk snapshots. The
// part that owns a file hands over its text (or its path), a caption and the
// heading arrangement; the viewer keeps its size, position and colours.
class FrmEditer : public QWidget {
    Q_OBJECT

public:
    // The column headings above the text, one arrangement per kind of file.
    enum class Headings {
        MonthLog, // four columns; the fourth names the user instead of the comment when asked to
        CumulativeLog,    // "年　月" and "累積稼動時間"
        OperationContent, // "稼　動　内　容"
        UsedFile,         // "使 用 フ ァ イ ル"
        DiskCapacity,     // "デ ィ ス ク 容 量"
    };

    // How showFile treats the file beyond reading it.
    struct Opening {
        // The window title; the path itself when empty.
        QString caption;
        // The warning shown when the file cannot be read (above all, when it
        // does not exist yet); a plain generic one when empty.
        QString unreadableMessage;
        // A file chosen by the user is refused from kTooLargeBytes on, so a
        // stray large file cannot stall the program.
        bool refuseLarge = false;
    };

    static constexpr qint64 kTooLargeBytes = 65001;

    // The record file the user picks in the file dialog for the viewer: none
    // when the dialog was cancelled, or when the file is too large to show
    // (the user is told so).
    static std::optional<QString> chooseFile(Dialogs& dialogs, QWidget* parent,
                                             const QString& folder, const QString& filter);
    static constexpr int kRepeatMs = 100;
    static constexpr int kToolbarTwips = 795;

    FrmEditer(Services& services, QWidget* parent = nullptr);
    ~FrmEditer() override;

    // Reads the file (UTF-8, or CP932 for older files), shows it with the
    // headings and the caption, and brings the window up restored. False,
    // after the warning, when the file cannot be read or is refused.
    bool showFile(const QString& path, Headings headings);
    bool showFile(const QString& path, Headings headings, const Opening& opening);
    // Shows a text the caller has read itself.
    void showText(const QString& text, const QString& caption, Headings headings);

    void setHeadings(Headings headings);
    QString text() const;
    void setText(const QString& text);

    QColor textColour() const;
    QColor backColour() const;
    void setTextColour(const QColor& colour);
    void setBackColour(const QColor& colour);

    // Commands of the menu "オプション(&O)" and the toolbar.
    void MnuSelectAll_Click();
    void MnuCopy_Click();
    void selectAllAndCopy(); // the toolbar: select, copy, caret back to the start
    void MnuTextColor_Click();
    void MnuBackColor_Click();

    // One step of a size button; false when the step is not allowed.
    bool stepShorter();
    bool stepTaller();
    bool stepNarrower();
    bool stepWider();

    // Writes colours, and size and position unless minimised: what closing does.
    void writeSettings();

    // Moves a viewer that has no saved place out from under `window` (the
    // clock, which stays on top and would hide the menu and the buttons).
    // A saved place is the user's choice and stays.
    void keepClearOf(const QRect& window);

    // Controls.
    std::array<QLabel*, 4> Label{}; // Label1 to Label4
    QPlainTextEdit* Text1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* MnuOption = nullptr;
    QAction* MnuSelectAll = nullptr;
    QAction* MnuCopy = nullptr;
    QAction* MnuTextColor = nullptr;
    QAction* MnuBackColor = nullptr;
    QWidget* toolbar = nullptr;
    PictureButton* shorterButton = nullptr;
    PictureButton* narrowerButton = nullptr;
    PictureButton* selectCopyButton = nullptr;
    PictureButton* tallerButton = nullptr;
    PictureButton* widerButton = nullptr;
    PictureButton* closeButton = nullptr;
    // Repeat timers of shorter, taller, narrower and wider.
    std::array<QTimer, 4> Timer;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void arrange();
    void placeHeadings();
    void enableSizeButtons();
    void holdButton(PictureButton* button, QTimer& timer, bool (FrmEditer::*step)());

    Services& m_services;
    // The numbers read, written back until a colour is chosen: a system
    // colour stays one.
    std::optional<qint32> m_storedBack;
    std::optional<qint32> m_storedFore;
    // The columns of the text each heading stands over: the first column
    // and the number of columns (0: the heading keeps its design width).
    struct HeadingColumns {
        int first = 0;
        int count = 0;
    };
    std::array<HeadingColumns, 4> m_columns{};
    // A line in the layout of the file, for when the text has none.
    QString m_sampleLine;
    bool m_defaultPlace = false;
};

} // namespace zentalo
