#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// The list of what was dropped on the resident window, read from the
// text/uri-list a file manager sends (one URI a line, CR LF between lines,
// "#" lines are comments). Every drop action works on this list.
//
// Only local files can be copied, moved, trashed or packed: a URI that names
// another machine or another kind of place (http:, sftp:, trash:, a file:
// URI with another host) is refused, and the user hears which. Paths come
// out as raw bytes, percent-decoded byte for byte, so a name that is not
// UTF-8 reaches the disk exactly as the file manager saw it.
namespace zentalo {

struct DropWorkList {
    QList<QByteArray> paths; // absolute local paths, in the order dropped
    QStringList refused;     // URIs that are not local files, as they came
    int unreadable = 0;      // lines that are no URI at all, or a path with NUL

    // A drop of this many paths or more is refused as a whole.
    static constexpr qsizetype kLimit = 30000;
    bool tooMany() const { return paths.size() >= kLimit; }
};

// `hostName` is this machine's name: file://<hostName>/path is local too.
DropWorkList parseUriList(const QByteArray& uriList, const QByteArray& hostName);

// The first dropped path that is one of `keep` (the program's own folders)
// or holds one of them, with that folder. Moving, trashing or deleting it
// would pull the records away from under the running program, so the
// actions refuse it; copying it is fine. Each folder counts as written and
// as resolved, so that neither a symbolic link on the way to it (removing
// the link loses the way) nor the real folder behind one slips by; a
// dropped link is the link itself, which holds nothing.
struct HeldFolder {
    QByteArray item;
    QByteArray folder;
};
std::optional<HeldFolder> firstHolding(const QList<QByteArray>& paths,
                                       const QList<QByteArray>& keep);
// The program's own folders: the records (ProgramDir) and the settings.
QList<QByteArray> programFolders();
// The message that refuses it; `what` is the refused work ("移動").
QString holdsRecordsText(const HeldFolder& held, const QString& what);

} // namespace zentalo
