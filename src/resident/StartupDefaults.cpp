/*
 * Does the store work of start-up: it clears the comment, empties both recorders' current lists
 * and fills in missing drop defaults. applyDropDefaults writes the copy/move options. It then
 * fills the drop folder, wave file, Op11 and desktop only where they read empty, and works out the
 * drop targets through dropAcceptance from the values just stored. setUpDefaultFolders is the one
 * step here that writes the desktop without checking it first.
 */
#include "StartupDefaults.h"

#include "DataPaths.h"
#include "DropDefaults.h"
#include "ResidentKeys.h"
#include "SettingsStore.h"
#include "UserFolders.h"

namespace zentalo::startup {

namespace {
const QString kEnabled = QStringLiteral("有効");

// Blanks keys "0" to "299" and then EndSoft of one section, one write each, so 301 writes per
// list.
void emptyList(SettingsStore& store, const QString& section) {
    for (int i = 0; i < 300; ++i)
        store.write(section, QString::number(i), QString());
    store.write(section, storekeys::EndSoft, QString());
}

// The four function names that take drops. The same test is used for Op11 and for both buttons'
// Function values.
bool buttonAccepts(const QString& function) {
    return function == QLatin1String("CopyMove") || function == QLatin1String("Dust") ||
           function == QLatin1String("Thawing") || function == QLatin1String("Compress");
}
} // namespace

void resetComment(SettingsStore& store) {
    if (store.readInt(sections::Settings, residentkeys::CommentSaveFlag) == 0)
        store.write(sections::Comment, residentkeys::CommentText, QString());
}

void emptyCurrentLists(SettingsStore& store) {
    emptyList(store, sections::jobRun(0));
    emptyList(store, sections::useFailRun(0));
}

DropAcceptance dropAcceptance(const SettingsStore& store) {
    DropAcceptance acceptance;
    const QString op11 = store.read(sections::FileStocker, storekeys::Op11);
    // Op11 equal to kEnabled or to an accepting function name gives Accept, and the two refusing
    // values give Refuse. Anything else, including an empty value, leaves Mode::Unchanged.
    if (op11 == kEnabled || buttonAccepts(op11))
        acceptance.window = DropAcceptance::Mode::Accept;
    else if (op11 == QStringLiteral("無効") || op11 == QLatin1String("No"))
        acceptance.window = DropAcceptance::Mode::Refuse;
    acceptance.leftButton = buttonAccepts(store.read(sections::LeftButton, storekeys::Function));
    acceptance.rightButton = buttonAccepts(store.read(sections::RightButton, storekeys::Function));
    return acceptance;
}

QString setUpDefaultFolders(SettingsStore& store, const QString& programDir,
                            const UserFolders& folders) {
    const QString path =
        dropdefaults::setUpDropFolder(store, sections::FileStocker, programDir, folders);
    store.write(sections::Settings, storekeys::Desktop, folders.desktop());
    return path;
}

DropAcceptance applyDropDefaults(SettingsStore& store, const QString& programDir,
                                 const UserFolders& folders, QString* dropFolder) {
    dropdefaults::writeCopyMoveOptions(store, sections::FileStocker);

    // An existing Path_Name is kept. Only an empty one calls setUpDefaultFolders, which also
    // writes the desktop, so the later desktop check then finds it filled.
    QString folder = store.read(sections::FileStocker, storekeys::PathName);
    if (folder.isEmpty())
        folder = setUpDefaultFolders(store, programDir, folders);
    if (dropFolder)
        *dropFolder = folder;

    if (store.read(sections::FileStocker, storekeys::WaveName).isEmpty())
        store.write(sections::FileStocker, storekeys::WaveName,
                    programDir + QString::fromUtf16(paths::kWaveFile));

    // Op11 is defaulted before dropAcceptance reads it, so a fresh store gives Accept for the
    // window.
    if (store.read(sections::FileStocker, storekeys::Op11).isEmpty())
        store.write(sections::FileStocker, storekeys::Op11, kEnabled);
    const DropAcceptance acceptance = dropAcceptance(store);

    // Only the desktop is missing here: the drop folder the user chose stays.
    if (store.read(sections::Settings, storekeys::Desktop).isEmpty())
        store.write(sections::Settings, storekeys::Desktop, folders.desktop());
    return acceptance;
}

} // namespace zentalo::startup
