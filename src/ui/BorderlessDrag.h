#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class QMouseEvent;

namespace zentalo {

// Lets a borderless window be dragged by `handle` (its background picture,
// a label), as if it were a caption bar. Once the pointer has moved a few
// pixels with the left button held, the move is handed to the window
// manager; where there is none to take it, the window follows the mouse
// itself until the button is released.
//
// The move starts on the motion, not on the press: a window manager that
// takes the pointer at the press would swallow the release, and with it the
// label's double click (the display-size switch). Presses, releases, double
// clicks and right clicks all still reach the handle, and a press on a child
// that wants it (a picture button) never gets here at all.
class BorderlessDrag : public QObject {
    Q_OBJECT

public:
    // `window` defaults to handle->window(). The filter is owned by `handle`.
    static void install(QWidget* handle, QWidget* window = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BorderlessDrag(QWidget* handle, QWidget* window);
    bool motion(QMouseEvent* event);

    enum class State { Idle, Pressed, Following };
    QPointer<QWidget> m_window;
    State m_state = State::Idle;
    QPoint m_pressAt;    // global pointer position of the press
    QPoint m_grabOffset; // pointer position relative to the window's corner
};

} // namespace zentalo
