/*
 * Tests the comment window through its public widgets. Each test seeds the settings store with
 * put(), builds a window with makeWindow(), drives its buttons, tick box and panels, and reads the
 * store back with get() to see what was written and when. init and cleanup set up and tear down
 * the comment-window fixture around every test function. The data-driven tests pair a mouse button
 * or a session user name with the exact message the fake dialogs expect and the answer they
 * return, then compare the resulting comment text.
 */
#include "CommentWindowTest.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeSession.h"
#include "FakeUserFolders.h"
#include "FormComment.h"
#include "FormCommentSave.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "Twips.h"
#include "WindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

using namespace zentalo;

namespace {
using Answer = Dialogs::Answer;
} // namespace

// The protected base supplies put, get, makeWindow, m_session, m_dialogs and m_help to every test.
class TestFormComment : public QObject, protected test::CommentWindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpCommentWindow(); }
    void cleanup() { tearDownCommentWindow(); }
    void loadsAndClosesEveryKey();
    void userNameMode_data();
    void userNameMode();
    void storedSlot_data();
    void storedSlot();
    void panelsDockAndExcludeEachOther();
    void toolTipsFollowTheSwitches();
    void helpButtonAndMenus();
};

// The window takes its text, switches and position from the store when it is built, and writes
// them back at close; the clear button is checked below as the one exception.
void TestFormComment::loadsAndClosesEveryKey() {
    put({{"Comment/KIDOU_Comment_Text", "会議の日"},
         {"Settings/KIDOU_CommentWrightFlag", "1"},
         {"Settings/KIDOU_Comment_SaveFlag", "1"},
         {"Settings/KIDOU_Comment_Top", "1500"},
         {"Settings/KIDOU_Comment_Left", "3000"}});
    auto w = makeWindow();
    QCOMPARE(w->commentText(), QStringLiteral("会議の日"));
    // The preview shows the same text as the input when the window opens.
    QCOMPARE(w->preview->toPlainText(), QStringLiteral("会議の日"));
    QCOMPARE(w->writeSwitch(), 1);
    QCOMPARE(w->keepSwitch(), 1);
    // GetUserName is never put, so the window starts outside user-name mode.
    QVERIFY(!w->userNameMode());
    // The x coordinate comes from KIDOU_Comment_Left (3000) and the y coordinate from
    // KIDOU_Comment_Top (1500), so the arguments run in the opposite order to the keys above.
    QCOMPARE(w->pos(), twips::point(3000, 1500));
    // 2790 twips is the height with no panel open; opening the stored panel raises it to 3960, as
    // storedSlot checks.
    QCOMPARE(w->height(), twips::toPx(2790));

    w->show();
    // The write switch toggles from 1 to 0 here; the keep switch is clicked twice and ends back at
    // 1, which is why close stores "0" and "1".
    w->writeButton->click();
    w->keepButton->click();
    w->keepButton->click();
    w->input->setText(QStringLiteral("新しいコメント"));
    // The switches live in the window until it closes.
    QCOMPARE(get("Settings/KIDOU_CommentWrightFlag"), QStringLiteral("1"));
    // The window is moved by its pixel equivalent, so close converts back and stores 4500 and 600.
    w->move(twips::point(4500, 600));
    w->close();
    QCOMPARE(get("Settings/KIDOU_CommentWrightFlag"), QStringLiteral("0"));
    QCOMPARE(get("Settings/KIDOU_Comment_SaveFlag"), QStringLiteral("1"));
    QCOMPARE(get("Comment/KIDOU_Comment_Text"), QStringLiteral("新しいコメント"));
    // The window writes GetUserName as "0" at close even though the test never seeded it.
    QCOMPARE(get("Settings/GetUserName"), QStringLiteral("0"));
    QCOMPARE(get("Settings/KIDOU_Comment_Left"), QStringLiteral("4500"));
    QCOMPARE(get("Settings/KIDOU_Comment_Top"), QStringLiteral("600"));

    // The clear button stores the empty comment at once, not only at close.
    auto again = makeWindow();
    again->clearButton->click();
    // The cleared value reaches the store without a close, which the next line proves.
    QCOMPARE(again->commentText(), QString());
    QCOMPARE(get("Comment/KIDOU_Comment_Text"), QString());
}

// With a session name, the window shows that name; with none, it shows the fixed placeholder in
// the second row.
void TestFormComment::userNameMode_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << std::optional<QString>(QStringLiteral("alice")) << "alice";
    QTest::newRow("no name") << std::optional<QString>() << "不　　明";
}

void TestFormComment::userNameMode() {
    QFETCH(std::optional<QString>, name);
    QFETCH(QString, shown);
    // An empty optional makes the fake session report that no user name is available.
    m_session.setUserName(name);
    put({{"Settings/GetUserName", "1"},
         {"Settings/KIDOU_CommentWrightFlag", "1"},
         {"Settings/KIDOU_Comment_SaveFlag", "1"},
         {"Comment/KIDOU_Comment_Text", "old comment"}});
    auto w = makeWindow();
    w->show();
    // The stored GetUserName of "1" turns the mode on, and the window then reports both switches
    // as 0 even though the store holds 1 for each.
    QVERIFY(w->userNameMode());
    // The old comment is replaced by the name or by the placeholder.
    QCOMPARE(w->commentText(), shown);
    QVERIFY(w->input->isReadOnly());
    QCOMPARE(w->writeSwitch(), 0);
    QCOMPARE(w->keepSwitch(), 0);
    QCOMPARE(w->title->text(), QStringLiteral(" UserName"));
    // In this mode every editing and panel button is hidden, while help and close stay visible.
    for (QWidget* b :
         {static_cast<QWidget*>(w->writeButton), static_cast<QWidget*>(w->keepButton),
          static_cast<QWidget*>(w->clearButton), static_cast<QWidget*>(w->savePanelButton),
          static_cast<QWidget*>(w->openPanelButton)})
        QVERIFY(!b->isVisible());
    QVERIFY(w->helpButton->isVisible());
    QVERIFY(w->closeButton->isVisible());
    w->close();
    // At close the mode is kept, both switches are stored as 0, and the shown name overwrites "old
    // comment" as the stored text.
    QCOMPARE(get("Settings/GetUserName"), QStringLiteral("1"));
    QCOMPARE(get("Settings/KIDOU_CommentWrightFlag"), QStringLiteral("0"));
    QCOMPARE(get("Settings/KIDOU_Comment_SaveFlag"), QStringLiteral("0"));
    QCOMPARE(get("Comment/KIDOU_Comment_Text"), shown);

    // Clearing the tick gives an empty, editable comment and the buttons back;
    // ticking again closes open panels.
    w->show();
    // Clearing the tick empties the text instead of restoring the old comment, makes the input
    // editable, brings the buttons back and resets the title.
    w->userNameBox->setChecked(false);
    QCOMPARE(w->commentText(), QString());
    QVERIFY(!w->input->isReadOnly());
    QVERIFY(w->savePanelButton->isVisible());
    QCOMPARE(w->title->text(), QStringLiteral("Comment"));
    w->openSavePanel();
    QVERIFY(w->saveWindow()->isVisible());
    // Ticking the box hides an open save window.
    w->userNameBox->setChecked(true);
    QVERIFY(!w->saveWindow()->isVisible());
    w->userNameBox->setChecked(false);
    w->openStoredPanel();
    // Ticking also closes the stored panel, and the height returns to its panel-free value.
    w->userNameBox->setChecked(true);
    QVERIFY(!w->storedPanelOpen());
    QCOMPARE(w->height(), twips::toPx(2790));
}

// Each row clicks one slot with one button and gives the expected question, the fake dialog's
// answer and the comment that should result.
void TestFormComment::storedSlot_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("question"); // empty: a free slot's message
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("expected");

    // The input box holds "ab|CD|ef" with CD selected.
    QTest::newRow("left, yes: replaced")
        << Qt::LeftButton << 3 << "コメントを { 旅行 } に書き換えます。よろしいですか？"
        << Answer::Yes << "旅行";
    QTest::newRow("left, no") << Qt::LeftButton << 3 << "に書き換えます" << Answer::No << "abCDef";
    QTest::newRow("right, yes: the selection replaced")
        << Qt::RightButton << 3 << "カーソル位置に { 旅行 } を挿入します。よろしいですか？"
        << Answer::Yes << "ab旅行ef";
    QTest::newRow("right, no") << Qt::RightButton << 3 << "を挿入します" << Answer::No << "abCDef";
    // Slots 4 and 10 hold nothing, because only Save3 is put, so a click with either button just
    // reports the free slot.
    QTest::newRow("left, free slot") << Qt::LeftButton << 4 << QString() << Answer::Ok << "abCDef";
    QTest::newRow("right, free slot")
        << Qt::RightButton << 10 << QString() << Answer::Ok << "abCDef";
}

void TestFormComment::storedSlot() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, slot);
    QFETCH(QString, question);
    QFETCH(Answer, answer);
    QFETCH(QString, expected);
    // Slot 3 holds the stored comment, and the current comment starts as "abCDef".
    put({{"Comment/KIDOU_Comment_Save3", "旅行"}, {"Comment/KIDOU_Comment_Text", "abCDef"}});
    auto w = makeWindow();
    w->show();
    w->openStoredPanel();
    // The open stored panel makes the window taller than the 2790 twips seen elsewhere.
    QCOMPARE(w->height(), twips::toPx(3960));
    // Focus comes first so that the selection set next is the one the right-click insert replaces.
    w->input->setFocus();
    // The selection starts at index 2 and is 2 characters long, so it covers "CD".
    w->input->setSelection(2, 2);

    // An empty question column means the slot is free, so the window's own notice is expected
    // instead, answered Ok.
    m_dialogs->expectMessage(
        question.isEmpty() ? QStringLiteral("コメントが記憶されていません。") : question, answer);
    // slotButtons is zero-based, so slot 3 is index 2.
    QTest::mouseClick(w->slotButtons[slot - 1], button);
    QCOMPARE(w->commentText(), expected);
    if (!question.isEmpty())
        QCOMPARE(m_dialogs->messages().last().defaultAnswer, Answer::No);
}

// The save panel is a separate window docked directly below the comment window, offset by the
// 2790-twip window height; moving either window drags the other.
void TestFormComment::panelsDockAndExcludeEachOther() {
    auto w = makeWindow();
    w->show();
    w->move(300, 200);
    w->openSavePanel();
    FormCommentSave* save = w->saveWindow();
    const QPoint below(0, twips::toPx(2790));
    QCOMPARE(save->pos(), w->pos() + below);
    QCOMPARE(save->size(), twips::size(6450, 1170));

    w->move(120, 80);
    // The follow-up move happens through events, so QTRY waits for it instead of checking at once.
    QTRY_COMPARE(save->pos(), QPoint(120, 80) + below);
    save->move(400, 500);
    QTRY_COMPARE(w->pos(), QPoint(400, 500) - below);

    // Opening the stored panel hides the save window, and opening the save panel closes the stored
    // panel and restores the height.
    w->openStoredPanel();
    QVERIFY(!save->isVisible());
    QVERIFY(w->slotButtons[0]->isVisible());
    w->openSavePanel();
    QVERIFY(!w->storedPanelOpen());
    QCOMPARE(w->height(), twips::toPx(2790));
    // The save window's own close button hides that window.
    save->closeButton->click();
    QVERIFY(!save->isVisible());

    // The close button takes both windows down.
    w->openSavePanel();
    // The main close button hides the comment window and the save window together.
    w->closeButton->click();
    QVERIFY(!w->isVisible());
    QVERIFY(!save->isVisible());
}

// The tooltip appears after a 1000 ms hover timer; its text and x offset depend on which button is
// hovered and on the button's current state.
void TestFormComment::toolTipsFollowTheSwitches() {
    auto w = makeWindow();
    w->show();
    QCOMPARE(w->toolTipTimer.interval(), 1000);
    // Each hover sends an Enter event, drops the timer to 0 so the tooltip appears without a
    // one-second wait, then restores 1000 for the next hover.
    auto hover = [&](QWidget* button) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        w->toolTipTimer.setInterval(0);
        QTRY_VERIFY(w->toolTip->isVisible());
        w->toolTipTimer.setInterval(1000);
    };
    hover(w->writeButton);
    QCOMPARE(w->toolTip->text(), QStringLiteral("コメント書き込む"));
    QCOMPARE(w->toolTip->x(), w->writeButton->x() + twips::toPx(-650));
    // The tooltip sits above the button, since its bottom edge is higher than the button's top.
    QVERIFY(w->toolTip->geometry().bottom() < w->writeButton->y());
    w->writeButton->click();
    hover(w->writeButton);
    QCOMPARE(w->toolTip->text(), QStringLiteral("コメント書き込まない"));
    // The longer "off" text is placed further left: −850 twips instead of −650.
    QCOMPARE(w->toolTip->x(), w->writeButton->x() + twips::toPx(-850));

    hover(w->keepButton);
    QCOMPARE(w->toolTip->text(), QStringLiteral("終了時のコメント次回起動時無効"));
    hover(w->clearButton);
    // The clear button's tooltip sits to the right, at +30 twips.
    QCOMPARE(w->toolTip->x(), w->clearButton->x() + twips::toPx(30));

    // Moving over the background hides it.
    QTest::mouseMove(w.get(), QPoint(5, 5));
    QVERIFY(!w->toolTip->isVisible());
}

void TestFormComment::helpButtonAndMenus() {
    auto w = makeWindow();
    w->show();
    w->helpButton->click();
    // The help button passes the single id 19 to the help service; closeOpen then closes the help
    // window so none stays open.
    QCOMPARE(m_help.shown, QList<int>{19});
    HelpWindow::closeOpen();

    // Collects the menu title first, then each action's text, so one comparison checks the whole
    // menu.
    auto texts = [](QMenu* menu) {
        QStringList out{menu->title()};
        for (QAction* a : menu->actions())
            out << a->text();
        return out;
    };
    QCOMPARE(texts(w->openHelpMenu),
             (QStringList{"コメントオープンのヘルプ", "左クリック：コメントファイルを開きます",
                          "右クリック：カーソル位置にコメントファイルを挿入します"}));
    // The save window's help menu is checked only after the panel has been opened.
    w->openSavePanel();
    QCOMPARE(texts(w->saveWindow()->helpMenu),
             (QStringList{"コメントセーブのヘルプ", "左クリック：コメントを保存",
                          "右クリック：コメントを削除"}));
}

QTEST_MAIN(TestFormComment)
#include "tst_formcomment.moc"
