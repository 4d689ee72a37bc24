/*
 * Drives the distribution window FormBunpu and its bunpuplot helpers through rendering, hover
 * feedback, tabulation, colour choice, stored settings and dragging. putHistory writes the run
 * history into the settings store under PastDate before a window opens, because the window reads
 * it on open; colours and position live under Settings and are written back on close. Places are
 * given in twips and converted by twips::kPerPixel, and events go to the Plot child when the point
 * lies in bunpuplot::kArea and to the window otherwise. Rendered images are checked pixel by pixel
 * against the Look the window exposes, and cleanup requires every dialog expected from the
 * WindowTest fakes to have been answered.
 */
#include "BunpuPlot.h"
#include "Fonts.h"
#include "FormBunpu.h"
#include "HelpWindow.h"
#include "OleDate.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "StatsModule.h"
#include "Twips.h"
#include "TwipsPlot.h"
#include "VbText.h"
#include "WindowTest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtTest>

using namespace zentalo;
using bunpuplot::Look;
using bunpuplot::Panel;

namespace {

// Builds a moment in 2002 as an OLE date double, formatted as stored history text, so the same
// string can feed the store and be parsed back by the plot tests.
QString at(int mo, int d, int h, int mi = 0) {
    return vbtext::formatDouble(ole::fromDateTime(QDateTime(QDate(2002, mo, d), QTime(h, mi))));
}

// A slot of the history as the end of a run writes it; "-" leaves a key out.
struct Slot {
    // Each field is stored text; "-" makes putHistory skip writing that key, so the window sees
    // the key as absent rather than as zero.
    QString duration, start, end;
};

// Slots 1 to 6 of the history most hover cases use.
const QList<Slot> kHistory{
    {QStringLiteral("0.208333333333333"), at(6, 24, 9), at(6, 24, 14)},          // 5 hours
    {QStringLiteral("0.207638888888889"), at(6, 23, 9), at(6, 23, 13, 59)},      // 4:59
    {QStringLiteral("0.0277777777777778"), at(6, 22, 23, 40), at(6, 23, 0, 20)}, // over midnight
    {QStringLiteral("1.25"), at(6, 20, 8), at(6, 21, 14)},                       // 30 hours
    {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},             // cleared
    {QStringLiteral("0.5"), at(6, 18, 7, 30), QStringLiteral("-")}, // end never recorded
};

// Ordered as BackLeft, BackRight, Grid, Point, Line, so kColourKeys[which] is the key behind
// ColourButton[which], matching the colour order colourButtons compares.
const QStringList kColourKeys{QStringLiteral("KIDOU_BunpuGraph_BackLeftColor"),
                              QStringLiteral("KIDOU_BunpuGraph_BackRightColor"),
                              QStringLiteral("KIDOU_BunpuGraph_Line1Color"),
                              QStringLiteral("KIDOU_BunpuGraph_PointColor"),
                              QStringLiteral("KIDOU_BunpuGraph_Line2Color")};

// Fixed colours for the render tests, so they do not depend on the desktop palette the window uses
// for its default right background.
Look plainLook() {
    Look look;
    look.backLeft = QColor(0, 0, 255);
    look.backRight = QColor(0, 0, 0);
    look.grid = QColor(224, 224, 224);
    look.point = QColor(255, 0, 0);
    look.line = QColor(255, 255, 0);
    return look;
}

QImage render(const Look& look, qreal dpr = 1) {
    return TwipsPlot::render(
        bunpuplot::kArea, [&look](TwipsPainter& p) { bunpuplot::drawBunpu(p, look); }, dpr);
}

// The colour of the rendered plot at a point of the window, in twips.
QColor pixelAt(const QImage& image, QPointF twips) {
    // Offsets the twips point from the plot's top-left and divides by twips per pixel; the images
    // passed here are rendered at device pixel ratio 1.
    const QPointF px = (twips - QPointF(bunpuplot::kArea.topLeft())) / twips::kPerPixel;
    return image.pixelColor(int(px.x()), int(px.y()));
}

QPointF centre(const QRect& r) {
    return QRectF(r).center();
}

// Hours whose label is flagged red, in ascending order, for comparing with the expected lists.
QList<int> redLabels(const Look& look) {
    QList<int> red;
    for (int h = 0; h < bunpuplot::kHours; ++h)
        if (look.redLabels[std::size_t(h)])
            red << h;
    return red;
}

// Hours 0 to last inclusive; upTo(5) is 0..5, the labels a run of 5 whole hours turns red.
QList<int> upTo(int last) {
    QList<int> all;
    for (int h = 0; h <= last; ++h)
        all << h;
    return all;
}

} // namespace

class TestFormBunpu : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pointsSitInTheirRows_data();
    void pointsSitInTheirRows();
    void joiningLineInTheLineColour();
    void hover_data();
    void hover();
    void tabulation();
    void defaultColoursAndPlace();
    void storedSettingsComeBack();
    void colourButtons_data();
    void colourButtons();
    void unreadableValuesNamedOnce();
    void helpAndClose();
    void dragging_data();
    void dragging();
    void moduleOpensAndRenews();
    void screenshots();

private:
    void putHistory(const QList<Slot>& runs);
    std::unique_ptr<FormBunpu> openWindow();
    // Moves the pointer to a place of the window, given in twips.
    void moveTo(FormBunpu& w, QPointF twips);
    void save(const QImage& image, const QString& name);
};

void TestFormBunpu::init() {
    setUpServices();
}

void TestFormBunpu::cleanup() {
    // Each expected dialog must have been consumed; pending() names the rest in the failure
    // message.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    HelpWindow::closeOpen();
    tearDownServices();
}

void TestFormBunpu::putHistory(const QList<Slot>& runs) {
    const QString section = QStringLiteral("PastDate");
    // Slot numbers start at 1, so runs[0] becomes Past1, Past_KidouTime1 and Past_KidouEndTime1.
    for (int k = 1; k <= runs.size(); ++k) {
        const Slot& s = runs[k - 1];
        const std::pair<const char*, QString> keys[] = {
            {"Past", s.duration}, {"Past_KidouTime", s.start}, {"Past_KidouEndTime", s.end}};
        for (const auto& [family, value] : keys)
            if (value != QLatin1String("-"))
                m_store->write(section, QLatin1String(family) + QString::number(k), value);
    }
}

std::unique_ptr<FormBunpu> TestFormBunpu::openWindow() {
    auto w = std::make_unique<FormBunpu>(*m_services);
    w->open();
    // Returns null when the window never becomes exposed; every caller checks this with QVERIFY.
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

void TestFormBunpu::moveTo(FormBunpu& w, QPointF twips) {
    QWidget* target = &w;
    QPointF local = twips / twips::kPerPixel;
    // Inside the plot area the Plot child receives the event, in its own coordinates; elsewhere
    // the window does.
    if (QRectF(bunpuplot::kArea).contains(twips)) {
        target = w.Plot;
        local = (twips - QPointF(bunpuplot::kArea.topLeft())) / twips::kPerPixel;
    }
    // No button is held, so the window sees this as a plain hover move.
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

void TestFormBunpu::save(const QImage& image, const QString& name) {
    // Images are kept only when ZENTALO_TEST_TMP names a directory; otherwise nothing is written
    // and the checks around it still run.
    const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        QVERIFY(image.save(dir + QLatin1Char('/') + name));
}

// Each recorded start and end is one point in its run's column and its
// hour's row; nothing else in the column is coloured as a point.
void TestFormBunpu::pointsSitInTheirRows_data() {
    QTest::addColumn<int>("run");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("startRow"); // -1: no point
    QTest::addColumn<int>("endRow");
    // A start at 9:05 still falls in row 9: rows are whole hours.
    QTest::newRow("newest, 9 to 14") << 1 << at(6, 24, 9, 5) << at(6, 24, 14) << 9 << 14;
    // Run 35 is the last column, so both ends of the layout are covered.
    QTest::newRow("oldest, midnight to 23:59")
        << 35 << at(6, 24, 0) << at(6, 24, 23, 59) << 0 << 23;
    QTest::newRow("over midnight: 23:40 to 00:20")
        << 18 << at(6, 22, 23, 40) << at(6, 23, 0, 20) << 23 << 0;
    // A stored time of "0" draws no point in that panel, hence the -1 row.
    QTest::newRow("end never recorded") << 2 << at(6, 24, 7) << QStringLiteral("0") << 7 << -1;
    QTest::newRow("start never recorded") << 34 << QStringLiteral("0") << at(6, 24, 19) << -1 << 19;
}

void TestFormBunpu::pointsSitInTheirRows() {
    QFETCH(int, run);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, startRow);
    QFETCH(int, endRow);
    RunHistory::Snapshot history;
    // Only this slot is filled, so any point found in the column belongs to it.
    history.entries[std::size_t(run - 1)] = {0.2, *vbtext::parseDouble(start),
                                             *vbtext::parseDouble(end)};
    Look look = plainLook();
    bunpuplot::setPoints(look, HourDistribution(history));
    const QImage image = render(look);

    for (const auto& [panel, row] :
         {std::pair(Panel::Start, startRow), std::pair(Panel::End, endRow)}) {
        QList<int> rowsWithPoint;
        for (int h = 0; h < bunpuplot::kHours; ++h) {
            // The middle of the box, clear of its neighbours' overlap.
            if (pixelAt(image, centre(bunpuplot::pointRect(panel, run, h))) == look.point)
                rowsWithPoint << h;
        }
        // With no time, no row of the column may show the point colour.
        QCOMPARE(rowsWithPoint, row < 0 ? QList<int>() : QList<int>{row});
        if (row >= 0) {
            // 120 x 225 twips from the column's and the row's top-left corner.
            const QRect box = bunpuplot::pointRect(panel, run, row);
            // Columns step 105 twips from 630 (start) or 4410 (end), and rows step 210 from 525,
            // so run 1 in row 9 sits at (630, 2415).
            QCOMPARE(box.topLeft(), QPoint((panel == Panel::Start ? 630 : 4410) + 105 * (run - 1),
                                           525 + 210 * row));
            // Corners 8 twips inside the 120 by 225 box show the point colour; points 8 twips
            // outside, to the left and above, do not.
            QCOMPARE(pixelAt(image, box.topLeft() + QPointF(8, 8)), look.point);
            QCOMPARE(pixelAt(image, box.topLeft() + QPointF(112, 217)), look.point);
            QVERIFY(pixelAt(image, box.topLeft() + QPointF(-8, 100)) != look.point);
            QVERIFY(pixelAt(image, box.topLeft() + QPointF(60, -8)) != look.point);
        }
    }
}

void TestFormBunpu::joiningLineInTheLineColour() {
    // Over midnight: from the bottom row of the left panel to the top row of
    // the right one.
    RunHistory::Snapshot history;
    history.entries[2] = {0.0277777777777778, *vbtext::parseDouble(at(6, 22, 23, 40)),
                          *vbtext::parseDouble(at(6, 23, 0, 20))};
    Look look = plainLook();
    bunpuplot::setPoints(look, HourDistribution(history));
    look.joined = 3;
    const QImage image = render(look);
    // Line ends sit mid-box, 60 across the 120 width and 112 down the 225 height: run 3's column
    // is 630 + 2 × 105 = 840 and row 23 starts at 525 + 23 × 210 = 5355.
    const QPointF from = bunpuplot::lineEnd(Panel::Start, 3, 23);
    const QPointF to = bunpuplot::lineEnd(Panel::End, 3, 0);
    QCOMPARE(from, QPointF(630 + 210 + 60, 525 + 4830 + 112));
    QCOMPARE(to, QPointF(4410 + 210 + 60, 525 + 112));
    // Points a quarter, half and three quarters along must be close to the yellow line colour,
    // with room left for antialiasing.
    for (double f : {0.25, 0.5, 0.75}) {
        const QColor c = pixelAt(image, from + (to - from) * f);
        QVERIFY2(c.red() > 200 && c.green() > 200 && c.blue() < 60, qPrintable(c.name()));
    }
    // Not joined: the same places show the panels.
    look.joined.reset();
    // Without joined, the same quarter point shows another colour, which proves the pixels above
    // came from the line.
    QVERIFY(pixelAt(render(look), from + (to - from) * 0.25) !=
            pixelAt(image, from + (to - from) * 0.25));
}

void TestFormBunpu::hover_data() {
    QTest::addColumn<QStringList>("path"); // where the pointer goes, in order
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<int>("joined"); // 0: none
    QTest::addColumn<bool>("scale");
    QTest::addColumn<QString>("tip");

    const QString none;
    // Hovering a point writes that run's status, reds the labels from 0 up to its whole hours,
    // joins its two points and switches to the duration scale.
    QTest::newRow("start point of a 5-hour run")
        << QStringList{"start:1"}
        << QStringLiteral("1回前■起動日時02/06/24(月) 09:00:00■終了日時02/06/24(月) "
                          "14:00:00■稼動時間05時間00分00秒")
        << upTo(5) << 1 << true << none;
    QTest::newRow("end point of a run of 4:59")
        << QStringList{"end:2"}
        << QStringLiteral("2回前■起動日時02/06/23(日) 09:00:00■終了日時02/06/23(日) "
                          "13:59:00■稼動時間04時間59分00秒")
        << upTo(4) << 2 << true << none;
    QTest::newRow("over midnight, from its end point")
        << QStringList{"end:3"}
        << QStringLiteral("3回前■起動日時02/06/22(土) 23:40:00■終了日時02/06/23(日) "
                          "00:20:00■稼動時間00時間40分00秒")
        << upTo(0) << 3 << true << none;
    // Thirty hours reaches past the last label, so the red left on hour 9 by the first step stays.
    QTest::newRow("30 hours keeps the labels' colours")
        << QStringList{"hour:9", "start:4"}
        << QStringLiteral("4回前■起動日時02/06/20(木) 08:00:00■終了日時02/06/21(金) "
                          "14:00:00■稼動時間30時間00分00秒")
        << QList<int>{9} << 4 << true << none;
    // With no end, the duration comes from the stored 0.5 days, 12 hours.
    QTest::newRow("end never recorded")
        << QStringList{"start:6"}
        << QStringLiteral("6回前■起動日時02/06/18(火) 07:30:00■終了日時No Data■稼動時間"
                          "12時間00分00秒")
        << upTo(12) << 6 << true << none;
    // An hour label gives a count tip instead of a status, reds only that label, clears the join
    // from the earlier point and keeps the clock scale; runs 1 and 2 both start at 9.
    QTest::newRow("hour 9: two starts") << QStringList{"start:1", "hour:9"} << none << QList<int>{9}
                                        << 0 << false << QStringLiteral("起動 2 回　　終了 0 回");
    // Run 3 ends at 0:20, the only end in hour 0.
    QTest::newRow("hour 0: the end after midnight")
        << QStringList{"hour:0"} << none << QList<int>{0} << 0 << false
        << QStringLiteral("起動 0 回　　終了 1 回");
    QTest::newRow("hour 23") << QStringList{"hour:23"} << none << QList<int>{23} << 0 << false
                             << QStringLiteral("起動 1 回　　終了 0 回");
    // Moving onto an empty place clears everything the earlier hover set.
    QTest::newRow("point, then the panel")
        << QStringList{"start:1", "panel"} << none << QList<int>{} << 0 << false << none;
    QTest::newRow("hour, then the panel")
        << QStringList{"hour:9", "panel"} << none << QList<int>{} << 0 << false << none;
    QTest::newRow("point, then the status line")
        << QStringList{"start:1", "status"} << none << QList<int>{} << 0 << false << none;
    QTest::newRow("point, then the plate around the plots")
        << QStringList{"start:1", "rim"} << none << QList<int>{} << 0 << false << none;
    QTest::newRow("point, then out of the plot")
        << QStringList{"start:1", "leave"} << none << QList<int>{} << 0 << false << none;
    // Runs 1 and 2 both start in hour 9; their boxes overlap by 15 twips,
    // and the later one lies on top.
    QTest::newRow("where two points overlap")
        << QStringList{"at:742,2515"}
        << QStringLiteral("2回前■起動日時02/06/23(日) 09:00:00■終了日時02/06/23(日) "
                          "13:59:00■稼動時間04時間59分00秒")
        << upTo(4) << 2 << true << none;
}

void TestFormBunpu::hover() {
    QFETCH(QStringList, path);
    QFETCH(QString, status);
    QFETCH(QList<int>, red);
    QFETCH(int, joined);
    QFETCH(bool, scale);
    QFETCH(QString, tip);
    putHistory(kHistory);
    auto w = openWindow();
    QVERIFY(w);

    for (const QString& step : path) {
        // Each step is kind:argument; "at" steps carry x,y in twips and fall through to the final
        // else.
        const QString where = step.section(u':', 0, 0);
        const QString arg = step.section(u':', 1);
        if (where == QLatin1String("start") || where == QLatin1String("end")) {
            const int k = arg.toInt();
            const bool start = where == QLatin1String("start");
            // The row is read from the window's own Look, so the pointer lands on the point as
            // drawn.
            const auto row = (start ? w->look().startRows : w->look().endRows)[std::size_t(k - 1)];
            QVERIFY(row);
            moveTo(*w, centre(bunpuplot::pointRect(start ? Panel::Start : Panel::End, k, *row)));
        } else if (where == QLatin1String("hour")) {
            moveTo(*w, centre(bunpuplot::hourLabelRect(arg.toInt())));
        } else if (where == QLatin1String("panel")) {
            moveTo(*w, {4250, 560}); // run 35's column, hour 0: no point
        } else if (where == QLatin1String("status")) {
            moveTo(*w, centre(bunpuplot::kStatusLine));
        } else if (where == QLatin1String("rim")) {
            moveTo(*w, {60, 3000});
        } else if (where == QLatin1String("leave")) {
            // Leave goes straight to Plot, as when the pointer exits it.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(w->Plot, &leave);
        } else {
            // For the overlap row, x = 742 lies in run 1's column 630..750 and in run 2's
            // 735..855, and y = 2515 lies in row 9, 2415..2640.
            moveTo(*w, {arg.section(u',', 0, 0).toDouble(), arg.section(u',', 1).toDouble()});
        }
    }

    const Look& look = w->look();
    QCOMPARE(look.status, status);
    QCOMPARE(redLabels(look), red);
    QCOMPARE(look.joined.value_or(0), joined);
    QCOMPARE(look.durationScale, scale);
    // Captions follow durationScale: bare hour numbers on the duration scale, AM/PM clock labels
    // off it.
    QCOMPARE(bunpuplot::unitCaption(look),
             scale ? QStringLiteral("稼動時間") : QStringLiteral("時間"));
    QCOMPARE(bunpuplot::hourCaption(look, 0), scale ? QStringLiteral("0") : QStringLiteral("AM 0"));
    QCOMPARE(bunpuplot::hourCaption(look, 12),
             scale ? QStringLiteral("12") : QStringLiteral("PM12"));
    QCOMPARE(look.tip, tip);
    // A tip belongs to one hour, which is then the single red label.
    if (!tip.isEmpty())
        QCOMPARE(look.tipHour, std::optional<int>(red.constFirst()));
}

void TestFormBunpu::tabulation() {
    putHistory(kHistory);
    auto w = openWindow();
    QVERIFY(w);
    // The OK button shows only while the tabulation panel is open.
    QVERIFY(!w->OkButton->isVisible());
    QTest::mouseClick(w->TabulationButton, Qt::LeftButton);
    QVERIFY(w->look().tabulation);
    QVERIFY(w->OkButton->isVisible());
    // Start counts from kHistory: hour 9 for runs 1 and 2, 23 for run 3, 8 for run 4 and 7 for run
    // 6; cleared run 5 counts nowhere.
    HourDistribution::Counts starts{}, ends{}, durations{};
    starts[9] = 2, starts[23] = 1, starts[8] = 1, starts[7] = 1;
    // End counts: hour 14 for runs 1 and 4, 13 for the 13:59 end and 0 for run 3; run 6 has no
    // end.
    ends[14] = 2, ends[13] = 1, ends[0] = 1;
    // Durations in whole hours: 5, 4:59 gives 4, 40 minutes gives 0, and run 6's 0.5 days gives
    // 12.
    durations[5] = 1, durations[4] = 1, durations[0] = 1, durations[12] = 1; // not the 30 hours
    QCOMPARE(w->look().starts, starts);
    QCOMPARE(w->look().ends, ends);
    QCOMPARE(w->look().durations, durations);
    // The OK button lies inside the panel, clear of the window's buttons.
    QVERIFY(QRect(twips::rect(bunpuplot::kTabulation)).contains(w->OkButton->geometry()));

    // The panel covers the points: resting on one shows nothing.
    moveTo(*w, centre(bunpuplot::pointRect(Panel::Start, 1, 9)));
    QVERIFY(w->look().status.isEmpty());
    QVERIFY(!w->look().joined);

    // Once the panel is closed, hover works again, and the same point now joins run 1.
    QTest::mouseClick(w->OkButton, Qt::LeftButton);
    QVERIFY(!w->look().tabulation);
    QVERIFY(!w->OkButton->isVisible());
    moveTo(*w, centre(bunpuplot::pointRect(Panel::Start, 1, 9)));
    QCOMPARE(w->look().joined, std::optional<int>(1));

    // An empty history: every count 0.
    m_store->deleteSection(QStringLiteral("PastDate"));
    auto empty = openWindow();
    QVERIFY(empty);
    QTest::mouseClick(empty->TabulationButton, Qt::LeftButton);
    QCOMPARE(empty->look().starts, HourDistribution::Counts{});
    QCOMPARE(empty->look().ends, HourDistribution::Counts{});
    QCOMPARE(empty->look().durations, HourDistribution::Counts{});
    // With no history, no run has a row in either panel.
    for (int k = 0; k < bunpuplot::kRuns; ++k)
        QVERIFY(!empty->look().startRows[std::size_t(k)] && !empty->look().endRows[std::size_t(k)]);

    QStringList headings;
    // Headings mark 0 and 12 with AM and PM and leave the other hours bare.
    for (int h : {0, 1, 11, 12, 13, 23})
        headings << bunpuplot::tabulationHourHeading(h);
    QCOMPARE(headings.join(u','), QStringLiteral("AM0,1,11,PM12,13,23"));
    QCOMPARE(bunpuplot::tabulationDurationHeading(0), QStringLiteral("0 ～ 1"));
    QCOMPARE(bunpuplot::tabulationDurationHeading(23), QStringLiteral("23 ～ 24"));
}

void TestFormBunpu::defaultColoursAndPlace() {
    auto w = openWindow();
    QVERIFY(w);
    // 9000 by 6000 twips; with no stored place the window is centred on its screen.
    QCOMPARE(w->size(), twips::size(9000, 6000));
    const QRect screen = w->screen()->geometry();
    QCOMPARE(w->pos(),
             QPoint((screen.width() - w->width()) / 2, (screen.height() - w->height()) / 2));
    QCOMPARE(w->colour(FormBunpu::BackLeft), QColor(0, 0, 255));
    // The desktop's menu text colour.
    QCOMPARE(w->colour(FormBunpu::BackRight),
             w->palette().color(QPalette::Active, QPalette::WindowText));
    QCOMPARE(w->colour(FormBunpu::Grid), QColor(224, 224, 224));
    QCOMPARE(w->colour(FormBunpu::Point), QColor(255, 0, 0));
    QCOMPARE(w->colour(FormBunpu::Line), QColor(255, 255, 0));
    QCOMPARE(w->look().backLeft, QColor(0, 0, 255));

    w->move(300, 150);
    w->close();
    // Colours are stored as R + G × 256 + B × 65536 text: blue is 255 × 65536 = 16711680, grey 224
    // is 224 × 65793 = 14737632, red is 255 and yellow is 255 + 255 × 256 = 65535. The place is
    // stored in twips, so 300 and 150 pixels become 4500 and 2250.
    const QStringList expected{QStringLiteral("16711680"), QStringLiteral("-2147483641"),
                               QStringLiteral("14737632"), QStringLiteral("255"),
                               QStringLiteral("65535")};
    for (int i = 0; i < kColourKeys.size(); ++i)
        QCOMPARE(m_store->read(QStringLiteral("Settings"), kColourKeys[i]), expected[i]);
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_GraphBunpu_Left")),
             QStringLiteral("4500"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_GraphBunpu_Top")),
             QStringLiteral("2250"));
    // Its own settings and nothing else.
    QCOMPARE(m_store->list().size(), 7);
}

void TestFormBunpu::storedSettingsComeBack() {
    // These decode the same way: 8388608 is 128 × 65536, dark blue; 32768 is 128 × 256, green;
    // 8421504 is grey 128; 16777215 is white.
    const QStringList stored{QStringLiteral("8388608"), QStringLiteral("32768"),
                             QStringLiteral("8421504"), QStringLiteral("16777215"),
                             QString()}; // empty: the default yellow
    for (int i = 0; i < kColourKeys.size(); ++i)
        m_store->write(QStringLiteral("Settings"), kColourKeys[i], stored[i]);
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_GraphBunpu_Left"),
                   QStringLiteral("1500"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_GraphBunpu_Top"),
                   QStringLiteral("0"));
    auto w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->pos(), QPoint(100, 0));
    QCOMPARE(w->colour(FormBunpu::BackLeft), QColor(0, 0, 128));
    QCOMPARE(w->colour(FormBunpu::BackRight), QColor(0, 128, 0));
    QCOMPARE(w->colour(FormBunpu::Grid), QColor(128, 128, 128));
    QCOMPARE(w->colour(FormBunpu::Point), QColor(255, 255, 255));
    QCOMPARE(w->colour(FormBunpu::Line), QColor(255, 255, 0));
    w->close();
    // Closing writes back the colours shown, so the defaulted line colour is now stored as 65535.
    QCOMPARE(m_store->read(QStringLiteral("Settings"), kColourKeys[1]), QStringLiteral("32768"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), kColourKeys[4]), QStringLiteral("65535"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_GraphBunpu_Left")),
             QStringLiteral("1500"));
}

void TestFormBunpu::colourButtons_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("onPress"); // opens on the press of any mouse button
    QTest::newRow("start panel") << int(FormBunpu::BackLeft) << true;
    QTest::newRow("end panel") << int(FormBunpu::BackRight) << true;
    QTest::newRow("grid") << int(FormBunpu::Grid) << true;
    QTest::newRow("points") << int(FormBunpu::Point) << false;
    QTest::newRow("line") << int(FormBunpu::Line) << false;
}

void TestFormBunpu::colourButtons() {
    QFETCH(int, which);
    QFETCH(bool, onPress);
    putHistory(kHistory);
    auto w = openWindow();
    QVERIFY(w);
    const auto colour = FormBunpu::Colour(which);
    PictureButton* b = w->ColourButton[which];
    const Look before = w->look();
    // Panel and grid buttons open the chooser on a press of any button, including the right one
    // used for the cancel case; point and line buttons need a left click.
    auto press = [&](Qt::MouseButton button) {
        if (onPress)
            QTest::mousePress(b, button);
        else
            QTest::mouseClick(b, Qt::LeftButton);
    };

    // Cancelled: nothing changes, and the button comes back up.
    m_dialogs->expectColour(std::nullopt);
    press(Qt::RightButton);
    // Look is compared whole, so a cancelled choice must leave every field as it was.
    QCOMPARE(w->look(), before);
    // The button must not stay down after the chooser returns.
    QVERIFY(!b->isDown());

    const QColor chosen(12, 34, 56);
    m_dialogs->expectColour(chosen);
    press(Qt::LeftButton);
    QVERIFY(!b->isDown());
    QCOMPARE(w->colour(colour), chosen);
    auto colours = [](const Look& look) {
        return QList<QColor>{look.backLeft, look.backRight, look.grid, look.point, look.line};
    };
    QList<QColor> expected = colours(before);
    // Only the chosen index changes; the list order matches kColourKeys and the Colour values.
    expected[which] = chosen;
    QCOMPARE(colours(w->look()), expected);

    // A panel colour shows on its half of every button's sample.
    if (colour == FormBunpu::BackLeft || colour == FormBunpu::BackRight) {
        // The Point button's sample is read even when a panel colour was chosen, to show that the
        // choice reaches the other buttons.
        const QImage sample = w->ColourButton[FormBunpu::Point]->grab().toImage();
        // Low in the box, below the dots.
        const double x = colour == FormBunpu::BackLeft ? 0.3 : 0.7;
        QCOMPARE(sample.pixelColor(int(sample.width() * x), int(sample.height() * 0.75)), chosen);
    }

    w->close();
    // 12 + 34 × 256 + 56 × 65536 = 3678732.
    QCOMPARE(m_store->read(QStringLiteral("Settings"), kColourKeys[which]),
             QString::number(12 + 34 * 256 + 56 * 65536));
}

void TestFormBunpu::unreadableValuesNamedOnce() {
    putHistory(kHistory);
    // A start time that does not parse, a colour that is not a number, and a top of 99999 twips.
    m_store->write(QStringLiteral("PastDate"), QStringLiteral("Past_KidouTime1"),
                   QStringLiteral("gestern"));
    m_store->write(QStringLiteral("Settings"), kColourKeys[3], QStringLiteral("rot"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_GraphBunpu_Top"),
                   QStringLiteral("99999"));
    // All three must appear in one warning, each as [section] key = "value".
    m_dialogs->expectMessage(QStringLiteral("読み取れない値"), Dialogs::Answer::Ok);
    auto w = openWindow();
    QVERIFY(w);
    QVERIFY(m_dialogs->allAnswered());
    const QString text = m_dialogs->messages().constLast().text;
    for (const char* named : {"[PastDate] Past_KidouTime1 = \"gestern\"",
                              "[Settings] KIDOU_BunpuGraph_PointColor = \"rot\"",
                              "[Settings] KIDOU_GraphBunpu_Top = \"99999\""})
        QVERIFY2(text.contains(QString::fromUtf8(named)), qPrintable(text));
    QCOMPARE(m_dialogs->messages().constLast().icon, Dialogs::Icon::Warning);

    // The slot reads as empty, the rest as stored; the colour is the default.
    QVERIFY(!w->look().startRows[0] && !w->look().endRows[0]);
    // Slot 2 still parses: run 2 starts at 9.
    QCOMPARE(w->look().startRows[1], std::optional<int>(9));
    QCOMPARE(w->colour(FormBunpu::Point), QColor(255, 0, 0));
    // With the top rejected, the window is centred.
    const QRect screen = w->screen()->geometry();
    QCOMPARE(w->pos(),
             QPoint((screen.width() - w->width()) / 2, (screen.height() - w->height()) / 2));

    // Shown again: no second message.
    w->open();
    QCOMPARE(m_dialogs->messages().size(), 1);
    // Closing writes what the window shows, the history untouched.
    w->close();
    // On close the bad colour is replaced by the default red, 255, while the unreadable history
    // entry is left as stored.
    QCOMPARE(m_store->read(QStringLiteral("Settings"), kColourKeys[3]), QStringLiteral("255"));
    QCOMPARE(m_store->read(QStringLiteral("PastDate"), QStringLiteral("Past_KidouTime1")),
             QStringLiteral("gestern"));
}

void TestFormBunpu::helpAndClose() {
    auto w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->HelpButton->objectName(), QStringLiteral("HelpButton"));
    QTest::mouseClick(w->HelpButton, Qt::LeftButton);
    // Help opens topic 33, the topic the module also registers.
    QCOMPARE(m_help.shown, QList<int>{33});
    HelpWindow::closeOpen();
    QTest::mouseClick(w->CloseButton, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // Closing with the button also writes the place.
    QVERIFY(m_store->find(QStringLiteral("Settings"), QStringLiteral("KIDOU_GraphBunpu_Top")));
}

// The panels, the tabulation panel and the plate around them all move the
// window.
void TestFormBunpu::dragging_data() {
    QTest::addColumn<QPointF>("twips");
    QTest::addColumn<bool>("tabulation");
    QTest::newRow("start panel") << QPointF(2000, 3000) << false;
    // Run 1's end point in row 14: 4410 + 60 across and 525 + 14 × 210 + 100 down, inside its 120
    // by 225 box.
    QTest::newRow("end panel, on a point") << QPointF(4410 + 60, 525 + 14 * 210 + 100) << false;
    // A place inside the tabulation panel, which is opened only for this row.
    QTest::newRow("tabulation panel") << QPointF(4000, 2400) << true;
    QTest::newRow("plate") << QPointF(60, 3000) << false;
}

void TestFormBunpu::dragging() {
    QFETCH(QPointF, twips);
    QFETCH(bool, tabulation);
    putHistory(kHistory);
    auto w = openWindow();
    QVERIFY(w);
    if (tabulation)
        QTest::mouseClick(w->TabulationButton, Qt::LeftButton);
    QWidget* target = w.get();
    QPointF local = twips / twips::kPerPixel;
    if (QRectF(bunpuplot::kArea).contains(twips)) {
        target = w->Plot;
        local = (twips - QPointF(bunpuplot::kArea.topLeft())) / twips::kPerPixel;
    }
    // Plot must be the child under the point inside kArea, and there must be no child elsewhere,
    // so the events reach what a real pointer would hit.
    QCOMPARE(w->childAt((twips / twips::kPerPixel).toPoint()),
             target == w.get() ? nullptr : target);
    const QPoint before = w->pos();
    const QPointF global = target->mapToGlobal(local);
    // A drag of 40 by 30 pixels must move the window by exactly that much.
    const QPointF by(40, 30);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The left button is still held during the move, which is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, local + by, global + by, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + by, global + by, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    QCOMPARE(w->pos(), before + by.toPoint());
}

void TestFormBunpu::moduleOpensAndRenews() {
    putHistory(kHistory);
    StatsModule module(*m_services, *m_host);
    // Finds the visible FormBunpu among the top-level widgets, or null when there is none.
    auto open = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<FormBunpu*>(widget); w && w->isVisible())
                return w;
        return static_cast<FormBunpu*>(nullptr);
    };
    // Deleting everything while it is closed opens nothing.
    m_host->changed(RecordChange::AllDeleted);
    QVERIFY(!open());

    // The menu command opens the window, which reads the history at that point.
    QVERIFY(m_host->run(MenuCommand::BunpuGraph));
    QPointer<FormBunpu> first = open();
    QVERIFY(first);
    QVERIFY(first->look().startRows[0]);
    QVERIFY(m_host->helpTopics().contains(33));

    // Everything deleted while it shows: it comes back without the points.
    m_store->deleteSection(QStringLiteral("PastDate"));
    m_host->changed(RecordChange::AllDeleted);
    // The old window is deleted later, so deferred deletes are flushed before checking that the
    // QPointer has cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // A new window has opened in its place, reading the now empty history.
    FormBunpu* renewed = open();
    QVERIFY(renewed);
    QVERIFY(!renewed->look().startRows[0]);

    // Closing for Lock leaves no visible window.
    m_host->closeWindows(Closing::Lock);
    QVERIFY(!open());
}

void TestFormBunpu::screenshots() {
    // A full history of ordinary days, a long night and a run over a day.
    QList<Slot> runs;
    // k = 1 gives day 27, a start at 8:17 and 13 hours plus 97 seconds; days count down and wrap,
    // so k = 28 is day 28, and k = 11 is the 30-hour run.
    for (int k = 1; k <= 35; ++k) {
        const int day = 28 - (k % 28);
        const int startHour = 7 + (k * 5) % 4;
        const int startMinute = (k * 17) % 60;
        const int hours = k == 11 ? 30 : 6 + (k * 7) % 9;
        const QDateTime start(QDate(2002, 6, day), QTime(startHour, startMinute));
        const QDateTime end = start.addSecs(hours * 3600 + k * 97);
        const double s = ole::fromDateTime(start), e = ole::fromDateTime(end);
        runs << Slot{vbtext::formatDouble(e - s), vbtext::formatDouble(s), vbtext::formatDouble(e)};
    }
    // Slot 5 is cleared, and slot 7 takes the over-midnight run from kHistory.
    runs[4] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    runs[6] = kHistory[2];
    putHistory(runs);
    auto w = openWindow();
    QVERIFY(w);
    save(w->grab().toImage(), QStringLiteral("bunpu-default.png"));

    // Hovers over slot 7's end point, at the row the window computed, to bring up its status.
    moveTo(*w, centre(bunpuplot::pointRect(Panel::End, 7, *w->look().endRows[6])));
    QVERIFY(!w->look().status.isEmpty());
    // The status line must fit its place, so the durations are never cut.
    QFont statusFont = fonts::gothic(9);
    // Measured at pixel size 12, the status must fit within the status line's width in pixels.
    statusFont.setPixelSize(12);
    QVERIFY(QFontMetrics(statusFont).horizontalAdvance(w->look().status) <=
            twips::toPx(bunpuplot::kStatusLine.width()));
    save(w->grab().toImage(), QStringLiteral("bunpu-hover-point.png"));
    save(render(w->look(), 2), QStringLiteral("bunpu-hover-point-dpr2.png"));

    moveTo(*w, centre(bunpuplot::hourLabelRect(8)));
    save(w->grab().toImage(), QStringLiteral("bunpu-hover-hour.png"));

    QTest::mouseClick(w->TabulationButton, Qt::LeftButton);
    save(w->grab().toImage(), QStringLiteral("bunpu-tabulation.png"));
    QTest::mouseClick(w->OkButton, Qt::LeftButton);

    const QColor colours[] = {QColor(0, 64, 0), QColor(64, 0, 64), QColor(96, 96, 96),
                              QColor(0, 255, 255), QColor(255, 128, 0)};
    // Presses the first three colour buttons and clicks the rest, the way each opens the chooser;
    // each queued colour answers one chooser.
    for (int i = 0; i < FormBunpu::ColourCount; ++i) {
        m_dialogs->expectColour(colours[i]);
        if (i <= FormBunpu::Grid)
            QTest::mousePress(w->ColourButton[i], Qt::LeftButton);
        else
            QTest::mouseClick(w->ColourButton[i], Qt::LeftButton);
    }
    // Hovers over run 11's start, the 30-hour run, under the new colours.
    moveTo(*w, centre(bunpuplot::pointRect(Panel::Start, 11, *w->look().startRows[10])));
    save(w->grab().toImage(), QStringLiteral("bunpu-colours-30-hours.png"));
}

QTEST_MAIN(TestFormBunpu)
#include "tst_formbunpu.moc"
