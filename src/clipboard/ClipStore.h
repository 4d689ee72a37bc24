#pragma once

#include <QList>
#include <QString>
#include <functional>

// The clipboard history as it lies on disk in ProgramDir/CLIPDATA: for the
// entry at display position n (1 = top) the files DATA_<n>.DAT (text),
// DATA_<n>.TIM (stamp) and DATA_<n>.NAM (source). The files hold UTF-8 with
// nothing around it, so every character survives; files of the old Windows
// program, in the Japanese code page, are still read.
//
// The folder also holds the text tools' work files, so the store only ever
// touches names ending in .DAT, .TIM and .NAM, plus its own hidden journal
// folder ".saving". Names are matched without regard to case.
//
// A save replaces the whole set through that journal: the new files are
// written and put on the disk there, a marker naming them makes the journal
// complete, and only then are they moved into place. A process killed at any
// moment therefore leaves the old set or the new one: the next load (or
// save) finishes a complete journal and throws away an incomplete one.
namespace zentalo {

struct ClipEntry {
    QString text;   // never empty
    QString stamp;  // FormatStamp text of the capture moment
    QString source; // title of the window in front, or "不　明"

    bool operator==(const ClipEntry&) const = default;
};

struct ClipLoad {
    QList<ClipEntry> entries; // display order, top first
    // Numbers whose three files are not all there (a .DAT without its .TIM,
    // a stamp without its text, ...). The history window asks whether to
    // empty the store when this is not empty; the entries hold every number
    // whose text was found.
    QList<int> incomplete;
    // Empty when the folder could be read (a missing folder is an empty
    // history); otherwise a message naming the folder.
    QString error;

    bool inconsistent() const { return !incomplete.isEmpty(); }
};

class ClipStore {
public:
    // The store below `programDir` (ProgramDir by default).
    explicit ClipStore(const QString& programDir = QString());

    // The CLIPDATA folder as it exists (in whatever case), or as it would be made.
    QString folder() const;

    // The saved history, numbers 1 to `limit`; an unfinished save is
    // completed or discarded first.
    ClipLoad load(int limit = 100) const;

    // Replaces the whole saved set by `entries` (top first). Empty on
    // success, else a message naming the folder; the old set stays whole
    // when the new one could not be written. `afterStep`, when given, is
    // called after every file written, moved or removed (the kill test
    // stops the process there).
    QString save(const QList<ClipEntry>& entries,
                 const std::function<void()>& afterStep = {}) const;

    // Removes every history file (the answer Yes to the inconsistency
    // question). Empty on success, else a message naming the folder.
    QString clear() const;

    // The name of the file kind for display position `n`: "DATA_3.DAT".
    static QString fileName(int n, QLatin1StringView extension);

private:
    QString m_programDir;
};

} // namespace zentalo
