#pragma once

#include <QByteArray>
#include <QString>

// Writing the program's records so that they survive a crash, a full disk
// and a power loss: a record is on the disk before the call returns, and a
// write that fails leaves the file as it was, never half a record. Files
// made here are the user's alone (0600).
namespace zentalo::recordfile {

// Appends `bytes` to the file (made when absent) as one write and puts it on
// the disk. A write that does not go through whole is cut off again; a new
// file's folder entry is put on the disk too. False, with the reason in
// `error`, when the record is not safely there.
bool append(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Replaces the file with `bytes`: written beside it, put on the disk, then
// renamed over it, and the folder put on the disk. The old file stays whole
// until the new one is complete. True once the new file is in place, even
// when its folder could not be put on the disk (the reason is in `error`).
bool rewrite(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Puts a folder's entries (a file made or renamed in it) on the disk.
bool syncFolder(const QString& folder, QString* error = nullptr);

} // namespace zentalo::recordfile
