#pragma once

#include "ActivityKeys.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace zentalo {

class SettingsStore;

// Which recorder: the keys it is stored under and the day files it writes.
struct RecorderKind {
    const activitykeys::RecorderKeys& keys;
    // The folder of the day files below ProgramDir, and their extension.
    const char16_t* folder;
    QLatin1StringView extension;
    // Line 6 of a day file's block: what the items are.
    const char16_t* heading;
    // How many items make the recorder warn, and whether it stops then.
    int warnAt;
    bool stopsAtWarning;
    // The help topic of its window.
    int helpTopic;
};

// The window titles of a run (稼動内容/YY_MM_DD.JOB) and the documents used
// in it (使用Fail/YY_MM_DD.UFA).
extern const RecorderKind kJobRecorder;
extern const RecorderKind kUseFailRecorder;

// What a recorder keeps in the store and in its day files: the working copy
// of the current list ([Job_0]), the auto-save ([Job_Temp]), the ten saved
// runs ([Job_1] most recent to [Job_10]) and one text file per start day,
// appended to by every saved run that started on it.
class RecorderRecords {
public:
    // A list goes into the store up to this many items; the day file takes
    // all of them.
    static constexpr int kStoredItems = 300;
    static constexpr int kHistory = 10;

    // One saved run as the history holds it; start and end 0 when the slot
    // never held a run.
    struct SavedRun {
        QStringList items;
        double start = 0;
        double end = 0;
    };

    // How a save went: the history is saved whatever became of the day file.
    struct SaveOutcome {
        bool historySaved = false;
        QString historyError;
        // The day file, or its folder, that could not be written (empty when
        // it was), and why.
        QString unwritable;
        QString fileError;
    };

    using Progress = std::function<void(const QString& message)>;

    RecorderRecords(SettingsStore& store, const RecorderKind& kind, QString programDir);

    const RecorderKind& kind() const { return m_kind; }

    // Section `run` of the list: 0 the working copy, 1 to 10 the history.
    QString section(int run) const;

    // The items of a list section, empty values skipped (never more than
    // kStoredItems).
    QStringList readList(const QString& section) const;
    // Writes `items` into "0" to "299" of `section`, the empty text after
    // the last; items past the 300th are not kept.
    void writeList(const QString& section, const QStringList& items);

    // The working copy: the current list as the running program last
    // brought it up to date. Written in one transaction.
    QStringList workingCopy() const;
    QString workingCopyLast() const;
    void writeWorkingCopy(const QStringList& items, const QString& last);

    // The auto-save, written at the end of every run.
    QStringList autoSaved() const;
    QString autoSavedLast() const;
    bool hasAutoSave() const;
    void autoSave(const QStringList& items, const QString& last);

    SavedRun savedRun(int run) const;
    // Empties a saved run's list; its start and end stay.
    void clearSavedRun(int run);
    void writeSavedRunList(int run, const QStringList& items);

    // The save of a run: the history moves down one slot (the tenth run
    // falls out), the list becomes run 1 with `runStart` and `runEnd`, and
    // the run's block is appended to the day file of its start day, made
    // with its folder when absent (both the user's alone). The store's part
    // is one transaction; the block is one write, on the disk before this
    // returns.
    SaveOutcome save(const QStringList& items, double runStart, double runEnd,
                     const Progress& progress = {});

    // A run cut off before its end (recovered at the next start): the working
    // copy becomes the auto-save and, when `save`, the run is saved with it
    // as its end would have, unless the history holds that run already.
    SaveOutcome fileLostRun(double runStart, double runEnd, bool save);

    // ProgramDir/稼動内容/02_06_25.JOB for a run started on 25 June 2002.
    QString dayFilePath(double runStart) const;
    QString folderPath() const;
    // The block a saved run appends: its start, end and duration between
    // two lines of asterisks, the heading, the items one a line (a line
    // break inside an item becomes a blank, so that an item is always one
    // line), and an empty line; UTF-8 with CR LF.
    QByteArray dayFileBlock(const QStringList& items, double runStart, double runEnd) const;

private:
    SettingsStore& m_store;
    const RecorderKind& m_kind;
    QString m_programDir;
};

} // namespace zentalo
