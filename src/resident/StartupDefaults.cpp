#include "StartupDefaults.h"

#include "DataPaths.h"
#include "PrivateFiles.h"
#include "SettingsStore.h"
#include "UserFolders.h"

namespace zentalo::startup {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kFileStocker = QStringLiteral("FileStocker");
const QString kEnabled = QStringLiteral("有効");

void emptyList(SettingsStore& store, const QString& section)
{
    for (int i = 0; i < 300; ++i)
        store.write(section, QString::number(i), QString());
    store.write(section, QStringLiteral("EndSoft"), QString());
}

bool allZero(const SettingsStore& store, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (store.readInt(kFileStocker, QLatin1String(key)) != 0)
            return false;
    }
    return true;
}

void writeAll(SettingsStore& store, std::initializer_list<std::pair<const char*, const char*>> values)
{
    for (const auto& [key, value] : values)
        store.write(kFileStocker, QLatin1String(key), QLatin1String(value));
}

bool buttonAccepts(const QString& function)
{
    return function == QLatin1String("CopyMove") || function == QLatin1String("Dust")
        || function == QLatin1String("Thawing") || function == QLatin1String("Compress");
}
} // namespace

void resetComment(SettingsStore& store)
{
    if (store.readInt(kSettings, QStringLiteral("KIDOU_Comment_SaveFlag")) == 0)
        store.write(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"), QString());
}

void emptyCurrentLists(SettingsStore& store)
{
    emptyList(store, QStringLiteral("Job_0"));
    emptyList(store, QStringLiteral("UseFail_0"));
}

QString setUpDefaultFolders(SettingsStore& store, const QString& programDir, const UserFolders& folders)
{
    const QString myFile = programDir + QString::fromUtf16(paths::kMyFileFolder);
    QString path = folders.documents();
    if (path.isEmpty()) {
        privatefiles::makeFolder(myFile);
        path = myFile;
    }
    store.write(kFileStocker, QStringLiteral("Path_Name"), path);
    store.write(kSettings, QStringLiteral("DESKTOP"), folders.desktop());
    return path;
}

DropAcceptance applyDropDefaults(SettingsStore& store, const QString& programDir, const UserFolders& folders,
                                 QString* dropFolder)
{
    if (allZero(store, {"Op1", "Op2"}))
        writeAll(store, {{"Op1", "1"}, {"Op2", "0"}});
    if (allZero(store, {"Op3", "Op4"}))
        writeAll(store, {{"Op3", "1"}, {"Op4", "0"}});
    if (allZero(store, {"Op5", "Op6", "Op7"}))
        writeAll(store, {{"Op5", "0"}, {"Op6", "1"}, {"Op7", "0"}});
    if (store.read(kFileStocker, QStringLiteral("Op8")).isEmpty())
        store.write(kFileStocker, QStringLiteral("Op8"), kEnabled);
    if (allZero(store, {"Op9", "Op10"}))
        writeAll(store, {{"Op9", "0"}, {"Op10", "1"}});

    QString folder = store.read(kFileStocker, QStringLiteral("Path_Name"));
    if (folder.isEmpty())
        folder = setUpDefaultFolders(store, programDir, folders);
    if (dropFolder)
        *dropFolder = folder;

    if (store.read(kFileStocker, QStringLiteral("Wave_Name")).isEmpty())
        store.write(kFileStocker, QStringLiteral("Wave_Name"), programDir + QString::fromUtf16(paths::kWaveFile));

    DropAcceptance acceptance;
    QString op11 = store.read(kFileStocker, QStringLiteral("Op11"));
    if (op11.isEmpty()) {
        store.write(kFileStocker, QStringLiteral("Op11"), kEnabled);
        op11 = kEnabled;
    }
    if (op11 == kEnabled || buttonAccepts(op11))
        acceptance.window = DropAcceptance::Mode::Accept;
    else if (op11 == QStringLiteral("無効") || op11 == QLatin1String("No"))
        acceptance.window = DropAcceptance::Mode::Refuse;

    acceptance.leftButton = buttonAccepts(store.read(QStringLiteral("LeftButton"), QStringLiteral("Function")));
    acceptance.rightButton = buttonAccepts(store.read(QStringLiteral("RightButton"), QStringLiteral("Function")));

    // Only the desktop is missing here: the drop folder the user chose stays.
    if (store.read(kSettings, QStringLiteral("DESKTOP")).isEmpty())
        store.write(kSettings, QStringLiteral("DESKTOP"), folders.desktop());
    return acceptance;
}

} // namespace zentalo::startup
