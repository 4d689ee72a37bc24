#pragma once

#include <QList>
#include <QString>

namespace zentalo {

// The top-level windows of the desktop, as the operation-content recorder
// walks them on every tick.
class WindowSystem {
public:
    // What the desktop lets the program see of other programs' windows.
    enum class Availability {
        // Every top-level window of the desktop (an X11 session).
        Full,
        // A Wayland session: only the windows of programs that run through
        // XWayland are seen; native Wayland windows stay hidden.
        X11ProgramsOnly,
        // No window list at all (no X display); the recorder says so rather
        // than recording an empty list as if nothing had been open.
        Unavailable,
    };

    // One top-level window as the desktop shows it.
    struct Window {
        quint64 id = 0;
        // As the program set it: no characters dropped, CR and LF kept.
        QString title;
        // The window it belongs to (a dialog's main window); 0 for none.
        quint64 owner = 0;
        // On the screen: mapped and not minimised. A window on another
        // virtual desktop is not shown either.
        bool shown = false;
        // The program's instance and class names (WM_CLASS).
        QString instanceName;
        QString className;
        // Part of the desktop itself: its background or a panel or dock
        // (_NET_WM_WINDOW_TYPE_DESKTOP, _DOCK), not a window the user works in.
        bool desktopItself = false;

        friend bool operator==(const Window&, const Window&) = default;
    };

    virtual ~WindowSystem() = default;

    virtual Availability availability() const = 0;

    // The top-level windows in stacking order, topmost first; empty when
    // unavailable. Windows that close while the list is read are left out.
    virtual QList<Window> windows() = 0;

    // The title of the window the user works in now (the window manager's
    // active window, or the window with the keyboard focus when no window
    // manager says); empty when it has none or none can be told.
    virtual QString activeWindowTitle() = 0;
};

} // namespace zentalo
