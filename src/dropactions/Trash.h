#pragma once

#include "FileOperations.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// The desktop's trash, as every Linux file manager keeps it: a "files"
// folder with the trashed items and an "info" folder with one .trashinfo
// per item, naming where it came from and when it left. Items on the home
// disk go to $XDG_DATA_HOME/Trash; items on another mount go to that
// mount's own trash ($topdir/.Trash/$uid when the administrator made a
// shared, sticky .Trash, else $topdir/.Trash-$uid), so that trashing never
// copies a file across disks. Missing trash folders are created.
//
// Paths are raw bytes, as in FileOperations: a name that is not UTF-8 is
// trashed, recorded and restorable all the same.
namespace zentalo {

class Trash {
public:
    // `homeTrash` is the trash of the home disk; by default
    // $XDG_DATA_HOME/Trash (~/.local/share/Trash).
    explicit Trash(QByteArray homeTrash = defaultHomeTrash());
    static QByteArray defaultHomeTrash();

    // Each item goes to the trash of its disk, recorded with `now` as its
    // deletion date (local time, as the trash keeps it). Every failure names
    // the item and the reason; the items before and after it still go.
    FileOpResult moveToTrash(const QList<QByteArray>& paths, const QDateTime& now) const;
    // One item; gives its new path inside the trash's "files" folder, or an
    // empty path and the failure.
    QByteArray trashOne(const QByteArray& path, const QDateTime& now, FileOpFailure* failure) const;
    // The trash folder (holding files/ and info/) an item would go to,
    // created when missing; empty with `error` set when there is none.
    QByteArray trashFolderFor(const QByteArray& path, int* error) const;

    // Deletion for good: files, symbolic links (never what they point to)
    // and whole folder trees.
    static FileOpResult deletePermanently(const QList<QByteArray>& paths);

private:
    QByteArray m_homeTrash;
};

} // namespace zentalo
