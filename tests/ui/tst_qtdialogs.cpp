#include "QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace zentalo;

Q_DECLARE_METATYPE(zentalo::Dialogs::Buttons)
Q_DECLARE_METATYPE(zentalo::Dialogs::Answer)

namespace {

// Runs `act` on the modal dialog as soon as it is up, from inside its exec().
template <typename Dialog> void whenShown(std::function<void(Dialog*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        act(dialog);
    });
    poll->start(10);
}

} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBox_data();
    void messageBox();
    void boxComesAboveWindowsOnTop_data();
    void boxComesAboveWindowsOnTop();
    void colourRemembersTheLastChoice();
    void inputGivesTextOrNothing();
};

void TestQtDialogs::messageBox_data() {
    QTest::addColumn<Dialogs::Buttons>("buttons");
    QTest::addColumn<Dialogs::Answer>("preselected");
    QTest::addColumn<QStringList>("texts"); // sorted
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("click"); // empty: Escape
    QTest::addColumn<Dialogs::Answer>("answer");
    using B = Dialogs::Buttons;
    using A = Dialogs::Answer;
    const QString yes = QStringLiteral("はい(&Y)");
    const QString no = QStringLiteral("いいえ(&N)");
    const QString ok = QStringLiteral("OK");
    const QString cancel = QStringLiteral("キャンセル");
    const QString retry = QStringLiteral("再試行(&R)");
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    QTest::newRow("yes/no, no preselected, yes")
        << B::YesNo << A::No << sorted({yes, no}) << no << yes << A::Yes;
    QTest::newRow("yes/no, escape is no")
        << B::YesNo << A::Yes << sorted({yes, no}) << yes << QString() << A::No;
    QTest::newRow("yes/no/cancel, cancel")
        << B::YesNoCancel << A::Yes << sorted({yes, no, cancel}) << yes << cancel << A::Cancel;
    QTest::newRow("ok") << B::Ok << A::Ok << QStringList{ok} << ok << ok << A::Ok;
    QTest::newRow("ok/cancel, escape")
        << B::OkCancel << A::Ok << sorted({ok, cancel}) << ok << QString() << A::Cancel;
    QTest::newRow("retry/cancel, retry")
        << B::RetryCancel << A::Retry << sorted({retry, cancel}) << retry << retry << A::Retry;
}

void TestQtDialogs::messageBox() {
    QFETCH(Dialogs::Buttons, buttons);
    QFETCH(Dialogs::Answer, preselected);
    QFETCH(QStringList, texts);
    QFETCH(QString, defaultText);
    QFETCH(QString, click);
    QFETCH(Dialogs::Answer, answer);

    QStringList shown;
    QString shownDefault, title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        QAbstractButton* target = nullptr;
        const auto boxButtons = box->buttons();
        for (QAbstractButton* b : boxButtons) {
            shown << b->text();
            if (b->text() == click)
                target = b;
        }
        shown.sort();
        shownDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (target)
            target->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });

    QtDialogs dialogs;
    const QString message = QStringLiteral("<b>C:\\x</b> を削除しますか？");
    const auto result =
        dialogs.message(nullptr, {message, QStringLiteral("確認"), Dialogs::Icon::Question, buttons,
                                  preselected, true});
    QCOMPARE(shown, texts);
    QCOMPARE(shownDefault, defaultText);
    QCOMPARE(title, QStringLiteral("確認"));
    QCOMPARE(text, message);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(result, answer);
}

void TestQtDialogs::boxComesAboveWindowsOnTop_data() {
    QTest::addColumn<bool>("windowOnTop");
    QTest::newRow("no window of the program on top") << false;
    // The saving window while a log cannot be written, say.
    QTest::newRow("a busy window on top") << true;
}

void TestQtDialogs::boxComesAboveWindowsOnTop() {
    QFETCH(bool, windowOnTop);
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    if (windowOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    QWidget busy(nullptr, flags);
    busy.resize(300, 60);
    busy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&busy));

    bool boxOnTop = !windowOnTop;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        boxOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->buttons().constFirst()->click();
    });
    QtDialogs dialogs;
    dialogs.inform(nullptr, QStringLiteral("次のログファイルには書き込めませんでした。"),
                   Dialogs::Icon::Warning);
    QCOMPARE(boxOnTop, windowOnTop);
}

void TestQtDialogs::colourRemembersTheLastChoice() {
    QtDialogs dialogs;
    QColor preselected;
    auto answerWith = [&](std::optional<QColor> choice) {
        whenShown<QColorDialog>([&preselected, choice](QColorDialog* dialog) {
            preselected = dialog->currentColor();
            if (choice) {
                dialog->setCurrentColor(*choice);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    };

    answerWith(QColor(192, 192, 0));
    QCOMPARE(dialogs.colour(nullptr), std::optional(QColor(192, 192, 0)));
    answerWith(std::nullopt);
    QCOMPARE(dialogs.colour(nullptr), std::nullopt);
    QCOMPARE(preselected, QColor(192, 192, 0));
    // A cancelled dialog leaves the last choice as it was.
    answerWith(QColor(Qt::blue));
    QCOMPARE(dialogs.colour(nullptr), std::optional(QColor(Qt::blue)));
    QCOMPARE(preselected, QColor(192, 192, 0));
}

void TestQtDialogs::inputGivesTextOrNothing() {
    QtDialogs dialogs;
    QString prompt, initial;
    whenShown<QInputDialog>([&](QInputDialog* dialog) {
        prompt = dialog->labelText();
        initial = dialog->textValue();
        dialog->setTextValue(QStringLiteral("新しい名前"));
        dialog->accept();
    });
    QCOMPARE(dialogs.input(nullptr, QStringLiteral("名前を入力"), QStringLiteral("保存"),
                           QStringLiteral("古い名前")),
             std::optional(QStringLiteral("新しい名前")));
    QCOMPARE(prompt, QStringLiteral("名前を入力"));
    QCOMPARE(initial, QStringLiteral("古い名前"));

    whenShown<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    QCOMPARE(dialogs.input(nullptr, QStringLiteral("名前"), QString()), std::nullopt);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
