#pragma once

#include "RunCheckpoint.h"
#include "Services.h"

#include <QObject>
#include <QTimer>

namespace zentalo {

class FormDataDelete;
class FormVirirArovo;
class ModuleHost;
class RunCheckpoint;
class Session;

// Keeps the open run's checkpoint fresh while the program runs, and at the
// next start records a run that an earlier boot never got to save (power
// loss, a crash, the X server gone) before the new run begins.
class RunRecovery : public QObject {
    Q_OBJECT

public:
    // Once a minute: a run cut off loses at most this much of its end.
    static constexpr int kIntervalMs = 60 * 1000;

    // `session` names the user a lost run is recorded for in user-name mode.
    RunRecovery(Services& services, RunCheckpoint& checkpoint, FormVirirArovo& window,
                const Session& session);

    // Hooks the recovery and the start of the checkpoint into the start-up.
    void install(ModuleHost& host);

    // Saves a lost run of an earlier boot and tells the user which one.
    // False when there was none (or it could not be saved).
    bool recover();
    // The new run has begun: the checkpoint now follows it.
    void runStarted(double runStart);
    // One beat of the timer.
    void touch();
    // The program ends without saving the run (the store was initialised):
    // nothing of it may come back at the next start.
    void abandonRun();
    // Initialising in the data deletion window ends the program so.
    void attach(FormDataDelete& window);

    QTimer timer;

private:
    double now() const;
    // The recorders file the lost run's lists, from their working copies.
    void fileLists(const RunCheckpoint::State& run, double end);
    // Tells once that the run is not protected while the checkpoint cannot
    // be written; again only after a write has succeeded in between.
    void checkpointWritten(bool ok);

    Services& m_services;
    RunCheckpoint& m_checkpoint;
    FormVirirArovo& m_window;
    const Session& m_session;
    bool m_unprotected = false; // the last write failed and the user was told
    ModuleHost* m_host = nullptr;
};

} // namespace zentalo
