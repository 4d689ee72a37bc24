#pragma once

#include <QString>

namespace zentalo {

class SettingsStore;
class UserFolders;

// Which parts of the resident window take dropped files.
struct DropAcceptance {
    // The frame, the panel, the time text and the corner spots; unset means
    // "leave as it is" (an unknown function name changes nothing).
    enum class Mode { Accept, Refuse, Unchanged };
    Mode window = Mode::Unchanged;
    bool leftButton = false;
    bool rightButton = false;
};

// The store work of the start-up that prepares the run's lists and the drop
// actions. Every function throws SettingsError on an unreadable value.
namespace startup {

// The comment is cleared unless the user chose to carry it over.
void resetComment(SettingsStore& store);
// Empties the current lists of both recorders ("0" to "299" and EndSoft).
void emptyCurrentLists(SettingsStore& store);

// Writes the drop actions' defaults where they are missing and returns which
// targets take drops. `dropFolder` receives FileStocker's Path_Name.
DropAcceptance applyDropDefaults(SettingsStore& store, const QString& programDir,
                                 const UserFolders& folders, QString* dropFolder);

// Which targets take drops, from the stored functions of the three targets.
DropAcceptance dropAcceptance(const SettingsStore& store);

// Fills FileStocker Path_Name with the documents folder (or ProgramDir
// "MY FILE", created on the spot) and Settings DESKTOP with the desktop
// folder. Failures leave what they could not fill.
QString setUpDefaultFolders(SettingsStore& store, const QString& programDir,
                            const UserFolders& folders);

} // namespace startup
} // namespace zentalo
