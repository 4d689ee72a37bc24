#pragma once

#include "EndOfRun.h"
#include "FormVirirArovo.h"
#include "FormVirirArovoSet.h"
#include "RunCheckpoint.h"
#include "RunRecovery.h"

#include <QPointer>
#include <functional>

namespace zentalo {

class FormComment;

// The resident program put together: the resident window, its menu and
// tray, the end of the run with every way a session ends, the checkpoint of
// the open run, and the windows the menu opens. One object, made by main
// once the store is open and this is the only instance.
class ResidentProgram {
public:
    explicit ResidentProgram(Services& services);
    ~ResidentProgram();

    // The start-up sequence; false when the process must end.
    bool start();
    FormVirirArovo& resident() { return m_resident; }
    FormVirirArovoSet& menu() { return m_set; }

    void showComment();

private:
    Services& m_services;
    FormVirirArovo m_resident;
    FormVirirArovoSet m_set;
    RunCheckpoint m_checkpoint;
    RunRecovery m_recovery;
    EndOfRun m_endOfRun;
    QPointer<FormComment> m_comment;
    std::function<void()> m_statusViewReload; // unload and show the status view again
};

} // namespace zentalo
