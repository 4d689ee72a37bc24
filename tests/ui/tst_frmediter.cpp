/*
 * Exercises FrmEditer, the record viewer, on test::WindowTest services whose store, dialogs and
 * program directory are set up fresh for each test. Files are written into the program directory
 * and shown through showFile, and refusals go through scripted messages. Size and colours are read
 * back from the "Settings" section of the store after writeSettings or close. Headings are checked
 * by mapping the text cursor at each heading's column into viewer coordinates. First placement is
 * checked by giving the viewer a clock rectangle through keepClearOf before the window appears.
 */
#include "DataPaths.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeUserFolders.h"
#include "Fonts.h"
#include "FrmEditer.h"
#include "RunRecords.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "WindowTest.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

using namespace zentalo;
using Answer = Dialogs::Answer;

// Lets the Headings enum travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(zentalo::FrmEditer::Headings)

// The record viewer: the files it shows and refuses, its size and colours
// kept in the store, headings over the columns of the text they name, and a
// first place that leaves the clock window's controls alone.
class TestFrmEditer : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void viewerShowsLogsAndRefusesLargeFiles();
    void viewerKeepsItsSize_data();
    void viewerKeepsItsSize();
    void systemColoursAreKeptUnlessChosen();
    void headingsStandOverTheirColumns_data();
    void headingsStandOverTheirColumns();
    void firstPlaceClearOfTheClock_data();
    void firstPlaceClearOfTheClock();

private:
    void writeFile(const QString& relative, const QByteArray& bytes);
};

void TestFrmEditer::init() {
    // Runs before every test function and data row, so each row starts with fresh services; the
    // program directory must exist before writeFile or showFile use it.
    setUpServices(QDateTime(QDate(2002, 6, 25), QTime(9, 0)), 5400);
    QVERIFY(paths::ensureProgramDir());
}

void TestFrmEditer::cleanup() {
    // Any message or colour answer scripted but never asked for fails the test here, with the
    // pending list as the message.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

// Creates missing folders under the program directory first. A QVERIFY inside this void helper
// returns only from the helper: a failed open is recorded as a failure, but the caller carries on.
void TestFrmEditer::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString path = paths::ProgramDir() + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestFrmEditer::viewerShowsLogsAndRefusesLargeFiles() {
    writeFile(QStringLiteral("2002_6.LOG"), QByteArray("\x89\xD2\x93\xAE\r\nline2\n"));
    QPointer<FrmEditer> viewer = new FrmEditer(*m_services);
    QVERIFY(viewer->showFile(paths::ProgramDir() + QStringLiteral("2002_6.LOG"),
                             FrmEditer::Headings::MonthLog,
                             {QStringLiteral("今月の稼動状況"), {}, false}));
    // The expected text shows that both the CRLF and the LF endings become single line breaks and
    // that the final break is dropped.
    QCOMPARE(viewer->text(), QStringLiteral("稼動\nline2"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("今月の稼動状況"));
    // isVisibleTo judges the label against the viewer itself, so the result does not depend on
    // whether the viewer is on screen.
    QVERIFY(viewer->Label[3]->isVisibleTo(viewer));

    viewer->setHeadings(FrmEditer::Headings::CumulativeLog);
    QCOMPARE(viewer->Label[0]->text(), QStringLiteral("年　月"));
    QVERIFY(!viewer->Label[2]->isVisibleTo(viewer));

    m_dialogs->expectMessage(QStringLiteral("累積稼動状況ファイルは現在作成されていません。"),
                             Answer::Ok);
    // A missing file is refused with the message given in the second field of the options, and
    // showFile returns false.
    QVERIFY(!viewer->showFile(
        paths::ProgramDir() + QStringLiteral("累積稼動.log"), FrmEditer::Headings::CumulativeLog,
        {{}, QStringLiteral("累積稼動状況ファイルは現在作成されていません。"), false}));

    // The limit applies only where the caller asks for it, from 65001 bytes on.
    writeFile(QStringLiteral("big.log"), QByteArray(FrmEditer::kTooLargeBytes, 'a'));
    // A file of exactly kTooLargeBytes is refused when the third field asks for the check; one
    // byte less is shown.
    m_dialogs->expectMessage(QStringLiteral("ﾌｧｲﾙが大きすぎるため、開くことができません。"),
                             Answer::Ok);
    QVERIFY(!viewer->showFile(paths::ProgramDir() + QStringLiteral("big.log"),
                              FrmEditer::Headings::MonthLog, {{}, {}, true}));
    writeFile(QStringLiteral("big.log"), QByteArray(FrmEditer::kTooLargeBytes - 1, 'a'));
    QVERIFY(viewer->showFile(paths::ProgramDir() + QStringLiteral("big.log"),
                             FrmEditer::Headings::MonthLog, {{}, {}, true}));
    viewer->close();
    // Closing the viewer writes its settings; with no colour stored beforehand, BackColor is still
    // written, as 8421376.
    QVERIFY(
        !m_store->read(QStringLiteral("Settings"), QStringLiteral("FormEditer_Width")).isEmpty());
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("BackColor")),
             QStringLiteral("8421376"));
}

void TestFrmEditer::viewerKeepsItsSize_data() {
    QTest::addColumn<QSize>("px");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("reopened");
    // 900 by 600 pixels at 15 twips each are stored as 13500 and 9000 twips and read back
    // unchanged.
    QTest::newRow("ordinary") << QSize(900, 600) << QStringLiteral("13500")
                              << QStringLiteral("9000") << QSize(900, 600);
    // The keys hold 16-bit numbers: 32767 twips are 2184 pixels.
    QTest::newRow("wider than the keys hold") << QSize(2500, 600) << QStringLiteral("32767")
                                              << QStringLiteral("9000") << QSize(2184, 600);
    // 2400 pixels would need 36000 twips, so the height is kept at 32767, which reads back as 2184
    // pixels (32767 / 15 = 2184.47).
    QTest::newRow("taller than the keys hold") << QSize(900, 2400) << QStringLiteral("13500")
                                               << QStringLiteral("32767") << QSize(900, 2184);
}

void TestFrmEditer::viewerKeepsItsSize() {
    QFETCH(QSize, px);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSize, reopened);
    {
        // This viewer lives only inside the block, so the sizes checked below come from the store
        // and not from a window still open.
        FrmEditer viewer(*m_services);
        viewer.resize(px);
        viewer.writeSettings();
    }
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("FormEditer_Width")), width);
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("FormEditer_Height")),
             height);
    FrmEditer viewer(*m_services);
    // A second viewer picks the stored twips up in its constructor.
    QCOMPARE(viewer.size(), reopened);
}

void TestFrmEditer::systemColoursAreKeptUnlessChosen() {
    // 0x80000000 | index: the desktop's window text (8) and window (5) colours.
    const QString text = QString::number(qint32(0x80000008));
    const QString window = QString::number(qint32(0x80000005));
    const QString settings = QStringLiteral("Settings");
    // Both stored values are desktop colour references, not plain colours; choosing only a text
    // colour must rewrite ForeColor and leave BackColor's reference as it was.
    m_store->write(settings, QStringLiteral("BackColor"), window);
    m_store->write(settings, QStringLiteral("ForeColor"), text);

    {
        FrmEditer viewer(*m_services);
        m_dialogs->expectColour(QColor(0, 0, 255));
        // Consumes the scripted blue, as the text colour menu item would.
        viewer.MnuTextColor_Click();
        viewer.writeSettings();
    }
    QCOMPARE(m_store->read(settings, QStringLiteral("BackColor")), window);
    // 16711680 is 255 × 65536, so the chosen blue (0,0,255) is stored with its blue component in
    // the third byte.
    QCOMPARE(m_store->read(settings, QStringLiteral("ForeColor")), QStringLiteral("16711680"));
}

void TestFrmEditer::headingsStandOverTheirColumns_data() {
    QTest::addColumn<FrmEditer::Headings>("headings");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("columns"); // of the visible headings, in order
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("scroll");

    const double start = 37432.3784722222; // 02/06/25 09:05:00
    QString month;
    // The first line ends 0.3925347222 days after its start, which is 9 hours 25 minutes 15
    // seconds and matches its duration text; the second line's 4.5 days match its 108 hours.
    month += RunRecords::monthLogLine(start, start + 0.3925347222, QStringLiteral("09時間25分15秒"),
                                      QStringLiteral("設計レビュー")) +
             QStringLiteral("\r\n");
    month +=
        RunRecords::monthLogLine(start, start + 4.5, QStringLiteral("108時間00分00秒"), QString()) +
        QStringLiteral("\r\n");
    const QString cumulative =
        RunRecords::closingLine(QStringLiteral("2002_5"), QStringLiteral("152時間07分41秒")) +
        QStringLiteral("\r\n");
    // Character columns, counted the way RunRecords::columns counts them, at which the four
    // month-log headings should stand.
    const QList<int> monthColumns{0, 28, 56, 88};
    const QFont usual = fonts::fixedSys(13.5);
    using H = FrmEditer::Headings;
    QTest::newRow("month log") << H::MonthLog << month << monthColumns << usual << 0;
    QTest::newRow("month log, small font")
        << H::MonthLog << month << monthColumns << fonts::fixedSys(8) << 0;
    // Full-width characters twice as wide as half-width ones, unlike the
    // monospace font above.
    QTest::newRow("month log, Japanese monospace font")
        << H::MonthLog << month << monthColumns << fonts::gothic(16) << 0;
    // A sideways scroll of 40 must carry the headings along with the text, because their x is
    // compared with the caret after scrolling.
    QTest::newRow("month log, scrolled sideways")
        << H::MonthLog << month << monthColumns << usual << 40;
    QTest::newRow("cumulative log")
        << H::CumulativeLog << cumulative << QList<int>{0, 28} << usual << 0;
    // Operation content has a single heading, at column 0.
    QTest::newRow("operation content")
        << H::OperationContent << QStringLiteral("稼動内容\r\n") << QList<int>{0} << usual << 0;
}

void TestFrmEditer::headingsStandOverTheirColumns() {
    QFETCH(FrmEditer::Headings, headings);
    QFETCH(QString, text);
    QFETCH(QList<int>, columns);
    QFETCH(QFont, font);
    QFETCH(int, scroll);

    // 9000 by 6000 twips open the viewer at 600 by 400 pixels, giving the headings a known width
    // to lay out in.
    m_store->writeInt(QStringLiteral("Settings"), QStringLiteral("FormEditer_Width"), 9000);
    m_store->writeInt(QStringLiteral("Settings"), QStringLiteral("FormEditer_Height"), 6000);
    FrmEditer viewer(*m_services);
    viewer.Text1->setFont(font);
    viewer.showText(text, QStringLiteral("今月の稼動状況"), headings);
    // Heading positions are final only once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.Text1->horizontalScrollBar()->setValue(scroll);
    // Confirms that the scroll bar really reached the value, so a row whose text is too short
    // cannot pass without scrolling.
    QCOMPARE(viewer.Text1->horizontalScrollBar()->value(), scroll);

    QList<QLabel*> visible;
    // Visible headings are gathered in Label order, which must match the order of columns.
    for (QLabel* label : viewer.Label) {
        if (label->isVisible())
            visible << label;
    }
    QCOMPARE(visible.size(), columns.size());
    const QString line = viewer.Text1->document()->firstBlock().text();
    for (int i = 0; i < columns.size(); ++i) {
        // Where the text of that column begins on screen.
        qsizetype index = 0;
        // Walks the first line until the summed column widths reach the heading's column. On a
        // line of single-column characters the index equals the column; each two-column character
        // before that point makes the index one lower.
        for (int at = 0; at < columns[i]; ++index)
            at += RunRecords::columns(line.at(index));
        QTextCursor cursor(viewer.Text1->document());
        // The caret rectangle at that index shows where the character is drawn, already shifted by
        // any scroll.
        cursor.setPosition(int(index));
        const QRect caret = viewer.Text1->cursorRect(cursor);
        // Mapping from the viewport rather than from Text1 puts the caret in the same coordinates
        // as the label positions.
        const int x = viewer.Text1->viewport()->mapTo(&viewer, caret.topLeft()).x();
        QVERIFY2(qAbs(visible[i]->x() - x) <= 1,
                 qPrintable(QStringLiteral("%1 at %2, its column at %3")
                                .arg(visible[i]->text())
                                .arg(visible[i]->x())
                                .arg(x)));
        // The heading's own text is never cut.
        QVERIFY(visible[i]->width() >= visible[i]->sizeHint().width());
        // Each heading must start at or after the previous heading's right edge, so headings never
        // overlap.
        if (i > 0)
            QVERIFY(visible[i]->x() >= visible[i - 1]->geometry().right());
    }
}

void TestFrmEditer::firstPlaceClearOfTheClock_data() {
    QTest::addColumn<int>("savedLeft");
    QTest::addColumn<int>("savedTop");
    QTest::addColumn<QRect>("clock");
    QTest::addColumn<bool>("moved");
    // 186 by 52 is the size the borderless window test gets from 2790 by 780 twips.
    const QRect topLeft(0, 0, 186, 52);
    QTest::newRow("nothing saved, clock at the top left") << 0 << 0 << topLeft << true;
    QTest::newRow("nothing saved, clock lower down") << 0 << 0 << QRect(40, 300, 186, 52) << true;
    // An empty rectangle stands for a hidden clock and must leave the viewer where it was.
    QTest::newRow("nothing saved, clock hidden") << 0 << 0 << QRect() << false;
    // A saved 0,0 counts as nothing saved; a real saved place is kept even when it covers the
    // clock.
    QTest::newRow("saved place over the clock is kept") << 150 << 150 << topLeft << false;
}

void TestFrmEditer::firstPlaceClearOfTheClock() {
    QFETCH(int, savedLeft);
    QFETCH(int, savedTop);
    QFETCH(QRect, clock);
    QFETCH(bool, moved);
    m_store->writeInt(QStringLiteral("Settings"), QStringLiteral("Editer_Left"), savedLeft);
    m_store->writeInt(QStringLiteral("Settings"), QStringLiteral("Editer_Top"), savedTop);

    FrmEditer viewer(*m_services);
    // Position and size before showing are the reference for the rows that expect no move.
    const QRect before(viewer.pos(), viewer.size());
    // keepClearOf is given before showText, the call after which the window is exposed.
    viewer.keepClearOf(clock);
    viewer.showText(QStringLiteral("x"), QStringLiteral("今月の稼動状況"),
                    FrmEditer::Headings::MonthLog);
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    if (!moved) {
        QCOMPARE(QRect(viewer.pos(), viewer.size()), before);
        return;
    }
    // frameGeometry includes the frame, so the whole visible window must miss the clock and lie
    // inside the available screen area.
    QVERIFY(!viewer.frameGeometry().intersects(clock));
    QVERIFY(viewer.screen()->availableGeometry().contains(viewer.frameGeometry()));
}

QTEST_MAIN(TestFrmEditer)
#include "tst_frmediter.moc"
