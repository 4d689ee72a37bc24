/*
 * Checks that every help topic number the program's windows ask for maps to a page that HelpWindow
 * opens with real text, that an unused number maps to nothing, and that the contents page opens.
 */
#include "HelpWindow.h"

#include <QTextBrowser>
#include <QtTest>

using namespace zentalo;

// The help pages the program's windows open.
class TestHelpWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyHelpTopicHasAPage();
};

void TestHelpWindow::everyHelpTopicHasAPage() {
    // The topic numbers the windows of the program ask for.
    for (int topic : {6, 9, 10, 11, 19, 25, 29, 33, 34, 36, 37, 38, 41, 42, 43, 44}) {
        const QUrl url = HelpWindow::topicUrl(topic);
        QVERIFY2(!url.isEmpty(), qPrintable(QString::number(topic)));
        HelpWindow* help = HelpWindow::showTopic(topic);
        QCOMPARE(help->currentPage(), url);
        // More than 60 characters of plain text rules out a page that is empty or nearly so.
        QVERIFY2(help->browser()->toPlainText().size() > 60, qPrintable(url.toString()));
    }
    QVERIFY(HelpWindow::topicUrl(7).isEmpty());
    HelpWindow* help = HelpWindow::showContents();
    QCOMPARE(help->currentPage(), HelpWindow::contentsUrl());
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("オプション")));
    help->close();
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
