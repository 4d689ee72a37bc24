/*
 * Builds and tears down the services bundle that window tests share. setUpServices() makes fresh
 * temporary folders, store, clock, dialogs and clipboard, resets the value fakes by assigning new
 * ones, and then bundles them all into m_services.
 */
#include "WindowTest.h"

#include "DataPaths.h"

namespace zentalo::test {

void WindowTest::setUpServices(const QDateTime& now, qint64 sinceBootMs) {
    m_xdg = std::make_unique<TempXdg>();
    // Opened only after m_xdg has made the temporary folders.
    m_store = SettingsStore::open(paths::settingsFile());
    m_clock = std::make_unique<FakeClock>(now, sinceBootMs);
    m_dialogs = std::make_unique<FakeDialogs>();
    m_folders = FakeUserFolders();
    // Value-type fakes are reset by assignment, so nothing a test left in them reaches the next
    // test.
    m_session.setUserName(std::nullopt);
    m_help.shown.clear();
    m_windowSystem = FakeWindowSystem();
    m_recentDocuments = FakeRecentDocuments();
    m_disks = FakeDisks();
    m_clipboard = std::make_unique<FakeClipboard>();
    m_launcher = FakeLauncher();
    m_sound = FakeSound();
    m_host = std::make_unique<ModuleHost>();
    rebuildServices();
}

void WindowTest::tearDownServices() {
    // Host and bundle go first because they refer to the pieces below; the store is closed before
    // its temporary folder is removed.
    m_host.reset();
    m_services.reset();
    m_clipboard.reset();
    m_dialogs.reset();
    m_clock.reset();
    m_store.reset();
    m_xdg.reset();
}

void WindowTest::rebuildServices() {
    rebuildServices(*m_dialogs);
}

void WindowTest::rebuildServices(Dialogs& dialogs) {
    // Services is built from references to these members, so it must be rebuilt whenever a
    // referenced piece is replaced.
    m_services = std::make_unique<Services>(Services{
        *m_store, *m_clock, dialogs, m_folders, m_help, m_session, m_sessionEnd, m_trayHost,
        m_windowSystem, m_recentDocuments, m_disks, *m_clipboard, m_launcher, m_sound});
}

} // namespace zentalo::test
