#include "ActivityModule.h"
#include "DataPaths.h"
#include "FormJob.h"
#include "FormUseFail.h"
#include "OleDate.h"
#include "Recorder.h"
#include "RecorderPanel.h"
#include "WindowTest.h"

#include <QtTest>

using namespace zentalo;
using Answer = Dialogs::Answer;

namespace {

double at(int h, int m = 0, int day = 25) {
    return ole::fromDateTime(QDateTime(QDate(2002, 6, day), QTime(h, m)));
}

WindowSystem::Window window(const QString& title) {
    static quint64 next = 0x2000;
    WindowSystem::Window w;
    w.id = ++next;
    w.title = title;
    w.shown = true;
    w.className = QStringLiteral("XTerm");
    return w;
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The recorders as the program runs them: loaded at the start, saved with
// the run, filed when the run was cut off.
class TestActivityModule : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        setUpServices();
        QVERIFY(paths::ensureProgramDir());
        m_module = std::make_unique<ActivityModule>(*m_services, *m_host);
    }
    void cleanup() {
        m_module.reset();
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        tearDownServices();
    }

    void recordsFromTheStartAndSavesWithTheRun();
    void unwritableDayFileIsReportedAndTheHistoryKept();
    void lostRunIsFiledOnce_data();
    void lostRunIsFiledOnce();
    void deletingAllUnloadsTheRecorders();
    void fiveHundredTitlesWarnOnce();
    void windowsFollowTheRecorders();

private:
    QString get(const QString& section, const QString& key) const {
        return m_store->read(section, key);
    }
    std::unique_ptr<ActivityModule> m_module;
};

void TestActivityModule::recordsFromTheStartAndSavesWithTheRun() {
    StartUpState state;
    state.recordJobs = true;
    state.recordFiles = false;
    m_host->runStartUpStep(StartUpStep::LoadRecorders, state);
    QVERIFY(m_module->jobs() && m_module->jobs()->recording());
    QVERIFY(!m_module->usedFiles());

    m_windowSystem.setWindows(
        {window(QStringLiteral("議事録 - テキストエディタ")), window(QStringLiteral("端末"))});
    m_module->jobs()->tick();
    // Not loaded: the used files come from their working copy.
    m_store->write(QStringLiteral("UseFail_0"), QStringLiteral("0"),
                   QStringLiteral("09:10:00   a.txt"));

    EndOfRunContext context;
    context.runStart = at(9);
    context.runEnd = at(18, 30);
    QStringList progress;
    context.progress = [&progress](const QString& line) { progress << line; };
    Disks::Disk root;
    root.mountPoint = QStringLiteral("/");
    root.sizeKnown = true;
    root.totalBytes = 10'000'000'000;
    root.freeBytes = 2'500'000'000;
    root.usedBytes = 7'500'000'000;
    m_disks.setDisks({root});
    for (EndOfRunStep step : {EndOfRunStep::AutoSaveRecorders, EndOfRunStep::SaveJobs,
                              EndOfRunStep::SaveUsedFiles, EndOfRunStep::TakeDiskSnapshot})
        m_host->runEndOfRunStep(step, context);

    QCOMPARE(get(QStringLiteral("Job_Temp"), QStringLiteral("1")), QStringLiteral("端末"));
    QCOMPARE(get(QStringLiteral("Job_Temp"), QStringLiteral("Temp_EndSoft")),
             QStringLiteral("端末"));
    QCOMPARE(get(QStringLiteral("UseFail_Temp"), QStringLiteral("0")),
             QStringLiteral("09:10:00   a.txt"));
    QCOMPARE(get(QStringLiteral("Job_1"), QStringLiteral("0")),
             QStringLiteral("議事録 - テキストエディタ"));
    QCOMPARE(get(QStringLiteral("UseFail_1"), QStringLiteral("0")),
             QStringLiteral("09:10:00   a.txt"));
    QVERIFY(progress.contains(QStringLiteral("使用ファイルデータ保存中")));
    QVERIFY(context.unwritable.isEmpty());
    const QString day = readText(paths::ProgramDir() + QStringLiteral("稼動内容/02_06_25.JOB"));
    QVERIFY2(
        day.contains(QStringLiteral("＜稼動内容＞\r\n議事録 - テキストエディタ\r\n端末\r\n\r\n")),
        qPrintable(day));
    QVERIFY(QFile::exists(paths::ProgramDir() + QStringLiteral("使用Fail/02_06_25.UFA")));
    const QString disks = readText(paths::ProgramDir() + QStringLiteral("Disk容量/02_06.DCA"));
    QVERIFY2(disks.contains(QStringLiteral("チェック日時：02/06/25(火) 18:30:00\r\n")),
             qPrintable(disks));
    QVERIFY2(disks.contains(QStringLiteral("【 / 】使用領域 ＝ 7,500,000,000( 75.00%)")),
             qPrintable(disks));
}

void TestActivityModule::unwritableDayFileIsReportedAndTheHistoryKept() {
    QFile blocker(paths::ProgramDir() + QStringLiteral("稼動内容"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    m_store->write(QStringLiteral("Job_0"), QStringLiteral("0"), QStringLiteral("端末"));
    EndOfRunContext context;
    context.runStart = at(9);
    context.runEnd = at(10);
    m_host->runEndOfRunStep(EndOfRunStep::SaveJobs, context);
    QCOMPARE(context.unwritable, QStringList{blocker.fileName()});
    QCOMPARE(get(QStringLiteral("Job_1"), QStringLiteral("0")), QStringLiteral("端末"));
}

void TestActivityModule::lostRunIsFiledOnce_data() {
    QTest::addColumn<QString>("saveFlag");
    QTest::addColumn<bool>("saved");
    QTest::newRow("saving on") << "0" << true;
    QTest::newRow("saving off") << "1" << false;
}

void TestActivityModule::lostRunIsFiledOnce() {
    QFETCH(QString, saveFlag);
    QFETCH(bool, saved);
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Job_SaveFlag"), saveFlag);
    m_store->write(QStringLiteral("Job_0"), QStringLiteral("0"), QStringLiteral("端末"));
    m_store->write(QStringLiteral("Job_0"), QStringLiteral("EndSoft"), QStringLiteral("端末"));
    StartUpState lost;
    lost.runStart = at(23, 0, 24);
    lost.runEnd = at(1, 0, 25);
    // Asked twice (the second start after a cut-off end): filed once.
    m_host->runStartUpStep(StartUpStep::FileLostRun, lost);
    m_host->runStartUpStep(StartUpStep::FileLostRun, lost);

    QCOMPARE(get(QStringLiteral("Job_Temp"), QStringLiteral("0")), QStringLiteral("端末"));
    QCOMPARE(get(QStringLiteral("Job_1"), QStringLiteral("0")),
             saved ? QStringLiteral("端末") : QString());
    const QString day = readText(paths::ProgramDir() + QStringLiteral("稼動内容/02_06_24.JOB"));
    QCOMPARE(day.count(QStringLiteral("＜稼動内容＞")), saved ? 1 : 0);
    QCOMPARE(get(QStringLiteral("Job_2"), QStringLiteral("0")), QString());
}

void TestActivityModule::deletingAllUnloadsTheRecorders() {
    StartUpState state;
    state.recordJobs = state.recordFiles = true;
    m_host->runStartUpStep(StartUpStep::LoadRecorders, state);
    QVERIFY(m_module->jobs() && m_module->usedFiles());
    m_host->changed(RecordChange::DeletingAll);
    QVERIFY(!m_module->jobs() && !m_module->usedFiles());
}

void TestActivityModule::fiveHundredTitlesWarnOnce() {
    StartUpState state;
    state.recordJobs = true;
    m_host->runStartUpStep(StartUpStep::LoadRecorders, state);
    QList<WindowSystem::Window> windows;
    for (int i = 0; i < 500; ++i)
        windows << window(QStringLiteral("window %1").arg(i));
    m_windowSystem.setWindows(windows);
    m_dialogs->expectMessage(QStringLiteral("稼動内容が500項目記録されました！"), Answer::Ok);
    m_module->jobs()->tick();
    QVERIFY(m_module->jobs()->recording());
    m_module->jobs()->tick();
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->messages().first().icon, Dialogs::Icon::Warning);
}

void TestActivityModule::windowsFollowTheRecorders() {
    // Not recording: the menu command loads the recorder to show it.
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_UseFail_RecordFlag"),
                   QStringLiteral("1"));
    QVERIFY(m_host->run(MenuCommand::UseFailWindow));
    QVERIFY(m_module->usedFiles() && !m_module->usedFiles()->recording());
    QVERIFY(m_module->usedFileWindow() && m_module->usedFileWindow()->isVisible());
    // Closed while not recording, it unloads, its list going to the store.
    m_module->usedFiles()->replace({QStringLiteral("09:00:00   a.txt")}, QStringLiteral("a.txt"));
    m_module->usedFileWindow()->closeClicked();
    QTRY_VERIFY(!m_module->usedFiles());
    QVERIFY(!m_module->usedFileWindow());
    QCOMPARE(get(QStringLiteral("UseFail_0"), QStringLiteral("0")),
             QStringLiteral("09:00:00   a.txt"));

    // Recording: closing hides, and the recorder goes on.
    QVERIFY(m_host->run(MenuCommand::JobWindow));
    m_module->jobWindow()->closeClicked();
    QCoreApplication::processEvents();
    QVERIFY(m_module->jobs() && m_module->jobs()->recording());
    QVERIFY(!m_module->jobWindow()->isVisible());

    // After every record was deleted both show their empty state.
    m_host->changed(RecordChange::DeletingAll);
    QVERIFY(!m_module->jobs() && !m_module->jobWindow());
    m_host->changed(RecordChange::AllDeleted);
    QVERIFY(m_module->jobWindow()->isVisible() && m_module->usedFileWindow()->isVisible());
    QVERIFY(m_module->jobs()->list().isEmpty());

    // The information panel follows the resident window's colours.
    ModuleHost::ResidentColours colours{QColor(255, 0, 0), QColor(0, 0, 128)};
    m_host->setResidentColours([&colours] { return colours; });
    emit m_host->residentColoursChanged();
    QCOMPARE(m_module->jobWindow()->Panel->palette().color(QPalette::Window), colours.back);
}

QTEST_MAIN(TestActivityModule)
#include "tst_activitymodule.moc"
