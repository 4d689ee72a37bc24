#pragma once

#include "EndOfRun.h"
#include "FormVirirArovo.h"
#include "ModuleHost.h"
#include "RunCheckpoint.h"
#include "RunRecovery.h"
#include "WindowTest.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

namespace zentalo::test {

// The machine starts 25 June 2002 09:00:00; the program 5.4 s later.
inline const QDateTime kBoot(QDate(2002, 6, 25), QTime(9, 0));
inline const QString kQuestion = QStringLiteral("今回の稼動データを保存しますか？");

// Programs run one after another on staged boots, with the real store, the
// real records on disk and the real windows; only the clock, the answers,
// the boot id and the session's end are staged. A test class calls
// setUpProgramRuns() in init() and tearDownProgramRuns() in cleanup().
class ProgramRunTest : public WindowTest {
protected:
    // One program run on the current boot: a window with its end and its
    // checkpoint, as main puts them together.
    struct Program {
        std::unique_ptr<ModuleHost> host;
        std::unique_ptr<RunCheckpoint> checkpoint;
        std::unique_ptr<FormVirirArovo> window;
        std::unique_ptr<RunRecovery> recovery;
        std::unique_ptr<EndOfRun> end;
    };

    void setUpProgramRuns();
    void tearDownProgramRuns();

    // `failLastStep`: the last step of the start-up fails.
    Program start(bool failLastStep = false);
    QStringList monthLog(int year = 2002, int month = 6) const;
    QString get(const char* section, const char* key) const {
        return m_store->read(QLatin1String(section), QLatin1String(key));
    }

    QString m_bootId = QStringLiteral("boot-a");
    std::unique_ptr<RunCheckpoint> m_checkpoint; // reads what the programs wrote
    // Each lost run the programs asked the recorders to file, in order.
    QList<StartUpState> m_filedLostRuns;
};

} // namespace zentalo::test
