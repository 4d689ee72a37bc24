/*
 * Tests the end of a program run through ProgramRunTest's real store, records and windows, with a
 * staged clock, scripted dialog answers and a fake session end. Each test starts a program, moves
 * the clock, ends the run through requestEnd or a session end, and then reads the month log, the
 * store and the checkpoint. The end-of-run steps are replaced by recording steps, so their order
 * and the contexts they get can be compared.
 */
#include "DataPaths.h"
#include "EndOfRun.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeSessionEnd.h"
#include "FormVirirArovo.h"
#include "Formats.h"
#include "OleDate.h"
#include "ProgramRunTest.h"
#include "RunCheckpoint.h"
#include "RunRecords.h"
#include "SettingsStore.h"

#include <QFile>
#include <QtTest>

using namespace zentalo;
using test::kBoot;
using test::kQuestion;
using Answer = Dialogs::Answer;

// The end of a run: the question, what is saved and stored, and the ends
// nobody can answer.
class TestEndOfRun : public QObject, protected test::ProgramRunTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpProgramRuns(); }
    void cleanup() { tearDownProgramRuns(); }
    void endings_data();
    void endings();
    void shutdownWhileTheQuestionIsOpenSaves();
    void endDuringStartUpWaitsForIt();
    void windowSettingsAreStored();
    void coloursWrittenBack_data();
    void coloursWrittenBack();
    void clockSetBackSavesNothing();
    void noAnswerInAnEarlierMonthClosesThatMonth();
    void recorderStepsFollowTheAnswerAndTheSwitches_data();
    void recorderStepsFollowTheAnswerAndTheSwitches();
};

// A save flag of "0" means that recorder saves, as the row names show. Declining closes both
// recorders and takes no disk snapshot.
void TestEndOfRun::recorderStepsFollowTheAnswerAndTheSwitches_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("jobSave");     // KIDOU_Job_SaveFlag
    QTest::addColumn<QString>("useFailSave"); // KIDOU_UseFail_SaveFlag
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("saved, both recorders saving")
        << int(Answer::Yes) << "0"
        << "0"
        << QStringList{"auto-save", "save jobs", "save used files", "disk snapshot",
                       "close used files"};
    QTest::newRow("saved, neither recorder saving")
        << int(Answer::Yes) << "1"
        << "1" << QStringList{"auto-save", "disk snapshot", "close used files"};
    QTest::newRow("declined: the recorders close, nothing saved")
        << int(Answer::No) << "0"
        << "0" << QStringList{"auto-save", "close jobs", "close used files"};
}

// What the recorders are asked to do at the end of the run, with the run's
// times, and what they could not write told with the log files'.
void TestEndOfRun::recorderStepsFollowTheAnswerAndTheSwitches() {
    QFETCH(int, answer);
    QFETCH(QString, jobSave);
    QFETCH(QString, useFailSave);
    QFETCH(QStringList, steps);
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Job_SaveFlag"), jobSave);
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_UseFail_SaveFlag"),
                   useFailSave);
    Program p = start();
    QStringList taken;
    QList<EndOfRunContext> contexts;
    const auto step = [&](EndOfRunStep which, const char* name, const char* unwritable = nullptr) {
        p.host->addEndOfRunStep(which, [&, name, unwritable](EndOfRunContext& context) {
            taken << QString::fromLatin1(name);
            contexts << context;
            if (unwritable)
                context.unwritable << QString::fromUtf8(unwritable);
        });
    };
    step(EndOfRunStep::AutoSaveRecorders, "auto-save");
    step(EndOfRunStep::CloseJobRecorder, "close jobs");
    step(EndOfRunStep::CloseUseFailRecorder, "close used files");
    step(EndOfRunStep::SaveJobs, "save jobs", "/records/稼動内容/02_06_25.JOB");
    step(EndOfRunStep::SaveUsedFiles, "save used files");
    step(EndOfRunStep::TakeDiskSnapshot, "disk snapshot");
    m_clock->advance(3600 * 1000);
    m_dialogs->expectMessage(kQuestion, Answer(answer));
    // Only a saved run with the job recorder saving runs SaveJobs, so only then is its unwritable
    // path shown, answered with Ok.
    const bool told = answer == int(Answer::Yes) && jobSave == QLatin1String("0");
    if (told)
        m_dialogs->expectMessage(QStringLiteral("/records/稼動内容/02_06_25.JOB"), Answer::Ok);
    p.end->requestEnd(true);

    QCOMPARE(taken, steps);
    // Every step gets the machine's boot as the run start, not the program's start 5.4 s later.
    for (const EndOfRunContext& context : contexts)
        QCOMPARE(context.runStart, ole::fromDateTime(kBoot));
    // Only the saving rows take a disk snapshot. Its context carries the run end: the boot plus
    // the 3600 s advanced on top of the 5 s the program started after it.
    const qsizetype save = taken.indexOf(QStringLiteral("disk snapshot"));
    if (save >= 0)
        QCOMPARE(contexts.at(save).runEnd, ole::fromDateTime(kBoot.addSecs(3605)));
}

// With mayAsk false the end comes as a signal and no question may be shown, so answer is -1 and
// the run is saved.
void TestEndOfRun::endings_data() {
    QTest::addColumn<bool>("askTicked");
    QTest::addColumn<bool>("mayAsk"); // false: a signal or a shutdown
    QTest::addColumn<int>("answer");  // -1: no question expected
    QTest::addColumn<bool>("saved");

    QTest::newRow("menu end, question, yes") << true << true << int(Answer::Yes) << true;
    QTest::newRow("menu end, question, no") << true << true << int(Answer::No) << false;
    QTest::newRow("menu end, saved without asking") << false << true << -1 << true;
    QTest::newRow("SIGTERM with the question set") << true << false << -1 << true;
    QTest::newRow("SIGTERM without the question") << false << false << -1 << true;
}

void TestEndOfRun::endings() {
    QFETCH(bool, askTicked);
    QFETCH(bool, mayAsk);
    QFETCH(int, answer);
    QFETCH(bool, saved);

    // A stored comment with its save flag set, so a saved log line ends with the comment.
    m_store->write(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"),
                   QStringLiteral("会議"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Comment_SaveFlag"),
                   QStringLiteral("1"));
    Program p = start();
    p.window->setEndCheckTicked(askTicked);
    FakeSessionEnd session;
    p.end->attach(session);
    // Once attached, the end of run holds the system's shutdown until the run is finished.
    QVERIFY(session.holdsShutdown());

    m_clock->advance(2 * 3600 * 1000); // 11:00:05
    if (answer >= 0)
        m_dialogs->expectMessage(kQuestion, Answer(answer));
    session.end(mayAsk ? SessionEnd::Reason::Logout : SessionEnd::Reason::Signal, mayAsk);
    // A second request (another signal, the window closed again) changes nothing.
    session.end(SessionEnd::Reason::Signal, false);
    p.window->close();

    QVERIFY(!p.window->isVisible());
    QVERIFY2(!session.holdsShutdown(), "the shutdown still waits after the run was saved");
    const auto messages = m_dialogs->messages();
    // Exactly one question when one was expected, and none for signals or an unticked box.
    QCOMPARE(messages.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(messages[0].icon, Dialogs::Icon::Question);
        QCOMPARE(messages[0].buttons, Dialogs::Buttons::YesNo);
    }
    QCOMPARE(p.end->outcome(), saved ? EndOfRun::Outcome::Saved : EndOfRun::Outcome::NotSaved);
    const QStringList log = monthLog();
    if (saved) {
        // Worked numbers: the run goes from the boot at 09:00 to 11:00:05, so the line shows
        // 02時間00分05秒. The month total is stored in days: 7205 s / 86400.
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].startsWith(FormatStamp(ole::fromDateTime(kBoot))), qPrintable(log[0]));
        QVERIFY2(log[0].contains(QStringLiteral("02時間00分05秒")), qPrintable(log[0]));
        QVERIFY2(log[0].endsWith(QStringLiteral("    会議")), qPrintable(log[0]));
        QCOMPARE(get("PastDate", "Past_KidouTime1").toDouble(), ole::fromDateTime(kBoot));
        QVERIFY(qAbs(get("Data", "2002_6").toDouble() * 86400 - 7205) < 0.5);
    } else {
        QVERIFY(log.isEmpty());
        QCOMPARE(get("Data", "2002_6"), QString());
    }
    // Saved or declined, the run is never recovered later.
    QVERIFY(m_checkpoint->read());
    QVERIFY(!m_checkpoint->read()->open);
}

// The save question is on the screen when the system shuts down: the
// signal arrives in the question's own event loop, the box goes away
// unanswered, and the run is saved all the same.
void TestEndOfRun::shutdownWhileTheQuestionIsOpenSaves() {
    // Dialogs that end the session from inside the question and note whether the shutdown was
    // still held at that moment. They then give the scripted answer No, standing in for the box
    // closing with no answer.
    struct SignalDuringQuestion : test::FakeDialogs {
        FakeSessionEnd* session = nullptr;
        bool heldWhileAsking = false;
        Answer message(QWidget* parent, const Message& m) override {
            if (m.text == kQuestion) {
                heldWhileAsking = session->holdsShutdown();
                session->end(SessionEnd::Reason::Shutdown, false);
            }
            return test::FakeDialogs::message(parent, m);
        }
    };
    SignalDuringQuestion dialogs;
    // The services are rebuilt on these dialogs before the program starts, so the end of run asks
    // through them.
    rebuildServices(dialogs);
    Program p = start();
    FakeSessionEnd session;
    dialogs.session = &session;
    p.end->attach(session);
    m_clock->advance(3600 * 1000);
    dialogs.expectMessage(kQuestion, Answer::No); // the box closed without an answer
    p.end->requestEnd(true);

    // Saved despite the No, because the shutdown came while the question was open.
    QCOMPARE(p.end->outcome(), EndOfRun::Outcome::Saved);
    QCOMPARE(monthLog().size(), 1);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.heldWhileAsking);
    QVERIFY(!session.holdsShutdown());
    QVERIFY(dialogs.allAnswered());
}

// No start() here: the end of run is put together on the shared host without a checkpointed
// program.
void TestEndOfRun::endDuringStartUpWaitsForIt() {
    // A signal while the start-up still runs (inside the box of a recovered
    // run, say): the run is ended once it has a start, not before.
    FormVirirArovo window(*m_services, *m_host);
    EndOfRun end(*m_services, *m_host, window, m_checkpoint.get());
    end.install();
    FakeSessionEnd session;
    end.attach(session);
    session.end(SessionEnd::Reason::Signal, false);
    // The signal came before the run had a start, so nothing is ended yet.
    QCOMPARE(end.outcome(), EndOfRun::Outcome::Running);
    QVERIFY(window.startUp());
    m_clock->advance(600 * 1000);
    end.ready();
    // The save follows ready() later, not within the call, so the outcome is polled.
    QTRY_COMPARE(end.outcome(), EndOfRun::Outcome::Saved);
    QCOMPARE(get("PastDate", "Past_KidouTime1").toDouble(), ole::fromDateTime(kBoot));
    QVERIFY(!session.holdsShutdown());
}

// Worked numbers: navy (0,0,128) is stored as 128 << 16 = 8388608, and yellow as 255 + 255 << 8 =
// 65535. Position 150, 30 px becomes 2250, 450 twips at 15 twips a pixel. The unticked end check
// is stored as "1", and the run's month is stored as "2002_6".
void TestEndOfRun::windowSettingsAreStored() {
    Program p = start();
    p.window->setEndCheckTicked(false);
    p.window->setBackColour(QColor(0, 0, 128));
    p.window->setTextColour(QColor(255, 255, 0));
    p.window->setFrame(FrameColour::Blue);
    p.window->setDisplayMode(FormVirirArovo::DisplayMode::Small);
    p.window->switchStacking();
    p.window->move(150, 30);
    m_clock->advance(60 * 1000);
    p.end->requestEnd(true);

    QCOMPARE(get("Settings", "KIDOU_EndCheck"), QStringLiteral("1"));
    QCOMPARE(get("Settings", "KIDOU_BackColor"), QStringLiteral("8388608"));
    QCOMPARE(get("Settings", "KIDOU_ForeColor"), QStringLiteral("65535"));
    QCOMPARE(get("Settings", "KIDOU_FrameNumber"), QStringLiteral("4"));
    QCOMPARE(get("Settings", "KIDOU_BigSmall"), QStringLiteral("1"));
    QCOMPARE(get("Settings", "KIDOU_TorB"), QStringLiteral("1"));
    QCOMPARE(get("Settings", "KIDOU_Left"), QStringLiteral("2250"));
    QCOMPARE(get("Settings", "KIDOU_Top"), QStringLiteral("450"));
    QCOMPARE(get("Settings", "KIDOU_Month_Hikaku"), QStringLiteral("2002_6"));
}

void TestEndOfRun::coloursWrittenBack_data() {
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<QString>("storedBack");
    QTest::addColumn<bool>("chosen"); // yellow text on navy, from the menu
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");
    // 0x80000000 | index: the desktop's window text (8) and window (5) colours.
    const QString systemText = QString::number(qint32(0x80000008));
    const QString systemBack = QString::number(qint32(0x80000005));
    // Own colours are written back unchanged, system colours stay system colours, and colours
    // chosen from the menu replace them.
    QTest::newRow("colours of their own")
        << QStringLiteral("255") << QStringLiteral("8421376") << false << QStringLiteral("255")
        << QStringLiteral("8421376");
    QTest::newRow("system colours stay system colours")
        << systemText << systemBack << false << systemText << systemBack;
    QTest::newRow("chosen colours replace system colours")
        << systemText << systemBack << true << QStringLiteral("65535") << QStringLiteral("8388608");
}

void TestEndOfRun::coloursWrittenBack() {
    QFETCH(QString, storedText);
    QFETCH(QString, storedBack);
    QFETCH(bool, chosen);
    QFETCH(QString, text);
    QFETCH(QString, back);
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_ForeColor"), storedText);
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_BackColor"), storedBack);
    Program p = start();
    if (chosen) {
        p.window->setTextColour(QColor(255, 255, 0));
        p.window->setBackColour(QColor(0, 0, 128));
    }
    p.window->setEndCheckTicked(false);
    m_clock->advance(60 * 1000);
    p.end->requestEnd(true);
    QCOMPARE(get("Settings", "KIDOU_ForeColor"), text);
    QCOMPARE(get("Settings", "KIDOU_BackColor"), back);
}

void TestEndOfRun::clockSetBackSavesNothing() {
    Program p = start();
    p.window->setEndCheckTicked(false);
    // The clock now reads an hour before the boot, so the run would end before it started.
    m_clock->setNow(kBoot.addSecs(-3600));
    m_dialogs->expectMessage(
        QStringLiteral("不正なカレンダー操作を行いましたね。データを保存できません。"), Answer::Ok);
    p.end->requestEnd(true);

    QCOMPARE(p.end->outcome(), EndOfRun::Outcome::ClockSetBack);
    QVERIFY(monthLog().isEmpty());
    QCOMPARE(get("PastDate", "Past1"), QString());
    QCOMPARE(get("Data", "2002_6"), QString());
    // Nothing of the run is recorded, and KIDOU_LastTime1 still holds the boot time.
    QCOMPARE(get("Settings", "KIDOU_LastTime1").toDouble(), ole::fromDateTime(kBoot));
    QVERIFY(!m_checkpoint->read()->open);
}

void TestEndOfRun::noAnswerInAnEarlierMonthClosesThatMonth() {
    // Started 31 May at 23:00, declined on 1 June: May is closed with its
    // total as it stood, and nothing of the run is recorded.
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2002, 5, 31), QTime(23, 0)), 0);
    // The services are rebuilt so they use the new clock, which starts at 31 May 23:00 with no
    // delay to the program.
    rebuildServices();
    m_store->write(QStringLiteral("Data"), QStringLiteral("2002_5"), QStringLiteral("1.5"));
    Program p = start();
    // Two hours later it is 1 June 01:00, in the month after the one the run started in.
    m_clock->advance(2 * 3600 * 1000);
    m_dialogs->expectMessage(kQuestion, Answer::No);
    p.end->requestEnd(true);

    QFile cumulative(paths::ProgramDir() + QString::fromUtf16(paths::kCumulativeLog));
    QVERIFY(cumulative.open(QIODevice::ReadOnly));
    // May is closed in the cumulative log with its stored 1.5 as the total, and neither month's
    // log gets the declined run.
    QCOMPARE(QString::fromUtf8(cumulative.readAll()),
             RunRecords::closingLine(QStringLiteral("2002_5"), FormatDuration(1.5)) +
                 QStringLiteral("\r\n"));
    QVERIFY(monthLog(2002, 5).isEmpty());
    QVERIFY(monthLog(2002, 6).isEmpty());
}

QTEST_MAIN(TestEndOfRun)
#include "tst_endofrun.moc"
