/*
 * Tests the compression settings dialog of one drop target, which maps ten keys in that target's
 * section to its radios and check boxes. The tests either store keys through writeKeys or set
 * controls and press OK, then compare the store, or the names of the checked controls, with the
 * expected values. From the rows, Op1 to Op3 pick Lh5, Lh6 or Lh7, Op4 and Op5 pick Relative or
 * Absolute, Op6 and Op7 pick ShowTip or HideTip, and Check1 to Check3 are AskFirst, OpenFolder and
 * TestAfter.
 */
#include "DropTarget.h"
#include "DropTargetTest.h"
#include "FormCompress.h"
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

// The object names of the checked controls in this fixed order; every expected string in the rows
// must list names in the same order.
QString chosen(const FormCompress& form) {
    return checkedNames({form.Lh5, form.Lh6, form.Lh7, form.Relative, form.Absolute, form.ShowTip,
                         form.HideTip, form.AskFirst, form.OpenFolder, form.TestAfter});
}

// The order of these keys is the order of kDefaults and of every values column.
const QList<QLatin1StringView> kKeys{storekeys::CompressOp1,    storekeys::CompressOp2,
                                     storekeys::CompressOp3,    storekeys::CompressOp4,
                                     storekeys::CompressOp5,    storekeys::CompressOp6,
                                     storekeys::CompressOp7,    storekeys::CompressCheck1,
                                     storekeys::CompressCheck2, storekeys::CompressCheck3};

// Pairs each key with the value at the same index; values needs at least as many entries as kKeys.
Keys keys(const QStringList& values) {
    Keys k;
    for (int i = 0; i < kKeys.size(); ++i)
        k.append({kKeys[i], values[i]});
    return k;
}

// The defaults the function-assignment window writes.
const QStringList kDefaults{"1", "0", "0", "1", "0", "0", "1", "1", "1", "1"};

} // namespace

// The packing settings of one drop target: what the window shows of the
// stored keys and exactly what "OK" writes.
class TestFormCompress : public QObject, protected test::DropTargetTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpServices(); }
    void cleanup() { tearDownServices(); }

    // Loading what "OK" stored gives the same choices back.
    void roundTrip_data() {
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QStringList>("values"); // Op1..Op7, Check1..Check3
        // Traced: Op1, Op4 and Op7 set give Lh5, Relative and HideTip, and all three checks on
        // give the three boxes.
        QTest::newRow("defaults") << "Lh5 Relative HideTip AskFirst OpenFolder TestAfter"
                                  << kDefaults;
        QTest::newRow("lh6, absolute, shown, no boxes")
            << "Lh6 Absolute ShowTip"
            << QStringList{"0", "1", "0", "0", "1", "1", "0", "0", "0", "0"};
        QTest::newRow("lh7, relative, hidden, only the test")
            << "Lh7 Relative HideTip TestAfter"
            << QStringList{"0", "0", "1", "1", "0", "0", "1", "0", "0", "1"};
    }
    void roundTrip() {
        QFETCH(QString, choose);
        QFETCH(QStringList, values);
        {
            FormCompress form(*m_services, DropTarget::RightButton);
            // Every checkable control is cleared first, so only the names in choose end up on.
            for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
                if (b->isCheckable())
                    b->setChecked(false);
            for (const QString& name : choose.split(' '))
                form.findChild<QAbstractButton*>(name)->setChecked(true);
            form.Ok->click();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        for (int i = 0; i < kKeys.size(); ++i)
            QCOMPARE(m_store->read(dropSection(DropTarget::RightButton), kKeys[i]), values[i]);
        // OK writes only the target's own section; the window's is never created.
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::Window)));
        FormCompress again(*m_services, DropTarget::RightButton);
        QCOMPARE(chosen(again), choose);
    }

    void loadsOddValues_data() {
        QTest::addColumn<Keys>("stored");
        QTest::addColumn<QString>("checked");
        // With Op2 and Op3 both on, Lh6 wins as the earlier one; the missing Op4 and Op5 give
        // Absolute, and the missing tip keys give HideTip.
        QTest::newRow("the first method that is on wins")
            << Keys{{storekeys::CompressOp2, "1"}, {storekeys::CompressOp3, "1"}}
            << "Lh6 Absolute HideTip";
        QTest::newRow("nothing stored") << Keys{} << "Absolute HideTip";
        // A non-numeric Op4 leaves neither Relative nor Absolute checked, unlike a missing one,
        // and a non-numeric Check3 leaves TestAfter off.
        QTest::newRow("text where numbers belong")
            << Keys{{storekeys::CompressOp4, "x"}, {storekeys::CompressCheck3, "y"}} << "HideTip";
    }
    void loadsOddValues() {
        QFETCH(Keys, stored);
        QFETCH(QString, checked);
        writeKeys(DropTarget::LeftButton, stored);
        FormCompress form(*m_services, DropTarget::LeftButton);
        QCOMPARE(chosen(form), checked);
    }

    void headingPerTarget_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<QString>("heading");
        QTest::newRow("window") << DropTarget::Window << "ボタン以外の圧縮設定";
        QTest::newRow("left") << DropTarget::LeftButton << "左ボタンの圧縮設定";
        QTest::newRow("right") << DropTarget::RightButton << "右ボタンの圧縮設定";
    }
    void headingPerTarget() {
        QFETCH(DropTarget, target);
        QFETCH(QString, heading);
        // Only the tested target's section has Op3 on, so Lh7 being checked shows the form reads
        // its own section and no other.
        for (DropTarget t : {DropTarget::Window, DropTarget::LeftButton, DropTarget::RightButton})
            writeKeys(t, {{storekeys::CompressOp3, t == target ? "1" : "0"}});
        FormCompress form(*m_services, target);
        QCOMPARE(form.windowTitle(), QStringLiteral("圧  縮"));
        QCOMPARE(form.Heading->text(), heading);
        QVERIFY(form.Lh7->isChecked());
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void cancelStoresNothing() {
        FormCompress form(*m_services, DropTarget::LeftButton);
        form.show();
        form.Lh7->setChecked(true);
        // Closing rejects the dialog, and the checked Lh7 must not create the left button's
        // section.
        form.close();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::LeftButton)));
    }

    void helpShowsItsTopic() {
        FormCompress form(*m_services, DropTarget::Window);
        form.show();
        // The window must be active for focus to land; after topic 44 is shown, none of the three
        // buttons may keep focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.HelpButton->setFocus();
        form.HelpButton->click();
        QCOMPARE(m_help.shown, QList<int>{44});
        for (QPushButton* b : {form.Ok, form.Cancel, form.HelpButton})
            QVERIFY2(!b->hasFocus(), qPrintable(b->objectName()));
    }

    void screenshot() {
        writeKeys(DropTarget::Window, keys(kDefaults));
        FormCompress form(*m_services, DropTarget::Window);
        form.show();
        for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty())
                continue;
            // The same fit rule as the assignment window: 8 pixels of margin for push buttons and
            // 18 for controls with an indicator.
            const int room = qobject_cast<QPushButton*>(b) ? b->width() - 8 : b->width() - 18;
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= room, qPrintable(b->text()));
        }
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(form.grab().save(dir + "/compress-settings.png"));
    }
};

QTEST_MAIN(TestFormCompress)
#include "tst_formcompress.moc"
