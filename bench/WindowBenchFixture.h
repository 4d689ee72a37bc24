#pragma once

// What the benchmarks of windows share: a store of their own in a temporary
// home, the fake services around it, and a way to see that a step really
// painted.

#include "DataPaths.h"
#include "FakeClipboard.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeDisks.h"
#include "FakeHelp.h"
#include "FakeLauncher.h"
#include "FakeRecentDocuments.h"
#include "FakeSession.h"
#include "FakeSessionEnd.h"
#include "FakeSound.h"
#include "FakeTrayHost.h"
#include "FakeUserFolders.h"
#include "FakeWindowSystem.h"
#include "ModuleHost.h"
#include "RunHistory.h"
#include "Services.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QEvent>
#include <QObject>
#include <functional>
#include <memory>

namespace zentalo::bench {

// A temporary home with an empty store, the services of the windows on it,
// and the host the windows of the statistics reach the other parts through.
struct WindowFixture {
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store = SettingsStore::open(paths::settingsFile());
    FakeClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0)), 3'600'000};
    test::FakeDialogs dialogs;
    FakeUserFolders folders;
    test::FakeHelp help;
    FakeSession session;
    FakeSessionEnd sessionEnd;
    FakeTrayHost trayHost;
    FakeWindowSystem windowSystem;
    FakeRecentDocuments recentDocuments;
    FakeDisks disks;
    FakeClipboard clipboard;
    FakeLauncher launcher;
    FakeSound sound;
    Services services{*store,  clock,      dialogs,  folders,      help,
                      session, sessionEnd, trayHost, windowSystem, recentDocuments,
                      disks,   clipboard,  launcher, sound};
    ModuleHost host;
};

// A full history of 35 runs, run k as `run(k)` gives it (1 the newest), in
// one transaction.
inline void fillHistory(SettingsStore& store, const std::function<RunEntry(int k)>& run) {
    SettingsStore::Transaction transaction(store, SettingsStore::Durability::Record);
    RunHistory history(store);
    for (int k = RunHistory::kRuns; k >= 1; --k)
        history.add(run(k));
    transaction.commit();
}

// Counts the paints of a widget it is installed on, so that a step that
// paints nothing is not taken for a fast one.
struct PaintCount : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    qint64 count = 0;
};

} // namespace zentalo::bench
