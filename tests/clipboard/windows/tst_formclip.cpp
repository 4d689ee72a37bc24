/*
 * Drives the clipboard history window with Qt Test: each slot first fills a real recorder through
 * `open`, which takes texts oldest first, so the list shows them newest on top. It then acts as a
 * user would, through mouse presses, keys, the list's menu, options and scroll bars, or by calling
 * the window directly. Afterwards it checks the history, the fake clipboard, the settings store
 * and the window's captions and geometry. Slots with a `_data` twin run once per row of their
 * table. `init` and `cleanup` build and tear down the services around every slot.
 */
#include "ClipArtwork.h"
#include "ClipKeys.h"
#include "ClipOption.h"
#include "ClipRecorder.h"
#include "ClipWindowTest.h"
#include "DataPaths.h"
#include "FormClip.h"
#include "PictureButton.h"
#include "Twips.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace zentalo;
using namespace zentalo::test;

namespace {

// Every option this file writes or reads lives in this one section of the store.
const QString kSection = sections::ClipBord;
// Entries keep Windows line breaks, so expected texts are built with CR LF.
const QString kCrLf = QStringLiteral("\r\n");

// The three routes to a copy that `copy` checks against one another: the copy key, Return in the
// list, and the list's menu.
enum class Via { Toolbar, EnterKey, Menu };

} // namespace

// Needed so `QTest::addColumn` and `QFETCH` can carry these enums in the data tables.
Q_DECLARE_METATYPE(Via)
Q_DECLARE_METATYPE(FormClip::From)
Q_DECLARE_METATYPE(FormClip::Quote)
Q_DECLARE_METATYPE(FormClip::Colour)

// The history window over a real recorder and the fake clipboard: what the
// keys, the list's menu and the options do to the history, the clipboard,
// the store and what the window shows.
class TestFormClip : public QObject, protected ClipWindowTest {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each slot, so every slot starts with fresh services and an empty store.
    void init() {
        setUpServices();
        // The program folder must exist before any slot opens a window, since the store and the
        // entry files sit under it.
        QVERIFY(paths::ensureProgramDir());
    }
    // Runs after each slot, even one that failed.
    void cleanup() {
        // The window goes before the recorder it was opened over, then the services they both
        // used.
        m_window.reset();
        m_recorder.reset();
        tearDownServices();
    }

    // Copy puts the entry back on the clipboard and moves it to the top;
    // the capture that follows adds nothing.
    void copy_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<Via>("via");
        QTest::addColumn<QStringList>("order");

        // `open({"A", "B", "C"})` lists C, B, A, so a copy of row 0 changes nothing, and a copy of
        // row 2 lifts A over C and B.
        const QStringList unchanged{"C", "B", "A"};
        const QStringList aOnTop{"A", "C", "B"};
        QTest::newRow("top row, key") << 0 << Via::Toolbar << unchanged;
        QTest::newRow("third row, key") << 2 << Via::Toolbar << aOnTop;
        QTest::newRow("third row, Enter") << 2 << Via::EnterKey << aOnTop;
        QTest::newRow("third row, menu") << 2 << Via::Menu << aOnTop;
    }
    // Whichever route is taken, the clipboard gets the row's text, the row becomes row 0 and is
    // selected, and the text box shows it.
    void copy() {
        QFETCH(int, row);
        QFETCH(Via, via);
        QFETCH(QStringList, order);
        // `texts()` lists the history top first, so row 0 is "C" here.
        open({"A", "B", "C"});
        // The text is taken before the move, because afterwards the row number points elsewhere.
        const QString text = texts().at(row);
        m_window->selectRow(row);
        switch (via) {
        case Via::Toolbar:
            QTest::mousePress(m_window->CopyButton, Qt::LeftButton);
            QTest::mouseRelease(m_window->CopyButton, Qt::LeftButton);
            break;
        case Via::EnterKey:
            QTest::keyClick(m_window->List1, Qt::Key_Return);
            break;
        case Via::Menu:
            menuItem("ClipCopy")->trigger();
            break;
        }
        QCOMPARE(m_clipboard->text(), text);
        QCOMPARE(texts(), order);
        // The moved entry stays selected at its new place.
        QCOMPARE(m_window->selectedRow(), 0);
        QCOMPARE(m_window->Text1->toPlainText(), text);
        // Another look at the unchanged clipboard finds nothing new.
        m_recorder->look();
        QCOMPARE(texts(), order);
    }

    // The right button on the copy key empties the clipboard and nothing else.
    void clearClipboard() {
        // The list is B, A; row 1 is "A".
        open({"A", "B"});
        m_window->selectRow(1);
        // A right press on the same key clears the clipboard instead of copying.
        QTest::mousePress(m_window->CopyButton, Qt::RightButton);
        QTest::mouseRelease(m_window->CopyButton, Qt::RightButton);
        QCOMPARE(m_clipboard->text(), QString());
        // Neither the order nor the selection changes.
        QCOMPARE(texts(), QStringList({"B", "A"}));
        QCOMPARE(m_window->selectedRow(), 1);
    }

    // The move keys, and which of them show for the row selected.
    void moves_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("keysShown"); // top, up, down: 1 shown

        const QStringList same{"D", "C", "B", "A"};
        // Start D, C, B, A. Row 2 ("B") up swaps it with C and follows it to row 1; in the middle
        // all three keys show.
        QTest::newRow("up from the middle")
            << 2 << "up" << QStringList{"D", "B", "C", "A"} << 1 << "111";
        QTest::newRow("down from the middle")
            << 1 << "down" << QStringList{"D", "B", "C", "A"} << 2 << "111";
        // Row 3 ("A") to the top pushes the rest down one. At row 0 only the down key shows, hence
        // "001".
        QTest::newRow("to top from the bottom")
            << 3 << "top" << QStringList{"A", "D", "C", "B"} << 0 << "001";
        // Row 2 ("B") down lands on row 3, the bottom, where the down key hides, hence "110".
        QTest::newRow("down to the bottom")
            << 2 << "down" << QStringList{"D", "C", "A", "B"} << 3 << "110";
        // A move past either end leaves the order and the selection as they were.
        QTest::newRow("up on the top row") << 0 << "up" << same << 0 << "001";
        QTest::newRow("down on the bottom row") << 3 << "down" << same << 3 << "110";
    }
    void moves() {
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(QStringList, order);
        QFETCH(int, selected);
        QFETCH(QString, keysShown);
        open({"A", "B", "C", "D"});
        m_window->selectRow(row);
        if (key == QLatin1String("up"))
            press(m_window->UpButton);
        else if (key == QLatin1String("down"))
            press(m_window->DownButton);
        else
            press(m_window->ToTopButton);
        QCOMPARE(texts(), order);
        QCOMPARE(m_window->selectedRow(), selected);
        QCOMPARE(m_window->PositionLabel->text(), QStringLiteral("位　置:%1/4").arg(selected + 1));
        // Builds a three-digit mask, top, up, down, with 1 for a key that is shown, to compare
        // with the table's last column.
        const QString shown = QString::number(!m_window->ToTopButton->isHidden()) +
                              QString::number(!m_window->UpButton->isHidden()) +
                              QString::number(!m_window->DownButton->isHidden());
        QCOMPARE(shown, keysShown);
        // The top and up keys always hide and show together.
        QCOMPARE(m_window->ToTopButton->isHidden(), m_window->UpButton->isHidden());
    }

    // Deleting selects the row now at the same place, or the new bottom
    // row; deleting the last row resets the details in the captions of the
    // key or of the menu.
    void deleteSelected_data() {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<int>("row");
        QTest::addColumn<FormClip::From>("from");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("labels"); // lines, half, full, stamp

        // C, B, A without B: row 1 is now A, which becomes selected.
        QTest::newRow("middle row") << QStringList{"A", "B", "C"} << 1 << FormClip::From::Toolbar
                                    << QStringList{"C", "A"} << 1 << QStringList{};
        // Deleting the bottom row (A) leaves C, B; row 2 no longer exists, so the new bottom row 1
        // is selected.
        QTest::newRow("bottom row") << QStringList{"A", "B", "C"} << 2 << FormClip::From::Menu
                                    << QStringList{"C", "B"} << 1 << QStringList{};
        // Deleting the only row leaves no selection (-1). The captions then return to their empty
        // forms, and those differ by whether the key or the menu did it.
        QTest::newRow("only row, key")
            << QStringList{"A"} << 0 << FormClip::From::Toolbar << QStringList{} << -1
            << QStringList{"行　数:", "半角ｽﾍﾟｰｽ:", "全角ｽﾍﾟｰｽ:", "日時:"};
        QTest::newRow("only row, menu")
            << QStringList{"A"} << 0 << FormClip::From::Menu << QStringList{} << -1
            << QStringList{"行数:", "半角SP:", "全角SP:", "日時:"};
    }
    void deleteSelected() {
        QFETCH(QStringList, start);
        QFETCH(int, row);
        QFETCH(FormClip::From, from);
        QFETCH(QStringList, order);
        QFETCH(int, selected);
        QFETCH(QStringList, labels);
        open(start);
        m_window->selectRow(row);
        // The key is pressed as a user would; the menu route triggers the list menu's action by
        // its object name.
        if (from == FormClip::From::Toolbar)
            press(m_window->DeleteButton);
        else
            menuItem("SentakuSakujo")->trigger();
        QCOMPARE(texts(), order);
        QCOMPARE(m_window->selectedRow(), selected);
        QCOMPARE(m_window->CountLabel->text(), QString::number(order.size()));
        // With a row still selected, only the shown text is checked. The caption reset is checked
        // only when the list is empty.
        if (selected >= 0) {
            QCOMPARE(m_window->Text1->toPlainText(), order.at(selected));
            return;
        }
        QCOMPARE(m_window->Text1->toPlainText(), QString());
        QCOMPARE(m_window->LinesLabel->text(), labels.at(0));
        QCOMPARE(m_window->HalfSpaceLabel->text(), labels.at(1));
        QCOMPARE(m_window->FullSpaceLabel->text(), labels.at(2));
        QCOMPARE(m_window->StampLabel->text(), labels.at(3));
        QCOMPARE(m_window->SizeLabel->text(), QStringLiteral("サイズ:"));
        QCOMPARE(m_window->PositionLabel->text(), QStringLiteral("位　置:0/0"));
        QVERIFY(m_window->UpButton->isHidden());
        QVERIFY(m_window->DownButton->isHidden());
    }

    // Delete all asks first (No preselected), and on an empty list only
    // says so. The last clipboard text stays known.
    void deleteAll_data() {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<Dialogs::Answer>("answer");
        QTest::addColumn<int>("rowsLeft");

        // An empty list gets only a notice, answered Ok, and the question is never asked.
        QTest::newRow("empty") << QStringList{} << Dialogs::Answer::Ok << 0;
        QTest::newRow("No keeps them") << QStringList{"A", "B"} << Dialogs::Answer::No << 2;
        QTest::newRow("Yes") << QStringList{"A", "B"} << Dialogs::Answer::Yes << 0;
    }
    void deleteAll() {
        QFETCH(QStringList, start);
        QFETCH(Dialogs::Answer, answer);
        QFETCH(int, rowsLeft);
        open(start);
        // The fake dialogs must be told the exact message and answer before the key is pressed;
        // `allAnswered` then proves it was shown.
        if (start.isEmpty())
            m_dialogs->expectMessage(QStringLiteral("何も記録されていません！"), answer);
        else
            m_dialogs->expectMessage(QStringLiteral("すべて削除してよろしいですか？"), answer);
        press(m_window->DeleteAllButton);
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        // The last message recorded is the one the key raised, so its buttons, default and icon
        // can be checked.
        const Dialogs::Message asked = m_dialogs->messages().constLast();
        if (!start.isEmpty()) {
            QCOMPARE(asked.buttons, Dialogs::Buttons::YesNo);
            QCOMPARE(asked.defaultAnswer, Dialogs::Answer::No);
            QCOMPARE(asked.icon, Dialogs::Icon::Question);
        }
        QCOMPARE(m_recorder->history().rows(), rowsLeft);
        if (answer != Dialogs::Answer::Yes)
            return;
        QCOMPARE(m_window->CountLabel->text(), QStringLiteral("0"));
        // With no rows, the position caption drops its numbers.
        QCOMPARE(m_window->PositionLabel->text(), QStringLiteral("位 置:"));
        QCOMPARE(m_window->Text1->toPlainText(), QString());
        QCOMPARE(m_window->LinesLabel->text(), QStringLiteral("行　数:"));
        for (PictureButton* key : {m_window->ToTopButton, m_window->UpButton, m_window->DownButton})
            QVERIFY(key->isHidden());
        // The clipboard still holds the last text, which is not taken again.
        m_recorder->look();
        QCOMPARE(m_recorder->history().rows(), 0);
    }

    // The quoted copy: the entry goes to the top, the quoted text to the
    // clipboard, and the capture adds it as a new entry above it.
    void quotedCopy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FormClip::Quote>("form");
        QTest::addColumn<QString>("quoted");

        // One text with a final CR LF and one without, to show how each quoting form treats the
        // end.
        const QString ab = QStringLiteral("a\r\nb");
        const QString ab2 = ab + kCrLf;
        // Left button: each line gets "> ", and the end is kept as it was, so "a\r\nb" gives ">
        // a\r\n> b".
        QTest::newRow("left, no final break")
            << ab << FormClip::Quote::Left << QStringLiteral("> a\r\n> b");
        QTest::newRow("left, final break")
            << ab2 << FormClip::Quote::Left << QStringLiteral("> a\r\n> b\r\n");
        // Right button: each line gets ">" with no space.
        QTest::newRow("right") << ab << FormClip::Quote::Right << QStringLiteral(">a\r\n>b");
        // The menu always ends the quoted text with a CR LF. Without one, one is added; with one,
        // it is not doubled, so both rows expect "> a\r\n> b\r\n".
        QTest::newRow("menu, no final break")
            << ab << FormClip::Quote::Menu << QStringLiteral("> a\r\n> b\r\n");
        QTest::newRow("menu, final break")
            << ab2 << FormClip::Quote::Menu << QStringLiteral("> a\r\n> b\r\n");
    }
    void quotedCopy() {
        QFETCH(QString, text);
        QFETCH(FormClip::Quote, form);
        QFETCH(QString, quoted);
        // The list reads "other", text, so row 1 is the entry to quote.
        open({text, QStringLiteral("other")});
        m_window->selectRow(1);
        switch (form) {
        case FormClip::Quote::Left:
        case FormClip::Quote::Right: {
            const Qt::MouseButton button =
                form == FormClip::Quote::Left ? Qt::LeftButton : Qt::RightButton;
            QTest::mousePress(m_window->QuoteButton, button);
            QTest::mouseRelease(m_window->QuoteButton, button);
            break;
        }
        case FormClip::Quote::Menu:
            menuItem("InyouCopy")->trigger();
            break;
        }
        QCOMPARE(m_clipboard->text(), quoted);
        // The entry moves to the top and the capture then puts the quoted text above it, giving
        // three rows.
        QCOMPARE(texts(), QStringList({quoted, text, QStringLiteral("other")}));
        QCOMPARE(m_window->selectedRow(), 0);
    }

    // An entry over 100000 bytes is not quoted: the size is told, the
    // clipboard is left empty by the probe, and the list stays as it was.
    void quotedCopyTooLarge() {
        // Each of these characters counts two bytes: 50001 × 2 = 100002, just over the 100000
        // limit.
        const QString large(50001, QChar(0x3042)); // 100002 bytes
        open({large, QStringLiteral("other")});
        m_window->selectRow(1);
        m_dialogs->expectMessage(
            QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが100000bytesまでです。処理できません！     "
                           "ﾌｧｲﾙｻｲｽﾞ：100002"),
            Dialogs::Answer::Ok);
        // Called directly with the left-button form, since the check on size comes before any
        // quoting.
        m_window->quotedCopy(FormClip::Quote::Left);
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        // The message comes with an empty title.
        QCOMPARE(m_dialogs->messages().constLast().title, QString());
        QCOMPARE(m_clipboard->text(), QString());
        // The large entry stays on row 1, unmoved, and no quoted entry is added.
        QCOMPARE(texts(), QStringList({QStringLiteral("other"), large}));
    }

    // The details count only entries up to 1000000 bytes, and only while
    // they show.
    void details_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("labels"); // size, lines, total, real, tabs

        // Size 10 = eight one-byte characters (a, space, b, tab, CR, LF, c, d) plus the full-width
        // space at two. Real characters are a, b, c, d, with spaces, tab and break left out, and
        // the one tab is counted.
        QTest::newRow("counted") << QStringLiteral("a b\t\r\nc\u3000d") << true
                                 << QStringList{"サイズ:10 Bytes", "行　数:2", "総文字数:8",
                                                "実文字数:4", "タ　ブ:1"};
        QTest::newRow("hidden: not counted")
            << QStringLiteral("a b") << false
            << QStringList{"サイズ:3 Bytes", "行　数:-----", "総文字数:-----", "実文字数:-----",
                           "タ　ブ:-----"};
        // One byte over 1000000: the size is still given, but the counts show dashes as if hidden.
        QTest::newRow("over 1000000 bytes")
            << QString(1000001, QLatin1Char('x')) << true
            << QStringList{"サイズ:1000001 Bytes", "行　数:-----", "総文字数:-----",
                           "実文字数:-----", "タ　ブ:-----"};
    }
    void details() {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QFETCH(QStringList, labels);
        // The size limit is lifted (the value the "no size limit" option writes), or the
        // 1000001-byte text would not be taken.
        m_store->writeInt(kSection, clipkeys::GetSize, 3);
        m_store->writeInt(kSection, clipkeys::LongShow, shown ? 1 : 0);
        // The window names the application active at capture, read from the fake window system.
        m_windowSystem.activeTitle = QStringLiteral("エディタ");
        open({text});
        QCOMPARE(m_window->SizeLabel->text(), labels.at(0));
        QCOMPARE(m_window->LinesLabel->text(), labels.at(1));
        QCOMPARE(m_window->TotalLabel->text(), labels.at(2));
        QCOMPARE(m_window->RealLabel->text(), labels.at(3));
        QCOMPARE(m_window->TabLabel->text(), labels.at(4));
        QCOMPARE(m_window->SourceLabel->text(), QStringLiteral("アプリ:エディタ"));
        QVERIFY(m_window->StampLabel->text().startsWith(QStringLiteral("日　時:02/06/25(火)")));
        // The text box keeps the first 30000 characters (and shows a CR LF as
        // one line break).
        QCOMPARE(m_window->Text1->toPlainText(),
                 text.left(30000).replace(kCrLf, QStringLiteral("\n")));
    }

    // A capture selects the new top row and shows it.
    void captureShowsTheNewEntry() {
        open({"A", "B"});
        m_window->selectRow(1);
        m_clipboard->offer(QStringLiteral("C"));
        QCOMPARE(m_window->selectedRow(), 0);
        QCOMPARE(m_window->Text1->toPlainText(), QStringLiteral("C"));
        QCOMPARE(m_window->CountLabel->text(), QStringLiteral("3"));
        QCOMPARE(m_window->PositionLabel->text(), QStringLiteral("位　置:1/3"));
    }

    // The entry goes to 履歴<slot>.TXT, alone of the .TXT files, for the
    // desktop to open.
    void openWithApplication_data() {
        QTest::addColumn<bool>("works");
        QTest::newRow("opened") << true;
        QTest::newRow("no opener") << false;
    }
    void openWithApplication() {
        QFETCH(bool, works);
        QStringList start;
        for (int i = 0; i < 8; ++i)
            start << QStringLiteral("テキスト%1 😀").arg(i);
        open(start); // the top row holds slot 7
        const QDir folder(m_recorder->store().folder());
        QVERIFY(QDir().mkpath(folder.path()));
        for (const char* name : {"履歴3.TXT", "memo.txt", "keep.TMP"}) {
            QFile f(folder.filePath(QString::fromUtf8(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        m_launcher = FakeLauncher();
        m_launcher.works = works;
        if (!works)
            m_dialogs->expectMessage(QStringLiteral("ファイルを開けません。"), Dialogs::Answer::Ok);
        menuItem("AplOpen")->trigger();
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        const QString path = folder.filePath(QStringLiteral("履歴7.TXT"));
        QCOMPARE(m_launcher.opened, QStringList{path});
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), start.constLast());
        QCOMPARE(written.permissions() &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
        const QStringList txt = folder.entryList({QStringLiteral("*.txt")}, QDir::Files);
        QCOMPARE(txt, QStringList{QStringLiteral("履歴7.TXT")});
        QVERIFY(folder.exists(QStringLiteral("keep.TMP")));
    }

    // Sizes and places of the list and the text box by the options kept.
    void layouts_data() {
        QTest::addColumn<int>("listText");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("longShow");
        QTest::addColumn<QSize>("windowTwips");
        QTest::addColumn<QRect>("listTwips");
        QTest::addColumn<QRect>("textTwips"); // empty: hidden

        // Rectangles are in twips. In both layouts the text box sits below the list, and the tall
        // box fills both places.
        const QRect textBelow(210, 3150, 6735, 2640);
        const QRect tall(210, 735, 6735, 5100);
        // 9000 × 6000 twips is the window with the panel and without the details.
        QTest::newRow("both, 9 pt")
            << 0 << 0 << 0 << 0 << QSize(9000, 6000) << QRect(210, 735, 6735, 2400) << textBelow;
        // Details add 1215 twips of height, 6000 + 1215 = 7215; the 12-point font makes the list
        // 60 twips taller.
        QTest::newRow("both, 12 pt, details")
            << 0 << 1 << 0 << 1 << QSize(9000, 7215) << QRect(210, 735, 6735, 2460) << textBelow;
        // Show = 1 hides the panel and takes 1800 twips off the width, 9000 − 1800 = 7200. The
        // list then takes the text box's place as well.
        QTest::newRow("list only, no panel")
            << 1 << 0 << 1 << 0 << QSize(7200, 6000) << tall << QRect();
        // The text box takes the tall place; the list keeps its usual size under it.
        QTest::newRow("text only over the list")
            << 2 << 1 << 1 << 1 << QSize(7200, 7215) << QRect(210, 735, 6735, 2400) << tall;
    }
    void layouts() {
        QFETCH(int, listText);
        QFETCH(int, fontSize);
        QFETCH(int, show);
        QFETCH(int, longShow);
        QFETCH(QSize, windowTwips);
        QFETCH(QRect, listTwips);
        QFETCH(QRect, textTwips);
        m_store->writeInt(kSection, clipkeys::ListText, listText);
        m_store->writeInt(kSection, clipkeys::FontSize, fontSize);
        m_store->writeInt(kSection, clipkeys::Show, show);
        m_store->writeInt(kSection, clipkeys::LongShow, longShow);
        open({});
        QCOMPARE(m_window->size(), twips::size(windowTwips));
        QCOMPARE(m_window->List1->geometry(), twips::rect(listTwips));
        QCOMPARE(m_window->Text1->isHidden(), textTwips.isEmpty());
        if (!textTwips.isEmpty())
            QCOMPARE(m_window->Text1->geometry(), twips::rect(textTwips));
        QCOMPARE(m_window->List1->font().pointSizeF(), fontSize ? 12.0 : 9.0);
        QCOMPARE(m_window->GetOn->isHidden(), show == 1);
        QCOMPARE(m_window->HintLabel->isHidden(), show == 1);
        QCOMPARE(m_window->SourceLabel->isHidden(), longShow == 0);
    }

    // The size keys switch the panel and the details and keep the choice.
    void sizeKeys() {
        open({"a b"});
        // The panel key's first click hides the panel, so the window narrows to 7200 twips.
        QTest::mouseClick(m_window->PanelButton, Qt::LeftButton);
        QCOMPARE(m_window->size(), twips::size(7200, 6000));
        QCOMPARE(m_store->readInt(kSection, clipkeys::Show), 1);
        QTest::mouseClick(m_window->DetailsButton, Qt::LeftButton);
        // The details key adds 1215 twips of height and counts the selected "a b" at once.
        QCOMPARE(m_window->size(), twips::size(7200, 7215));
        QCOMPARE(m_store->readInt(kSection, clipkeys::LongShow), 1);
        // Shown details count the selected entry.
        QCOMPARE(m_window->HalfSpaceLabel->text(), QStringLiteral("半角ｽﾍﾟｰｽ:1"));
        // A second click on the panel key brings the panel back, with the details still shown.
        QTest::mouseClick(m_window->PanelButton, Qt::LeftButton);
        QCOMPARE(m_window->size(), twips::size(9000, 7215));
        QCOMPARE(m_store->readInt(kSection, clipkeys::Show), 0);
    }

    // Each option writes its key at once and shows its square.
    void options_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");

        // Each option starts off; a click turns it on and writes this value. "Layout1" and
        // "Layout2" write 1 and 2 to the same key.
        QTest::newRow("pause") << "GetOff" << QString(clipkeys::Get) << 1;
        QTest::newRow("no size limit") << "SizeLimitOff" << QString(clipkeys::GetSize) << 3;
        QTest::newRow("no saving") << "SaveOff" << QString(storekeys::DataSave) << 1;
        QTest::newRow("12 point") << "Font12" << QString(clipkeys::FontSize) << 1;
        QTest::newRow("list only") << "Layout1" << QString(clipkeys::ListText) << 1;
        QTest::newRow("text only") << "Layout2" << QString(clipkeys::ListText) << 2;
    }
    void options() {
        QFETCH(QString, option);
        QFETCH(QString, key);
        QFETCH(int, value);
        open({"A"});
        ClipOption* o = optionNamed(option);
        QVERIFY(!o->isOn());
        // A click is the only thing done, so the key can only have been written by the option
        // itself.
        QTest::mouseClick(o, Qt::LeftButton);
        QCOMPARE(m_store->readInt(kSection, key), value);
        QVERIFY(o->isOn());
        QCOMPARE(o->squareColour(), ClipOption::kOnColour);
    }

    // Pausing stops the capture and shows the empty clipboard; a second
    // click on an option that is on changes nothing.
    void pauseAndResume() {
        open({"A"});
        // With the 600-character text captured, the history holds two rows and shows the text
        // icon.
        m_clipboard->offer(QString(600, QLatin1Char('x')));
        QCOMPARE(m_window->sizeIconShown(), clipcapture::SizeIcon::Text);
        // A pause shows the empty icon at once, whatever the clipboard holds.
        QTest::mouseClick(m_window->GetOff, Qt::LeftButton);
        QCOMPARE(m_window->sizeIconShown(), clipcapture::SizeIcon::Empty);
        QVERIFY(m_window->GetOff->isOn());
        QVERIFY(!m_window->GetOn->isOn());
        // While paused, a new text is not taken, so the count stays at 2.
        m_clipboard->offer(QStringLiteral("while paused"));
        QCOMPARE(m_recorder->history().rows(), 2);
        // A value no click would write, so that any write by the next click would show.
        m_store->write(kSection, clipkeys::Get, QStringLiteral("7"));
        // GetOff is already on, so the click changes nothing and "7" stays.
        QTest::mouseClick(m_window->GetOff, Qt::LeftButton);
        QCOMPARE(m_store->read(kSection, clipkeys::Get), QStringLiteral("7"));
        // Resuming writes 0 and takes the text offered while paused, making three rows.
        QTest::mouseClick(m_window->GetOn, Qt::LeftButton);
        QCOMPARE(m_store->readInt(kSection, clipkeys::Get), 0);
        QCOMPARE(m_recorder->history().rows(), 3);
    }

    // The colours go to the list or the text box, their swatch and their
    // key; a cancelled dialog changes nothing.
    void colours_data() {
        QTest::addColumn<FormClip::Colour>("which");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("cancel");

        QTest::newRow("list text")
            << FormClip::Colour::ListFore << QString(clipkeys::ListForeColor) << false;
        QTest::newRow("list back")
            << FormClip::Colour::ListBack << QString(clipkeys::ListBackColor) << false;
        QTest::newRow("text text")
            << FormClip::Colour::TextFore << QString(clipkeys::TextForeColor) << false;
        QTest::newRow("text back")
            << FormClip::Colour::TextBack << QString(clipkeys::TextBackColor) << false;
        QTest::newRow("cancelled")
            << FormClip::Colour::ListBack << QString(clipkeys::ListBackColor) << true;
    }
    void colours() {
        QFETCH(FormClip::Colour, which);
        QFETCH(QString, key);
        QFETCH(bool, cancel);
        open({"A"});
        const QColor before = m_window->colour(which);
        // Three distinct bytes, so the stored form shows their order.
        const QColor chosen(0x12, 0x34, 0x56);
        // `std::nullopt` makes the fake colour dialog act as cancelled.
        m_dialogs->expectColour(cancel ? std::nullopt : std::optional<QColor>(chosen));
        QTest::mouseClick(m_window->ColourOptions[int(which)], Qt::LeftButton);
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        const QColor expected = cancel ? before : chosen;
        QCOMPARE(m_window->colour(which), expected);
        QCOMPARE(m_window->ColourOptions[int(which)]->squareColour(), expected);
        // A cancel leaves the key unwritten, not written with the old colour.
        QCOMPARE(m_store->find(kSection, key).has_value(), !cancel);
        if (!cancel)
            QCOMPARE(m_store->readLong(kSection, key), 0x563412);
        const bool list =
            which == FormClip::Colour::ListFore || which == FormClip::Colour::ListBack;
        const bool fore =
            which == FormClip::Colour::ListFore || which == FormClip::Colour::TextFore;
        const QWidget* target =
            list ? static_cast<QWidget*>(m_window->List1) : static_cast<QWidget*>(m_window->Text1);
        // A fore colour sets the palette's Text role and a back colour its Base role, on the list
        // or the text box.
        QCOMPARE(target->palette().color(fore ? QPalette::Text : QPalette::Base), expected);
    }

    // The limit's scroll bar drops the rows past it from the bottom and
    // leaves the new bottom row selected; the mark's shows the mark.
    void scrollBars() {
        QStringList start;
        for (int i = 1; i <= 12; ++i)
            start << QString::number(i);
        open(start);
        // Twelve rows, 12 down to 1. A limit of 5 drops 5 down to 1 from the bottom, so 12 to 8
        // stay and the bottom row 4 is selected.
        m_window->GetNumBar->setValue(5);
        QCOMPARE(m_recorder->history().rows(), 5);
        QCOMPARE(m_store->readInt(kSection, clipkeys::GetNum), 5);
        QCOMPARE(m_window->GetNumLabel->text(), QStringLiteral("5"));
        QCOMPARE(m_window->CountLabel->text(), QStringLiteral("5"));
        QCOMPARE(m_window->selectedRow(), 4);
        QCOMPARE(m_window->PositionLabel->text(), QStringLiteral("位　置:5/5"));
        // The mark is chosen by the bar's value; value 3 gives "{改}".
        m_window->NewLineBar->setValue(3);
        QCOMPARE(m_window->NewLineMarkLabel->text(), QStringLiteral("{改}"));
        QCOMPARE(m_store->readInt(kSection, clipkeys::NewLine), 3);
        m_clipboard->offer(QStringLiteral("x\r\ny"));
        // The mark stands in place of CR LF in the list's line, so "x\r\ny" shows as "x{改}y".
        QCOMPARE(m_recorder->history().line(0), QStringLiteral("x{改}y"));
    }

    // A window saved at (0, 0) is centred; another place is kept, and the
    // close key writes where the window stands.
    void placement_data() {
        QTest::addColumn<QPoint>("savedTwips");
        QTest::newRow("never saved") << QPoint(0, 0);
        QTest::newRow("saved") << QPoint(1500, 3000);
    }
    void placement() {
        QFETCH(QPoint, savedTwips);
        m_store->writeInt(kSection, clipkeys::Left, savedTwips.x());
        m_store->writeInt(kSection, clipkeys::Top, savedTwips.y());
        open({});
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Only (0, 0) counts as never saved and is centred on the primary screen; any other point
        // is taken from twips as it stands.
        const QPoint expected =
            savedTwips.isNull() ? placementFor(0, 0, m_window->size(), screen, DefaultPlace::Centre)
                                : twips::point(savedTwips);
        QCOMPARE(m_window->pos(), expected);
        // A move after opening proves that closing writes the current place, not the one loaded.
        m_window->move(twips::point(3000, 1500));
        QTest::mouseClick(m_window->CloseButton, Qt::LeftButton);
        QVERIFY(m_window->isHidden());
        QCOMPARE(m_store->readInt(kSection, clipkeys::Left), 3000);
        QCOMPARE(m_store->readInt(kSection, clipkeys::Top), 1500);
    }

    // Closing only hides: capture goes on. The two releases say whether
    // the history stays unloaded; help opens at the window's topic.
    void closeReleaseAndHelp() {
        open({"A"});
        // Counts the release requests and keeps the flag of each.
        QSignalSpy release(m_window.get(), &FormClip::releaseRequested);
        menuItem("ClipTojiru")->trigger();
        QVERIFY(m_window->isHidden());
        m_clipboard->offer(QStringLiteral("B"));
        QCOMPARE(m_recorder->history().rows(), 2);
        // The release key asks to stay unloaded at the next start (true); the menu's item does not
        // (false).
        QTest::mouseClick(m_window->ReleaseButton, Qt::LeftButton);
        menuItem("ClipJoutyuukaijo")->trigger();
        QCOMPARE(release.size(), 2);
        QCOMPARE(release.at(0).at(0).toBool(), true);
        QCOMPARE(release.at(1).at(0).toBool(), false);
        QTest::mouseClick(m_window->HelpButton, Qt::LeftButton);
        QCOMPARE(m_help.shown, QList<int>{FormClip::kHelpTopic});
        QCOMPARE(m_window->HelpButton->objectName(), helpButtonName());
    }

    // A right press in the list pops up its menu; the conversions key pops
    // up the shared menu when one is set.
    void menus() {
        open({"A"});
        // The press lands inside the viewport at (5, 5), where the list's right press is handled.
        QTest::mousePress(m_window->List1->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(m_window->ClipMenu->isVisible());
        QCOMPARE(m_window->ClipMenu->title(), QStringLiteral("クリップクリック"));
        m_window->ClipMenu->hide();

        QTest::mouseClick(m_window->ConvertButton, Qt::LeftButton); // none set: nothing
        QMenu conversions;
        QSignalSpy shown(&conversions, &QMenu::aboutToShow);
        // Once the host has a shared menu, the same key pops it up, seen by one `aboutToShow`.
        m_host->setMenu(ModuleHost::SharedMenu::ClipConvert, &conversions);
        QTest::mouseClick(m_window->ConvertButton, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        conversions.hide();
    }

    // The hint line tells what the key under the pointer does, and empties
    // over the list.
    void hints() {
        open({"A"});
        // A bare Enter event is enough to change the hint, with no mouse move needed.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(m_window->CopyButton, &enter);
        QCOMPARE(m_window->HintLabel->text(), QStringLiteral("左ｸﾘｯｸ：コピー\n右ｸﾘｯｸ：クリア"));
        QCoreApplication::sendEvent(m_window->ReleaseButton, &enter);
        QCOMPARE(m_window->HintLabel->text(), QStringLiteral("常駐解除"));
        QCoreApplication::sendEvent(m_window->List1, &enter);
        QCOMPARE(m_window->HintLabel->text(), QString());
    }

    // The four size icons can be told apart, and the window shows the class
    // of what the clipboard holds.
    void sizeIcons() {
        using clipcapture::SizeIcon;
        // Each icon is drawn at 30 × 30 pixels with a pixel ratio of 1, and every pair is
        // compared.
        const QList<SizeIcon> icons{SizeIcon::Empty, SizeIcon::Text, SizeIcon::Large,
                                    SizeIcon::VeryLarge};
        QList<QImage> images;
        for (SizeIcon icon : icons)
            images << clipartwork::sizeIcon(icon, QSize(30, 30), 1).toImage();
        // The pair's indices go into the failure message to name which two icons match.
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(images.at(i) != images.at(j),
                         qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        // The size limit is lifted so that texts over 1000000 characters are taken and their icon
        // shows.
        m_store->writeInt(kSection, clipkeys::GetSize, 3);
        open({});
        // 1000001 characters shows the large icon, and 2000001 the very large one.
        m_clipboard->offer(QString(1000001, QLatin1Char('x')));
        QCOMPARE(m_window->sizeIconShown(), SizeIcon::Large);
        m_clipboard->offer(QString(2000001, QLatin1Char('x')));
        QCOMPARE(m_window->sizeIconShown(), SizeIcon::VeryLarge);
    }

    // The window in its modes, saved for a look when the tests are given a
    // folder; every caption of the panel fits its place.
    void screenshots() {
        m_store->writeInt(kSection, clipkeys::GetSize, 3);
        m_windowSystem.activeTitle = QStringLiteral("無題 - メモ帳");
        open({QStringLiteral("Windows ZENTALO\r\nクリップボード履歴のテスト\r\n\t三行目"),
              QStringLiteral("https://example.org/"), QStringLiteral("東京都　千代田区 1-1"),
              QString(600000, QLatin1Char('x')),
              QStringLiteral("第一行\r\n第二行\r\n第三行\r\n第四行")});
        m_window->selectRow(1);
        // Every child widget is checked: labels without a picture by their text, options by their
        // text.
        const QList<QWidget*> captions = m_window->findChildren<QWidget*>();
        for (QWidget* w : captions) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
                text = label->text();
            else if (auto* option = qobject_cast<ClipOption*>(w))
                text = QStringLiteral("WW") + option->text(); // the square before it
            // Empty and multi-line captions are skipped, as are widgets left of 7035 twips. That
            // excludes the list and text box, which end at 210 + 6735 = 6945, and checks only the
            // panel.
            if (text.isEmpty() || text.contains(QLatin1Char('\n')) || w->x() < twips::toPx(7035))
                continue;
            // The caption must fit the widget's width in its own font.
            QVERIFY2(QFontMetrics(w->font()).horizontalAdvance(text) <= w->width(),
                     qPrintable(text));
        }
        // The picture order runs: both parts, then details shown, then list only, then text only
        // at 12 points, then panel and details swapped.
        save(QStringLiteral("clip-both.png"));
        m_window->toggleDetails();
        save(QStringLiteral("clip-details.png"));
        m_window->toggleDetails();
        m_window->setLayoutOption(FormClip::Layout::ListOnly);
        save(QStringLiteral("clip-list-only.png"));
        m_window->setLayoutOption(FormClip::Layout::TextOnly);
        m_window->setLargeFont(true);
        save(QStringLiteral("clip-text-only.png"));
        m_window->setLayoutOption(FormClip::Layout::Both);
        m_window->togglePanel();
        m_window->toggleDetails();
        save(QStringLiteral("clip-panel-hidden.png"));
    }

private:
    void save(const QString& name) {
        // The pictures are written only when this variable names a folder, so an ordinary run
        // writes nothing.
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        // A folder that cannot be made is skipped quietly; only a failed write of the picture
        // fails the slot.
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(m_window->grab().save(dir + QLatin1Char('/') + name));
    }

    // Finds a list menu action by its object name.
    QAction* menuItem(const char* name) const {
        QAction* action = m_window->ClipMenu->findChild<QAction*>(QLatin1StringView(name));
        // A missing name stops the run at once, naming it, rather than returning a null action.
        if (!action)
            qFatal("no menu item %s", name);
        return action;
    }

    // Press and release in turn, with no click; the other slots send the same pair for each
    // button.
    static void press(PictureButton* key) {
        QTest::mousePress(key, Qt::LeftButton);
        QTest::mouseRelease(key, Qt::LeftButton);
    }

    // Maps a name from the options table to the window's option widget, stopping the run on an
    // unknown name.
    ClipOption* optionNamed(const QString& name) const {
        FormClip& w = *m_window;
        if (name == QLatin1String("GetOff"))
            return w.GetOff;
        if (name == QLatin1String("SizeLimitOff"))
            return w.SizeLimitOff;
        if (name == QLatin1String("SaveOff"))
            return w.SaveOff;
        if (name == QLatin1String("Font12"))
            return w.Font12;
        // The name's last digit picks the layout option: "Layout1" gives `LayoutOptions[1]`.
        if (name.startsWith(QLatin1String("Layout")))
            return w.LayoutOptions[name.back().digitValue()];
        qFatal("no option %s", qPrintable(name));
    }
};

QTEST_MAIN(TestFormClip)
#include "tst_formclip.moc"
