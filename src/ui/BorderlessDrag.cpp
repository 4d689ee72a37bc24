/*
 * Drags a borderless window by a handle through an event filter that runs a three-state machine. A
 * left press records the pointer and its offset from the window's corner (Pressed). The first
 * motion past the platform drag distance either hands the move to the window system or switches to
 * moving the window by hand (Following). A release, a hide or a motion without the left button
 * returns it to Idle.
 */
#include "BorderlessDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace zentalo {

// Parented to the handle, so the filter is deleted with it; the window is a guarded pointer, so a
// destroyed window makes presses and motions do nothing.
BorderlessDrag::BorderlessDrag(QWidget* handle, QWidget* window)
    : QObject(handle)
    , m_window(window) {}

void BorderlessDrag::install(QWidget* handle, QWidget* window) {
    Q_ASSERT(handle);
    auto* drag = new BorderlessDrag(handle, window ? window : handle->window());
    handle->installEventFilter(drag);
}

bool BorderlessDrag::motion(QMouseEvent* event) {
    if (m_state == State::Idle || !m_window)
        return false;
    // A release that went elsewhere (a popup took the mouse) must not leave
    // the window glued to the pointer.
    if (!(event->buttons() & Qt::LeftButton)) {
        m_state = State::Idle;
        return false;
    }
    const QPoint at = event->globalPosition().toPoint();
    if (m_state == State::Pressed) {
        // Below the drag distance the motion still reaches the handle, so a click with a slight
        // jitter stays a click.
        if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        QWindow* handle = m_window->windowHandle();
        // The window system carries the rest of the move, so the filter drops back to Idle rather
        // than moving the window as well.
        if (handle && handle->startSystemMove()) {
            m_state = State::Idle;
            return true;
        }
        m_state = State::Following;
    }
    // Keeps the grab point under the pointer: a press at (500, 300) on a window at (400, 250)
    // gives an offset of (100, 50), and a pointer at (620, 310) puts the window at (520, 260).
    m_window->move(at - m_grabOffset);
    return true;
}

bool BorderlessDrag::eventFilter(QObject* watched, QEvent* event) {
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && m_window) {
            m_state = State::Pressed;
            m_pressAt = me->globalPosition().toPoint();
            m_grabOffset = m_pressAt - m_window->pos();
        }
        return false;
    }
    case QEvent::MouseMove:
        return motion(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_state = State::Idle;
        return false;
    case QEvent::Hide:
        m_state = State::Idle;
        return false;
    default:
        return false;
    }
}

} // namespace zentalo
