#pragma once

#include <QPoint>
#include <QString>
#include <functional>

namespace zentalo {

// Where the resident window hands over to windows that live elsewhere: the
// menu and tray owner, the recorders, the clipboard history, the status view,
// the calendar and the drop-function window. Each is set by whoever owns that
// window; an unset one does nothing.
struct ResidentSeams {
    // Start-up
    std::function<void()> recoverLostRun;            // before the new run's start is stored
    std::function<void(double runStart)> runStarted; // the start-up is over: the new run has begun
    std::function<void()> storeInitialised;          // the start-up ended by wiping the store
    std::function<void(const QString& monthKey)>
        closeEndedMonth; // a month ended since the last run
    std::function<void(bool load)>
        loadJobRecorder; // load hidden (true) or make sure it is not loaded
    std::function<void(bool load)> loadUseFailRecorder;
    std::function<void()> loadClipHistory;
    std::function<void(const QString& caption)>
        setShowHideCaption;               // "タスクトレイに収納" / "表示する"
    std::function<void()> showHideToTray; // the menu's show/hide command
    std::function<void()> applyLock;
    std::function<void()> refreshLongestRun; // load and unload the status view
    std::function<void()> showUseFailAdvice;

    // Running
    std::function<void(const QPoint& globalPos)> popupMenu;
    std::function<void()> showCalendar;
    std::function<void()> showClipHistory;
    std::function<void()> showFunctionWindow;

    // The window was closed: the end of the run.
    std::function<void()> endOfRun;
};

} // namespace zentalo
