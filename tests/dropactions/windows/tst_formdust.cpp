#include "DropTarget.h"
#include "DropTargetTest.h"
#include "FormDust.h"
#include "StoreKeys.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

namespace {

using Keys = test::DropKeys;

QString chosen(const FormDust& form) {
    return checkedNames({form.ToTrash, form.DeleteForGood, form.ShowTip, form.HideTip});
}

} // namespace

// The recycle-bin settings of one drop target: what the window shows of the
// two keys, exactly what "OK" writes, and that nothing else writes.
class TestFormDust : public QObject, protected test::DropTargetTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpServices(); }
    void cleanup() { tearDownServices(); }

    // The keys select the options; absent keys read as 0, and values the
    // keys do not know leave a group as designed (ごみ箱に移動する,
    // 表示しない), so that no odd value shows deletion for good.
    void loadsOptions_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("checked");
        QTest::newRow("nothing stored") << Keys{} << "ToTrash HideTip";
        QTest::newRow("delete, show") << Keys{{storekeys::DustOp1, "1"}, {storekeys::DustOp2, "1"}}
                                      << "DeleteForGood ShowTip";
        QTest::newRow("trash, hide")
            << Keys{{storekeys::DustOp1, "0"}, {storekeys::DustOp2, "0"}} << "ToTrash HideTip";
        QTest::newRow("odd numbers")
            << Keys{{storekeys::DustOp1, "2"}, {storekeys::DustOp2, "-1"}} << "ToTrash HideTip";
        QTest::newRow("text where a number belongs")
            << Keys{{storekeys::DustOp1, "abc"}, {storekeys::DustOp2, "1"}} << "ToTrash ShowTip";
    }
    void loadsOptions() {
        QFETCH(Keys, keys);
        QFETCH(QString, checked);
        writeKeys(DropTarget::LeftButton, keys);
        FormDust form(*m_services, DropTarget::LeftButton);
        QCOMPARE(chosen(form), checked);
    }

    // Each target reads its own section and says which it is.
    void headingAndSectionPerTarget_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<QString>("heading");
        QTest::newRow("window") << DropTarget::Window << "ボタン以外のごみ箱設定";
        QTest::newRow("left") << DropTarget::LeftButton << "左ボタンのごみ箱設定";
        QTest::newRow("right") << DropTarget::RightButton << "右ボタンのごみ箱設定";
    }
    void headingAndSectionPerTarget() {
        QFETCH(DropTarget, target);
        QFETCH(QString, heading);
        for (DropTarget t : {DropTarget::Window, DropTarget::LeftButton, DropTarget::RightButton})
            writeKeys(t, {{storekeys::DustOp1, t == target ? "1" : "0"}});
        FormDust form(*m_services, target);
        QCOMPARE(form.windowTitle(), QStringLiteral("ゴミ箱・削除"));
        QCOMPARE(form.Heading->text(), heading);
        QCOMPARE(chosen(form), QStringLiteral("DeleteForGood HideTip"));
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    // "OK" writes both keys of the target's section only.
    void okStoresExactValues_data() {
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("op1");
        QTest::addColumn<QString>("op2");
        QTest::newRow("trash, hide") << "ToTrash HideTip"
                                     << "0"
                                     << "0";
        QTest::newRow("delete, show") << "DeleteForGood ShowTip"
                                      << "1"
                                      << "1";
        QTest::newRow("trash, show") << "ToTrash ShowTip"
                                     << "0"
                                     << "1";
    }
    void okStoresExactValues() {
        QFETCH(QString, choose);
        QFETCH(QString, op1);
        QFETCH(QString, op2);
        // The opposite of the choice is stored, so each key really changes.
        writeKeys(DropTarget::RightButton, {{storekeys::DustOp1, op1 == "1" ? "0" : "1"},
                                            {storekeys::DustOp2, op2 == "1" ? "0" : "1"}});
        FormDust form(*m_services, DropTarget::RightButton);
        for (const QString& name : choose.split(' '))
            form.findChild<QRadioButton*>(name)->setChecked(true);
        form.Ok->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(stored(DropTarget::RightButton, storekeys::DustOp1), op1);
        QCOMPARE(stored(DropTarget::RightButton, storekeys::DustOp2), op2);
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::Window)));
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::LeftButton)));
    }

    // ｷｬﾝｾﾙ and closing the window store nothing.
    void leavingStoresNothing_data() {
        QTest::addColumn<bool>("viaButton");
        QTest::newRow("ｷｬﾝｾﾙ") << true;
        QTest::newRow("closed") << false;
    }
    void leavingStoresNothing() {
        QFETCH(bool, viaButton);
        FormDust form(*m_services, DropTarget::Window);
        form.show();
        form.DeleteForGood->setChecked(true);
        form.ShowTip->setChecked(true);
        if (viaButton)
            form.Cancel->click();
        else
            form.close();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::Window)));
    }

    // Help opens its topic and leaves the focus off every button, so that
    // Enter does not press one by accident.
    void helpShowsItsTopic() {
        FormDust form(*m_services, DropTarget::Window);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.HelpButton->setFocus();
        form.HelpButton->click();
        QCOMPARE(m_help.shown, QList<int>{42});
        for (QPushButton* b : {form.Ok, form.Cancel, form.HelpButton})
            QVERIFY2(!b->hasFocus(), qPrintable(b->objectName()));
    }

    // The window as it opens for the left button, saved for a look when the
    // tests are given a folder; every caption fits its control.
    void screenshot() {
        writeKeys(DropTarget::LeftButton, {{storekeys::DustOp1, "0"}, {storekeys::DustOp2, "1"}});
        FormDust form(*m_services, DropTarget::LeftButton);
        form.show();
        for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty())
                continue;
            const int room = qobject_cast<QPushButton*>(b) ? b->width() - 8 : b->width() - 18;
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= room, qPrintable(b->text()));
        }
        QVERIFY(form.Heading->fontMetrics().horizontalAdvance(form.Heading->text()) <=
                form.Heading->width());
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(form.grab().save(dir + "/dust-settings.png"));
    }
};

QTEST_MAIN(TestFormDust)
#include "tst_formdust.moc"
