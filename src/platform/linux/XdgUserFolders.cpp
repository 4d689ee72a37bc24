#include "XdgUserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zentalo {

namespace {

QString existingUserFolder(QStandardPaths::StandardLocation location) {
    const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
    if (path.isEmpty() || path == QDir::cleanPath(QDir::homePath()))
        return {};
    return QFileInfo(path).isDir() ? path : QString();
}

} // namespace

// Asked afresh each time: the user may create the folder, or run
// xdg-user-dirs-update, while the program stays resident for days.
QString XdgUserFolders::documents() const {
    return existingUserFolder(QStandardPaths::DocumentsLocation);
}
QString XdgUserFolders::desktop() const {
    return existingUserFolder(QStandardPaths::DesktopLocation);
}

} // namespace zentalo
