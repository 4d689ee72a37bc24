#pragma once

#include <QPoint>
#include <QString>
#include <functional>

namespace zentalo {

// Where the resident window hands over to the menu owner and the end of the
// run, its neighbours in this part of the program. The resident module sets
// every one of them when it puts the part together; the other parts are
// reached through the module host instead.
struct ResidentSeams {
    std::function<void(const QPoint& globalPos)> popupMenu;
    std::function<void()> showHideToTray; // the menu's show/hide command
    std::function<void(const QString& caption)>
        setShowHideCaption; // "タスクトレイに収納" / "表示する"
    std::function<void()> applyLock;

    // The window was closed: the end of the run.
    std::function<void()> endOfRun;
};

} // namespace zentalo
