/*
 * Tests the ten slots of the comment save panel. Each row seeds slot 7, types a comment, opens the
 * panel through the main window and clicks the slot with one mouse button. The test then checks
 * the slot's stored value, the exact dialog message, and that opening the panel already stored the
 * comment and the switches.
 */
#include "CommentWindowTest.h"
#include "FakeDialogs.h"
#include "FormComment.h"
#include "FormCommentSave.h"
#include "PictureButton.h"
#include "SettingsStore.h"

#include <QLineEdit>
#include <QtTest>

using namespace zentalo;

namespace {
using Answer = Dialogs::Answer;
} // namespace

// The save panel's ten slots: what a left and a right click keep or give up,
// and what each visit to the panel stores.
class TestFormCommentSave : public QObject, protected test::CommentWindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpCommentWindow(); }
    void cleanup() { tearDownCommentWindow(); }
    void saveSlot_data();
    void saveSlot();
};

// Each row gives the slot's stored value before the click, the expected message with its scripted
// answer, and the slot's value afterwards.
void TestFormCommentSave::saveSlot_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("expected");

    // An empty stored value counts as a free slot, so a left click asks a plain save question
    // instead of asking to overwrite.
    QTest::newRow("left, free slot, yes") << Qt::LeftButton << "c"
                                          << ""
                                          << "保存しますか？" << Answer::Yes << "c";
    QTest::newRow("left, free slot, no") << Qt::LeftButton << "c"
                                         << ""
                                         << "保存しますか？" << Answer::No << "";
    QTest::newRow("left, taken slot, yes")
        << Qt::LeftButton << "c"
        << "t"
        << "すでにデータが保存されています。上書きしますか？" << Answer::Yes << "c";
    QTest::newRow("left, taken slot, no") << Qt::LeftButton << "c"
                                          << "t"
                                          << "上書きしますか？" << Answer::No << "t";
    // An empty comment is refused before any overwrite question, and the slot keeps its old value.
    QTest::newRow("left, empty comment refused")
        << Qt::LeftButton << ""
        << "t"
        << "コメントが書き込まれていません。保存できません。" << Answer::Ok << "t";
    // A right click deletes after a Yes, leaving the slot empty; a No keeps the slot as it was.
    QTest::newRow("right, taken slot, yes") << Qt::RightButton << "c"
                                            << "t"
                                            << "削除しますか？" << Answer::Yes << "";
    QTest::newRow("right, taken slot, no") << Qt::RightButton << "c"
                                           << "t"
                                           << "削除しますか？" << Answer::No << "t";
    // Right-clicking a free slot only reports that nothing is stored.
    QTest::newRow("right, free slot") << Qt::RightButton << "c"
                                      << ""
                                      << "データは保存されていません。" << Answer::Ok << "";
}

void TestFormCommentSave::saveSlot() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, comment);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(Answer, answer);
    QFETCH(QString, expected);
    // Only slot 7 is seeded; an empty string here stands for a free slot.
    put({{"Comment/KIDOU_Comment_Save7", stored}});
    auto w = makeWindow();
    w->show();
    w->input->setText(comment);
    // With no stored flag, one click leaves the write switch at 1, which the check near the end
    // expects.
    w->writeButton->click();
    // Opening the panel by its button already stores the comment and the switches, before any slot
    // is clicked.
    w->savePanelButton->click();
    FormCommentSave* save = w->saveWindow();
    QVERIFY(save && save->isVisible());

    m_dialogs->expectMessage(message, answer);
    // slotButtons is zero-based, so index 6 is the seventh slot, KIDOU_Comment_Save7.
    QTest::mouseClick(save->slotButtons[6], button);
    QCOMPARE(m_store->read("Comment", "KIDOU_Comment_Save7"), expected);
    // Each visit to the panel stores the comment and switches, as a close would.
    QCOMPARE(get("Comment/KIDOU_Comment_Text"), comment);
    QCOMPARE(get("Settings/KIDOU_CommentWrightFlag"), QStringLiteral("1"));
    // The panel stays open after the dialog, whatever the answer.
    QVERIFY(save->isVisible());
}

QTEST_MAIN(TestFormCommentSave)
#include "tst_formcommentsave.moc"
