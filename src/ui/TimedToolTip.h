#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace zentalo {

// The small tip the program shows when the pointer has rested on a control
// for a while. The text is asked for each time the tip is about to show, so
// it can follow what the control does now; an empty text shows nothing.
// The tip hides when the pointer leaves the control, on any press, and when
// the control hides.
//
//     TimedToolTip::attach(Image5, [this] { return dropFunctionTip(Side::Right); });
class TimedToolTip : public QLabel {
    Q_OBJECT

public:
    // The tip of `target`, owned by it. Attaching again to the same target
    // replaces its text and delay instead of adding a second tip.
    static TimedToolTip* attach(QWidget* target, std::function<QString()> text, int delayMs = 500);

    int delay() const { return m_timer.interval(); }
    QWidget* target() const { return m_target; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TimedToolTip(QWidget* target);
    void arm();
    void disarm();
    void showTip();

    QPointer<QWidget> m_target;
    std::function<QString()> m_text;
    QTimer m_timer;
};

} // namespace zentalo
