#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zentalo {

class ModuleHost;

// The steps of the start-up that parts of the program take part in, in the
// order the start-up takes them; the number is the step's place in it.
enum class StartUpStep {
    RecoverLostRun = 2,     // a run an earlier boot never saved, before this one begins
    FileLostRun = 3,        // the recorders file that run's lists as its end would have
    CloseEndedMonth = 10,   // a month ended since the last run
    LoadRecorders = 13,     // the recorders load, hidden, or stay unloaded
    LoadClipHistory = 14,   // the clipboard history, when it stays resident
    RefreshLongestRun = 18, // the longest run brought up to date
    ShowUseFailAdvice = 19, // the advice on recording used files
    RunStarted = 21,        // the start-up is over: the new run has begun
    StoreInitialised = 22,  // the start-up failed and the store was wiped instead
};

// What the start-up knows when it takes a step.
struct StartUpState {
    double runStart = 0;     // the run's start, an OLE date
    double runEnd = 0;       // FileLostRun: when that run was last seen alive
    QString endedMonth;      // CloseEndedMonth: the month key of the ended month
    bool recordJobs = false; // LoadRecorders: whether each recorder records
    bool recordFiles = false;
};

// The steps of the end of a run that parts of the program take part in, in
// the order the end takes them.
enum class EndOfRunStep {
    AutoSaveRecorders, // the recorders' lists of the run so far
    SaveClipHistory,   // the clipboard history, when not saved as it goes
    CloseClipWindow,
    CloseJobRecorder, // a recorder closes without saving
    CloseUseFailRecorder,
    SaveJobs, // the recorders' records of the saved run, when asked for
    SaveUsedFiles,
    TakeDiskSnapshot, // the disk space at the end of the run
};

// What changed in the records, for the windows that show it: each part
// shows the change in its windows, or makes them anew.
enum class RecordChange {
    RecordFiles,   // record files deleted
    StatusFigures, // the averaging period or the longest run
    MonthTotal,    // one month's total
    DeletingAll,   // every record is about to go: the recorders let go of theirs
    AllDeleted,    // every record went
};

// What the end of the run gives each of its steps, and takes back.
struct EndOfRunContext {
    // The run: its start and the end it is saved with (OLE dates).
    double runStart = 0;
    double runEnd = 0;
    // Shows a line in the saving window.
    std::function<void(const QString&)> progress;
    // The files and folders a step could not write, for the user to hear
    // of once the run is saved.
    QStringList unwritable;
};

// When a part's windows close.
enum class Closing { EndOfRun = 1, Lock = 2, Both = 3 };

// One part of the program as the resident program sees it: it registers
// what it brings with the host when it is made, and owns its windows.
class Module {
public:
    virtual ~Module() = default;
    virtual QString name() const = 0;
};

} // namespace zentalo
