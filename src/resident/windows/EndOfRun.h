#pragma once

#include "Dialogs.h"
#include "Module.h"
#include "Services.h"

#include <QString>
#include <functional>

namespace zentalo {

class FormSave;
class FormVirirArovo;
class ModuleHost;
class RunCheckpoint;
class SessionEnd;

// The end of the run: entered once when the resident window closes, for
// whatever reason. Stores the window's settings, asks whether to save the
// run (unless nobody can answer), writes its records and says goodbye.
class EndOfRun {
public:
    enum class Outcome { Running, Saved, NotSaved, ClockSetBack, Failed };

    // `checkpoint` (may be null) is closed once the run is saved or the user
    // declined it, so it is never recovered.
    // The other parts take part through their steps registered with `host`.
    EndOfRun(Services& services, ModuleHost& host, FormVirirArovo& window,
             RunCheckpoint* checkpoint = nullptr);

    // Makes closing the window end the run, and lets the start-up close a
    // month that ended since the last run.
    void install();
    // Ends the run when the session ends; holds the system's shutdown
    // until the run is saved.
    void attach(SessionEnd& sessionEnd);

    // The end asked for from outside the window: `mayAsk` false when nobody
    // can answer a question (a signal, a shutdown): the run is then saved
    // without asking and without any message box.
    void requestEnd(bool mayAsk);
    // The start-up is over: an end asked for during it is carried out now.
    void ready();

    // The close event's work. Does nothing the second time.
    void run();
    Outcome outcome() const { return m_outcome; }

    // DataHozon: hides the window and saves the run behind the saving window.
    // False when nothing could be saved (the clock was set back).
    bool DataHozon(FormSave& formSave);

    // The comment written with the run.
    std::function<QString()> comment;
    // 1 to 8, drawn at the end; settable so a test sees a known text.
    std::function<int()> drawFarewell;
    static QString farewellText(int r);

private:
    void writeWindowSettings();
    void tell(const QString& text, Dialogs::Icon icon);

    Services& m_services;
    ModuleHost& m_host;
    FormVirirArovo& m_window;
    RunCheckpoint* m_checkpoint;
    SessionEnd* m_sessionEnd = nullptr;
    bool m_mayAsk = true;
    bool m_started = false;
    bool m_ready = false;
    bool m_pending = false;
    bool m_pendingMayAsk = true;
    bool m_asking = false;     // the save question is open
    bool m_saveAnyway = false; // an end nobody can answer came while it was
    Outcome m_outcome = Outcome::Running;
    EndOfRunContext m_context;
};

} // namespace zentalo
