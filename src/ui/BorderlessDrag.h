#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class QMouseEvent;

namespace zentalo {

// Lets a borderless window be dragged by `handle` (its background picture,
// a label), as if it were a caption bar. A left-button press hands the move
// to the window manager; where there is none to take it, the window follows
// the mouse itself until the button is released.
//
// Only the press that starts a move is taken from the handle. Releases,
// double clicks, right clicks and everything else still reach it, so a
// label's double click keeps working, and a press on a child that wants it
// (a picture button) never gets here at all.
class BorderlessDrag : public QObject {
    Q_OBJECT

public:
    // `window` defaults to handle->window(). The filter is owned by `handle`.
    static void install(QWidget* handle, QWidget* window = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BorderlessDrag(QWidget* handle, QWidget* window);
    bool press(QMouseEvent* event);

    QPointer<QWidget> m_window;
    bool m_dragging = false;
    QPoint m_grabOffset; // pointer position relative to the window's corner
};

} // namespace zentalo
