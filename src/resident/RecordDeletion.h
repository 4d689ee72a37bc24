#pragma once

#include <QString>

namespace zentalo {

class SettingsStore;

// Removing what the program has recorded: record files by kind, and the
// recorded data in the store.
namespace RecordDeletion {

enum class FileKind {
    Logs,          // month logs and the cumulative log, "*.Log" in ProgramDir
    Jobs,          // "稼動内容" "*.JOB"
    UsedFiles,     // "使用Fail" "*.UFA"
    DiskSnapshots, // "Disk容量" "*.Dca"
};

struct Outcome {
    int deleted = 0;
    int failed = 0;
    // What the messages call done: something matched and all of it went.
    bool done() const { return deleted > 0 && failed == 0; }
};

// The folder of a kind of file below `programDir` (names matched without
// regard to case, as the files may come from another system).
QString folderOf(FileKind kind, const QString& programDir);

// Deletes the regular files of the kind's folder whose names end in the
// kind's extension, in any case; folders and other files stay.
Outcome deleteFiles(FileKind kind, const QString& programDir);

// The data of the runs, the graphs and the recorders; record files, window
// settings and options stay. Every item is tried; absent ones are skipped.
void deleteAllData(SettingsStore& store);

} // namespace RecordDeletion
} // namespace zentalo
