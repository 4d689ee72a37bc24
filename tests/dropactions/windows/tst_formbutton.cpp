/*
 * Tests the dialog that assigns one drop action to each of the three drop targets. Each test
 * stores the three names under FileStocker/Op11, LeftButton/Function and RightButton/Function,
 * builds a FormButton over the test services and an ArchiverAvailability, and reads the dialog
 * through choice(target) or group(target).option(action). It then checks what OK, cancel or close
 * leave in the store. The form's stored and openSettings hooks are replaced by lambdas, so the
 * test can see when and how the form calls out. init builds fresh services before every test
 * function and row, and cleanup tears them down, so store writes never carry over.
 */
#include "DropAction.h"
#include "DropTarget.h"
#include "FormButton.h"
#include "StoreKeys.h"
#include "StoreValues.h"
#include "WindowTest.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

// Registering both enums lets them be QTest data columns and QFETCH targets, and lets them be
// stored in Actions.
Q_DECLARE_METATYPE(DropTarget)
Q_DECLARE_METATYPE(DropAction)

namespace {

using Actions = QList<DropAction>; // window, left button, right button
// The order window, left, right is the order of every Actions value, of storedNames and of
// storeNames' indexes; okStoresChoices pairs chosen[i] with kTargets[i], so reordering one breaks
// the others.
constexpr DropTarget kTargets[] = {DropTarget::Window, DropTarget::LeftButton,
                                   DropTarget::RightButton};
// All five options a group offers; loadsChoices counts the checked ones among them, and
// archiveEngines checks every one for being enabled.
constexpr DropAction kActions[] = {DropAction::CopyMove, DropAction::Dust, DropAction::Thawing,
                                   DropAction::Compress, DropAction::None};

// Both availability flags on, for the tests where the archive engines are not what is checked.
const ArchiverAvailability kAllEngines{true, true};

} // namespace

// The function-assignment window: the choice of each target from its stored
// name and back, the archive engines it offers, and its buttons.
class TestFormButton : public QObject, protected WindowTest {
    Q_OBJECT

private:
    // The stored names, window first.
    QStringList storedNames() const {
        // The "<absent>" default tells a missing key from one stored as empty text, so an expected
        // "" proves an empty value was really written.
        return {
            m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Op11"), "<absent>"),
            m_store->read(QStringLiteral("LeftButton"), QStringLiteral("Function"), "<absent>"),
            m_store->read(QStringLiteral("RightButton"), QStringLiteral("Function"), "<absent>")};
    }
    // names needs at least three entries, window first; writeValues takes "Section/Key" paths.
    void storeNames(const QStringList& names) {
        writeValues(*m_store, {{"FileStocker/Op11", names[0]},
                               {"LeftButton/Function", names[1]},
                               {"RightButton/Function", names[2]}});
    }
    // Reads the form's choice per target in kTargets order, giving the same layout as the expected
    // columns.
    static Actions choices(const FormButton& form) {
        Actions actions;
        for (DropTarget target : kTargets)
            actions << form.choice(target);
        return actions;
    }

private Q_SLOTS:
    void init() { setUpServices(); }
    void cleanup() { tearDownServices(); }

    // Each group shows the action its own key names; the window's 有効 is
    // copy/move, any name the program does not write is no action.
    void loadsChoices_data() {
        QTest::addColumn<QStringList>("names"); // Op11, left Function, right Function
        QTest::addColumn<Actions>("expected");
        QTest::newRow("first start")
            << QStringList{"有効", "", ""}
            << Actions{DropAction::CopyMove, DropAction::None, DropAction::None};
        QTest::newRow("each its own")
            << QStringList{"Dust", "Thawing", "Compress"}
            << Actions{DropAction::Dust, DropAction::Thawing, DropAction::Compress};
        QTest::newRow("copy/move everywhere")
            << QStringList{"CopyMove", "CopyMove", "CopyMove"}
            << Actions{DropAction::CopyMove, DropAction::CopyMove, DropAction::CopyMove};
        // 有効 counts as copy/move only under the window's Op11 key; on a button it is just an
        // unknown name, and "No" is the window's own word for no action.
        QTest::newRow("the window's none, 有効 on a button")
            << QStringList{"No", "有効", "No"}
            << Actions{DropAction::None, DropAction::None, DropAction::None};
        // Matching is exact: "compress" in lower case gives no action although "Compress" gives
        // compress, and 無効 gives no action too.
        QTest::newRow("switched off, unknown, wrong case")
            << QStringList{"無効", "Paint", "compress"}
            << Actions{DropAction::None, DropAction::None, DropAction::None};
        // An empty Op11 gives no action for the window rather than the first-start copy/move.
        QTest::newRow("window empty")
            << QStringList{"", "Dust", ""}
            << Actions{DropAction::None, DropAction::Dust, DropAction::None};
    }
    void loadsChoices() {
        QFETCH(QStringList, names);
        QFETCH(Actions, expected);
        storeNames(names);
        FormButton form(*m_services, kAllEngines);
        QCOMPARE(choices(form), expected);
        // Exactly one option per group.
        for (DropTarget target : kTargets) {
            // Even an unknown name, mapped to no action, must leave exactly one radio checked in
            // its group, never zero or two.
            int checked = 0;
            for (DropAction action : kActions)
                checked += form.group(target).option(action)->isChecked() ? 1 : 0;
            QCOMPARE(checked, 1);
        }
        // Opening alone stores no choice.
        QCOMPARE(storedNames(), names);
    }

    // "OK" stores the names the drops read; no action is "No" for the
    // window but the empty text for a button. Then the resident window is
    // told, with the names already stored.
    void okStoresChoices_data() {
        QTest::addColumn<Actions>("chosen");
        QTest::addColumn<QStringList>("names");
        // The same no-action choice is stored as "No" for the window but as empty text for both
        // buttons.
        QTest::newRow("no action anywhere")
            << Actions{DropAction::None, DropAction::None, DropAction::None}
            << QStringList{"No", "", ""};
        QTest::newRow("copy/move, dust, thawing")
            << Actions{DropAction::CopyMove, DropAction::Dust, DropAction::Thawing}
            << QStringList{"CopyMove", "Dust", "Thawing"};
        QTest::newRow("compress, none, copy/move")
            << Actions{DropAction::Compress, DropAction::None, DropAction::CopyMove}
            << QStringList{"Compress", "", "CopyMove"};
        QTest::newRow("thawing, compress, none")
            << Actions{DropAction::Thawing, DropAction::Compress, DropAction::None}
            << QStringList{"Thawing", "Compress", ""};
    }
    void okStoresChoices() {
        QFETCH(Actions, chosen);
        QFETCH(QStringList, names);
        // Starting values that differ from every row make each write visible in storedNames.
        storeNames({"有効", "Dust", "Dust"});
        FormButton form(*m_services, kAllEngines);
        // Clicking goes through the radio's own click path rather than setChoice.
        for (int i = 0; i < 3; ++i)
            form.group(kTargets[i]).option(chosen[i])->click();
        QStringList seenByStored;
        // The hook copies the store at the moment it is called; seenByStored equal to names shows
        // the store is written before the resident window is told.
        form.stored = [&] { seenByStored = storedNames(); };
        form.Ok->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(storedNames(), names);
        QCOMPARE(seenByStored, names);
    }

    // Cancelling or closing stores no choice and does not tell the resident
    // window; what a settings window stored meanwhile stays.
    void cancelStoresNoChoice_data() {
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("ｷｬﾝｾﾙ") << true;
        QTest::newRow("closed") << false;
    }
    void cancelStoresNoChoice() {
        QFETCH(bool, viaButton);
        const QStringList before{"CopyMove", "", "Thawing"};
        storeNames(before);
        FormButton form(*m_services, kAllEngines);
        bool told = false;
        form.stored = [&] { told = true; };
        // Imitates a settings window saving a path into the target's section while the form is
        // open; that write must survive the cancel.
        form.openSettings = [&](QWidget*, DropAction, DropTarget target) {
            m_store->write(dropSection(target), storekeys::PathName, QStringLiteral("/chosen"));
        };
        // Opens the right group's copy/move settings, so the hook writes the path into the
        // RightButton section, which is checked by key text at the end.
        form.RightGroup.CopyMoveSettings->click();
        // These choices change the radios only; after rejection none of them may reach the store.
        form.setChoice(DropTarget::Window, DropAction::Dust);
        form.setChoice(DropTarget::LeftButton, DropAction::Compress);
        form.setChoice(DropTarget::RightButton, DropAction::None);
        if (viaButton)
            form.Cancel->click();
        else
            QVERIFY(form.close());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!told);
        QCOMPARE(storedNames(), before);
        QCOMPARE(m_store->read(QStringLiteral("RightButton"), QStringLiteral("Path_Name")),
                 QStringLiteral("/chosen"));
    }

    // The engines found decide what can be chosen, in all three groups alike,
    // and the status line says what is missing.
    void archiveEngines_data() {
        QTest::addColumn<bool>("lzhWriter");
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QList<DropAction>>("disabled");
        QTest::addColumn<QString>("status"); // empty: hidden
        // With the LZH writer present, a false second flag disables nothing and leaves the status
        // line hidden.
        QTest::newRow("all engines") << true << false << QList<DropAction>{} << QString();
        // Without the LZH writer only compress goes, in every group, both its radio and its
        // settings button.
        QTest::newRow("no LZH writer")
            << false << true << QList<DropAction>{DropAction::Compress}
            << QStringLiteral("※LZH 圧縮エンジンを確認できませんでした。\n"
                              "　圧縮機能は使用出来ません。");
        // With neither engine both thawing and compress are disabled, and the status names both.
        QTest::newRow("no engine")
            << false << false << QList<DropAction>{DropAction::Thawing, DropAction::Compress}
            << QStringLiteral("※LZH・ZIP 解凍・圧縮エンジンを確認できませんでした。\n"
                              "　解凍・圧縮機能は使用出来ません。");
    }
    void archiveEngines() {
        QFETCH(bool, lzhWriter);
        QFETCH(bool, reader);
        QFETCH(QList<DropAction>, disabled);
        QFETCH(QString, status);
        // An action chosen before the engine went missing stays chosen.
        storeNames({"Compress", "Thawing", ""});
        FormButton form(*m_services, ArchiverAvailability{lzhWriter, reader});
        // Showing is needed, since isVisible on the status label stays false while its window is
        // hidden.
        form.show();
        for (DropTarget target : kTargets) {
            const FormButton::TargetGroup& g = form.group(target);
            for (DropAction action : kActions) {
                const bool enabled = !disabled.contains(action);
                QCOMPARE(g.option(action)->isEnabled(), enabled);
                // settings(action) may return null, so only options that have a settings button
                // are checked for it.
                if (g.settings(action))
                    QCOMPARE(g.settings(action)->isEnabled(), enabled);
            }
        }
        QCOMPARE(form.Status->isVisible(), !status.isEmpty());
        if (!status.isEmpty())
            QCOMPARE(form.Status->text(), status);
        // Pressing OK with the chosen options disabled still stores Compress and Thawing, as they
        // were.
        form.Ok->click();
        QCOMPARE(storedNames(), (QStringList{"Compress", "Thawing", ""}));
    }

    // Each settings button opens its action's settings for its own target,
    // over this window, and leaves the focus off the buttons.
    void settingsButtons_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<DropAction>("action");
        QTest::addColumn<QString>("caption");
        QTest::newRow("left copy/move")
            << DropTarget::LeftButton << DropAction::CopyMove << "設　定";
        QTest::newRow("left compress")
            << DropTarget::LeftButton << DropAction::Compress << "設　定";
        QTest::newRow("window dust") << DropTarget::Window << DropAction::Dust << "設　定";
        QTest::newRow("window thawing") << DropTarget::Window << DropAction::Thawing << "設　定";
        // The right group's copy/move, dust and thawing buttons read "設定" without the full-width
        // space that every other settings button has.
        QTest::newRow("right copy/move")
            << DropTarget::RightButton << DropAction::CopyMove << "設定";
        QTest::newRow("right dust") << DropTarget::RightButton << DropAction::Dust << "設定";
        QTest::newRow("right thawing") << DropTarget::RightButton << DropAction::Thawing << "設定";
        QTest::newRow("right compress")
            << DropTarget::RightButton << DropAction::Compress << "設　定";
    }
    void settingsButtons() {
        QFETCH(DropTarget, target);
        QFETCH(DropAction, action);
        QFETCH(QString, caption);
        FormButton form(*m_services, kAllEngines);
        // Records each openSettings call with its parent, action and target, so the test can check
        // there is exactly one.
        QList<std::tuple<QWidget*, DropAction, DropTarget>> calls;
        form.openSettings = [&](QWidget* parent, DropAction a, DropTarget t) {
            calls.append({parent, a, t});
        };
        QPushButton* button = form.group(target).settings(action);
        QCOMPARE(button->text(), caption);
        button->click();
        QCOMPARE(calls.size(), 1);
        // The parent given is the form itself, so the settings window opens over it.
        QCOMPARE(std::get<0>(calls[0]), &form);
        QCOMPARE(std::get<1>(calls[0]), action);
        QCOMPARE(std::get<2>(calls[0]), target);
        // After the click, focus sits on the widget named FocusSink, not on any button.
        QCOMPARE(form.focusWidget()->objectName(), QStringLiteral("FocusSink"));
        // A result of 0 is neither Accepted nor Rejected: the click must not close the form.
        QCOMPARE(form.result(), 0); // still open
    }

    // The help button shows topic 38 through the test help service, and focus again ends on
    // FocusSink.
    void helpShowsItsTopic() {
        FormButton form(*m_services, kAllEngines);
        form.HelpButton->click();
        QCOMPARE(m_help.shown, QList<int>{38});
        QCOMPARE(form.focusWidget()->objectName(), QStringLiteral("FocusSink"));
    }

    // Opening the window writes the defaults the settings windows start
    // from; the user's own values stay.
    void openingWritesDefaults() {
        // The documents folder is what the constructor writes as the left button's default path.
        m_folders.setDocuments(QStringLiteral("/home/u/文書"));
        // A path the user already stored for the right button must not be overwritten by the
        // defaults.
        writeValues(*m_store, {{"RightButton/Path_Name", "/mine"}});
        FormButton form(*m_services, kAllEngines);
        QCOMPARE(m_store->read(QStringLiteral("LeftButton"), QStringLiteral("Op1")), "1");
        QCOMPARE(m_store->read(QStringLiteral("LeftButton"), QStringLiteral("Path_Name")),
                 QStringLiteral("/home/u/文書"));
        QCOMPARE(m_store->read(QStringLiteral("RightButton"), QStringLiteral("Path_Name")),
                 QStringLiteral("/mine"));
        QCOMPARE(m_store->read(QStringLiteral("FileStocker"), QStringLiteral("Compress_Op1")), "1");
    }

    // The texts, the groups left to right under their pictures, every
    // caption fitting its control; saved for a look when the tests are
    // given a folder.
    void layoutAndScreenshot() {
        storeNames({"有効", "Dust", ""});
        // No LZH writer but a reader, so the status line is shown and its width is checked below.
        FormButton form(*m_services, ArchiverAvailability{false, true});
        form.show();
        // Waiting for exposure settles the geometry that mapTo and width read.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(),
                 QStringLiteral(
                     "Windows ZENTALO＿コピー・移動・ゴミ箱・解凍・圧縮..........機能割り当て"));
        QCOMPARE(form.Heading->text(),
                 QStringLiteral("ファイル・フォルダがメイン画面各部分にドロップﾟされた時以下の機能"
                                "が割り当てられます！"));
        QCOMPARE(form.LeftGroup.Frame->title(), QStringLiteral("左ボタン"));
        QCOMPARE(form.WindowGroup.Frame->title(), QStringLiteral("ボタン以外"));
        QCOMPARE(form.RightGroup.Frame->title(), QStringLiteral("右ボタン"));
        // The frame's top-left corner in form coordinates, used to check that the groups run left
        // to right.
        const auto x = [&](const FormButton::TargetGroup& g) {
            return g.Frame->mapTo(&form, QPoint(0, 0)).x();
        };
        QVERIFY(x(form.LeftGroup) < x(form.WindowGroup));
        QVERIFY(x(form.WindowGroup) < x(form.RightGroup));
        for (DropTarget target : kTargets) {
            const FormButton::TargetGroup& g = form.group(target);
            QVERIFY(g.Picture->mapTo(&form, QPoint(0, 0)).y() <
                    g.Frame->mapTo(&form, QPoint(0, 0)).y());
            QCOMPARE(g.CopyMove->text(), QStringLiteral("コピー・移動"));
            QCOMPARE(g.Dust->text(), QStringLiteral("ゴミ箱"));
            QCOMPARE(g.Thawing->text(), QStringLiteral("解凍"));
            QCOMPARE(g.Compress->text(), QStringLiteral("圧縮"));
            QCOMPARE(g.None->text(), QStringLiteral("機能を使用しない"));
        }
        QCOMPARE(form.Ok->text(), QStringLiteral("OK"));
        QCOMPARE(form.Cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(form.HelpButton->text(), QStringLiteral("ヘルプ"));
        for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty())
                continue;
            // Push buttons keep 8 pixels for their frame; radio buttons and check boxes keep 18
            // for their indicator.
            const int room = qobject_cast<QPushButton*>(b) ? b->width() - 8 : b->width() - 18;
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= room, qPrintable(b->text()));
        }
        // Each line of a multi-line label is measured on its own against the label's width.
        for (QLabel* label : {form.Heading, form.Status}) {
            for (const QString& line : label->text().split('\n'))
                QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(),
                         qPrintable(line));
        }
        // The picture is saved only when ZENTALO_TEST_TMP is set and that folder can be made.
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(form.grab().save(dir + QStringLiteral("/function-assignment.png")));
    }
};

// The moc include is needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFormButton)
#include "tst_formbutton.moc"
