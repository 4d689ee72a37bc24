#pragma once

namespace zentalo {

class Clipboard;
class Clock;
class Dialogs;
class Disks;
class Help;
class Launcher;
class RecentDocuments;
class Session;
class SessionEnd;
class SettingsStore;
class Sound;
class TrayHost;
class UserFolders;
class WindowSystem;

// Everything the windows and the logic behind them reach outside themselves:
// made once in main from the real services (the Linux backends, the store,
// Qt's dialogs, the help window) or in a test from fakes, and handed to every
// window's constructor. Nothing reads the system clock or a backend directly.
struct Services {
    SettingsStore& store;
    Clock& clock;
    Dialogs& dialogs;
    UserFolders& folders;
    Help& help;
    Session& session;
    SessionEnd& sessionEnd;
    TrayHost& trayHost;
    WindowSystem& windowSystem;
    RecentDocuments& recentDocuments;
    Disks& disks;
    Clipboard& clipboard;
    Launcher& launcher;
    Sound& sound;
};

} // namespace zentalo
