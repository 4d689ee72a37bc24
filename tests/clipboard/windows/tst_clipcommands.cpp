/*
 * Runs text commands inside the history window, with a ClipRecorder and a FormClip opened through
 * ClipWindowTest. The local commands upper, enclose, same, nothing, refuse and gated let the
 * window's frame be checked without depending on what the real commands compute. frame() checks
 * selection, the size and line limits, prompts, messages, history order and clipboard contents
 * after a run. offThread() holds gated on the gate semaphore to observe the window while the
 * command is unfinished. The sort tests use the table's command flagged sortPanel, and menu()
 * checks that the convert menu mirrors the table. Each test calls init() before and cleanup()
 * after, and cleanup() has to open the gate before the window is destroyed.
 */
#include "ClipConvertMenu.h"
#include "ClipRecorder.h"
#include "ClipWindowTest.h"
#include "DataPaths.h"
#include "FormClip.h"
#include "FormMessege.h"
#include "TextCommands.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QtTest>
#include <memory>

using namespace zentalo;
using namespace zentalo::test;
using textcommands::Arguments;
using textcommands::Command;
using textcommands::Group;
using textcommands::Outcome;

namespace {

// An answer in the frame rows meaning the prompt is cancelled; frame() turns it into an empty
// optional.
const QString kCancel = QStringLiteral("<cancel>");

// Commands of the test's own, so that the frame is seen apart from what the
// real commands compute.
Outcome upper(const QString& text, const Arguments&) {
    // An Outcome holds the result first and the message second; an empty message means no refusal.
    return {text.toUpper(), {}};
}
Outcome enclose(const QString& text, const Arguments& a) {
    return {a.answers.value(0) + text + a.answers.value(1), {}};
}
Outcome same(const QString& text, const Arguments&) {
    return {text, {}};
}
// A default Outcome: empty result and empty message.
Outcome nothing(const QString&, const Arguments&) {
    return {};
}
// An empty result with a message, which the window shows under the command's title.
Outcome refuse(const QString&, const Arguments&) {
    return {QString(), QStringLiteral("数値と認められませんでした")};
}
// Holds the command's thread until the test opens the gate.
QSemaphore gate;
// Blocks its worker thread for up to 10000 ms waiting for a permit on the gate. If none comes it
// returns a message, so the test fails instead of hanging.
Outcome gated(const QString& text, const Arguments&) {
    if (!gate.tryAcquire(1, 10000))
        return {QString(), QStringLiteral("gate never opened")};
    return {text.toUpper(), {}};
}

// The name fills the three leading string fields. The eighth value is what the refuse row expects
// back as the message title, and busy is set only for enclose, refuse and gated.
Command command(const char* name, textcommands::Function run, QStringList prompts = {},
                bool busy = false) {
    return {QLatin1StringView(name),
            QLatin1StringView(name),
            QLatin1StringView(name),
            Group::Other,
            textcommands::kLimit1,
            true,
            std::move(prompts),
            QStringLiteral("桁削除"),
            busy,
            false,
            run};
}

const Command kUpper = command("upper", upper);
const Command kEnclose =
    command("enclose", enclose, {QStringLiteral("前の文字"), QStringLiteral("後の文字")}, true);
const Command kSame = command("same", same);
const Command kNothing = command("nothing", nothing);
const Command kRefuse = command("refuse", refuse, {}, true);
const Command kGated = command("gated", gated, {}, true);

// Linear search over the frame rows' commands; gated is not in the list, and qFatal ends the run
// on an unknown name.
const Command* byName(const QString& name) {
    for (const Command* c : {&kUpper, &kEnclose, &kSame, &kNothing, &kRefuse})
        if (c->name == name)
            return c;
    qFatal("no command %s", qPrintable(name));
}

// Takes the first entry of the real table flagged sortPanel and ends the run if the table has
// none.
const Command& sortCommand() {
    for (const Command& c : textcommands::commands())
        if (c.sortPanel)
            return c;
    qFatal("no sort in the table");
}

} // namespace

// The text commands in the history window over a real recorder and the fake
// clipboard: the frame every command runs in, the work off the window's
// thread, the sort panel and the menu made from the table.
class TestClipCommands : public QObject, protected ClipWindowTest {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets fresh services and a program directory that exists.
    void init() {
        setUpServices();
        QVERIFY(paths::ensureProgramDir());
    }
    // Open the gate before resetting the window so that a gated command still waiting can finish.
    void cleanup() {
        // A command still held is let go before the window waits for it.
        gate.release();
        m_window.reset();
        m_recorder.reset();
        // Permits that no command took are drained, so the next test starts with the gate closed.
        while (gate.tryAcquire()) {
        }
        tearDownServices();
    }

    // The history holds "other" on top and the source below it; the
    // source row is selected unless the row says otherwise.
    void frame_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QStringList>("answers"); // kCancel: the prompt cancelled
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QString>("clipboard");

        const QString abc = QStringLiteral("abc");
        const QStringList untouched{QStringLiteral("other"), abc};
        // With no row selected nothing is prompted or changed, and the clipboard still holds
        // "other", the last capture.
        QTest::newRow("no selection: nothing at all")
            << "upper" << abc << false << QStringList() << QString() << QString() << untouched
            << "other";
        // 50001 hiragana of two bytes each make 100002 bytes, above the 100000 limit named in the
        // message.
        const QString large(50001, QChar(0x3042)); // 100002 bytes
        QTest::newRow("over the size limit")
            << "enclose" << large << true << QStringList()
            << QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが100000bytesまでです。処理できません！     "
                              "ﾌｧｲﾙｻｲｽﾞ：100002")
            << QString() << QStringList{QStringLiteral("other"), large} << QString();
        // 5001 lines, one more than the limit.
        const QString lines = QStringLiteral("x\r\n").repeated(5001);
        QTest::newRow("over the line limit")
            << "enclose" << lines << true << QStringList()
            << QStringLiteral("行数が5000を越えています。処理できません！") << QString()
            << QStringList{QStringLiteral("other"), lines} << QString();
        // An empty second answer stops the command silently, and the history stays as it was.
        QTest::newRow("second answer empty") << "enclose" << abc << true << QStringList{"<", ""}
                                             << QString() << QString() << untouched << QString();
        // After the first prompt is cancelled the second is never shown, so exactly one prompt is
        // counted.
        QTest::newRow("first prompt cancelled") << "enclose" << abc << true << QStringList{kCancel}
                                                << QString() << QString() << untouched << QString();
        // The result is captured on top with the source row just below it, above "other".
        QTest::newRow("both answers")
            << "enclose" << abc << true << QStringList{"<", ">"} << QString() << QString()
            << QStringList{"<abc>", abc, "other"} << "<abc>";
        // A result equal to the source adds no entry but moves the source row to the top.
        QTest::newRow("result is the source: row to the top, nothing added")
            << "same" << abc << true << QStringList() << QString() << QString()
            << QStringList{abc, "other"} << abc;
        QTest::newRow("empty result: row to the top, nothing added")
            << "nothing" << abc << true << QStringList() << QString() << QString()
            << QStringList{abc, "other"} << QString();
        QTest::newRow("result captured above the source")
            << "upper" << abc << true << QStringList() << QString() << QString()
            << QStringList{"ABC", abc, "other"} << "ABC";
        // The refusal is shown with Ok only, titled with the command's caption, and nothing is
        // captured.
        QTest::newRow("the command's own message")
            << "refuse" << abc << true << QStringList()
            << QStringLiteral("数値と認められませんでした") << QStringLiteral("桁削除") << untouched
            << QString();
    }
    void frame() {
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(bool, select);
        QFETCH(QStringList, answers);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QStringList, history);
        QFETCH(QString, clipboard);
        // "other" is offered last and sits on top, so the source is row 1.
        open({source, QStringLiteral("other")});
        // -1 clears the selection.
        m_window->selectRow(select ? 1 : -1);
        const Command& cmd = *byName(name);
        // One queued reply per prompt, in order; the cancel marker replies with no value.
        for (const QString& answer : answers)
            m_dialogs->expectInput({}, answer == kCancel ? std::nullopt
                                                         : std::optional<QString>(answer));
        if (!message.isEmpty())
            m_dialogs->expectMessage(message, Dialogs::Answer::Ok);

        m_window->runCommand(cmd);
        // runCommand returns before the result arrives; QTRY_VERIFY keeps the event loop running
        // until the command is done.
        QTRY_VERIFY(!m_window->commandRunning());

        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QVERIFY(m_dialogs->unexpected().isEmpty());
        if (!message.isEmpty()) {
            // The message shown last is the one checked.
            const Dialogs::Message shown = m_dialogs->messages().constLast();
            QCOMPARE(shown.text, message);
            QCOMPARE(shown.title, title);
            QCOMPARE(shown.buttons, Dialogs::Buttons::Ok);
        }
        // Prompts stop at the first cancelled or empty answer, so their count equals the replies
        // queued.
        QCOMPARE(m_dialogs->prompts().size(), answers.size());
        QCOMPARE(texts(), history);
        QCOMPARE(m_clipboard->text(), clipboard);
        // Whenever the history changed, the row at the top ends up selected.
        if (history.first() != QLatin1String("other"))
            QCOMPARE(m_window->selectedRow(), 0);
        // The busy window is gone and the wait cursor has been restored.
        QVERIFY(!m_window->findChild<FormMessege*>());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The command works on its own thread: the result comes only once the
    // event loop runs, meanwhile the busy window and the hourglass show,
    // the window keeps working and ignores another command, and a change of
    // the history on the way does not misplace the result.
    void offThread_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("history");

        QTest::newRow("nothing happens") << "" << QStringList{"SRC", "src", "other"};
        // "new" is captured on top while the command runs; the result later goes above the source
        // row, which then moves to the top.
        QTest::newRow("a capture") << "capture" << QStringList{"SRC", "src", "new", "other"};
        // Selecting "other" and moving it down puts the source row first; the result still lands
        // above it.
        QTest::newRow("the source row moved down") << "down" << QStringList{"SRC", "src", "other"};
        // Row 1, the source, is deleted while the command runs, and the result is still captured
        // on top.
        QTest::newRow("the source row deleted") << "delete" << QStringList{"SRC", "other"};
    }
    void offThread() {
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, history);
        open({QStringLiteral("src"), QStringLiteral("other")});
        m_window->selectRow(1);
        // The command starts on another thread and blocks on the gate, so it is still running when
        // runCommand returns.
        m_window->runCommand(kGated);
        QVERIFY(m_window->commandRunning());
        QCOMPARE(m_clipboard->text(), QString()); // the probe
        auto* busy = m_window->findChild<FormMessege*>();
        QVERIFY(busy && busy->isVisible());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Lets the event loop run; the gate is still closed, so no result can arrive.
        QTest::qWait(30);
        m_window->selectRow(0);
        m_window->runCommand(kUpper); // ignored while the other runs
        QCOMPARE(m_clipboard->text(), QString());
        m_window->selectRow(1);
        // Changes the history while the command is held.
        if (meanwhile == QLatin1String("capture")) {
            m_clipboard->offer(QStringLiteral("new"));
        } else if (meanwhile == QLatin1String("down")) {
            m_window->selectRow(0);
            m_window->moveDown();
        } else if (meanwhile == QLatin1String("delete")) {
            m_window->deleteSelected(FormClip::From::Toolbar);
        }
        QTest::qWait(30);
        QVERIFY(m_window->commandRunning());
        QVERIFY(!texts().contains(QStringLiteral("SRC")));

        // Gives gated its permit, so it returns the upper-cased source.
        gate.release();
        QTRY_VERIFY(!m_window->commandRunning());
        QCOMPARE(texts(), history);
        QCOMPARE(m_clipboard->text(), QStringLiteral("SRC"));
        QVERIFY(!m_window->findChild<FormMessege*>());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(m_dialogs->unexpected().isEmpty());
    }

    // The sort item opens the panel over the list without touching the
    // clipboard; "実行" sorts with the panel's options (the real sort), hides
    // the panel and gives the focus back to the list; the options stay.
    void sortPanel_data() {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("sorted");

        // The source sorts to a, B, C with case ignored and to B, C, a with case counting;
        // descending reverses either order.
        QTest::newRow("ascending, case ignored") << false << false << "a\r\nB\r\nC";
        QTest::newRow("ascending, case counts") << false << true << "B\r\nC\r\na";
        QTest::newRow("descending, case ignored") << true << false << "C\r\nB\r\na";
        QTest::newRow("descending, case counts") << true << true << "a\r\nC\r\nB";
    }
    void sortPanel() {
        QFETCH(bool, descending);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, sorted);
        const QString source = QStringLiteral("B\r\na\r\nC");
        open({source, QStringLiteral("other")});
        // The window has to be active for the focus check on the list at the end to mean anything.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->selectRow(1);
        QVERIFY(!m_window->sortPanelShown());
        // Fresh options: ascending, case ignored.
        QVERIFY(m_window->SortAscending->isChecked());
        QVERIFY(m_window->CaseInsensitive->isChecked());

        // Choosing the sort command only opens the panel; nothing runs and the clipboard keeps
        // "other".
        m_window->chooseCommand(sortCommand());
        QVERIFY(m_window->sortPanelShown());
        // The expected geometry is given in twips and converted to pixels with twips::rect.
        QCOMPARE(m_window->SortPanel->geometry(), twips::rect(4305, 3255, 2325, 2220));
        QCOMPARE(m_clipboard->text(), QStringLiteral("other"));
        // Each radio button is clicked at (5, 5), inside the button's own area.
        QTest::mouseClick(descending ? m_window->SortDescending : m_window->SortAscending,
                          Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(caseSensitive ? m_window->CaseSensitive : m_window->CaseInsensitive,
                          Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(m_window->SortRun, Qt::LeftButton);
        QVERIFY(!m_window->sortPanelShown());
        // The sort runs like any other command, so the test waits until it has finished.
        QTRY_VERIFY(!m_window->commandRunning());
        QCOMPARE(m_clipboard->text(), sorted);
        QCOMPARE(texts(), QStringList({sorted, source, QStringLiteral("other")}));
        QVERIFY(m_window->List1->hasFocus());

        // Reopening the panel shows the options chosen last time.
        m_window->chooseCommand(sortCommand());
        QCOMPARE(m_window->SortDescending->isChecked(), descending);
        QCOMPARE(m_window->CaseSensitive->isChecked(), caseSensitive);
        QCOMPARE(m_window->SortAscending->isChecked(), !descending);
        QCOMPARE(m_window->CaseInsensitive->isChecked(), !caseSensitive);
    }

    // Cancel hides the panel without running anything, so the clipboard and the history stay as
    // they were.
    void sortPanelCancel() {
        open({QStringLiteral("b\r\na"), QStringLiteral("other")});
        m_window->selectRow(1);
        m_window->chooseCommand(sortCommand());
        QTest::mouseClick(m_window->SortCancel, Qt::LeftButton);
        QVERIFY(!m_window->sortPanelShown());
        QVERIFY(!m_window->commandRunning());
        QCOMPARE(m_clipboard->text(), QStringLiteral("other"));
        QCOMPARE(texts(), QStringList({QStringLiteral("other"), QStringLiteral("b\r\na")}));
    }

    // Every command of the table is an item of its group's submenu, in the
    // table's order, and picking it hands over that very command; the
    // lines on the size marks below do nothing.
    void menu() {
        // Set by the menu's callback to the command handed over.
        const Command* picked = nullptr;
        std::unique_ptr<QMenu> menu(
            makeClipConvertMenu(nullptr, [&picked](const Command& c) { picked = &c; }));
        QCOMPARE(menu->title(), QStringLiteral("クリップボード変換"));
        const QList<QAction*> top = menu->actions();
        const QStringList groups{"変換系", "追加系", "付加系", "削除系", "その他"};
        const QStringList limits = textcommands::limitCaptions();
        // The top level holds five group submenus, one separator and one disabled line per limit
        // caption.
        QCOMPARE(top.size(), groups.size() + 1 + limits.size());
        QHash<QString, QMenu*> submenus;
        for (int i = 0; i < groups.size(); ++i) {
            QVERIFY(top.at(i)->menu());
            QCOMPARE(top.at(i)->text(), groups.at(i));
            submenus.insert(groups.at(i), top.at(i)->menu());
        }
        QVERIFY(top.at(groups.size())->isSeparator());
        for (int i = 0; i < limits.size(); ++i) {
            QAction* line = top.at(groups.size() + 1 + i);
            QCOMPARE(line->text(), limits.at(i));
            QVERIFY(!line->isEnabled());
        }

        // For each submenu, how many items have been matched so far, which is also the index
        // expected for the next one.
        QHash<QMenu*, int> seen;
        for (const Command& c : textcommands::commands()) {
            QMenu* sub = submenus.value(textcommands::groupCaption(c.group));
            QVERIFY2(sub, qPrintable(c.item));
            const int at = seen[sub]++;
            QVERIFY2(at < sub->actions().size(), qPrintable(c.item));
            QAction* item = sub->actions().at(at);
            QCOMPARE(item->objectName(), c.item);
            QCOMPARE(item->text(), c.caption);
            QVERIFY(item->isEnabled());
            picked = nullptr;
            // picked must point at the table's own entry, not at a copy of it.
            item->trigger();
            QCOMPARE(picked, &c);
        }
        // Each submenu holds exactly the commands of its group and nothing more.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QCOMPARE(it.key()->actions().size(), it.value());
    }

    // The menu opened on its conversions with one group open, and the sort
    // panel over the window, saved for a look when the tests are given a
    // folder; the panel's captions fit their places.
    void screenshots() {
        // Three entries, so the list, the menu and the panel have something to show.
        open({QStringLiteral("Delta\r\nalpha\r\nCharlie\r\nbravo"),
              QStringLiteral("東京都　千代田区 1-1"), QStringLiteral("https://example.org/")});
        m_window->selectRow(2);
        std::unique_ptr<QMenu> menu(makeClipConvertMenu(nullptr, [](const Command&) {}));
        menu->popup(
            m_window->ConvertButton->mapToGlobal(QPoint(0, m_window->ConvertButton->height())));
        // The third top-level action is the group whose submenu is opened for the picture.
        QAction* group = menu->actions().at(2);
        menu->setActiveAction(group);
        group->menu()->popup(menu->mapToGlobal(menu->actionGeometry(group).topRight()));
        // Menu positions are taken in the window's coordinates so that all three grabs can be
        // composed into one image.
        const QPoint menuAt = m_window->ConvertButton->mapTo(
            m_window.get(), QPoint(0, m_window->ConvertButton->height()));
        const QPoint subAt = menuAt + menu->actionGeometry(group).topRight();
        // The image covers the union of the window, the menu and the submenu, whichever of them
        // reaches furthest.
        const QRect all = m_window->rect()
                              .united(QRect(menuAt, menu->size()))
                              .united(QRect(subAt, group->menu()->size()));
        QImage shot(all.size(), QImage::Format_RGB32);
        // A flat background fills the parts that no grab covers.
        shot.fill(QColor(0x40, 0x60, 0x80));
        {
            QPainter painter(&shot);
            painter.drawPixmap(0, 0, m_window->grab());
            painter.drawPixmap(menuAt, menu->grab());
            painter.drawPixmap(subAt, group->menu()->grab());
        }
        group->menu()->hide();
        menu->hide();
        save(shot, QStringLiteral("clip-convert-menu.png"));

        m_window->chooseCommand(sortCommand());
        // Each option's caption, plus the width of "WW" as room for the indicator, must fit inside
        // its button.
        for (auto* option : m_window->SortPanel->findChildren<QRadioButton*>())
            QVERIFY2(QFontMetrics(option->font())
                             .horizontalAdvance(QStringLiteral("WW") + option->text()) <=
                         option->width(),
                     qPrintable(option->text()));
        for (auto* box : m_window->SortPanel->findChildren<QGroupBox*>())
            QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->title()) < box->width(),
                     qPrintable(box->title()));
        save(m_window->grab().toImage(), QStringLiteral("clip-sort-panel.png"));
    }

private:
    // Saves only when ZENTALO_TEST_TMP names a directory that exists or can be created; otherwise
    // nothing is written.
    static void save(const QImage& image, const QString& name) {
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(image.save(dir + QLatin1Char('/') + name));
    }
};

// A full QApplication is created, since the window and the menus are widgets.
QTEST_MAIN(TestClipCommands)
#include "tst_clipcommands.moc"
