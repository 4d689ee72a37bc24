#include "DataPaths.h"
#include "EndOfRun.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeSession.h"
#include "FakeSessionEnd.h"
#include "FakeUserFolders.h"
#include "FormDataDelete.h"
#include "FormVirirArovo.h"
#include "Formats.h"
#include "OleDate.h"
#include "RunCheckpoint.h"
#include "RunRecords.h"
#include "RunRecovery.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "WindowTest.h"

#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace zentalo;
using Answer = Dialogs::Answer;

namespace {
// The machine starts 25 June 2002 09:00:00; the program 5.4 s later.
const QDateTime kBoot(QDate(2002, 6, 25), QTime(9, 0));
const QString kQuestion = QStringLiteral("今回の稼動データを保存しますか？");
const QString kInitialise = QStringLiteral("プログラムを初期化しますか？");
const QString kInitialised = QStringLiteral("初期化に成功しました。プログラムを終了します。");
const QString kUnprotected = QStringLiteral("ディスクに空きができるまでは");

// How the first program of a recovery case ends.
enum class Fate {
    PowerLoss,   // cut off after its last checkpoint
    Declined,    // "No" to the save question
    QuestionYes, // its start-up ends at the initialisation question
    QuestionNo,
    CutOffThenWiped,    // cut off; a restart ends by initialising the store
    DeletionWindow,     // "プログラムを初期化する" in the data deletion window
    SavedCloseLost,     // saved; the power goes before its closed checkpoint is on disk
    SavedRestartCutOff, // saved, started again within the boot, then cut off
};

// A disk that is full: no file grows past `bytes` bytes, and every write
// beyond fails. The limit of the file size does it without a mount and
// without root. For the life of the object.
class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~DiskFullAfter() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

Q_DECLARE_METATYPE(Fate)

// The end of a run and its recovery, with the real store, the real records
// on disk and the real windows; only the clock, the answers, the boot id and
// the session's end are staged.
class TestEndOfRun : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void endings_data();
    void endings();
    void shutdownWhileTheQuestionIsOpenSaves();
    void endDuringStartUpWaitsForIt();
    void windowSettingsAreStored();
    void coloursWrittenBack_data();
    void coloursWrittenBack();
    void clockSetBackSavesNothing();
    void noAnswerInAnEarlierMonthClosesThatMonth();
    void recovery_data();
    void recovery();
    void lostRunClosesItsMonthAtTheNextStart();
    void failedCheckpointKeepsTheLastOneAndSaysSoOnce();

private:
    // One program run on the current boot: a window with its end and its
    // checkpoint, as main puts them together.
    struct Program {
        std::unique_ptr<ModuleHost> host;
        std::unique_ptr<RunCheckpoint> checkpoint;
        std::unique_ptr<FormVirirArovo> window;
        std::unique_ptr<RunRecovery> recovery;
        std::unique_ptr<EndOfRun> end;
    };
    // `failLastStep`: the last step of the start-up fails.
    Program start(bool failLastStep = false);
    QStringList monthLog(int year = 2002, int month = 6) const;
    QString get(const char* section, const char* key) const {
        return m_store->read(QLatin1String(section), QLatin1String(key));
    }

    QString m_bootId = QStringLiteral("boot-a");
    std::unique_ptr<RunCheckpoint> m_checkpoint; // reads what the programs wrote
};

void TestEndOfRun::init() {
    setUpServices(kBoot.addMSecs(5400), 5400);
    m_folders.setDocuments(QStringLiteral("/home/u/Documents"));
    m_folders.setDesktop(QStringLiteral("/home/u/Desktop"));
    m_session.setUserName(QStringLiteral("tanaka"));
    QVERIFY(paths::ensureProgramDir());
    m_bootId = QStringLiteral("boot-a");
    m_checkpoint = std::make_unique<RunCheckpoint>(RunCheckpoint::defaultPath(paths::ProgramDir()),
                                                   [this] { return m_bootId; });
}

void TestEndOfRun::cleanup() {
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    m_checkpoint.reset();
    tearDownServices();
}

TestEndOfRun::Program TestEndOfRun::start(bool failLastStep) {
    Program p;
    p.checkpoint =
        std::make_unique<RunCheckpoint>(m_checkpoint->filePath(), [this] { return m_bootId; });
    p.host = std::make_unique<ModuleHost>();
    p.window = std::make_unique<FormVirirArovo>(*m_services, *p.host);
    p.recovery = std::make_unique<RunRecovery>(*m_services, *p.checkpoint, *p.window, m_session);
    p.recovery->install(*p.host);
    p.end = std::make_unique<EndOfRun>(*m_services, *p.host, *p.window, p.checkpoint.get());
    p.end->install();
    p.end->drawFarewell = [] { return 8; };
    if (failLastStep)
        p.host->addStartUpStep(StartUpStep::ShowUseFailAdvice, [](const StartUpState&) {
            throw std::runtime_error("the last step");
        });
    if (!p.window->startUp())
        qWarning("start-up failed");
    p.end->ready();
    return p;
}

QStringList TestEndOfRun::monthLog(int year, int month) const {
    QFile file(paths::ProgramDir() + paths::monthLogName(year, month));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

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

    m_store->write(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"),
                   QStringLiteral("会議"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Comment_SaveFlag"),
                   QStringLiteral("1"));
    Program p = start();
    p.window->setEndCheckTicked(askTicked);
    FakeSessionEnd session;
    p.end->attach(session);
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
    QCOMPARE(messages.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(messages[0].icon, Dialogs::Icon::Question);
        QCOMPARE(messages[0].buttons, Dialogs::Buttons::YesNo);
    }
    QCOMPARE(p.end->outcome(), saved ? EndOfRun::Outcome::Saved : EndOfRun::Outcome::NotSaved);
    const QStringList log = monthLog();
    if (saved) {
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
    rebuildServices(dialogs);
    Program p = start();
    FakeSessionEnd session;
    dialogs.session = &session;
    p.end->attach(session);
    m_clock->advance(3600 * 1000);
    dialogs.expectMessage(kQuestion, Answer::No); // the box closed without an answer
    p.end->requestEnd(true);

    QCOMPARE(p.end->outcome(), EndOfRun::Outcome::Saved);
    QCOMPARE(monthLog().size(), 1);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.heldWhileAsking);
    QVERIFY(!session.holdsShutdown());
    QVERIFY(dialogs.allAnswered());
}

void TestEndOfRun::endDuringStartUpWaitsForIt() {
    // A signal while the start-up still runs (inside the box of a recovered
    // run, say): the run is ended once it has a start, not before.
    FormVirirArovo window(*m_services, *m_host);
    EndOfRun end(*m_services, *m_host, window, m_checkpoint.get());
    end.install();
    FakeSessionEnd session;
    end.attach(session);
    session.end(SessionEnd::Reason::Signal, false);
    QCOMPARE(end.outcome(), EndOfRun::Outcome::Running);
    QVERIFY(window.startUp());
    m_clock->advance(600 * 1000);
    end.ready();
    QTRY_COMPARE(end.outcome(), EndOfRun::Outcome::Saved);
    QCOMPARE(get("PastDate", "Past_KidouTime1").toDouble(), ole::fromDateTime(kBoot));
    QVERIFY(!session.holdsShutdown());
}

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
    m_clock->setNow(kBoot.addSecs(-3600));
    m_dialogs->expectMessage(
        QStringLiteral("不正なカレンダー操作を行いましたね。データを保存できません。"), Answer::Ok);
    p.end->requestEnd(true);

    QCOMPARE(p.end->outcome(), EndOfRun::Outcome::ClockSetBack);
    QVERIFY(monthLog().isEmpty());
    QCOMPARE(get("PastDate", "Past1"), QString());
    QCOMPARE(get("Data", "2002_6"), QString());
    QCOMPARE(get("Settings", "KIDOU_LastTime1").toDouble(), ole::fromDateTime(kBoot));
    QVERIFY(!m_checkpoint->read()->open);
}

void TestEndOfRun::noAnswerInAnEarlierMonthClosesThatMonth() {
    // Started 31 May at 23:00, declined on 1 June: May is closed with its
    // total as it stood, and nothing of the run is recorded.
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2002, 5, 31), QTime(23, 0)), 0);
    rebuildServices();
    m_store->write(QStringLiteral("Data"), QStringLiteral("2002_5"), QStringLiteral("1.5"));
    Program p = start();
    m_clock->advance(2 * 3600 * 1000);
    m_dialogs->expectMessage(kQuestion, Answer::No);
    p.end->requestEnd(true);

    QFile cumulative(paths::ProgramDir() + QString::fromUtf16(paths::kCumulativeLog));
    QVERIFY(cumulative.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(cumulative.readAll()),
             RunRecords::closingLine(QStringLiteral("2002_5"), FormatDuration(1.5)) +
                 QStringLiteral("\r\n"));
    QVERIFY(monthLog(2002, 5).isEmpty());
    QVERIFY(monthLog(2002, 6).isEmpty());
}

void TestEndOfRun::recovery_data() {
    QTest::addColumn<QString>("firstBoot"); // empty: a system that cannot tell its boot
    QTest::addColumn<Fate>("fate");
    QTest::addColumn<bool>("userNameMode");
    QTest::addColumn<QString>("nextBoot");
    QTest::addColumn<QString>("lost"); // what the recovery reports; empty: nothing recovered
    QTest::addColumn<QString>("duration");

    const QString until12 = QStringLiteral("02/06/25(火) 09:00:00 ～ 02/06/25(火) 12:00:05");
    const QString threeHours = QStringLiteral("03時間00分05秒");
    QTest::newRow("power loss, next boot")
        << "boot-a" << Fate::PowerLoss << false << "boot-b" << until12 << threeHours;
    QTest::newRow("restart within the same boot")
        << "boot-a" << Fate::PowerLoss << false << "boot-a"
        << ""
        << "";
    QTest::newRow("declined run, next boot") << "boot-a" << Fate::Declined << false << "boot-b"
                                             << ""
                                             << "";
    QTest::newRow("power loss in user-name mode: the login name")
        << "boot-a" << Fate::PowerLoss << true << "boot-b" << until12 << threeHours;
    // Its boot unknown, a run cannot be told from one a restart continues.
    QTest::newRow("power loss on an unknown boot") << "" << Fate::PowerLoss << false << "boot-b"
                                                   << ""
                                                   << "";
    // A start-up that ended never began a run.
    QTest::newRow("start-up ended at the question, yes")
        << "boot-a" << Fate::QuestionYes << false << "boot-b"
        << ""
        << "";
    QTest::newRow("start-up ended at the question, no")
        << "boot-a" << Fate::QuestionNo << false << "boot-b"
        << ""
        << "";
    // Nothing comes back into a store the user wiped.
    QTest::newRow("lost run, then the store initialised at the question")
        << "boot-a" << Fate::CutOffThenWiped << false << "boot-b"
        << ""
        << "";
    QTest::newRow("initialised in the data deletion window")
        << "boot-a" << Fate::DeletionWindow << false << "boot-b"
        << ""
        << "";
    // A saved run is not recorded twice; what a restart added to it is.
    QTest::newRow("saved, its closed checkpoint lost to a power loss")
        << "boot-a" << Fate::SavedCloseLost << false << "boot-b"
        << ""
        << "";
    QTest::newRow("saved, restarted within the boot, power loss")
        << "boot-a" << Fate::SavedRestartCutOff << false << "boot-b"
        << QStringLiteral("02/06/25(火) 09:00:00 ～ 02/06/25(火) 14:00:05")
        << QStringLiteral("05時間00分05秒");
}

void TestEndOfRun::recovery() {
    QFETCH(QString, firstBoot);
    QFETCH(Fate, fate);
    QFETCH(bool, userNameMode);
    QFETCH(QString, nextBoot);
    QFETCH(QString, lost);
    QFETCH(QString, duration);
    const bool recovered = !lost.isEmpty();

    m_store->write(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"),
                   QStringLiteral("出張"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Comment_SaveFlag"),
                   QStringLiteral("1"));
    if (userNameMode)
        m_store->write(QStringLiteral("Settings"), QStringLiteral("GetUserName"),
                       QStringLiteral("1"));
    m_bootId = firstBoot;
    // The first program runs until 12:00:05, its last sign of life, and
    // meets its end 30 s later; the power goes without any end.
    const auto runUntilNoon = [this](Program& p) {
        m_clock->advance(3 * 3600 * 1000);
        p.recovery->touch();
        m_clock->advance(30 * 1000);
    };
    const auto powerLoss = [](Program& p) { p.window->seams().endOfRun = nullptr; };
    const auto endsAtTheQuestion = [this, powerLoss](bool yes) {
        m_dialogs->expectMessage(kInitialise, yes ? Answer::Yes : Answer::No);
        m_dialogs->expectMessage(
            yes ? kInitialised : QStringLiteral("このままプログラムを終了します"), Answer::Ok);
        Program p = start(true);
        powerLoss(p);
    };
    switch (fate) {
    case Fate::PowerLoss: {
        Program first = start();
        runUntilNoon(first);
        powerLoss(first);
        break;
    }
    case Fate::Declined: {
        Program first = start();
        runUntilNoon(first);
        m_dialogs->expectMessage(kQuestion, Answer::No);
        first.end->requestEnd(true);
        break;
    }
    case Fate::QuestionYes:
    case Fate::QuestionNo:
        endsAtTheQuestion(fate == Fate::QuestionYes);
        break;
    case Fate::CutOffThenWiped: {
        {
            Program first = start();
            runUntilNoon(first);
            powerLoss(first);
        }
        endsAtTheQuestion(true);
        break;
    }
    case Fate::DeletionWindow: {
        Program first = start();
        runUntilNoon(first);
        FormDataDelete window(*m_services, *m_host);
        bool ended = false;
        window.endProcess = [&ended] { ended = true; };
        first.recovery->attach(window);
        m_dialogs->expectMessage(QStringLiteral("本当にプログラムを初期化しますか？"), Answer::Yes);
        m_dialogs->expectMessage(kInitialised, Answer::Ok);
        window.initialise();
        QVERIFY(ended);
        powerLoss(first); // the process ends right there
        break;
    }
    case Fate::SavedCloseLost: {
        Program first = start();
        first.window->setEndCheckTicked(false);
        runUntilNoon(first);
        const QByteArray open = contents(m_checkpoint->filePath());
        first.end->requestEnd(true);
        QCOMPARE(first.end->outcome(), EndOfRun::Outcome::Saved);
        QFile file(m_checkpoint->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(open);
        break;
    }
    case Fate::SavedRestartCutOff: {
        {
            Program first = start();
            first.window->setEndCheckTicked(false);
            runUntilNoon(first);
            first.end->requestEnd(true);
            QCOMPARE(first.end->outcome(), EndOfRun::Outcome::Saved);
        }
        m_clock->advance(3600 * 1000 - 30 * 1000); // 13:00:05
        Program again = start();
        m_clock->advance(3600 * 1000);
        again.recovery->touch(); // 14:00:05
        powerLoss(again);
        break;
    }
    }
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    const int boxesBefore = int(m_dialogs->messages().size());
    const int linesBefore = int(monthLog().size());

    // The next start: the next morning on a new boot, or a restart.
    m_bootId = nextBoot;
    if (nextBoot != QLatin1String("boot-a"))
        m_clock =
            std::make_unique<FakeClock>(QDateTime(QDate(2002, 6, 26), QTime(8, 0, 10)), 10000);
    rebuildServices();
    if (recovered)
        m_dialogs->expectMessage(QStringLiteral("前回（") + lost +
                                     QStringLiteral("）の稼動データは正常に"
                                                    "終了されなかったため、自動的に保存しました。"),
                                 Answer::Ok);
    Program second = start();
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    QCOMPARE(m_dialogs->messages().size() - boxesBefore, recovered ? 1 : 0);

    const QStringList log = monthLog();
    QCOMPARE(log.size(), linesBefore + (recovered ? 1 : 0));
    if (recovered) {
        QVERIFY2(log.last().contains(duration), qPrintable(log.last()));
        const QString comment = userNameMode ? QStringLiteral("tanaka") : QStringLiteral("出張");
        QVERIFY2(log.last().endsWith(QStringLiteral("    ") + comment), qPrintable(log.last()));
        QCOMPARE(get("PastDate", "Past_KidouTime1").toDouble(), ole::fromDateTime(kBoot));
    }
    // The new run is the one the checkpoint follows now.
    const auto state = m_checkpoint->read();
    QVERIFY(state && state->open);
    QCOMPARE(state->bootId, nextBoot);
    QCOMPARE(state->runStart, second.window->RunStart());

    // Nothing is recovered twice: a further start on a later boot finds
    // only the second run, which it recovers in turn.
    second.window->seams().endOfRun = nullptr;
    second.window.reset();
    m_bootId = QStringLiteral("boot-c");
    m_dialogs->expectMessage(QStringLiteral("前回（") + FormatStamp(state->runStart), Answer::Ok);
    Program third = start();
    QCOMPARE(monthLog().size(), log.size() + 1);
}

void TestEndOfRun::lostRunClosesItsMonthAtTheNextStart() {
    // The last run that ended properly was in April. A run on 30 May is cut
    // off at 12:00 and recovered on 2 June: May is over and must be closed
    // with the recovered run in its total.
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Month_Hikaku"),
                   QStringLiteral("2002_4"));
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2002, 5, 30), QTime(10, 0)), 0);
    rebuildServices();
    {
        Program first = start();
        m_clock->advance(2 * 3600 * 1000);
        first.recovery->touch();
        first.window->seams().endOfRun = nullptr;
    }
    m_bootId = QStringLiteral("boot-b");
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2002, 6, 2), QTime(8, 0)), 10000);
    rebuildServices();
    m_dialogs->expectMessage(QStringLiteral("自動的に保存しました。"), Answer::Ok);
    Program second = start();

    QFile cumulative(paths::ProgramDir() + QString::fromUtf16(paths::kCumulativeLog));
    QVERIFY(cumulative.open(QIODevice::ReadOnly));
    const QStringList closing =
        QString::fromUtf8(cumulative.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(closing.filter(QStringLiteral("2002_5")),
             QStringList{RunRecords::closingLine(QStringLiteral("2002_5"),
                                                 QStringLiteral("02時間00分00秒"))});
    QCOMPARE(monthLog(2002, 5).size(), 1);
}

// A full disk: the checkpoint cannot be replaced. The one on the disk stays
// as it was, byte for byte (QSaveFile alone would put a cut file in its place),
// and the user hears once that the run is not protected until there is room;
// once a write has succeeded again, a later failure is told again.
void TestEndOfRun::failedCheckpointKeepsTheLastOneAndSaysSoOnce() {
    Program p = start();
    m_clock->advance(60 * 1000);
    p.recovery->touch();
    const QString path = m_checkpoint->filePath();
    const QByteArray good = contents(path);
    QVERIFY(m_checkpoint->read() && m_checkpoint->read()->open);
    const QStringList files = QDir(paths::ProgramDir()).entryList(QDir::Files | QDir::Hidden);

    const auto diskFull = [&](int beats) {
        DiskFullAfter full(10); // room for a few bytes of the new file only
        QVERIFY(full.ok());
        for (int beat = 0; beat < beats; ++beat) {
            m_clock->advance(60 * 1000);
            p.recovery->touch();
        }
    };
    const QRegularExpression warning(QStringLiteral("cannot be checkpointed"));
    m_dialogs->expectMessage(kUnprotected, Answer::Ok);
    QTest::ignoreMessage(QtWarningMsg, warning);
    QTest::failOnWarning(warning); // a second one
    diskFull(3);
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->messages().first().icon, Dialogs::Icon::Warning);
    QVERIFY(m_dialogs->messages().first().text.contains(path));
    QCOMPARE(contents(path), good);
    QCOMPARE(QDir(paths::ProgramDir()).entryList(QDir::Files | QDir::Hidden), files);

    // Room again: the next beat writes the run as it is now, silently.
    m_clock->advance(60 * 1000);
    p.recovery->touch();
    QCOMPARE(m_dialogs->messages().size(), 1);
    const auto state = m_checkpoint->read();
    QVERIFY(state && state->open);
    QCOMPARE(state->lastSeen, ole::fromDateTime(kBoot.addSecs(5 * 60 + 5)));
    const QByteArray later = contents(path);

    m_dialogs->expectMessage(kUnprotected, Answer::Ok);
    QTest::ignoreMessage(QtWarningMsg, warning);
    diskFull(2);
    QCOMPARE(m_dialogs->messages().size(), 2);
    QCOMPARE(contents(path), later);
}

QTEST_MAIN(TestEndOfRun)
#include "tst_endofrun.moc"
