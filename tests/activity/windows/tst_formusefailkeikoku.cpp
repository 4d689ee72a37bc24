/*
 * Tests the start-up advice window FormUseFailKeikoku against fake services: each test builds the
 * window on the services that init sets up, and cleanup fails the test if any fake dialog was left
 * unanswered. The tests cover the three ways the window closes and whether the tick is stored, and
 * its fixed, centred and non-modal look. They also check that both labels show every line whole at
 * two data-home settings, and how the static recentListPath writes the list's location from
 * XDG_DATA_HOME.
 */
#include "FakeDialogs.h"
#include "FormUseFailKeikoku.h"
#include "StoreKeys.h"
#include "WindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace zentalo;

// The advice on the recently-used list shown at start-up: how it closes,
// what it remembers, and that its texts can be read whole.
class TestFormUseFailKeikoku : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpServices(); }
    void cleanup();
    void closing_data();
    void closing();
    void look();
    void textsFit_data();
    void textsFit();
    void recentListPath_data();
    void recentListPath();
};

void TestFormUseFailKeikoku::cleanup() {
    // Any question a fake dialog still expects counts as a failure here, and the message lists the
    // ones left pending.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

void TestFormUseFailKeikoku::closing_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("how");
    // Two tick states times three ways of closing give six rows, named like "ticked, Escape".
    for (const bool ticked : {true, false}) {
        for (const char* how : {"button", "Escape", "window manager"})
            QTest::addRow("%s, %s", ticked ? "ticked" : "unticked", how)
                << ticked << QString::fromLatin1(how);
    }
}

void TestFormUseFailKeikoku::closing() {
    QFETCH(bool, ticked);
    QFETCH(QString, how);
    FormUseFailKeikoku w(*m_services);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.Check1->isChecked());
    if (ticked)
        QTest::mouseClick(w.Check1, Qt::LeftButton, {}, QPoint(6, w.Check1->height() / 2));
    QCOMPARE(w.Check1->isChecked(), ticked);
    if (how == QLatin1String("button"))
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        w.close();
    QVERIFY(!w.isVisible());
    const std::optional<QString> stored =
        m_store->find(QStringLiteral("Settings"), QStringLiteral("UseFailKeikoku"));
    // A tick is stored as "1" under Settings/UseFailKeikoku; without one the key must be absent,
    // not "0", and a failure prints whatever was found.
    if (ticked)
        QCOMPARE(stored, std::optional<QString>(QStringLiteral("1")));
    else
        QVERIFY2(!stored, qPrintable(stored.value_or(QString())));
}

void TestFormUseFailKeikoku::look() {
    FormUseFailKeikoku w(*m_services);
    QCOMPARE(w.windowTitle(), QStringLiteral("ワンポイント.....Windows ZENTALO"));
    // No control box: it closes with its button only.
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!w.isModal());
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.Check1->text(), QStringLiteral("今後このメッセージを表示しない"));
    QCOMPARE(w.Command1->text(), QStringLiteral("閉じる"));
    // Exactly one line break, so Label1 holds two lines.
    QCOMPARE(w.Label1->text().count(QLatin1Char('\n')), 1);
    QVERIFY(w.Label1->text().startsWith(QStringLiteral("[使用ファイル]")));
    const QStringList box = w.Text1->text().split(QLatin1Char('\n'));
    // Text1 begins with an empty line, then a heading and numbered steps, each indented by two
    // spaces.
    QVERIFY(box.first().isEmpty());
    QCOMPARE(box.at(1), QStringLiteral("  [確認方法]"));
    QVERIFY(box.at(2).startsWith(QStringLiteral("  1. ")));
    QVERIFY(w.Text1->text().contains(QStringLiteral("recently-used.xbel")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Within the window manager's frame, which is not known before it shows.
    const QPoint offCentre = w.geometry().center() - w.screen()->availableGeometry().center();
    // Allows up to 4 pixels in each direction between the window's centre and the centre of the
    // screen's available area.
    QVERIFY2(qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

void TestFormUseFailKeikoku::textsFit_data() {
    QTest::addColumn<QString>("dataHome");
    QTest::newRow("usual place") << QString();
    QTest::newRow("long data folder")
        << QStringLiteral("/srv/") + QStringLiteral("very-long-folder-name/").repeated(8);
}

void TestFormUseFailKeikoku::textsFit() {
    QFETCH(QString, dataHome);
    // An empty value leaves the default data folder; the long row is "/srv/" followed by eight
    // copies of a 22-character folder name, 181 characters before the file name.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    FormUseFailKeikoku w(*m_services);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The whole frame, title bar included, must lie within the screen's available area.
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
    for (QLabel* label : {w.Label1, w.Text1}) {
        // Each label's rectangle is mapped into the window's coordinates so it can be checked
        // against w.rect().
        const QRect inWindow(label->mapTo(&w, QPoint(0, 0)), label->size());
        QVERIFY(w.rect().contains(inWindow));
        QVERIFY2(label->sizeHint().width() <= label->width() &&
                     label->sizeHint().height() <= label->height(),
                 qPrintable(label->objectName()));
        // Every line whole.
        const QFontMetrics metrics(label->font());
        // Each line is measured on its own against the width inside the label's margins.
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(),
                     qPrintable(line));
    }
    // The box's lines keep clear of its frame on both sides.
    const QRect text(w.Text1->mapTo(w.Frame1, QPoint(0, 0)), w.Text1->size());
    // The box's text must sit at least 2 pixels inside the frame's contents on every side.
    QVERIFY(w.Frame1->contentsRect().adjusted(2, 2, -2, -2).contains(text));
    QVERIFY(w.Frame1->geometry().bottom() < w.Check1->geometry().top());
    QVERIFY(!w.Check1->geometry().intersects(w.Command1->geometry()));
    QVERIFY(w.Check1->sizeHint().width() <= w.Check1->width());
    QVERIFY(w.Command1->sizeHint().width() <= w.Command1->width());
    // A long path is shortened in the middle, not let out of the box.
    QCOMPARE(w.Text1->text().contains(QChar(0x2026)), !dataHome.isEmpty());
    QVERIFY(w.Text1->text().contains(QStringLiteral("recently-used.xbel")));
}

void TestFormUseFailKeikoku::recentListPath_data() {
    QTest::addColumn<QString>("dataHome"); // "~" stands for the home folder
    QTest::addColumn<QString>("shown");
    // An unset data home and a relative one both give the default folder, written with "~" for
    // home.
    QTest::newRow("unset") << QString() << QStringLiteral("~/.local/share/recently-used.xbel");
    QTest::newRow("relative is no setting")
        << QStringLiteral("data") << QStringLiteral("~/.local/share/recently-used.xbel");
    // The trailing slash in "~/data/" does not double up before the file name.
    QTest::newRow("below home") << QStringLiteral("~/data/")
                                << QStringLiteral("~/data/recently-used.xbel");
    QTest::newRow("elsewhere") << QStringLiteral("/srv/data")
                               << QStringLiteral("/srv/data/recently-used.xbel");
    // For this row to pass, the home folder must be root()/home, so "~2" turns into root()/home2;
    // that folder only shares home's leading characters and is written in full, not shortened to
    // "~".
    QTest::newRow("home's name only begins alike")
        << QStringLiteral("~2/data") << QStringLiteral("%1/home2/data/recently-used.xbel");
}

void TestFormUseFailKeikoku::recentListPath() {
    QFETCH(QString, dataHome);
    QFETCH(QString, shown);
    const QString home = QDir::homePath();
    // Only dataHome has its "~" replaced; in shown it stays, since recentListPath itself writes
    // the home folder as "~".
    dataHome.replace(QLatin1Char('~'), home);
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    // "%1" in an expected path stands for the temporary XDG root.
    shown.replace(QStringLiteral("%1"), m_xdg->root());
    QCOMPARE(FormUseFailKeikoku::recentListPath(), shown);
}

QTEST_MAIN(TestFormUseFailKeikoku)
#include "tst_formusefailkeikoku.moc"
