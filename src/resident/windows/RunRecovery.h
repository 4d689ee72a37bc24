#pragma once

#include "Services.h"

#include <QObject>
#include <QTimer>

namespace zentalo {

class FormVirirArovo;
class RunCheckpoint;

// Keeps the open run's checkpoint fresh while the program runs, and at the
// next start records a run that an earlier boot never got to save (power
// loss, a crash, the X server gone) before the new run begins.
class RunRecovery : public QObject {
    Q_OBJECT

public:
    // Once a minute: a run cut off loses at most this much of its end.
    static constexpr int kIntervalMs = 60 * 1000;

    RunRecovery(Services& services, RunCheckpoint& checkpoint, FormVirirArovo& window);

    // Hooks the recovery and the start of the checkpoint into the window's
    // start-up.
    void install();

    // Saves a lost run of an earlier boot and tells the user which one.
    // False when there was none (or it could not be saved).
    bool recover();
    // The new run is stored: the checkpoint now follows it.
    void runStarted(double runStart);
    // One beat of the timer.
    void touch();

    QTimer timer;

private:
    double now() const;

    Services& m_services;
    RunCheckpoint& m_checkpoint;
    FormVirirArovo& m_window;
};

} // namespace zentalo
