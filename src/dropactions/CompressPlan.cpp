/*
 * Plans a packing drop. folderName and outputFolder build the dated folder path, and archivePath
 * picks the first free NEWFILE name inside it. folderItems and fileItems turn dropped paths into
 * archive items, each pairing a disk path with a name in the archive. Folders are listed and
 * tested as raw byte paths; names in the archive are decoded from them with QFile::decodeName. The
 * functions share no state.
 */
#include "CompressPlan.h"

#include "BytePaths.h"
#include "FileOperations.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace zentalo::compress {

QString folderName(const QDateTime& now, const QLocale& locale) {
    const QDate date = now.date();
    const QTime time = now.time();
    const auto two = [](int n) {
        // Each part keeps only its last two digits, zero-padded: year 2025 gives "25" and month 6
        // gives "06".
        return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
    };
    return QStringLiteral("[圧縮]") + two(date.year()) + '_' + two(date.month()) + '_' +
           two(date.day()) + '_' + locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) +
           QStringLiteral("_ ") + two(time.hour()) + '_' + two(time.minute()) + '_' +
           two(time.second());
}

QString outputFolder(const QString& desktop, const QString& programDir, const QDateTime& now,
                     const QLocale& locale) {
    const QString name = folderName(now, locale);
    // With no desktop folder, the prefix and name are appended to programDir as it is given; no
    // "/" is inserted here.
    if (desktop.isEmpty())
        return programDir + QStringLiteral("圧縮_") + name;
    QString folder = desktop;
    // Trailing slashes go so that exactly one "/" joins the name: "/home/a/Desktop//" gives
    // "/home/a/Desktop/[圧縮]…".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QLatin1Char('/') + name;
}

QByteArray archivePath(const QByteArray& folder) {
    const QByteArray name("NEWFILE.LZH");
    QByteArray path = bytepaths::join(folder, name);
    struct stat st {};
    // lstat also counts a dangling symbolic link as taken. If NEWFILE.LZH exists, n=2 tries
    // "NEWFILE (2).LZH", then 3 and so on, until a name is free.
    for (int n = 2; lstat(path.constData(), &st) == 0; ++n)
        path = bytepaths::join(folder, FileOperations::numberedName(name, n, false));
    return path;
}

bool hasSubfolders(const QByteArray& folder) {
    DIR* dir = opendir(folder.constData());
    // A folder that is missing or cannot be opened reports no subfolders.
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        // lstat treats a link to a folder as not a folder, and the listing stops at the first
        // folder found.
        if (lstat(bytepaths::join(folder, name).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

QList<archiver::LzhItem> folderItems(const QByteArray& folder, bool recursive, bool relative) {
    const QByteArray clean = bytepaths::withoutTrailingSlashes(folder);
    const QString own = QFile::decodeName(bytepaths::fileName(clean));
    QList<archiver::LzhItem> items = archiver::collectLzhItems(clean);
    if (!recursive) {
        // The folder and the files right in it: a name with one "/" after
        // the folder's own name, that is not a folder itself.
        QList<archiver::LzhItem> shallow;
        for (const archiver::LzhItem& item : items) {
            // Take own "photos": "photos/a.jpg" gives below "a.jpg" and is kept, while
            // "photos/sub/b.jpg" gives "sub/b.jpg", whose "/" drops it.
            const QString below = item.nameInArchive.mid(own.size() + 1);
            struct stat st {};
            const bool isFolder = lstat(item.diskPath.constData(), &st) == 0 && S_ISDIR(st.st_mode);
            // The folder's own entry always stays. A direct child stays only if it is no folder; a
            // child whose lstat fails counts as a file.
            if (item.nameInArchive == own || (!below.contains(QLatin1Char('/')) && !isFolder))
                shallow << item;
        }
        items = shallow;
    }
    if (!relative) {
        // The whole path from the root, without its leading "/".
        QString parent = QFile::decodeName(bytepaths::parentOf(clean));
        // For "/home/a/photos" the parent "/home/a" becomes "home/a", so "photos/a.jpg" turns into
        // "home/a/photos/a.jpg".
        while (parent.startsWith(QLatin1Char('/')))
            parent.remove(0, 1);
        // A folder right under the root has parent "/", which strips to empty, so its names stay
        // unchanged.
        if (!parent.isEmpty()) {
            for (archiver::LzhItem& item : items)
                item.nameInArchive = parent + QLatin1Char('/') + item.nameInArchive;
        }
    }
    return items;
}

QList<archiver::LzhItem> fileItems(const QList<QByteArray>& files) {
    QList<archiver::LzhItem> items;
    for (const QByteArray& file : files)
        items.append({file, QFile::decodeName(
                                bytepaths::fileName(bytepaths::withoutTrailingSlashes(file)))});
    return items;
}

} // namespace zentalo::compress
