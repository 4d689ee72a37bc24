/*
 * Runs whole programs one after another on the same staged boot. Each start() builds a fresh host,
 * checkpoint, window, recovery and end of run on the shared services and the real files. The boot
 * id lambda reads m_bootId when called, so a test can change the boot between two programs, and
 * m_checkpoint reads the file that the programs write.
 */
#include "ProgramRunTest.h"

#include "DataPaths.h"
#include "FakeDialogs.h"

#include <QFile>
#include <QtTest>
#include <stdexcept>

namespace zentalo::test {

void ProgramRunTest::setUpProgramRuns() {
    setUpServices(kBoot.addMSecs(5400), 5400);
    m_folders.setDocuments(QStringLiteral("/home/u/Documents"));
    m_folders.setDesktop(QStringLiteral("/home/u/Desktop"));
    m_session.setUserName(QStringLiteral("tanaka"));
    // The checkpoint and the records live in the program folder, which must exist before either is
    // used.
    QVERIFY(paths::ensureProgramDir());
    m_bootId = QStringLiteral("boot-a");
    m_checkpoint = std::make_unique<RunCheckpoint>(RunCheckpoint::defaultPath(paths::ProgramDir()),
                                                   [this] { return m_bootId; });
}

void ProgramRunTest::tearDownProgramRuns() {
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    m_checkpoint.reset();
    tearDownServices();
}

// Recovery is installed on the host before the end of run. Lost runs handed to the recorders are
// collected in m_filedLostRuns instead of being filed.
ProgramRunTest::Program ProgramRunTest::start(bool failLastStep) {
    Program p;
    p.checkpoint =
        std::make_unique<RunCheckpoint>(m_checkpoint->filePath(), [this] { return m_bootId; });
    p.host = std::make_unique<ModuleHost>();
    p.window = std::make_unique<FormVirirArovo>(*m_services, *p.host);
    p.recovery = std::make_unique<RunRecovery>(*m_services, *p.checkpoint, *p.window, m_session);
    p.recovery->install(*p.host);
    p.host->addStartUpStep(StartUpStep::FileLostRun,
                           [this](const StartUpState& state) { m_filedLostRuns << state; });
    p.end = std::make_unique<EndOfRun>(*m_services, *p.host, *p.window, p.checkpoint.get());
    p.end->install();
    p.end->drawFarewell = [] { return 8; };
    // The throwing step is added after the others, so the start-up fails at its last step.
    if (failLastStep)
        p.host->addStartUpStep(StartUpStep::ShowUseFailAdvice, [](const StartUpState&) {
            throw std::runtime_error("the last step");
        });
    // A failed start-up is only warned about, so the test can still check what it left, and
    // ready() is called either way.
    if (!p.window->startUp())
        qWarning("start-up failed");
    p.end->ready();
    return p;
}

// A missing log gives an empty list. Lines are split on CRLF and empty ones dropped, including the
// empty piece after the final line break.
QStringList ProgramRunTest::monthLog(int year, int month) const {
    QFile file(paths::ProgramDir() + paths::monthLogName(year, month));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

} // namespace zentalo::test
