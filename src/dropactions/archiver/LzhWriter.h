#pragma once

#include "LzhEncoder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// Writes LZH archives the way Japanese Windows archivers do: level-2
// headers, OS ID 'M', names in CP932 with UTF-16 names beside them when a
// name does not fit the code page. The archive appears under its name only
// once it is complete.
namespace zentalo::archiver {

struct LzhItem {
    QByteArray diskPath;   // the file or folder on disk
    QString nameInArchive; // "a/b/c.txt", '/'-separated, no leading '/'
};

struct LzhWriteResult {
    bool ok = false;
    bool cancelled = false;
    QString error; // "path: the system's text" when something failed
    qint64 files = 0;
    qint64 bytesIn = 0;
    qint64 bytesOut = 0; // the archive's size
};

// Packs `items` in their order into archivePath. Folders become "-lhd-"
// entries; each file is packed with `method`, or stored as "-lh0-" when
// packing does not make it smaller. `progress` gets the bytes read so far
// and the total; returning false cancels, and then nothing is left behind.
LzhWriteResult writeLzh(const QByteArray& archivePath, const QList<LzhItem>& items,
                        LzhMethod method,
                        const std::function<bool(qint64 done, qint64 total)>& progress = {});

// The items for a dropped file or folder: the file itself, or the folder
// and everything below it (symbolic links inside are not followed), named
// from the folder's own name down.
QList<LzhItem> collectLzhItems(const QByteArray& diskPath);

// "zentalo LZH 1.0".
QString lzhWriterVersion();

} // namespace zentalo::archiver
