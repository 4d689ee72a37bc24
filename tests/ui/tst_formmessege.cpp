#include "FormMessege.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace zentalo;

// The busy window must give the pointer back however it goes away, or the
// whole program keeps the hourglass after the work is done.
class TestFormMessege : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hourglassWhileShown_data() {
        QTest::addColumn<bool>("destroyWhileShown");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed while shown") << true;
    }

    void hourglassWhileShown() {
        QFETCH(bool, destroyWhileShown);
        auto form = std::make_unique<FormMessege>();
        QCOMPARE(form->windowTitle(), QStringLiteral("処理中です....."));
        QCOMPARE(form->Label1->text(), QStringLiteral("しばらくお待ち下さい！"));
        QVERIFY(form->Label1->alignment() & Qt::AlignHCenter);
        form->show();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Centred as the user sees it, frame included (within rounding).
        const QPoint offset = form->frameGeometry().center() - screen.center();
        QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
        form->show(); // shown again: still one hourglass to take back
        if (destroyWhileShown)
            form.reset();
        else
            form->close();
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestFormMessege)
#include "tst_formmessege.moc"
