#pragma once

#include "Module.h"
#include "Services.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace zentalo {

class ActivityFileCommands;
class FormCalendar;
class FormJob;
class FormRecorder;
class FormUseFailKeikoku;
class FormUseFail;
class ModuleHost;
class Recorder;
struct RecorderKind;

// The activity logs: the window titles and the documents of each run, and
// the disk snapshots taken when a run is saved.
//
// A recorder is loaded while it records or its window is open; loading reads
// its working copy, unloading writes it. The windows only show a loaded
// recorder, which records whether a window shows it or not.
class ActivityModule : public Module {
public:
    ActivityModule(Services& services, ModuleHost& host);
    ~ActivityModule() override;

    QString name() const override { return QStringLiteral("activity"); }

    // The loaded recorders; null while unloaded.
    Recorder* jobs() const { return m_jobs.get(); }
    Recorder* usedFiles() const { return m_files.get(); }

    void showJobs();
    void showUsedFiles();
    // The recorders' windows; null while not made.
    FormJob* jobWindow() const;
    FormUseFail* usedFileWindow() const;
    // The record calendar, made afresh at each opening; null while closed.
    void showCalendar();
    FormCalendar* calendarWindow() const;

private:
    std::unique_ptr<Recorder>& slotOf(const RecorderKind& kind);
    Recorder& load(const RecorderKind& kind);
    void unload(const RecorderKind& kind);
    // The window of a recorder, made on the loaded recorder when none is.
    FormRecorder& window(const RecorderKind& kind);
    void closeWindows();
    void show(const RecorderKind& kind);
    void warningReached(const RecorderKind& kind);
    // The current list of a recorder: the loaded one's, else the working
    // copy, as loading it would give.
    std::pair<QStringList, QString> currentList(const RecorderKind& kind);
    void autoSave();
    void save(const RecorderKind& kind, EndOfRunContext& context);
    void takeDiskSnapshot(EndOfRunContext& context);
    void fileLostRun(const StartUpState& state);

    Services& m_services;
    ModuleHost& m_host;
    std::unique_ptr<Recorder> m_jobs;
    std::unique_ptr<Recorder> m_files;
    QPointer<FormJob> m_jobWindow;
    QPointer<FormUseFail> m_fileWindow;
    QPointer<FormUseFailKeikoku> m_advice;
    QPointer<FormCalendar> m_calendar;
    std::unique_ptr<ActivityFileCommands> m_fileCommands;
};

} // namespace zentalo
