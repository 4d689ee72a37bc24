#pragma once

#include "EndOfRun.h"
#include "FormVirirArovo.h"
#include "FormVirirArovoSet.h"
#include "Module.h"
#include "RunCheckpoint.h"
#include "RunRecovery.h"

#include <QPointer>

namespace zentalo {

class FormComment;
class FormDataDelete;
class ModuleHost;

// The resident part of the program: the clock window, its menu and tray, the
// end of the run with every way a session ends, the checkpoint of the open
// run, and the comment, deletion and lock windows.
class ResidentModule : public Module {
public:
    ResidentModule(Services& services, ModuleHost& host);
    ~ResidentModule() override;

    QString name() const override { return QStringLiteral("resident"); }

    // The start-up sequence; false when the process must end.
    bool start();

    FormVirirArovo& resident() { return m_resident; }
    FormVirirArovoSet& menu() { return m_set; }

    void showComment();
    // The deletion window, without the warning the menu gives first.
    void showDataDelete();

private:
    void closeWindows();

    Services& m_services;
    ModuleHost& m_host;
    FormVirirArovo m_resident;
    FormVirirArovoSet m_set;
    RunCheckpoint m_checkpoint;
    RunRecovery m_recovery;
    EndOfRun m_endOfRun;
    QPointer<FormComment> m_comment;
    QPointer<FormDataDelete> m_dataDelete;
};

} // namespace zentalo
