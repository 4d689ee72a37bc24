/*
 * Tests the resident elapsed-time window against fake services: a clock whose boot tick and wall
 * time are set per test, dialogs that must be told each expected message in advance, fake user
 * folders and a settings store. makeWindow builds the window on the shared services and host.
 * Every test calls startUp, which applies the stored look and position, records the start of the
 * run, runs the host's start-up steps and seams, and returns false after a fatal store problem.
 * Later checks call Timer1_Timer and Timer3_Timer directly and send mouse and drop events through
 * QTest and sendEvent.
 */
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeUserFolders.h"
#include "FormVirirArovo.h"
#include "OleDate.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "StoreValues.h"
#include "TempXdg.h"
#include "Twips.h"
#include "WindowTest.h"

#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QtTest>
#include <sqlite3.h>

using namespace zentalo;

namespace {
using Values = test::StoreValues;

// Machine started 25 June 2002 09:00:00; the program starts 5.4 s later.
const QDateTime kBoot(QDate(2002, 6, 25), QTime(9, 0));
} // namespace

// Tests with data rows pair with a _data slot, and put must run before makeWindow so that startUp
// reads the values.
class TestFormVirirArovo : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyStoreGivesTheDefaultWindow();
    void storedLookIsRestored();
    void savedPosition_data();
    void savedPosition();
    void restartWithinTheRunKeepsTheStart();
    void unparsableValueOffersInitialisation_data();
    void unparsableValueOffersInitialisation();
    void lockedDatabaseIsReportedNotWiped();
    void startUpCallsTheSeamsInOrder();
    void mouse();
    void watchdogRescuesAWindowOffScreen();
    void thousandHoursUseTheSmallerFont();
    void wrapWarningOnlyForAWrappingTick();
    void drops_data();
    void drops();
    void dropFunctionsChangeWhatIsTaken();

private:
    // Writes section/key pairs such as Settings/KIDOU_Top into the store. Only values written
    // before startUp affect the window.
    void put(const Values& values) { test::writeValues(*m_store, values); }
    std::unique_ptr<FormVirirArovo> makeWindow();
};

void TestFormVirirArovo::init() {
    // The wall time is boot plus 5.4 s and the boot tick is 5400 ms. Wall time minus tick
    // therefore gives kBoot exactly, and the elapsed text shows 5 seconds.
    setUpServices(kBoot.addMSecs(5400), 5400);
    m_folders.setDocuments(QStringLiteral("/home/u/Documents"));
    m_folders.setDesktop(QStringLiteral("/home/u/Desktop"));
}

void TestFormVirirArovo::cleanup() {
    // Fails the test if a queued message was never shown, which catches a dialog that the code
    // skipped.
    QVERIFY2(m_dialogs->allAnswered(), "a question the test expected was never asked");
    tearDownServices();
}

std::unique_ptr<FormVirirArovo> TestFormVirirArovo::makeWindow() {
    return std::make_unique<FormVirirArovo>(*m_services, *m_host);
}

void TestFormVirirArovo::emptyStoreGivesTheDefaultWindow() {
    auto w = makeWindow();
    QVERIFY(w->startUp());
    QVERIFY(w->isVisible());
    QCOMPARE(w->pos(), QPoint(0, 0));
    QCOMPARE(w->displayMode(), FormVirirArovo::DisplayMode::Framed);
    // twips::size converts the 2790 by 780 twip default to pixels. The framed default shows Image2
    // and stays on top.
    QCOMPARE(w->size(), twips::size(2790, 780));
    QVERIFY(w->Image2->isVisible());
    QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(w->backColour(), QColor(Qt::black));
    QCOMPARE(w->textColour(), QColor(192, 192, 0));
    QCOMPARE(w->frame(), std::optional<FrameColour>(FrameColour::Silver));
    QVERIFY(w->endCheckTicked());
    // 5.4 s since boot shows as 5 s, because part seconds are dropped.
    QCOMPARE(w->elapsedText(), QStringLiteral("00時間00分05秒"));
    QCOMPARE(w->Label2->font().pointSize(), 12);
    QVERIFY(w->Label2->font().bold());
    QVERIFY(w->Timer1.isActive());
    QCOMPARE(w->Timer1.interval(), 800);
    QVERIFY(w->watchdogRunning());

    // The run began when the machine started, to the second.
    QCOMPARE(ole::toDateTime(
                 m_store->readDate(QStringLiteral("Settings"), QStringLiteral("KIDOU_Time"))),
             kBoot);
    // With nothing stored, the drop folder is the Documents folder set in init, and only the time
    // text takes drops, not Image2.
    QCOMPARE(w->dropFolder(), QStringLiteral("/home/u/Documents"));
    QVERIFY(w->Label2->acceptDrops());
    QVERIFY(!w->Image2->acceptDrops());
    // The result differs from the default passed in, so startUp has left the key present and
    // empty.
    QCOMPARE(
        m_store->read(QStringLiteral("Job_0"), QStringLiteral("299"), QStringLiteral("absent")),
        QString());
    // The saving window is gone once the start-up is over.
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops)
        QVERIFY2(top->objectName() != QLatin1String("FormSave") || !top->isVisible(),
                 "FormSave still showing");
}

void TestFormVirirArovo::storedLookIsRestored() {
    // Colours are stored as BGR integers: 8388608 is 0x800000, which is blue 128, and 65535 is
    // 0x00FFFF, which is red and green 255. KIDOU_BigSmall 1 selects the small mode and KIDOU_TorB
    // 1 clears the on-top flag.
    put({{"Settings/KIDOU_BigSmall", "1"},
         {"Settings/KIDOU_TorB", "1"},
         {"Settings/KIDOU_BackColor", "8388608"},
         {"Settings/KIDOU_ForeColor", "65535"},
         {"Settings/KIDOU_FrameNumber", "7"},
         {"Settings/KIDOU_EndCheck", "1"}});
    auto w = makeWindow();
    QVERIFY(w->startUp());
    QCOMPARE(w->displayMode(), FormVirirArovo::DisplayMode::Small);
    QVERIFY(!w->Image2->isVisible());
    // In small mode the window is just Label2 at the origin, in a plain 10 point font.
    QCOMPARE(w->size(), w->Label2->size());
    QCOMPARE(w->Label2->pos(), QPoint(0, 0));
    QCOMPARE(w->Label2->font().pointSize(), 10);
    QVERIFY(!w->Label2->font().bold());
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(w->backColour(), QColor(0, 0, 128));
    QCOMPARE(w->textColour(), QColor(255, 255, 0));
    // Frame number 7 gives no frame colour and reads back as 0. A stored EndCheck of 1 leaves the
    // end question unticked.
    QVERIFY(!w->frame());
    QCOMPARE(w->frameNumber(), 0);
    QVERIFY(!w->endCheckTicked());
}

void TestFormVirirArovo::savedPosition_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QPoint>("pos");
    // Positions are in twips at 15 per pixel, so 1500 is 100 px and 3000 is 200 px. A zero leaves
    // that axis at 0 while the other is still applied.
    QTest::newRow("both zero") << "0"
                               << "0" << QPoint(0, 0);
    QTest::newRow("both set") << "1500"
                              << "3000" << QPoint(200, 100);
    QTest::newRow("only top") << "1500"
                              << "0" << QPoint(0, 100);
    QTest::newRow("only left") << "0"
                               << "3000" << QPoint(200, 0);
}

void TestFormVirirArovo::savedPosition() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QPoint, pos);
    put({{"Settings/KIDOU_Top", top}, {"Settings/KIDOU_Left", left}});
    auto w = makeWindow();
    QVERIFY(w->startUp());
    QCOMPARE(w->pos(), pos);
}

void TestFormVirirArovo::restartWithinTheRunKeepsTheStart() {
    makeWindow()->startUp();
    const QString first = m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Time"));
    // 3595 s added to the 5.4 s already elapsed gives 3600.4 s, shown as one hour. The second
    // start therefore measures from the stored start rather than from zero, and it does not
    // rewrite KIDOU_Time.
    m_clock->advance(3600 * 1000 - 5000);
    auto again = makeWindow();
    QVERIFY(again->startUp());
    QCOMPARE(again->elapsedText(), QStringLiteral("01時間00分00秒"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Time")), first);
}

void TestFormVirirArovo::unparsableValueOffersInitialisation_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes initialises") << true;
    QTest::newRow("no keeps everything") << false;
}

void TestFormVirirArovo::unparsableValueOffersInitialisation() {
    QFETCH(bool, yes);
    // The non-numeric top value makes startUp fail. The Data value and the log file show what
    // initialisation removes and what it leaves.
    put({{"Settings/KIDOU_Top", "上"}, {"Data/2002_5", "1.25"}});
    QVERIFY(QDir().mkpath(m_xdg->dataHome() + QStringLiteral("/Windows_ZENTALO")));
    const QString log = m_xdg->dataHome() + QStringLiteral("/Windows_ZENTALO/2002_5.LOG");
    QFile f(log);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("record\r\n");
    f.close();

    // Two messages are queued in order: the yes/no question, then a notice whose text depends on
    // the answer.
    m_dialogs->expectMessage(QStringLiteral("予期せぬエラーが発生しました。データはすべて失われてし"
                                            "まいますが、プログラムを初期化しますか？"),
                             yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    m_dialogs->expectMessage(yes ? QStringLiteral("初期化に成功しました。プログラムを終了します。")
                                 : QStringLiteral("このままプログラムを終了します"),
                             Dialogs::Answer::Ok);
    auto w = makeWindow();
    // startUp returns false in both rows and the window never shows.
    QVERIFY(!w->startUp());
    QVERIFY(!w->isVisible());

    const Dialogs::Message question = m_dialogs->messages().first();
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(question.defaultAnswer, Dialogs::Answer::No);
    QCOMPARE(question.icon, Dialogs::Icon::Question);
    QCOMPARE(question.title, QStringLiteral("Windows ZENTALO"));

    if (yes) {
        // Yes empties the store and No leaves exactly the two values from put. The log file in the
        // data folder survives in both rows.
        QVERIFY(m_store->list().isEmpty());
    } else {
        // Nothing of the failed start-up was written.
        QCOMPARE(m_store->list().size(), 2);
    }
    QVERIFY(QFile::exists(log));
}

void TestFormVirirArovo::lockedDatabaseIsReportedNotWiped() {
    put({{"Settings/KIDOU_Top", "300"}});
    // Another program holds the write lock for the whole start-up.
    sqlite3* other = nullptr;
    // A second SQLite connection opens an immediate transaction and holds the write lock for the
    // whole start-up, so the window's writes fail.
    QCOMPARE(sqlite3_open(QFile::encodeName(m_store->path()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The expected critical message is matched against the store's path.
    m_dialogs->expectMessage(m_store->path(), Dialogs::Answer::Ok);
    auto w = makeWindow();
    QVERIFY(!w->startUp());
    QCOMPARE(m_dialogs->messages().first().icon, Dialogs::Icon::Critical);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is released, the one value from put is still there: the failure did not start
    // an initialisation.
    QCOMPARE(m_store->list().size(), 1);
}

void TestFormVirirArovo::startUpCallsTheSeamsInOrder() {
    // These values make every step fire: an ended month, record flags, a stored tray choice and a
    // lock.
    put({{"Settings/KIDOU_Month_Hikaku", "2002_5"},
         {"Settings/KIDOU_UseFail_RecordFlag", "1"},
         {"Settings/SHOW_HIDE", "1"},
         {"Settings/LockApp", "1"},
         {"ClipBord/Stationed", "0"}});
    QStringList calls;
    auto w = makeWindow();
    ResidentSeams& s = w->seams();
    // step registers a host start-up step that appends its text to calls. Steps and seams share
    // calls, so its order is the order in which startUp runs them.
    const auto step = [&](StartUpStep which, std::function<QString(const StartUpState&)> text) {
        m_host->addStartUpStep(which,
                               [&calls, text](const StartUpState& state) { calls << text(state); });
    };
    step(StartUpStep::CloseEndedMonth,
         [](const StartUpState& state) { return QStringLiteral("month ") + state.endedMonth; });
    step(StartUpStep::LoadRecorders,
         [](const StartUpState& state) { return QStringLiteral("job %1").arg(state.recordJobs); });
    // Two steps on LoadRecorders run in the order they were added, which gives job 1 before
    // usefail 0.
    step(StartUpStep::LoadRecorders, [](const StartUpState& state) {
        return QStringLiteral("usefail %1").arg(state.recordFiles);
    });
    step(StartUpStep::LoadClipHistory, [](const StartUpState&) { return QStringLiteral("clip"); });
    // The caption, tray and lock seams run between the clipboard history and the longest-run
    // refresh, in that order.
    s.setShowHideCaption = [&](const QString& caption) { calls << caption; };
    s.showHideToTray = [&] { calls << QStringLiteral("tray"); };
    s.applyLock = [&] { calls << QStringLiteral("lock"); };
    step(StartUpStep::RefreshLongestRun,
         [](const StartUpState&) { return QStringLiteral("longest"); });
    step(StartUpStep::ShowUseFailAdvice,
         [](const StartUpState&) { return QStringLiteral("advice"); });
    QVERIFY(w->startUp());
    QCOMPARE(calls, (QStringList{"month 2002_5", "job 1", "usefail 0", "clip", "表示する", "tray",
                                 "lock", "longest", "advice"}));
}

void TestFormVirirArovo::mouse() {
    QStringList calls;
    auto w = makeWindow();
    w->seams().popupMenu = [&](const QPoint&) { calls << QStringLiteral("menu"); };
    m_host->setCommand(MenuCommand::Calendar, [&] { calls << QStringLiteral("calendar"); });
    m_host->setCommand(MenuCommand::FunctionWindow, [&] { calls << QStringLiteral("function"); });
    QVERIFY(w->startUp());
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // A right click on the time and a left click on Image2 both open the popup. Double clicks on
    // hotSpots 1 and 3 run the Calendar and FunctionWindow commands.
    QTest::mouseClick(w->Label2, Qt::RightButton);
    QTest::mouseClick(w->Image2, Qt::LeftButton);
    QTest::mouseDClick(w->hotSpots[1], Qt::LeftButton);
    QTest::mouseDClick(w->hotSpots[3], Qt::LeftButton);
    QCOMPARE(calls, (QStringList{"menu", "menu", "calendar", "function"}));

    // Each click on Image5 toggles between normal and on-top stacking.
    QTest::mouseClick(w->Image5, Qt::LeftButton);
    QCOMPARE(w->stacking(), FormVirirArovo::Stacking::Normal);
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::mouseClick(w->Image5, Qt::LeftButton);
    QCOMPARE(w->stacking(), FormVirirArovo::Stacking::OnTop);

    // A double click on the time toggles between small and framed. Back in framed, the window
    // returns to its 2790 by 780 twip size.
    QTest::mouseDClick(w->Label2, Qt::LeftButton);
    QCOMPARE(w->displayMode(), FormVirirArovo::DisplayMode::Small);
    QTest::mouseDClick(w->Label2, Qt::LeftButton);
    QCOMPARE(w->displayMode(), FormVirirArovo::DisplayMode::Framed);
    QCOMPARE(w->size(), twips::size(2790, 780));
}

void TestFormVirirArovo::watchdogRescuesAWindowOffScreen() {
    auto w = makeWindow();
    QVERIFY(w->startUp());
    const QRect screen = w->screen()->virtualGeometry();
    // 150 twips (10 px) left visible at the right edge.
    w->move(screen.right() + 1 - 10, 50);
    // Timer3_Timer is the watchdog tick. With only 10 px reachable it moves the window to the
    // origin, while 14 px is enough for the window to stay where it is.
    w->Timer3_Timer();
    QCOMPARE(w->pos(), QPoint(0, 0));
    w->move(screen.right() + 1 - 14, 50); // 210 twips: still reachable
    w->Timer3_Timer();
    QCOMPARE(w->pos(), QPoint(screen.right() + 1 - 14, 50));
}

void TestFormVirirArovo::thousandHoursUseTheSmallerFont() {
    // A boot tick of 1000 hours needs four hour digits, and the framed font drops from 12 to 10
    // points. The rule still holds after switching to small and back.
    m_clock->setBootTickMs(1000ull * 3600 * 1000);
    auto w = makeWindow();
    QVERIFY(w->startUp());
    QCOMPARE(w->elapsedText(), QStringLiteral("1000時間00分00秒"));
    QCOMPARE(w->Label2->font().pointSize(), 10);
    w->switchDisplayMode();
    QCOMPARE(w->Label2->font().pointSize(), 10);
    QTest::mouseDClick(w->Label2, Qt::LeftButton); // back to framed: the rule applies at once
    QCOMPARE(w->displayMode(), FormVirirArovo::DisplayMode::Framed);
    QCOMPARE(w->Label2->font().pointSize(), 10);
}

void TestFormVirirArovo::wrapWarningOnlyForAWrappingTick() {
    // The boot tick is one second short of 1152 hours, on a clock that wraps at 32 bits. A
    // watchdog tick at this point keeps running.
    m_clock->setBootTickMs(1151ull * 3600 * 1000 + 3599 * 1000);
    m_clock->setWraps32(true);
    auto w = makeWindow();
    QVERIFY(w->startUp());
    w->Timer3_Timer();
    QVERIFY(w->watchdogRunning());

    m_dialogs->expectMessage(
        QStringLiteral(
            "起動後　49日経過しました。これ以上の計測はできません。Windowsを再起動して下さい。"),
        Dialogs::Answer::Ok);
    // One more second reaches 1152 hours. Together, the Timer1 and Timer3 ticks show the warning
    // exactly once and stop the watchdog.
    m_clock->advance(1000);
    w->Timer1_Timer();
    w->Timer3_Timer();
    QVERIFY(!w->watchdogRunning());
    QCOMPARE(m_dialogs->messages().size(), 1);

    // The boot clock of this system never wraps: no warning however long.
    m_clock->setWraps32(false);
    // 5000 hours on a clock that does not wrap still leaves the watchdog running and adds no
    // message.
    m_clock->setBootTickMs(5000ull * 3600 * 1000);
    auto other = makeWindow();
    QVERIFY(other->startUp());
    other->Timer3_Timer();
    QVERIFY(other->watchdogRunning());
    QCOMPARE(m_dialogs->messages().size(), 1);
}

// Lets QTest data columns carry DropTarget values.
Q_DECLARE_METATYPE(DropTarget)

void TestFormVirirArovo::drops_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<std::optional<DropTarget>>("target"); // nullopt: refused
    const auto none = std::optional<DropTarget>();
    // Only text/uri-list is taken. The time text, Label1 and the corner spot Image17 use the
    // window's function, while Image2 and Image5 use their buttons' functions. A busy handler
    // refuses every drop.
    QTest::newRow("time text") << "Label2"
                               << "text/uri-list" << false << std::optional(DropTarget::Window);
    QTest::newRow("panel") << "Label1"
                           << "text/uri-list" << false << std::optional(DropTarget::Window);
    QTest::newRow("corner spot") << "Image17"
                                 << "text/uri-list" << false << std::optional(DropTarget::Window);
    QTest::newRow("left button") << "Image2"
                                 << "text/uri-list" << false
                                 << std::optional(DropTarget::LeftButton);
    QTest::newRow("right button") << "Image5"
                                  << "text/uri-list" << false
                                  << std::optional(DropTarget::RightButton);
    QTest::newRow("text is refused") << "Label2"
                                     << "text/plain" << false << none;
    QTest::newRow("a picture is refused") << "Label2"
                                          << "image/png" << false << none;
    QTest::newRow("refused while the last drop runs") << "Label2"
                                                      << "text/uri-list" << true << none;
}

void TestFormVirirArovo::drops() {
    QFETCH(QString, widget);
    QFETCH(QString, format);
    QFETCH(bool, busy);
    QFETCH(std::optional<DropTarget>, target);
    // Giving both buttons a function makes Image2 and Image5 take drops, unlike the first-start
    // defaults.
    put({{"LeftButton/Function", "Dust"}, {"RightButton/Function", "CopyMove"}});
    QList<std::pair<DropTarget, QByteArray>> dropped;
    // The first lambda records each drop. The second reports whether an earlier drop is still
    // running.
    m_host->setDropHandler(
        [&](DropTarget t, const QByteArray& list) {
            dropped.append({t, list});
        },
        [busy] { return busy; });
    auto w = makeWindow();
    QVERIFY(w->startUp());
    auto* on = w->findChild<QWidget*>(widget);
    QVERIFY(on);
    // Every row's widget takes drops, so any refusal comes from the drag-enter handling.
    QVERIFY(on->acceptDrops());

    QMimeData data;
    const QByteArray list("file:///home/u/a.txt\r\n");
    data.setData(format, list);
    const QPoint at = on->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    QCOMPARE(enter.isAccepted(), target.has_value());
    if (!target)
        return;
    // The file manager is told "copy" even for a move: it must not delete
    // the originals itself.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &drop);
    QVERIFY(drop.isAccepted());
    // The action starts once the drop event is over.
    QVERIFY(dropped.isEmpty());
    // The handler runs later from the event loop. QTRY therefore waits for one call carrying the
    // target and the exact uri list.
    QTRY_COMPARE(dropped.size(), 1);
    QCOMPARE(dropped.constFirst().first, *target);
    QCOMPARE(dropped.constFirst().second, list);
}

void TestFormVirirArovo::dropFunctionsChangeWhatIsTaken() {
    auto w = makeWindow();
    QVERIFY(w->startUp());
    // The first start: the window copies or moves, the buttons do nothing.
    QVERIFY(w->Label2->acceptDrops());
    QVERIFY(w->hotSpots[0]->acceptDrops());
    QVERIFY(!w->Image2->acceptDrops());
    QVERIFY(!w->Image5->acceptDrops());

    // Op11 set to No stops the window and its spots from taking drops, and a Thawing left button
    // makes Image2 take them. notifyDropFunctionsChanged applies this without a restart.
    put({{"FileStocker/Op11", "No"}, {"LeftButton/Function", "Thawing"}});
    m_host->notifyDropFunctionsChanged();
    QVERIFY(!w->Label2->acceptDrops());
    QVERIFY(!w->Label1->acceptDrops());
    QVERIFY(!w->hotSpots[3]->acceptDrops());
    QVERIFY(w->Image2->acceptDrops());
    QVERIFY(!w->Image5->acceptDrops());
}

QTEST_MAIN(TestFormVirirArovo)
#include "tst_formvirirarovo.moc"
