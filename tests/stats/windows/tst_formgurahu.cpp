/*
 * Tests the window that graphs monthly totals, using the test services. Each test seeds the store,
 * with month totals (in days) under Data and the window's keys under Settings. It then opens the
 * window and checks the grabbed plot's pixels, the window's look(), the store and the dialog log.
 * Positions are given in twips and converted to plot pixels by plotAt, so checking where a bar
 * ends pins down the drawing scale. A dialog must be queued with expectColour or expectMessage
 * before the action that opens it; cleanup fails any test that leaves one unanswered.
 */
#include "ButtonTips.h"
#include "FormGurahu.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "Twips.h"
#include "TwipsPlot.h"
#include "WindowTest.h"

#include <QDir>
#include <QtTest>

using namespace zentalo;
using Answer = Dialogs::Answer;

namespace {

// Section holding the window's own keys, whose names keep the spelling the window reads.
const QString kSettings = QStringLiteral("Settings");
// Section holding one total per month, keyed "year_month" with no leading zero, as in 2003_2.
const QString kData = QStringLiteral("Data");

// The store holds totals in days, as text. Fifteen significant digits keep a value such as 50/24
// as close as the double allows.
QString days(double hours) {
    return QString::number(hours / 24, 'g', 15);
}

// The plot as it is on the screen, in window pixels from the plot's corner.
QImage plotImage(FormGurahu& w) {
    // grab() renders only the plot widget, so pixel (0,0) of the image is the plot's top-left
    // corner.
    return w.Plot->grab().toImage();
}

// The colour of the plot at a point of the window given in twips.
QRgb plotAt(const QImage& image, const FormGurahu& w, int xTwips, int yTwips) {
    // twips::point gives window pixels; subtracting the plot's position moves the point into the
    // grabbed image's coordinates.
    const QPoint px = twips::point(xTwips, yTwips) - w.Plot->pos();
    return image.pixel(px);
}

} // namespace

class TestFormGurahu : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void barsAtEveryLevel_data();
    void barsAtEveryLevel();
    void hoverWritesTheMonthsTotal();
    void coloursAndTheirGrid_data();
    void coloursAndTheirGrid();
    void levelChoiceReadsTheStoreAgain();
    void settingsWrittenOnClose();
    void unreadableValueNamedOnce_data();
    void unreadableValueNamedOnce();
    void helpAndTips();
    void screenshots();

private:
    // An exposed window has laid out and painted its plot, which the pixel checks need. A window
    // that fails to appear only warns, so the checks that follow fail instead.
    std::unique_ptr<FormGurahu> open() {
        auto w = std::make_unique<FormGurahu>(*m_services);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("not exposed");
        return w;
    }
};

void TestFormGurahu::init() {
    // The clock is fixed inside February 2003, so row 0 is 2003_2, row 1 is 2003_1 and row 8 is
    // 2002_6.
    setUpServices(QDateTime(QDate(2003, 2, 10), QTime(12, 0)));
}

void TestFormGurahu::cleanup() {
    // Fails the test if any colour or message queued with expect… was never asked for, and names
    // the pending ones.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    HelpWindow::closeOpen();
    tearDownServices();
}

void TestFormGurahu::barsAtEveryLevel_data() {
    QTest::addColumn<int>("level");
    // Row 0 starts at y 1470 and its bars at x 1470, with 7260 twips for the level's maximum. At
    // level 2, 50 of 100 hours gives 3630, at level 3 it gives 1815, and at level 4 7260 × 50 /
    // 400 = 907.5, rounded to 908. At level 1 the 50 hours exceed the 20-hour maximum, so the bar
    // fills all 7260 twips and is drawn red.
    QTest::addColumn<int>("endTwips"); // where the 50-hour bar of row 0 ends
    QTest::addColumn<bool>("cut");
    QTest::newRow("20 hours: cut, red") << 1 << 1470 + 7260 << true;
    QTest::newRow("100 hours") << 2 << 1470 + 3630 << false;
    QTest::newRow("200 hours") << 3 << 1470 + 1815 << false;
    QTest::newRow("400 hours") << 4 << 1470 + 908 << false;
}

void TestFormGurahu::barsAtEveryLevel() {
    QFETCH(int, level);
    QFETCH(int, endTwips);
    QFETCH(bool, cut);
    // 50 hours in the current month, row 0; nothing is written for 2003_1, so row 1 stays empty.
    m_store->write(kData, QStringLiteral("2003_2"), days(50));
    m_store->write(kSettings, QStringLiteral("KIDOU_Graph_Lebel"), QString::number(level));
    auto w = open();
    QCOMPARE(w->HenkanNum(), level);
    // The button of the saved level is the one shown as chosen; LevelButton is indexed from 0.
    QVERIFY(w->LevelButton[level - 1]->isVisible());
    const QImage image = plotImage(*w);
    // A bar past the level's maximum is cut and drawn red; any other bar takes the window's bar
    // colour.
    const QRgb colour = cut ? qRgb(255, 0, 0) : w->barColour().rgb();
    QCOMPARE(plotAt(image, *w, 1500, 1470 + 112), colour);
    // To the pixel: 15 twips each.
    QCOMPARE(plotAt(image, *w, endTwips - 20, 1470 + 112), colour);
    // 20 twips is just over one pixel on each side of the expected end, so the bar must end within
    // that pixel.
    QVERIFY(plotAt(image, *w, endTwips + 20, 1470 + 112) != colour);
    // No data is no bar.
    QCOMPARE(plotAt(image, *w, 1500, 1470 + 315 + 112), w->backColour().rgb());
}

void TestFormGurahu::hoverWritesTheMonthsTotal() {
    // 12 h 3 min 9 s written as days, to check how the hover text splits hours, minutes and
    // seconds.
    m_store->write(kData, QStringLiteral("2002_6"), days(12 + 3.0 / 60 + 9.0 / 3600));
    auto w = open();
    QCOMPARE(w->look().rows[8].label, QStringLiteral("2002_6"));
    // -1 means no row has been hovered yet.
    QCOMPARE(w->LabelCount(), -1);
    // x 710 lies over the bars and y is 100 twips into row 8. The move goes to the plot in its own
    // pixel coordinates.
    QTest::mouseMove(w->Plot, twips::point(210 + 500, 1470 + 315 * 8 + 100) - w->Plot->pos());
    // The hover is handled asynchronously, so the check polls until row 8 becomes the named one.
    QTRY_COMPARE(w->LabelCount(), 8);
    QCOMPARE(w->look().hoverText, QStringLiteral("2002_6月の累積稼動時間は12時間03分09秒です。"));
    const QImage image = plotImage(*w);
    // The hovered row's label turns red; row 0's label, checked next, keeps the normal label face.
    QCOMPARE(plotAt(image, *w, 220, 1470 + 315 * 8 + 5), qRgb(255, 0, 0));
    QCOMPARE(plotAt(image, *w, 220, 1470 + 5), w->look().labelFace.rgb());
    // Elsewhere the last month stays named.
    QTest::mouseMove(w->Plot, twips::point(5000, 3000) - w->Plot->pos());
    // Gives any delayed handling time to run before checking that leaving the rows does not clear
    // the name.
    QTest::qWait(20);
    QCOMPARE(w->LabelCount(), 8);
    QCOMPARE(w->look().hoverText, QStringLiteral("2002_6月の累積稼動時間は12時間03分09秒です。"));
}

void TestFormGurahu::coloursAndTheirGrid_data() {
    QTest::addColumn<QColor>("back");
    // The expected colour of each grid line depends on the chosen background. Black and white
    // backgrounds use red for the line at x 3285. A pure red background switches it to blue. A
    // pure white background makes the finer line at x 1833 blue instead of white.
    QTest::addColumn<QRgb>("quarter");   // the line at x 3285
    QTest::addColumn<QRgb>("twentieth"); // the line at x 1833
    QTest::newRow("black") << QColor(Qt::black) << qRgb(255, 0, 0) << qRgb(255, 255, 255);
    QTest::newRow("pure red") << QColor(255, 0, 0) << qRgb(0, 0, 255) << qRgb(255, 255, 255);
    QTest::newRow("pure white") << QColor(255, 255, 255) << qRgb(255, 0, 0) << qRgb(0, 0, 255);
}

void TestFormGurahu::coloursAndTheirGrid() {
    QFETCH(QColor, back);
    QFETCH(QRgb, quarter);
    QFETCH(QRgb, twentieth);
    m_store->write(kData, QStringLiteral("2003_2"), days(50)); // cut at level 1
    auto w = open();
    // A cancelled dialog changes nothing.
    m_dialogs->expectColour(std::nullopt);
    // The colour dialog opens for the right button too, on press rather than on release.
    QTest::mousePress(w->BackColourButton, Qt::RightButton);
    QCOMPARE(w->backColour(), QColor(Qt::black));
    // The dialog runs inside the press handler; the button must not stay drawn down afterwards.
    QVERIFY(!w->BackColourButton->isDown());

    m_dialogs->expectColour(back);
    QTest::mousePress(w->BackColourButton, Qt::LeftButton);
    QCOMPARE(w->backColour(), back);
    QImage image = plotImage(*w);
    // y 3000 is below the bars of the first rows, so only the background and grid lines are
    // sampled there.
    QCOMPARE(plotAt(image, *w, 3285, 3000), quarter);
    QCOMPARE(plotAt(image, *w, 1833, 3000), twentieth);

    // A bar colour recolours every bar, the cut one too, until the next drawing.
    m_dialogs->expectColour(QColor(0, 128, 0));
    QTest::mousePress(w->BarColourButton, Qt::LeftButton);
    image = plotImage(*w);
    QCOMPARE(plotAt(image, *w, 1500, 1470 + 112), qRgb(0, 128, 0));
    // Clicking level 1 redraws the graph from the store, so the 50-hour bar is cut and red again.
    w->LevelButton[0]->click();
    image = plotImage(*w);
    QCOMPARE(plotAt(image, *w, 1500, 1470 + 112), qRgb(255, 0, 0));
}

void TestFormGurahu::levelChoiceReadsTheStoreAgain() {
    auto w = open();
    // Written after the window opened; the window keeps what it read at opening until a level
    // button makes it read again.
    m_store->write(kData, QStringLiteral("2003_1"), days(50));
    QImage image = plotImage(*w);
    // Row 1 is 2003_1, still empty in the drawn graph.
    QCOMPARE(plotAt(image, *w, 1500, 1470 + 315 + 112), w->backColour().rgb());
    w->LevelButton[1]->click();
    QCOMPARE(w->HenkanNum(), 2);
    image = plotImage(*w);
    QCOMPARE(plotAt(image, *w, 1500, 1470 + 315 + 112), w->barColour().rgb());
}

void TestFormGurahu::settingsWrittenOnClose() {
    // A system colour stays one unless a colour is chosen.
    m_store->write(kSettings, QStringLiteral("KIDOU_Graph_BackColor"),
                   QStringLiteral("-2147483643"));
    auto w = open();
    w->LevelButton[3]->click();
    m_dialogs->expectColour(QColor(255, 0, 0));
    // The chosen colour is stored as an integer with red in the low byte, so pure red (255, 0, 0)
    // becomes "255".
    QTest::mousePress(w->BarColourButton, Qt::LeftButton);
    w->move(300, 200);
    w->close();
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Graph_Lebel")), QStringLiteral("4"));
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Graph_BackColor")),
             QStringLiteral("-2147483643"));
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Graph_BouColor")),
             QStringLiteral("255"));
    // Positions are stored in twips, 15 per pixel.
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Graph_Left")),
             QString::number(w->x() * 15));
    // Nothing else: the graph only reads the records.
    QVERIFY(!m_store->hasSection(kData));
}

void TestFormGurahu::unreadableValueNamedOnce_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // Each row puts "abc" under one key that the window reads as a number. The month total, bar
    // colour, level and top position each have their own fallback.
    QTest::newRow("month total") << kData << QStringLiteral("2003_1");
    QTest::newRow("bar colour") << kSettings << QStringLiteral("KIDOU_Graph_BouColor");
    QTest::newRow("level") << kSettings << QStringLiteral("KIDOU_Graph_Lebel");
    QTest::newRow("place") << kSettings << QStringLiteral("KIDOU_Graph_Top");
}

void TestFormGurahu::unreadableValueNamedOnce() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    m_store->write(section, key, QStringLiteral("abc"));
    // One readable month, so the check can tell an unreadable month (drawn empty) from a good one.
    m_store->write(kData, QStringLiteral("2003_2"), days(5));
    // Exactly one message, formatted [section] key = "value", is expected for the whole test.
    m_dialogs->expectMessage(QStringLiteral("[%1] %2 = \"abc\"").arg(section, key), Answer::Ok);
    auto w = open();
    // Drawn as no data, or as the default.
    QCOMPARE(w->look().rows[1].days, 0.0);
    QCOMPARE(w->look().rows[0].days, 5.0 / 24);
    QCOMPARE(w->barColour(), QColor(0, 192, 192));
    // An unreadable level falls back to 1, and an unreadable bar colour falls back to (0, 192,
    // 192).
    QCOMPARE(w->HenkanNum(), 1);
    w->LevelButton[2]->click();
    // Clicking a level makes the window read the store again; the count stays 1 because the same
    // value is not reported a second time.
    QCOMPARE(m_dialogs->messages().size(), 1);
    // Closing writes the window's own settings anew, the month untouched.
    w->close();
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Graph_BouColor")),
             QStringLiteral("12632064"));
    if (section == kData)
        QCOMPARE(m_store->read(kData, key), QStringLiteral("abc"));
}

void TestFormGurahu::helpAndTips() {
    auto w = open();
    w->HelpButton->click();
    // The help button opens help topic 9, as recorded by the test help service.
    QCOMPARE(m_help.shown, QList<int>{9});
    HelpWindow::closeOpen();
    QCOMPARE(w->Tips->timer().interval(), 1000);
    QTest::mouseMove(w->LevelButton[1], QPoint(3, 3));
    QTRY_VERIFY_WITH_TIMEOUT(w->Tips->label()->isVisible(), 3000);
    QCOMPARE(w->Tips->label()->text(), QStringLiteral(" 表示レベル(2)　最大表示 100 時間 "));
    // The tip sits at the button's left edge, 600 twips (40 pixels) below its top.
    QCOMPARE(w->Tips->label()->pos(), w->LevelButton[1]->mapToGlobal(QPoint(0, twips::toPx(600))));
    // Over the plot it goes.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 200), w->Plot->mapToGlobal(QPointF(300, 200)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->Plot, &move);
    QVERIFY(!w->Tips->label()->isVisible());
    QVERIFY(!w->Tips->timer().isActive());
}

void TestFormGurahu::screenshots() {
    // Pictures are written only when this variable names a folder that exists or can be created;
    // otherwise the test is skipped.
    const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
    if (dir.isEmpty() || !QDir().mkpath(dir))
        QSKIP("no folder for pictures");
    // Thirteen months from 2003_2 backwards. The values span every level: some bars are cut at
    // each scale and one month is empty.
    const double hours[13] = {12.5, 180, 95, 40, 260, 8, 0, 55, 130, 410, 75, 20, 33};
    for (int r = 0; r < 13; ++r) {
        const QDate month = QDate(2003, 2, 1).addMonths(-r);
        m_store->write(kData, QStringLiteral("%1_%2").arg(month.year()).arg(month.month()),
                       days(hours[r]));
    }
    auto w = open();
    for (int level = 1; level <= 4; ++level) {
        w->LevelButton[level - 1]->click();
        // A different row is hovered at each level, so each picture shows another month's text and
        // red label.
        w->hoverRow(level + 1);
        w->grab().save(dir + QStringLiteral("/monthgraph-level%1.png").arg(level));
    }
    // Draws the look straight into an image at twice the pixel density, without the window,
    // against a fixed backdrop colour.
    TwipsPlot::render(
        monthgraph::kArea, [&](TwipsPainter& p) { monthgraph::draw(p, w->look()); }, 2,
        QColor(0xc8, 0xcc, 0xd2))
        .save(dir + QStringLiteral("/monthgraph-2x.png"));
}

QTEST_MAIN(TestFormGurahu)
#include "tst_formgurahu.moc"
