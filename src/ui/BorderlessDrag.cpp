#include "BorderlessDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace zentalo {

BorderlessDrag::BorderlessDrag(QWidget* handle, QWidget* window)
    : QObject(handle)
    , m_window(window) {}

void BorderlessDrag::install(QWidget* handle, QWidget* window) {
    Q_ASSERT(handle);
    auto* drag = new BorderlessDrag(handle, window ? window : handle->window());
    handle->installEventFilter(drag);
}

bool BorderlessDrag::press(QMouseEvent* event) {
    if (!m_window)
        return false;
    // The window manager only accepts a move while the button that started
    // it is down, so it is asked from the press and from nowhere else.
    if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove()) {
        m_dragging = false;
        return true;
    }
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - m_window->pos();
    return true;
}

bool BorderlessDrag::eventFilter(QObject* watched, QEvent* event) {
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        return press(me);
    }
    case QEvent::MouseMove: {
        if (!m_dragging || !m_window)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        // A release that went to another window (a popup took the mouse)
        // must not leave the window glued to the pointer.
        if (!(me->buttons() & Qt::LeftButton)) {
            m_dragging = false;
            return false;
        }
        m_window->move(me->globalPosition().toPoint() - m_grabOffset);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_dragging = false;
        return false;
    case QEvent::Hide:
        m_dragging = false;
        return false;
    default:
        return false;
    }
}

} // namespace zentalo
