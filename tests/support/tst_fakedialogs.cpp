/*
 * Tests FakeDialogs itself: answering a full script in order, failing an unexpected question,
 * failing one out of turn while keeping the script, and failing leftover expectations when the
 * fake is destroyed. The failures the fake reports are declared with QEXPECT_FAIL, so each one
 * counts as an expected failure and the test goes on.
 */
#include "FakeDialogs.h"

#include <QtTest>

using namespace zentalo;
using test::FakeDialogs;

class TestFakeDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersInOrderAndRecords();
    void unexpectedQuestionFailsWithItsText();
    void questionOutOfTurnFails();
    void leftoverExpectationFailsAtTheEnd();
};

void TestFakeDialogs::answersInOrderAndRecords() {
    FakeDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("削除"), Dialogs::Answer::Yes);
    dialogs.expectInput(QStringLiteral("名前"), QStringLiteral("abc"));
    dialogs.expectColour(QColor(Qt::red));
    dialogs.expectOpenFile(QStringLiteral("/tmp/2002_6.LOG"));
    dialogs.expectFolder(std::nullopt);
    // An empty fragment, so this expectation takes any message.
    dialogs.expectMessage(QString(), Dialogs::Answer::Ok);

    // askYesNo() goes through message(), so it uses up the 削除 expectation, whose text it contains.
    QVERIFY(dialogs.askYesNo(nullptr, QStringLiteral("記録を削除しますか？")));
    QVERIFY(!dialogs.allAnswered());
    QCOMPARE(dialogs.input(nullptr, QStringLiteral("名前を入力して下さい"), QString()),
             std::optional(QStringLiteral("abc")));
    QCOMPARE(dialogs.colour(nullptr), std::optional(QColor(Qt::red)));
    QCOMPARE(dialogs.openFile(nullptr, {}), std::optional(QStringLiteral("/tmp/2002_6.LOG")));
    QCOMPARE(dialogs.folder(nullptr, QStringLiteral("フォルダの参照")), std::nullopt);
    // inform() also goes through message() and is taken by the empty-fragment expectation.
    dialogs.inform(nullptr, QStringLiteral("完了"));

    QVERIFY(dialogs.allAnswered());
    QVERIFY(dialogs.unexpected().isEmpty());
    const auto messages = dialogs.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].text, QStringLiteral("記録を削除しますか？"));
    // askYesNo() asks with a question icon and No as default, since no default answer is passed
    // here.
    QCOMPARE(messages[0].icon, Dialogs::Icon::Question);
    QCOMPARE(messages[0].defaultAnswer, Dialogs::Answer::No);
    QCOMPARE(messages[1].text, QStringLiteral("完了"));
    QCOMPARE(dialogs.prompts(), QStringList{QStringLiteral("名前を入力して下さい")});
}

void TestFakeDialogs::unexpectedQuestionFailsWithItsText() {
    FakeDialogs dialogs;
    const QString text =
        QStringLiteral("「Windows ZENTALO」を終了しますか？\n記録は保存されます。");
    // Continue lets the test go on after the failure that take() reports.
    QEXPECT_FAIL("", "the fake must fail a question nobody expected", Continue);
    const bool yes = dialogs.askYesNo(nullptr, text, Dialogs::Answer::Yes);
    // The answer that changes nothing, even when Yes is preselected.
    QVERIFY(!yes);
    QCOMPARE(dialogs.unexpected().size(), 1);
    QVERIFY2(dialogs.unexpected().first().contains(text), qPrintable(dialogs.unexpected().first()));
    // The unexpected message is still recorded.
    QCOMPARE(dialogs.messages().size(), 1);
}

void TestFakeDialogs::questionOutOfTurnFails() {
    FakeDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("保存しますか"), Dialogs::Answer::Yes);
    dialogs.expectColour(QColor(Qt::green));

    // The message expectation is at the front, so the colour question is out of turn.
    QEXPECT_FAIL("", "the colour was asked before the message", Continue);
    const auto colour = dialogs.colour(nullptr);
    QCOMPARE(colour, std::nullopt);
    // The failure text names the expected next question, which carries 保存しますか.
    QVERIFY(dialogs.unexpected().first().contains(QStringLiteral("保存しますか")));

    // The script still stands: the message, then the colour.
    QVERIFY(dialogs.askYesNo(nullptr, QStringLiteral("保存しますか？")));
    QCOMPARE(dialogs.colour(nullptr), std::optional(QColor(Qt::green)));
    QVERIFY(dialogs.allAnswered());
}

void TestFakeDialogs::leftoverExpectationFailsAtTheEnd() {
    {
        FakeDialogs dialogs;
        dialogs.expectInput(QStringLiteral("コメント"), QStringLiteral("x"));
        QVERIFY(dialogs.pending().contains(QStringLiteral("コメント")));
        // The expected failure is the one the destructor reports when the scope ends.
        QEXPECT_FAIL("", "an expected question that never came", Continue);
    }
    // The destructor's failure was declared expected, so it does not mark the test as failed.
    QVERIFY(!QTest::currentTestFailed());
}

QTEST_MAIN(TestFakeDialogs)
#include "tst_fakedialogs.moc"
