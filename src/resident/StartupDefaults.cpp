#include "StartupDefaults.h"

#include "DataPaths.h"
#include "PrivateFiles.h"
#include "ResidentKeys.h"
#include "SettingsStore.h"
#include "UserFolders.h"

namespace zentalo::startup {

namespace {
const QString kEnabled = QStringLiteral("有効");

void emptyList(SettingsStore& store, const QString& section) {
    for (int i = 0; i < 300; ++i)
        store.write(section, QString::number(i), QString());
    store.write(section, storekeys::EndSoft, QString());
}

bool allZero(const SettingsStore& store, std::initializer_list<QLatin1StringView> keys) {
    for (QLatin1StringView key : keys) {
        if (store.readInt(sections::FileStocker, key) != 0)
            return false;
    }
    return true;
}

void writeAll(SettingsStore& store,
              std::initializer_list<std::pair<QLatin1StringView, const char*>> values) {
    for (const auto& [key, value] : values)
        store.write(sections::FileStocker, key, QLatin1String(value));
}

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
    const QString myFile = programDir + QString::fromUtf16(paths::kMyFileFolder);
    QString path = folders.documents();
    if (path.isEmpty()) {
        privatefiles::makeFolder(myFile);
        path = myFile;
    }
    store.write(sections::FileStocker, storekeys::PathName, path);
    store.write(sections::Settings, residentkeys::Desktop, folders.desktop());
    return path;
}

DropAcceptance applyDropDefaults(SettingsStore& store, const QString& programDir,
                                 const UserFolders& folders, QString* dropFolder) {
    using namespace storekeys;
    if (allZero(store, {Op1, Op2}))
        writeAll(store, {{Op1, "1"}, {Op2, "0"}});
    if (allZero(store, {Op3, Op4}))
        writeAll(store, {{Op3, "1"}, {Op4, "0"}});
    if (allZero(store, {Op5, Op6, Op7}))
        writeAll(store, {{Op5, "0"}, {Op6, "1"}, {Op7, "0"}});
    if (store.read(sections::FileStocker, storekeys::Op8).isEmpty())
        store.write(sections::FileStocker, storekeys::Op8, kEnabled);
    if (allZero(store, {Op9, Op10}))
        writeAll(store, {{Op9, "0"}, {Op10, "1"}});

    QString folder = store.read(sections::FileStocker, storekeys::PathName);
    if (folder.isEmpty())
        folder = setUpDefaultFolders(store, programDir, folders);
    if (dropFolder)
        *dropFolder = folder;

    if (store.read(sections::FileStocker, storekeys::WaveName).isEmpty())
        store.write(sections::FileStocker, storekeys::WaveName,
                    programDir + QString::fromUtf16(paths::kWaveFile));

    if (store.read(sections::FileStocker, storekeys::Op11).isEmpty())
        store.write(sections::FileStocker, storekeys::Op11, kEnabled);
    const DropAcceptance acceptance = dropAcceptance(store);

    // Only the desktop is missing here: the drop folder the user chose stays.
    if (store.read(sections::Settings, residentkeys::Desktop).isEmpty())
        store.write(sections::Settings, residentkeys::Desktop, folders.desktop());
    return acceptance;
}

} // namespace zentalo::startup
