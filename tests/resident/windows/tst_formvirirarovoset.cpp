/*
 * Tests the options menu owned by FormVirirArovoSet and what its commands do to the resident
 * window, using the menu-owner fixture's start, put, get, fake dialogs and fake clock. start
 * builds and starts both windows, put and get store and read single values by key, and commands
 * registered on the host enable their menu entries. Hiding to the tray runs a timed animation on
 * Timer1 before the window disappears, and showing again runs Timer2, so several tests wait on
 * these timers. The tray icon, the stored SHOW_HIDE, LockApp and LockNum values and the lock state
 * change together.
 */
#include "FakeDialogs.h"
#include "FormVirirArovo.h"
#include "FormVirirArovoSet.h"
#include "LockCode.h"
#include "MenuOwnerTest.h"
#include "SettingsStore.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;
using test::visibleTree;

// The menu of the resident window and what its commands do to the window:
// colours, the end, the tray and the locked state.
class TestFormVirirArovoSet : public QObject, protected test::MenuOwnerTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpMenuOwner(); }
    void cleanup() { tearDownMenuOwner(); }
    void menuTree();
    void hiddenMenus();
    void commandsWaitForTheirWindows();
    void rightClickAndMenuButtonOpenTheMenuQuickly();
    void frameTickRule_data();
    void frameTickRule();
    void colourCommands_data();
    void colourCommands();
    void saveConfirmationSwitch();
    void endCommand_data();
    void endCommand();
    void hideAnimatesThenShowsAgain();
    void showingDuringTheHideAnimationKeepsTheWindow();
    void hidingWithoutATray();
    void trayClicks();
    void trayHostGoneBringsTheWindowBack_data();
    void trayHostGoneBringsTheWindowBack();
    void restartLockedStartsHidden();
};

void TestFormVirirArovoSet::menuTree() {
    start();
    // visibleTree lists the visible entries depth first, indenting two spaces per level and
    // writing separators as -.
    const QStringList expected = {"稼動状況",
                                  "稼動内容",
                                  "使用ファイル",
                                  "グラフ",
                                  "  月別累積稼動状況グラフ",
                                  "  最近35回稼動状況グラフ",
                                  "  起動・終了時間帯分布グラフ",
                                  "ファイル",
                                  "  稼動状況",
                                  "    今月の稼動状況",
                                  "    先月の稼動状況",
                                  "    先々月の稼動状況",
                                  "    -",
                                  "    累積稼動状況",
                                  "    -",
                                  "    稼動状況ファイルを開く",
                                  "    -",
                                  "    すべての稼動状況ファイルを削除する",
                                  "    -",
                                  "    「コメント」または「ユーザー名」の書き込み",
                                  "  稼動内容",
                                  "    稼動内容ファイルを開く",
                                  "    すべての稼動内容ファイルを削除する",
                                  "  使用ファイル",
                                  "    使用ファイルを開く",
                                  "    すべての使用ファイルを削除する",
                                  "  ディスク容量",
                                  "    ディスク容量ファイルを開く",
                                  "    すべてのディスク容量ファイルを削除する",
                                  "  -",
                                  "  カレンダー",
                                  "データ削除",
                                  "-",
                                  "クリップボード履歴",
                                  "-",
                                  "ファイルマニア",
                                  "  コピー・移動・ゴミ箱・解凍・圧縮..........機能割り当て",
                                  "-",
                                  "カラー",
                                  "  文字の色",
                                  "  背景の色",
                                  "  フレームの色",
                                  "    Silver",
                                  "    Black",
                                  "    Red",
                                  "    Green",
                                  "    Blue",
                                  "    Yellow",
                                  "表示サイズ変更",
                                  "タスクトレイに収納",
                                  "ロック",
                                  "-",
                                  "終了時にデータの保存を確認する",
                                  "-",
                                  "ヘルプ",
                                  "バージョン情報",
                                  "-",
                                  "終了"};
    QCOMPARE(visibleTree(m_set->MnuOption), expected);
    QCOMPARE(m_set->MnuOption->title(), QStringLiteral("オプション"));
    // Present for later, never shown.
    QCOMPARE(m_set->MnuRename->text(), QStringLiteral("一括リネーム(近日公開予定)"));
    QVERIFY(!m_set->MnuRename->isEnabled());
}

void TestFormVirirArovoSet::hiddenMenus() {
    start();
    // These menus are not reached through the options tree, so each is checked on its own.
    const QList<QPair<QMenu*, QStringList>> menus = {
        {m_set->MnuPast35Delete, {"すべてのデータを削除", "データを選択して削除"}},
        {m_set->MnuCommentSaveHelp, {"左クリック：コメントを保存", "右クリック：コメントを削除"}},
        {m_set->MnuCommentOpenHelp,
         {"左クリック：コメントファイルを開きます",
          "右クリック：カーソル位置にコメントファイルを挿入します"}},
        {m_set->MnuJobOrUseFail, {"稼動内容", "使用ファイル"}},
    };
    for (const auto& [menu, items] : menus)
        QCOMPARE(visibleTree(menu), items);
    QCOMPARE(m_set->MnuJobOrUseFail->title(), QStringLiteral("稼動内容　又は　使用ファイル"));
}

void TestFormVirirArovoSet::commandsWaitForTheirWindows() {
    start();
    using C = FormVirirArovoSet::Command;
    // The job entries start disabled because no JobWindow command is registered yet.
    QVERIFY(!m_set->MnuKadouNaiyou->isEnabled());
    QVERIFY(!m_set->MnuJobOrUseFail->actions().at(0)->isEnabled());
    int jobShown = 0;
    // Registering the command enables the entry in both menus. Clearing it with nullptr disables
    // them again.
    m_host->setCommand(C::JobWindow, [&] { ++jobShown; });
    // Both the main menu and the hidden one offer it now.
    QVERIFY(m_set->MnuKadouNaiyou->isEnabled());
    m_set->MnuKadouNaiyou->trigger();
    m_set->MnuJobOrUseFail->actions().at(0)->trigger();
    QCOMPARE(jobShown, 2);

    // The deletion window comes after its warning.
    int deletionShown = 0;
    // When the callback runs, one message has already been recorded. This shows that the warning
    // comes and is answered before the deletion window opens.
    m_host->setCommand(C::DataDelete, [&] {
        QCOMPARE(m_dialogs->messages().size(), 1);
        ++deletionShown;
    });
    m_dialogs->expectMessage(QStringLiteral("一度データを削除すると修復することはできません。"),
                             Dialogs::Answer::Ok);
    m_set->MnuDataDelete->trigger();
    QCOMPARE(deletionShown, 1);
    QCOMPARE(m_dialogs->messages().at(0).icon, Dialogs::Icon::Warning);
    QVERIFY(m_dialogs->messages().at(0).foreground);

    m_host->setCommand(C::JobWindow, nullptr);
    QVERIFY(!m_set->MnuKadouNaiyou->isEnabled());
}

void TestFormVirirArovoSet::rightClickAndMenuButtonOpenTheMenuQuickly() {
    start();
    QElapsedTimer timer;
    timer.start();
    // The menu must already be visible on the press, not the release, and within 100 ms.
    QTest::mousePress(m_resident->Label2, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(m_set->MnuOption->isVisible());
    const qint64 rightClickMs = timer.elapsed();
    qInfo("menu open on a right click: %lld ms", rightClickMs);
    QVERIFY2(rightClickMs < 100, qPrintable(QString::number(rightClickMs)));
    m_set->MnuOption->hide();

    // A left click on Image2 opens the same menu.
    QTest::mouseClick(m_resident->Image2, Qt::LeftButton);
    QVERIFY(m_set->MnuOption->isVisible());
    m_set->MnuOption->hide();
}

void TestFormVirirArovoSet::frameTickRule_data() {
    // Stored numbers include ones outside the six colours. Whatever was stored, the colour chosen
    // is the one applied.
    QTest::addColumn<int>("stored"); // KIDOU_FrameNumber
    QTest::addColumn<int>("chosen"); // FrameColour
    QTest::addColumn<int>("expected");
    QTest::newRow("silver to red") << 6 << int(FrameColour::Red) << int(FrameColour::Red);
    QTest::newRow("red chosen again") << 2 << int(FrameColour::Red) << int(FrameColour::Red);
    QTest::newRow("yellow to silver") << 5 << int(FrameColour::Silver) << int(FrameColour::Silver);
    QTest::newRow("design picture to blue")
        << 9 << int(FrameColour::Blue) << int(FrameColour::Blue);
}

void TestFormVirirArovoSet::frameTickRule() {
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(int, expected);
    put(QStringLiteral("KIDOU_FrameNumber"), QString::number(stored));
    start();
    // aboutToShow refreshes the ticks from the current state before the choice is made.
    emit m_set->MnuOption->aboutToShow();
    m_set->MnuFrameColour[chosen]->trigger();
    QCOMPARE(m_resident->frame(), std::optional<FrameColour>(FrameColour(expected)));
    // After the choice, only the chosen one of the six colour entries is ticked.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m_set->MnuFrameColour[i]->isChecked(), i == expected);
}

void TestFormVirirArovoSet::colourCommands_data() {
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("text colour, OK") << true << true;
    QTest::newRow("text colour, cancel") << true << false;
    QTest::newRow("background, OK") << false << true;
    QTest::newRow("background, cancel") << false << false;
}

void TestFormVirirArovoSet::colourCommands() {
    QFETCH(bool, text);
    QFETCH(bool, ok);
    start();
    const QColor before = text ? m_resident->textColour() : m_resident->backColour();
    const QColor other = text ? m_resident->backColour() : m_resident->textColour();
    QSignalSpy followers(m_host.get(), &ModuleHost::residentColoursChanged);
    const QColor chosen(12, 34, 56);
    // The fake colour dialog returns the chosen colour, or nothing for cancel. Only OK changes
    // that one colour and emits residentColoursChanged once, and the other colour never moves.
    m_dialogs->expectColour(ok ? std::optional<QColor>(chosen) : std::nullopt);
    (text ? m_set->MnuForeColor : m_set->MnuBackColor)->trigger();
    QCOMPARE(text ? m_resident->textColour() : m_resident->backColour(), ok ? chosen : before);
    QCOMPARE(text ? m_resident->backColour() : m_resident->textColour(), other);
    QCOMPARE(followers.size(), ok ? 1 : 0);
}

void TestFormVirirArovoSet::saveConfirmationSwitch() {
    start();
    emit m_set->MnuOption->aboutToShow();
    // The tick and the stored KIDOU_EndCheck are inverse. The entry starts ticked with the store
    // empty, unticking stores 1 and ticking again stores 0, and each change is followed by its own
    // notice.
    QVERIFY(m_set->MnuEndKakunin->isChecked());
    m_dialogs->expectMessage(QStringLiteral("終了時に稼動データは強制的に保存されます。"),
                             Dialogs::Answer::Ok);
    m_set->MnuEndKakunin->trigger();
    QVERIFY(!m_set->MnuEndKakunin->isChecked());
    QVERIFY(!m_resident->endCheckTicked());
    QCOMPARE(get(QStringLiteral("KIDOU_EndCheck")), QStringLiteral("1"));
    m_dialogs->expectMessage(QStringLiteral("終了時に稼動データの保存をするか選択できます。"),
                             Dialogs::Answer::Ok);
    m_set->MnuEndKakunin->trigger();
    QVERIFY(m_set->MnuEndKakunin->isChecked());
    QVERIFY(m_resident->endCheckTicked());
    QCOMPARE(get(QStringLiteral("KIDOU_EndCheck")), QStringLiteral("0"));
}

void TestFormVirirArovoSet::endCommand_data() {
    QTest::addColumn<bool>("ticked");
    // -1 marks the row in which no question is expected.
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("endCheck");
    // No leaves the window open and KIDOU_EndCheck unwritten, so get returns empty. Yes runs
    // endOfRun once, hides the window and stores 0. Unticked skips the question and keeps the
    // stored 1.
    QTest::newRow("ticked, No") << true << int(Dialogs::Answer::No) << false << QString();
    QTest::newRow("ticked, Yes") << true << int(Dialogs::Answer::Yes) << true
                                 << QStringLiteral("0");
    QTest::newRow("not ticked") << false << -1 << true << QStringLiteral("1");
}

void TestFormVirirArovoSet::endCommand() {
    QFETCH(bool, ticked);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, endCheck);
    if (!ticked)
        put(QStringLiteral("KIDOU_EndCheck"), QStringLiteral("1"));
    start();
    int ends = 0;
    // endOfRun is replaced, so the end is counted instead of run.
    m_resident->seams().endOfRun = [&] { ++ends; };
    if (answer >= 0)
        m_dialogs->expectMessage(QStringLiteral("終了しますか？"), Dialogs::Answer(answer));
    m_set->MnuEnd->trigger();
    QCOMPARE(ends, closes ? 1 : 0);
    QCOMPARE(m_resident->isVisible(), !closes);
    QCOMPARE(get(QStringLiteral("KIDOU_EndCheck")), endCheck);
    if (answer >= 0)
        QCOMPARE(m_dialogs->messages().at(0).icon, Dialogs::Icon::Question);
}

void TestFormVirirArovoSet::hideAnimatesThenShowsAgain() {
    put(QStringLiteral("KIDOU_FrameNumber"), QStringLiteral("2")); // Red
    start();
    QCOMPARE(m_set->MnuShowHide->text(), QStringLiteral("タスクトレイに収納"));
    QList<qint64> steps;
    QElapsedTimer timer;
    // Records the elapsed time at each Timer1 step of the hide animation.
    connect(&m_set->Timer1, &QTimer::timeout, this, [&] { steps << timer.elapsed(); });
    timer.start();
    m_set->MnuShowHide->trigger();
    // The icon comes at once, while the window still shows the colour cycle.
    QVERIFY(m_set->trayIcon().isVisible());
    QCOMPARE(m_set->trayIcon().toolTip(), m_resident->elapsedText());
    QCOMPARE(get(QStringLiteral("SHOW_HIDE")), QStringLiteral("1"));
    QCOMPARE(m_set->MnuShowHide->text(), QStringLiteral("表示する"));
    QVERIFY(m_resident->isVisible());
    // The window hides only after six Timer1 steps. Afterwards Timer1 is stopped, the step is back
    // to 0 and the stored Red frame is restored.
    QTRY_VERIFY_WITH_TIMEOUT(!m_resident->isVisible(), 2000);
    QCOMPARE(steps.size(), 6);
    QStringList times;
    for (qint64 t : steps)
        times << QString::number(t);
    qInfo("hide animation steps at (ms): %s", qPrintable(times.join(QLatin1Char(' '))));
    // Coarse timers may fire up to 5 % early; a busy machine makes them late.
    QVERIFY2(steps.last() >= 540 && steps.last() < 2000, qPrintable(QString::number(steps.last())));
    QVERIFY(!m_set->Timer1.isActive());
    QCOMPARE(m_set->animationStep(), 0);
    QCOMPARE(m_resident->frame(), std::optional<FrameColour>(FrameColour::Red));

    // The tip follows the clock while hidden.
    m_clock->advance(61000);
    const QString before = m_set->trayIcon().toolTip();
    QTRY_VERIFY_WITH_TIMEOUT(m_set->trayIcon().toolTip() != before, 2000);
    QCOMPARE(m_set->trayIcon().toolTip(), QStringLiteral("00時間01分06秒"));

    // Showing again removes the icon, shows the window at once, stores SHOW_HIDE 0 and lets Timer2
    // run to its end with the window still visible.
    m_set->MnuShowHide->trigger();
    QVERIFY(!m_set->trayIcon().isVisible());
    QVERIFY(m_resident->isVisible());
    QCOMPARE(get(QStringLiteral("SHOW_HIDE")), QStringLiteral("0"));
    QCOMPARE(m_set->MnuShowHide->text(), QStringLiteral("タスクトレイに収納"));
    QVERIFY(m_set->Timer2.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!m_set->Timer2.isActive(), 2000);
    QVERIFY(m_resident->isVisible());
}

void TestFormVirirArovoSet::showingDuringTheHideAnimationKeepsTheWindow() {
    start();
    m_set->MnuShowHide_Click();
    // A second click, once the animation has reached step 2, cancels the hide.
    QTRY_VERIFY(m_set->animationStep() >= 2);
    m_set->MnuShowHide_Click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_set->Timer1.isActive() && !m_set->Timer2.isActive(), 2000);
    // The extra wait shows that no late step hides the window.
    QTest::qWait(300);
    QVERIFY(m_resident->isVisible());
    QVERIFY(!m_set->trayIcon().isVisible());
    QCOMPARE(m_set->animationStep(), 0);
}

void TestFormVirirArovoSet::hidingWithoutATray() {
    // At start-up the window simply shows and the choice is kept for a
    // desktop that has a tray.
    put(QStringLiteral("SHOW_HIDE"), QStringLiteral("1"));
    // start(false) gives a desktop without a tray, so the stored choice to hide is not applied.
    start(false);
    QVERIFY(m_resident->isVisible());
    QCOMPARE(m_set->MnuShowHide->text(), QStringLiteral("タスクトレイに収納"));
    QCOMPARE(get(QStringLiteral("SHOW_HIDE")), QStringLiteral("1"));

    // The command says why it refuses.
    m_dialogs->expectMessage(QStringLiteral("タスクトレイ"), Dialogs::Answer::Ok);
    m_set->MnuShowHide->trigger();
    QTest::qWait(700);
    QVERIFY(m_resident->isVisible());
    QVERIFY(!m_set->trayIcon().isVisible());
    QVERIFY(!m_set->inTray());
}

void TestFormVirirArovoSet::trayClicks() {
    put(QStringLiteral("SHOW_HIDE"), QStringLiteral("1"));
    start();
    QTRY_VERIFY_WITH_TIMEOUT(!m_resident->isVisible(), 2000);
    // Context, double and middle clicks do nothing, and only Trigger opens the menu.
    emit m_set->trayIcon().activated(QSystemTrayIcon::Context);
    emit m_set->trayIcon().activated(QSystemTrayIcon::DoubleClick);
    emit m_set->trayIcon().activated(QSystemTrayIcon::MiddleClick);
    QVERIFY(!m_set->MnuOption->isVisible());
    QSignalSpy shown(m_set->MnuOption, &QMenu::aboutToShow);
    emit m_set->trayIcon().activated(QSystemTrayIcon::Trigger);
    QVERIFY(m_set->MnuOption->isVisible());
    // A Trigger while the menu is open does not show it again, so aboutToShow counts 1. Once the
    // menu is hidden, the next Trigger brings the count to 2.
    emit m_set->trayIcon().activated(QSystemTrayIcon::Trigger);
    QCOMPARE(shown.size(), 1);
    m_set->MnuOption->hide();
    emit m_set->trayIcon().activated(QSystemTrayIcon::Trigger);
    QCOMPARE(shown.size(), 2);
    m_set->MnuOption->hide();
}

void TestFormVirirArovoSet::trayHostGoneBringsTheWindowBack_data() {
    QTest::addColumn<bool>("locked");
    QTest::newRow("hidden by the user") << false;
    QTest::newRow("hidden by the lock") << true;
}

void TestFormVirirArovoSet::trayHostGoneBringsTheWindowBack() {
    QFETCH(bool, locked);
    put(QStringLiteral("SHOW_HIDE"), QStringLiteral("1"));
    if (locked) {
        // A hashed LockNum together with LockApp 1 makes the program start locked.
        put(QStringLiteral("LockApp"), QStringLiteral("1"));
        put(QStringLiteral("LockNum"), lockcode::hash(QStringLiteral("1234"), 10));
    }
    start();
    QTRY_VERIFY_WITH_TIMEOUT(!m_resident->isVisible(), 2000);
    // A tray host that comes (or a second one) changes nothing.
    m_set->trayHostChanged();
    QVERIFY(!m_resident->isVisible());
    QVERIFY(m_set->inTray());

    // With the tray reported gone, the window comes back and leaves the tray, whether the user or
    // the lock hid it, and the lock state is untouched.
    m_set->trayAvailable = [] { return false; };
    m_set->trayHostChanged();
    QVERIFY(m_resident->isVisible());
    QVERIFY(!m_set->inTray());
    QVERIFY(!m_set->trayIcon().isVisible());
    QCOMPARE(m_set->MnuShowHide->text(), QStringLiteral("タスクトレイに収納"));
    // Kept for the next start on a desktop with a tray.
    QCOMPARE(get(QStringLiteral("SHOW_HIDE")), QStringLiteral("1"));
    QCOMPARE(m_set->locked(), locked);
    // Waiting past the length of the animation shows that the return is not undone.
    QTest::qWait(700);
    QVERIFY(m_resident->isVisible());
}

void TestFormVirirArovoSet::restartLockedStartsHidden() {
    // A stored lock makes start hide to the tray, store SHOW_HIDE 1 and cut the menu to the four
    // locked entries.
    put(QStringLiteral("LockApp"), QStringLiteral("1"));
    put(QStringLiteral("LockNum"), lockcode::hash(QStringLiteral("1234"), 10));
    start();
    QVERIFY(m_set->locked());
    QVERIFY(m_set->trayIcon().isVisible());
    QCOMPARE(get(QStringLiteral("SHOW_HIDE")), QStringLiteral("1"));
    QCOMPARE(visibleTree(m_set->MnuOption),
             QStringList({"ロックを解除", "-", "ヘルプ", "バージョン情報"}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_resident->isVisible(), 2000);
}

QTEST_MAIN(TestFormVirirArovoSet)
#include "tst_formvirirarovoset.moc"
