/*
 * Drives QtDialogs, the program's real Qt dialogs, by scheduling a reaction with whenShown before
 * each blocking call. The reaction reads what the modal dialog shows, then answers it by clicking,
 * accepting, rejecting or pressing Escape from inside the dialog's own event loop. The tests cover
 * message box buttons, defaults and answers, and staying on top over a program window that stays
 * on top. They also cover the colour dialog's memory of the last accepted colour, text input, and
 * Japanese texts with no English left in Qt's dialogs and the line edit menu.
 */
#include "QtDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

using namespace zentalo;

// Registers both enums so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(zentalo::Dialogs::Buttons)
Q_DECLARE_METATYPE(zentalo::Dialogs::Answer)

namespace {

// Runs `act` on the modal dialog as soon as it is up, from inside its exec().
template <typename Dialog> void whenShown(std::function<void(Dialog*)> act) {
    // The timer has no parent and is deleted only in the branch that finds the dialog. It polls
    // every 10 ms because the call under test blocks in exec until the dialog is answered.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // Only the active modal widget is considered, and only once it is of the wanted type and
        // visible; a tick before the dialog is up just waits for the next one.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The timer is stopped before act runs, so a reaction that spins an event loop cannot fire
        // a second time on the same dialog.
        poll->deleteLater();
        poll->stop();
        act(dialog);
    });
    poll->start(10);
}

// Every text a dialog or menu shows: labels, buttons, list entries, column
// headings and menu items.
QStringList shownTexts(QWidget* root) {
    // The window title comes first, followed by the texts of children found recursively by type.
    QStringList texts{root->windowTitle()};
    const auto labels = root->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        texts << label->text();
    const auto buttons = root->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons)
        texts << button->text();
    const auto combos = root->findChildren<QComboBox*>();
    for (const QComboBox* combo : combos) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    const auto views = root->findChildren<QAbstractItemView*>();
    for (const QAbstractItemView* view : views) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            continue;
        // Column headings come from the model's horizontal header, followed by every cell under
        // the view's root index.
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                texts << model->index(row, column, view->rootIndex()).data().toString();
        }
    }
    // Only the root's own actions are read, which for a menu are its items.
    const auto actions = root->actions();
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

// Labels whose access key leads nowhere show the "&" as it is written.
QStringList literalAccessKeys(QWidget* root) {
    QStringList found;
    const auto labels = root->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        // Only plain-text labels with no buddy are reported, since those are the labels that show
        // a written "&".
        if (!label->buddy() && label->textFormat() != Qt::RichText &&
            label->text().contains(QLatin1Char('&')))
            found << label->text();
    }
    return found;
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
    void qtDialogsSpeakJapanese_data();
    void qtDialogsSpeakJapanese();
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
    // Takes the list by value and returns it sorted, because the buttons are compared as a sorted
    // list whatever order they are laid out in.
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // With No preselected, No is the default, yet clicking Yes still answers Yes.
    QTest::newRow("yes/no, no preselected, yes")
        << B::YesNo << A::No << sorted({yes, no}) << no << yes << A::Yes;
    // Escape in a Yes/No box answers No, even though Yes is the default.
    QTest::newRow("yes/no, escape is no")
        << B::YesNo << A::Yes << sorted({yes, no}) << yes << QString() << A::No;
    QTest::newRow("yes/no/cancel, cancel")
        << B::YesNoCancel << A::Yes << sorted({yes, no, cancel}) << yes << cancel << A::Cancel;
    // A lone OK button is both the default and the one clicked.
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
        // The button whose text equals the row's click column is pressed; an empty click matches
        // no button, so Escape is sent instead.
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
    // The message holds markup and a backslash, and the box must show exactly this text.
    const QString message = QStringLiteral("<b>C:\\x</b> を削除しますか？");
    const auto result =
        dialogs.message(nullptr, {message, QStringLiteral("確認"), Dialogs::Icon::Question, buttons,
                                  preselected, true});
    // These checks run after message returns, by which time the reaction has recorded what the box
    // showed.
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

    // Starts opposite to the expected value, so the comparison fails if the reaction never ran.
    bool boxOnTop = !windowOnTop;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        boxOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // Any button closes the box; only its flags matter here.
        box->buttons().constFirst()->click();
    });
    QtDialogs dialogs;
    dialogs.inform(nullptr, QStringLiteral("次のログファイルには書き込めませんでした。"),
                   Dialogs::Icon::Warning);
    // The box stays on top exactly when a program window does, so that window cannot hide it.
    QCOMPARE(boxOnTop, windowOnTop);
}

void TestQtDialogs::colourRemembersTheLastChoice() {
    QtDialogs dialogs;
    QColor preselected;
    auto answerWith = [&](std::optional<QColor> choice) {
        // choice is copied into the reaction because answerWith returns before the dialog opens,
        // while preselected outlives the reaction in the test.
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
    // The cancelled second dialog opened with the colour accepted first.
    QCOMPARE(preselected, QColor(192, 192, 0));
    // A cancelled dialog leaves the last choice as it was.
    answerWith(QColor(Qt::blue));
    QCOMPARE(dialogs.colour(nullptr), std::optional(QColor(Qt::blue)));
    // The third dialog also opened with 192,192,0, so the cancel in between did not change the
    // remembered colour.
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
    // The prompt and the initial text reach the dialog, and the edited text comes back when the
    // dialog is accepted.
    QCOMPARE(dialogs.input(nullptr, QStringLiteral("名前を入力"), QStringLiteral("保存"),
                           QStringLiteral("古い名前")),
             std::optional(QStringLiteral("新しい名前")));
    QCOMPARE(prompt, QStringLiteral("名前を入力"));
    QCOMPARE(initial, QStringLiteral("古い名前"));

    whenShown<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
    // Rejecting gives an empty optional rather than an empty string; this call passes no initial
    // text.
    QCOMPARE(dialogs.input(nullptr, QStringLiteral("名前"), QString()), std::nullopt);
}

void TestQtDialogs::qtDialogsSpeakJapanese_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("japanese"); // each found in some text shown
    QTest::newRow("colour dialog")
        << QStringLiteral("colour")
        << QStringList{QStringLiteral("基本カラー"), QStringLiteral("スクリーンの色を取得"),
                       QStringLiteral("カスタムカラー"), QStringLiteral("キャンセル")};
    QTest::newRow("file dialog") << QStringLiteral("file")
                                 << QStringList{QStringLiteral("ファイルの場所:"),
                                                QStringLiteral("ファイルの種類:"),
                                                QStringLiteral("名前"),
                                                QStringLiteral("サイズ"),
                                                QStringLiteral("開く"),
                                                QStringLiteral("フォルダ")};
    QTest::newRow("folder dialog") << QStringLiteral("folder")
                                   << QStringList{QStringLiteral("ディレクトリ:"),
                                                  QStringLiteral("名前"), QStringLiteral("選択")};
    QTest::newRow("edit menu of a text box")
        << QStringLiteral("menu")
        << QStringList{QStringLiteral("コピー(&C)"), QStringLiteral("すべてを選択"),
                       QStringLiteral("貼り付け(&P)")};
}

void TestQtDialogs::qtDialogsSpeakJapanese() {
    QFETCH(QString, what);
    QFETCH(QStringList, japanese);

    QStringList texts, literal;
    const auto read = [&](QWidget* w) {
        // The list of a file dialog fills in the background.
        // (A missing listing shows as a missing "フォルダ" below.)
        if (const auto* list = w->findChild<QTreeView*>())
            (void)QTest::qWaitFor(
                [list] { return list->model()->rowCount(list->rootIndex()) > 0; });
        // Texts are read while the dialog is still open, before the reaction rejects it.
        texts = shownTexts(w);
        literal = literalAccessKeys(w);
    };
    QtDialogs dialogs;
    // The application's own folder serves as a starting folder that exists wherever the test runs.
    const QString folder = QCoreApplication::applicationDirPath();
    if (what == QLatin1String("colour")) {
        whenShown<QColorDialog>([&](QColorDialog* d) {
            read(d);
            d->reject();
        });
        // Each dialog is rejected after reading, so every call must return an empty optional.
        QCOMPARE(dialogs.colour(nullptr), std::nullopt);
    } else if (what == QLatin1String("file")) {
        whenShown<QFileDialog>([&](QFileDialog* d) {
            read(d);
            d->reject();
        });
        QCOMPARE(dialogs.openFile(
                     nullptr,
                     {QStringLiteral("ファイルを開く"), folder, {QStringLiteral("ログ (*.log)")}}),
                 std::nullopt);
    } else if (what == QLatin1String("folder")) {
        whenShown<QFileDialog>([&](QFileDialog* d) {
            read(d);
            d->reject();
        });
        QCOMPARE(dialogs.folder(nullptr, QStringLiteral("フォルダの選択"), folder), std::nullopt);
    } else {
        QLineEdit edit(QStringLiteral("文字"));
        // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it; it is
        // read without being shown.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        read(menu.get());
    }

    // A Japanese text passes when any shown text contains it, so it may appear with an access key
    // or colon attached.
    for (const QString& text : japanese) {
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(),
                             [&](const QString& shown) { return shown.contains(text); }),
                 qPrintable(text + QStringLiteral(" not in: ") + texts.join(u'|')));
    }
    // Qt's own English texts, without their access keys.
    static const QStringList english{QStringLiteral("Basic colors"),
                                     QStringLiteral("Custom colors"),
                                     QStringLiteral("Pick Screen Color"),
                                     QStringLiteral("Add to Custom Colors"),
                                     QStringLiteral("Look in:"),
                                     QStringLiteral("Files of type:"),
                                     QStringLiteral("File name:"),
                                     QStringLiteral("Directory:"),
                                     QStringLiteral("Name"),
                                     QStringLiteral("Size"),
                                     QStringLiteral("Type"),
                                     QStringLiteral("Date Modified"),
                                     QStringLiteral("Computer"),
                                     QStringLiteral("Open"),
                                     QStringLiteral("Choose"),
                                     QStringLiteral("Cancel"),
                                     QStringLiteral("Copy"),
                                     QStringLiteral("Paste"),
                                     QStringLiteral("Select All"),
                                     QStringLiteral("Undo"),
                                     QStringLiteral("Folder")};
    // Each text is copied, so removing "&" leaves the list unchanged. English names are matched
    // against the whole trimmed text, so an English word inside a longer text does not fail.
    for (QString text : std::as_const(texts)) {
        text.remove(QLatin1Char('&'));
        QVERIFY2(!english.contains(text.trimmed()), qPrintable(text));
    }
    // No plain label without a buddy may show a written "&".
    QVERIFY2(literal.isEmpty(), qPrintable(literal.join(u'|')));
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
