#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <memory>

class QThread;

// Copying and moving dropped files and folders into one folder, on a thread
// of its own so that the clock keeps running while gigabytes move.
//
// Nothing is ever lost on the way. Each file is written under a hidden
// temporary name inside the destination folder, put on the disk (fsync) and
// only then renamed to its real name, so a name in the destination always
// holds a whole file. A move inside one file system is a rename; across file
// systems it is a copy, and the source is deleted only once the whole item
// arrived with the right sizes. A cancelled or failed item is taken back out
// of the destination, and its source is left as it was.
//
// Names on Linux are bytes and need not be UTF-8; a QString cannot carry
// such a name back to the disk, so every path here is the raw byte path
// (QFile::encodeName of a text path, or the bytes a drop delivered).
namespace zentalo {

enum class FileOpKind { Copy, Move };

// What happens when the destination already holds an item of the same name.
enum class SameNamePolicy {
    Ask,        // the question goes to the window, which answers through answer()
    AutoRename, // the new item arrives as "name (2).ext", "name (3).ext", ...
};

enum class SameNameAnswer { Replace, ReplaceAll, Skip, Cancel };

struct FileOpRequest {
    FileOpKind kind = FileOpKind::Copy;
    QList<QByteArray> sources; // files and folders, in the order dropped
    QByteArray destination;    // the folder that receives them
    SameNamePolicy sameName = SameNamePolicy::Ask;
};

struct FileOpProgress {
    qint64 filesDone = 0;
    qint64 filesTotal = 0;
    qint64 bytesDone = 0;
    qint64 bytesTotal = 0;
    QString currentName; // the file being copied, for the window to show
};

// A same-name question: `source` would arrive as `existing`.
struct SameNameQuestion {
    QByteArray source;
    QByteArray existing;
    bool folder = false; // both are folders: replacing merges their contents
};

struct FileOpFailure {
    QByteArray path; // the file that failed (a source, or a destination name)
    QString reason;  // the system's text for the error, or our own
    QString message() const;
};

// What was done and what was not, per dropped item.
struct FileOpResult {
    QList<QByteArray> done;      // items that arrived whole
    QList<FileOpFailure> failed; // items (or files inside them) that did not
    QList<QByteArray> skipped;   // left out by the user's answer
    QList<QByteArray> notDone;   // not reached, because of a cancel or a full disk
    bool cancelled = false;
    // One text for a message box: the counts, then each failure on a line.
    QString summary(FileOpKind kind) const;
};

class FileOperations : public QObject {
    Q_OBJECT
public:
    explicit FileOperations(QObject* parent = nullptr);
    // Cancels a running operation and waits for its thread.
    ~FileOperations() override;

    // Starts the work on a new thread; false when an operation is running.
    bool start(const FileOpRequest& request);
    bool isRunning() const;
    // Safe from any thread; also ends a pending same-name question.
    void cancel();
    // The answer to the last sameNameQuestion. Safe from any thread.
    void answer(SameNameAnswer answer);

    // The Windows-style name for the n-th copy (n >= 2): "a.txt" gives
    // "a (n).txt", "folder" and ".profile" give "folder (n)" and ".profile (n)".
    // Folders keep their dots. The result stays within 255 bytes, shortened in
    // the stem without splitting a UTF-8 character.
    static QByteArray numberedName(const QByteArray& name, int n, bool folder);

signals:
    // Emitted on the worker thread: connect queued (the default) from a
    // window, or direct to act inside the work (tests do).
    void progress(const zentalo::FileOpProgress& progress);
    void sameNameQuestion(const zentalo::SameNameQuestion& question);
    // Emitted on the object's own thread once the worker has ended.
    void finished(const zentalo::FileOpResult& result);

private:
    friend class FileCopier;
    SameNameAnswer waitForAnswer(const SameNameQuestion& question);

    QThread* m_thread = nullptr;
    FileOpResult m_result;
    std::atomic<bool> m_cancel{false};
    QMutex m_mutex;
    QWaitCondition m_answered;
    bool m_hasAnswer = false;
    SameNameAnswer m_answer = SameNameAnswer::Skip;
};

} // namespace zentalo
