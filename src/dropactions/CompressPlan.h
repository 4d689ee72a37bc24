#pragma once

#include "LzhWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// What packing dropped files puts where: the dated folder the new archive
// goes in, and the names files and folders take inside it. Dropped folders
// keep their own name and what lies below it ("相対パス"), or their whole
// path without the leading "/" ("絶対パス"); dropped files are stored by
// their name alone.
namespace zentalo::compress {

// "[圧縮]02_06_25_火_ 09_05_00": the date, the locale's short weekday name
// and the time of the drop.
QString folderName(const QDateTime& now, const QLocale& locale);

// The folder the archive goes in: on the desktop, or in the program's own
// folder as "圧縮_" + folderName when there is no desktop folder.
QString outputFolder(const QString& desktop, const QString& programDir, const QDateTime& now,
                     const QLocale& locale);

// The archive's name inside it: NEWFILE.LZH, or "NEWFILE (2).LZH" and so on
// when a drop in the same second made one already.
QByteArray archivePath(const QByteArray& folder);

// Whether a folder holds another folder (symbolic links are not followed).
bool hasSubfolders(const QByteArray& folder);

// The items of a dropped folder: the folder, its files and, when
// `recursive`, everything below.
QList<archiver::LzhItem> folderItems(const QByteArray& folder, bool recursive, bool relative);
// The items of the dropped files, each by its name.
QList<archiver::LzhItem> fileItems(const QList<QByteArray>& files);

} // namespace zentalo::compress
