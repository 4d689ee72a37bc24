/*
 * Builds the settings file and record folder paths from Qt's writable XDG config and data
 * locations, and creates the record folder on first use. The paths depend only on the environment,
 * so every call returns the same text for the same environment. Month log names come from the
 * shared month key, and resolveNoCase lets records written under another capitalisation still be
 * found.
 */
#include "DataPaths.h"

#include "Formats.h"
#include "PrivateFiles.h"

#include <QDir>
#include <QStandardPaths>

namespace zentalo::paths {

namespace {
const QString kAppFolder = QStringLiteral("Windows_ZENTALO");

// Adds a slash only when one is missing, so joining never doubles it.
QString withSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

QString settingsFile() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           kAppFolder + QStringLiteral("/settings.sqlite3");
}

QString ProgramDir() {
    return withSlash(
        withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
        kAppFolder);
}

bool ensureProgramDir(QString* error) {
    const QString dir = ProgramDir();
    // An existing folder is accepted as it is; only a missing one is created.
    if (QDir(dir).exists())
        return true;
    if (!privatefiles::makeFolder(dir)) {
        if (error)
            *error = QStringLiteral("記録用フォルダを作成できません。\n%1").arg(dir);
        return false;
    }
    return true;
}

QString monthLogName(int year, int month) {
    return MonthKey(year, month) + QStringLiteral(".LOG");
}

QString resolveNoCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    // The exact spelling is tried first, so the folder is listed only on a miss.
    if (dir.exists(name))
        return dir.filePath(name);
    const auto entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    // With no match the name is kept as given, so a file created there takes that spelling.
    return dir.filePath(name);
}

} // namespace zentalo::paths
