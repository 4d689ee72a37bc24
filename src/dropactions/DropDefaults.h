#pragma once

#include <QLatin1StringView>
#include <QString>

namespace zentalo {

class SettingsStore;
class UserFolders;

// The defaults of the drop actions' settings, written where a value is
// missing so that each settings window and each action starts from sound
// values. A group of keys is written only when all of its keys are missing
// (read as 0 or empty): one key the user set keeps the whole group as it is.
// A key that holds no number is not missing either. Throws SettingsError
// only when the store cannot be read or written.
namespace dropdefaults {

// The copy/move options Op1 to Op10 of `section`: ask on a same name, copy,
// notice by the WAV file, the window flashes, the tool tip stays plain.
void writeCopyMoveOptions(SettingsStore& store, QLatin1StringView section);

// Writes the folder dropped files go to as Path_Name of `section`: the
// user's documents folder, or ProgramDir "MY FILE" (created on the spot,
// an existing one is fine) when the desktop names none. Returns the path.
QString setUpDropFolder(SettingsStore& store, QLatin1StringView section, const QString& programDir,
                        const UserFolders& folders);

// What the function-assignment window writes each time it opens: the
// copy/move defaults of the two buttons (options, folder, notice sound) and
// the unpacking and packing defaults of all three targets. The window's own
// copy/move defaults are the start-up's.
void writeDropDefaults(SettingsStore& store, const QString& programDir, const UserFolders& folders);

} // namespace dropdefaults
} // namespace zentalo
