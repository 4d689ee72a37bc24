/*
 * Drives the unpacking settings window of one drop target: each case writes keys into a target's
 * section of the fake store, builds FormThawing, and checks the options it shows or what OK,
 * Cancel and Help do. init stores a desktop folder in the settings section before every case, so
 * the desktop destination is usable unless a case clears it. chosen turns the form's ticked radio
 * buttons and boxes into one string of object names, and kDefaults is the full set of keys a
 * freshly set target holds.
 */
#include "DropTarget.h"
#include "DropTargetTest.h"
#include "FormThawing.h"
#include "StoreKeys.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

namespace {

using Keys = test::DropKeys;

// The chosen options and ticked boxes, by name, in the window's order.
QString chosen(const FormThawing& form) {
    // The order here must match the expected strings in the data columns, e.g. ToDesktop before
    // Ask before HideTip.
    return checkedNames({form.ToDesktop, form.BesideIt, form.IntoFolder, form.Ask, form.Replace,
                         form.ShowTip, form.HideTip, form.AskFirst, form.OpenFolder});
}

// The defaults the function-assignment window writes.
const Keys kDefaults{
    {storekeys::ThawingOp1, "1"}, {storekeys::ThawingOp2, "0"},    {storekeys::ThawingOp3, "1"},
    {storekeys::ThawingOp4, "0"}, {storekeys::ThawingOp5, "0"},    {storekeys::ThawingOp6, "0"},
    {storekeys::ThawingOp7, "1"}, {storekeys::ThawingCheck1, "1"}, {storekeys::ThawingCheck2, "1"}};

} // namespace

// The unpacking settings of one drop target: what the window shows of the
// stored keys, exactly what "OK" writes, the desktop option without a
// desktop folder, and that nothing else writes.
class TestFormThawing : public QObject, protected test::DropTargetTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // The desktop path must be in place before any form is built; noDesktopFolder overwrites
        // it.
        setUpServices();
        m_store->write(sections::Settings, storekeys::Desktop, QStringLiteral("/home/u/Desktop"));
    }
    void cleanup() { tearDownServices(); }

    void loadsOptions_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("checked");
        // Read against okStoresExactValues, Op1/Op2 pick Ask or Replace, Op3/Op4/Op5 ToDesktop,
        // BesideIt or IntoFolder, Op6/Op7 ShowTip or HideTip, and Check1/Check2 the two boxes;
        // kDefaults is exactly what the first OK row writes.
        QTest::newRow("defaults") << kDefaults << "ToDesktop Ask HideTip AskFirst OpenFolder";
        Keys beside = kDefaults;
        // The appended pairs repeat keys already in kDefaults; the expected BesideIt, Replace and
        // ShowTip need the appended values to be the ones stored.
        beside << std::pair<QString, QString>{storekeys::ThawingOp3, "0"}
               << std::pair<QString, QString>{storekeys::ThawingOp4, "1"}
               << std::pair<QString, QString>{storekeys::ThawingOp1, "0"}
               << std::pair<QString, QString>{storekeys::ThawingOp6, "1"}
               << std::pair<QString, QString>{storekeys::ThawingCheck2, "0"};
        QTest::newRow("beside it, replace, shown, no folder opened")
            << beside << "BesideIt Replace ShowTip AskFirst";
        // Op4 and Op5 are both 1 and BesideIt, not IntoFolder, is expected, so the earlier
        // destination key wins.
        QTest::newRow("the first destination that is on wins")
            << Keys{{storekeys::ThawingOp4, "1"}, {storekeys::ThawingOp5, "1"}}
            << "BesideIt Replace HideTip";
        // With nothing stored no destination and no box is ticked; an absent Op1 gives Replace and
        // an absent Op6 gives HideTip.
        QTest::newRow("nothing stored") << Keys{} << "Replace HideTip";
        // Unlike an absent Op1, text in Op1 leaves neither Ask nor Replace ticked, and text in
        // Check1 leaves its box clear.
        QTest::newRow("text where numbers belong")
            << Keys{{storekeys::ThawingOp1, "x"}, {storekeys::ThawingCheck1, "y"}} << "HideTip";
    }
    void loadsOptions() {
        QFETCH(Keys, keys);
        QFETCH(QString, checked);
        writeKeys(DropTarget::LeftButton, keys);
        FormThawing form(*m_services, DropTarget::LeftButton);
        QCOMPARE(chosen(form), checked);
        // With the desktop folder from init, the desktop option is usable and its note stays
        // hidden whatever the keys.
        QVERIFY(form.ToDesktop->isEnabled());
        QVERIFY(form.Note->isHidden());
    }

    void headingPerTarget_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<QString>("heading");
        QTest::newRow("window") << DropTarget::Window << "ボタン以外の解凍設定";
        QTest::newRow("left") << DropTarget::LeftButton << "左ボタンの解凍設定";
        QTest::newRow("right") << DropTarget::RightButton << "右ボタンの解凍設定";
    }
    void headingPerTarget() {
        QFETCH(DropTarget, target);
        QFETCH(QString, heading);
        for (DropTarget t : {DropTarget::Window, DropTarget::LeftButton, DropTarget::RightButton})
            writeKeys(t, {{storekeys::ThawingOp5, t == target ? "1" : "0"}});
        FormThawing form(*m_services, target);
        QCOMPARE(form.windowTitle(), QStringLiteral("解  凍"));
        QCOMPARE(form.Heading->text(), heading);
        QVERIFY(form.IntoFolder->isChecked());
        QVERIFY(form.LzhEngine->text().contains(QLatin1String("libarchive")));
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    // Without a desktop folder the window says so and offers no folder there.
    void noDesktopFolder() {
        // Clearing the stored desktop path alone disables ToDesktop and shows the note, even
        // though kDefaults asks for the desktop.
        m_store->write(sections::Settings, storekeys::Desktop, QString());
        writeKeys(DropTarget::Window, kDefaults);
        FormThawing form(*m_services, DropTarget::Window);
        QVERIFY(!form.ToDesktop->isEnabled());
        QVERIFY(!form.Note->isHidden());
    }

    // "OK" writes all nine keys of the target's section, and only those.
    void okStoresExactValues_data() {
        QTest::addColumn<QString>("choose");
        QTest::addColumn<bool>("askFirst");
        QTest::addColumn<bool>("openFolder");
        QTest::addColumn<QStringList>("values"); // Op1..Op7, Check1, Check2
        QTest::newRow("desktop, ask, hidden")
            << "ToDesktop Ask HideTip" << true << true
            << QStringList{"1", "0", "1", "0", "0", "0", "1", "1", "1"};
        QTest::newRow("beside, replace, shown")
            << "BesideIt Replace ShowTip" << false << true
            << QStringList{"0", "1", "0", "1", "0", "1", "0", "0", "1"};
        QTest::newRow("into its folder, no boxes")
            << "IntoFolder Ask HideTip" << false << false
            << QStringList{"1", "0", "0", "0", "1", "0", "1", "0", "0"};
    }
    void okStoresExactValues() {
        QFETCH(QString, choose);
        QFETCH(bool, askFirst);
        QFETCH(bool, openFolder);
        QFETCH(QStringList, values);
        // Nothing is written first, so every stored value comes from the choices made below.
        FormThawing form(*m_services, DropTarget::RightButton);
        for (const QString& name : choose.split(' '))
            form.findChild<QRadioButton*>(name)->setChecked(true);
        form.AskFirst->setChecked(askFirst);
        form.OpenFolder->setChecked(openFolder);
        form.Ok->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QList<QLatin1StringView> keys{
            storekeys::ThawingOp1, storekeys::ThawingOp2,    storekeys::ThawingOp3,
            storekeys::ThawingOp4, storekeys::ThawingOp5,    storekeys::ThawingOp6,
            storekeys::ThawingOp7, storekeys::ThawingCheck1, storekeys::ThawingCheck2};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(stored(DropTarget::RightButton, keys[i]), values[i]);
        // OK must not create the sections of the other two targets.
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::Window)));
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::LeftButton)));
    }

    void cancelStoresNothing() {
        FormThawing form(*m_services, DropTarget::LeftButton);
        form.show();
        form.Replace->setChecked(true);
        form.Cancel->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::LeftButton)));
    }

    void helpShowsItsTopic() {
        FormThawing form(*m_services, DropTarget::Window);
        form.show();
        // The window must be active before focus can be set and then checked.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.HelpButton->setFocus();
        form.HelpButton->click();
        QCOMPARE(m_help.shown, QList<int>{43});
        // After Help no button may keep the focus, not even the one just clicked.
        for (QPushButton* b : {form.Ok, form.Cancel, form.HelpButton})
            QVERIFY2(!b->hasFocus(), qPrintable(b->objectName()));
    }

    // Every caption fits its control; the window is saved for a look when
    // the tests are given a folder.
    void screenshot() {
        writeKeys(DropTarget::Window, kDefaults);
        FormThawing form(*m_services, DropTarget::Window);
        form.show();
        for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty())
                continue;
            // A push button may use its width less 8 pixels, any other button less 18; e.g. a
            // check box 150 wide leaves 132 for its caption.
            const int room = qobject_cast<QPushButton*>(b) ? b->width() - 8 : b->width() - 18;
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= room, qPrintable(b->text()));
        }
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        // Without ZENTALO_TEST_TMP, or when the folder cannot be made, no picture is saved and the
        // case still passes.
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(form.grab().save(dir + "/thawing-settings.png"));
    }
};

QTEST_MAIN(TestFormThawing)
#include "tst_formthawing.moc"
