#pragma once

#include "BorderlessWindow.h"
#include "RunGraphPlot.h"
#include "Services.h"

#include <QTimer>
#include <array>
#include <functional>
#include <optional>

namespace zentalo {

class ButtonTips;
class ModuleHost;
class PictureButton;
class TwipsPlot;

// The graph of the last 35 runs: one bar per run, newest at the left, on a
// scale of 2 to 24 hours; the details of a run under the pointer; and the
// editing of the history by pressing the numbers under the bars. The window
// reads the store once, when it is made; after every change to the history
// it is made anew.
class FormPast30Gurahu : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr QSize kSizeTwips{9000, 6000};
    static constexpr int kHelpTopic = 10;
    static constexpr int kTipMs = 500;
    static constexpr int kBlinkMs = 200;

    // Makes the window anew after a change to the history and gives the new
    // one; the closed one is gone at the next turn of the event loop.
    using Reopen = std::function<QWidget*()>;

    // Reads the history and the window's settings; values that do not parse
    // show as nothing and are kept for reportUnreadable(). Only a store that
    // cannot be read at all throws SettingsError.
    FormPast30Gurahu(Services& services, ModuleHost& host, QWidget* parent = nullptr);
    ~FormPast30Gurahu() override;

    void setReopen(Reopen reopen) { m_reopen = std::move(reopen); }

    const RunGraphLook& look() const { return m_look; }
    int level() const { return m_look.level; }
    bool selecting() const { return Timer1.isActive(); }
    const QList<UnreadableValue>& unreadable() const { return m_unreadable; }
    // Names the values that could not be read, all in one message, leaving
    // out those the window before this one named already.
    void reportUnreadable(const QList<UnreadableValue>& reportedBefore = {});

    // Draws the graph at level 1 to 5: the level buttons, and the opening.
    void drawAtLevel(int level);
    // Every bar in the current bar colour, cut bars too.
    void Past35RePaint();
    // The current level's button selected, the other four not.
    void Past30ImageHenkan();
    // Every number but the one pointed at back to the button face.
    void PastLabelColorHenkan();

    // The pointer over the drawing (twips of the window) or the plate: the
    // details of a run show while it is over the run's number.
    void hoverAt(QPointF twips);
    // A mouse button pressed on the drawing: on a number it edits the run.
    void pressAt(QPointF twips, Qt::MouseButton button);
    // Number k pressed: left clears the run in place, right takes it out
    // and moves the older ones up (number 35 is only cleared).
    void pressNumber(int run, Qt::MouseButton button);
    // The menu's commands: every run deleted, and the selection mode.
    void MnuAllDelete_Click();
    void MnuSelectDelete_Click();
    // "OK" of the selection mode.
    void CommandOK_Click();

    // The blink of the selection mode, public so that tests run it without
    // waiting.
    void Timer1_Timer();

    // Controls.
    TwipsPlot* Picture1 = nullptr; // the plot, the numbers and the scale
    std::array<PictureButton*, 5> LevelButton{};
    PictureButton* BackColourButton = nullptr;
    PictureButton* BarColourButton = nullptr;
    PictureButton* DeleteButton = nullptr;
    PictureButton* HelpButton = nullptr;
    PictureButton* CloseButton = nullptr;
    PictureButton* CommandOK = nullptr;
    ButtonTips* Tips = nullptr;
    QTimer Timer1; // selection-mode blink

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void chooseColour(PictureButton* button);
    void showDetails(int run);
    void hideDetails();
    // After a change to the history: the window made anew, and the one that
    // shows now (this one when nobody makes a new one).
    QWidget* historyChanged();
    // The window read anew in place, for a window that nobody makes anew.
    void reload();
    bool confirm(const QString& question);
    void warn(const QString& text);
    void repaintPlot();
    void repaintPlot(const QRect& twips);
    void repaintDetails();

    Services& m_services;
    ModuleHost& m_host;
    RunGraphLook m_look;
    QList<UnreadableValue> m_unreadable;
    // The numbers read, written back until a colour is chosen, so that a
    // system colour stays one.
    rungraphplot::Settings m_stored;
    // The hover region last handled: a number 1 to 35, 0 for the plot and
    // the plate, -1 before the pointer came.
    int m_region = -1;
    bool m_blinkYellow = false;
    Reopen m_reopen;
};

} // namespace zentalo
