#pragma once

#include "BorderlessWindow.h"
#include "OperatingStatus.h"
#include "Services.h"

#include <QColor>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QMenu;

namespace zentalo {

class ButtonTips;
class ModuleHost;
class PictureButton;

// The operating status view: the current and previous run, the month totals,
// the longest run and the averaging period on one panel, with its colours
// and the way to the graphs, the log files and the records. Everything is
// computed when the window is made; only the current time moves.
class FormVirirArovoDate : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr QSize kSizeTwips{9000, 6000};
    static constexpr int kClockMs = 700;
    static constexpr int kHelpTopic = 6;
    static constexpr int kTipMs = 500;

    // Reads the store (and brings the longest run up to date). A value that
    // does not parse throws SettingsError, before anything is shown.
    // The menus it pops up and the comment and deletion windows belong to
    // other parts, reached through `host`.
    FormVirirArovoDate(Services& services, ModuleHost& host, QWidget* parent = nullptr);
    ~FormVirirArovoDate() override;

    QColor captionColour() const { return m_colours[0]; }
    QColor valueColour() const { return m_colours[1]; }
    QColor periodColour() const { return m_colours[2]; }
    QColor backColour() const { return m_colours[3]; }

    // The current-time step, public so tests run it without waiting.
    void Timer1_Timer();

    // Controls. Caption[OperatingStatus::Period] is null: that row is one
    // line across the panel, Value[Period].
    QWidget* Picture1 = nullptr; // the panel
    std::array<QLabel*, OperatingStatus::RowCount> Caption{};
    std::array<QLabel*, OperatingStatus::RowCount> Value{};
    std::array<PictureButton*, 4> ColourButton{}; // captions, values, period line, background
    PictureButton* GraphButton = nullptr;
    PictureButton* FileButton = nullptr;
    PictureButton* CommentButton = nullptr;
    PictureButton* ActivityButton = nullptr;
    PictureButton* DeleteButton = nullptr;
    PictureButton* HelpButton = nullptr;
    PictureButton* CloseButton = nullptr;
    ButtonTips* Tips = nullptr;
    QTimer Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void readColours();
    void applyColours();
    void chooseColour(int which);
    void popUp(QMenu* menu, PictureButton* under);

    Services& m_services;
    ModuleHost& m_host;
    OperatingStatus m_status;
    std::array<QColor, 4> m_colours;
    // The numbers read, written back until a colour is chosen: a system
    // colour stays one.
    std::array<std::optional<qint32>, 4> m_storedColours;
};

} // namespace zentalo
