#pragma once

#include <QByteArray>
#include <QString>

// Small helpers over raw byte paths, shared by the file operations and the
// trash. Linux names are bytes; these never pass a path through QString.
namespace zentalo::bytepaths {

// The system's text for an errno value (in the user's language when the C
// library has it).
QString errorText(int error);

// "a/b/" and "a/b" are the same item; "/" stays "/".
QByteArray withoutTrailingSlashes(QByteArray path);
QByteArray fileName(const QByteArray& path);
QByteArray parentOf(const QByteArray& path);
QByteArray join(const QByteArray& folder, const QByteArray& name);
// realpath(3), or empty when the path cannot be resolved.
QByteArray resolved(const QByteArray& path);
// The absolute form of a path without following its last component, so
// that a symbolic link stays the link itself.
QByteArray absoluteOf(const QByteArray& path);

// Cuts a name to at most `bytes` bytes without splitting a UTF-8 sequence.
QByteArray cutName(const QByteArray& name, qsizetype bytes);

// Removes a file, a symbolic link (never its target) or a whole folder tree.
// Stops at the first error and gives its errno with the path that failed.
bool removeTree(const QByteArray& path, QByteArray* failedPath, int* error);

} // namespace zentalo::bytepaths
