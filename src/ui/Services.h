#pragma once

namespace zentalo {

class Clock;
class Dialogs;
class SettingsStore;
class UserFolders;

// The services a window needs, made once in main (the real ones) or in a
// test (fakes), and handed to every window's constructor.
struct Services {
    SettingsStore& store;
    Clock& clock;
    Dialogs& dialogs;
    UserFolders& folders;
};

} // namespace zentalo
