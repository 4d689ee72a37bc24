#pragma once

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
#include "Services.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QDateTime>
#include <memory>

namespace zentalo::test {

// What every window test stands on: temporary XDG folders, the real store in
// them, fakes of the other services and an empty module host, bundled as the program bundles the
// real ones. A test class derives from it, calls setUpServices() in init()
// and tearDownServices() in cleanup(), and reaches the pieces by name.
class WindowTest {
protected:
    // The clock shows `now`, `sinceBootMs` after the machine started.
    void setUpServices(const QDateTime& now = defaultNow(), qint64 sinceBootMs = 5400);
    void tearDownServices();

    // The bundle again, after a test replaced the clock, or with dialogs of
    // the test's own kind.
    void rebuildServices();
    void rebuildServices(Dialogs& dialogs);

    static QDateTime defaultNow() { return QDateTime(QDate(2002, 6, 25), QTime(9, 0)); }

    std::unique_ptr<TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeDialogs> m_dialogs;
    FakeUserFolders m_folders;
    FakeHelp m_help;
    FakeSession m_session;
    FakeSessionEnd m_sessionEnd;
    FakeTrayHost m_trayHost;
    FakeWindowSystem m_windowSystem;
    FakeRecentDocuments m_recentDocuments;
    FakeDisks m_disks;
    // A QObject, so made anew for every test.
    std::unique_ptr<FakeClipboard> m_clipboard;
    FakeLauncher m_launcher;
    FakeSound m_sound;
    std::unique_ptr<Services> m_services;
    // Where the windows under test meet the other parts; a test registers
    // what it needs of them.
    std::unique_ptr<ModuleHost> m_host;
};

} // namespace zentalo::test
