/*
 * Exercises the record calendar window with Qt Test. Each slot builds a FormCalendar on the fixed
 * clock and fake services of test::WindowTest. It then drives the window through DispCalendar,
 * mouse presses and held buttons, and checks its grid, holiday captions, marks, dialogs, viewer
 * and stored settings. Record files are written under paths::ProgramDir() before the window is
 * opened or before the press that reads them. Every message the window raises must be queued on
 * m_dialogs with expectMessage before that press, and cleanup fails when a queued answer was never
 * used.
 */
#include "ActivityModule.h"
#include "CalendarCaption.h"
#include "CalendarGrid.h"
#include "DataPaths.h"
#include "FakeDialogs.h"
#include "FormCalendar.h"
#include "FrmEditer.h"
#include "Help.h"
#include "PictureButton.h"
#include "Twips.h"
#include "WindowTest.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>

using namespace zentalo;
using Answer = Dialogs::Answer;

namespace {

// A record file below the program's folder, made with its folder.
void writeRecord(const QString& relative, const QByteArray& content = "記録\r\n") {
    // ProgramDir() is joined with no separator, so it must end in one; relative may name a
    // subfolder, which mkpath creates first.
    const QString path = paths::ProgramDir() + relative;
    // QVERIFY returns from this void helper on failure, so the write is skipped and the test is
    // marked failed.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The default content is one CRLF-terminated line; most callers only need the file to exist.
    file.write(content);
}

// Resolved against the same folder as writeRecord, so the two agree on where a record lives.
bool recordExists(const QString& relative) {
    return QFileInfo::exists(paths::ProgramDir() + relative);
}

// Collects the days painted red outside the Sunday column (cell % 7 == 0), so a Saturday holiday
// counts while a Sunday holiday does not; dayIn gives 0 for cells without a day.
QSet<int> redDays(const FormCalendar& w) {
    QSet<int> red;
    for (int cell = 0; cell < CalendarGrid::kCells; ++cell) {
        // Sundays are red anyway; the holidays are the red days of the week.
        if (w.Grid->dayIn(cell) && cell % 7 != 0 && w.Grid->inkOf(cell) == CalendarGrid::kRed)
            red.insert(w.Grid->dayIn(cell));
    }
    return red;
}

// Clicks the centre of the cell holding the given day of the shown month.
void pressDay(FormCalendar& w, int day, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers = {}) {
    const int cell = w.Grid->cellOf(day);
    // A negative cell means the day has no place in the shown month, and the test fails here.
    QVERIFY(cell >= 0);
    QTest::mouseClick(w.Grid, button, modifiers, w.Grid->cellRect(cell).center());
}

// How a gesture reaches its file: the press on its owner.
enum class Owner { Title, Cumulative, Disk, Day, DayShift };

// Sends one click to the widget that owns a gesture; day is read only by Day and DayShift, which
// click a grid cell, DayShift with Shift held.
void press(FormCalendar& w, Owner owner, Qt::MouseButton button, int day = 0) {
    switch (owner) {
    case Owner::Title:
        QTest::mouseClick(w.Title, button);
        break;
    case Owner::Cumulative:
        QTest::mouseClick(w.RuisekiCaption, button);
        break;
    case Owner::Disk:
        QTest::mouseClick(w.DiskCaption, button);
        break;
    case Owner::Day:
        pressDay(w, day, button);
        break;
    case Owner::DayShift:
        pressDay(w, day, button, Qt::ShiftModifier);
        break;
    }
}

// Reads the mark the window shows for the owner's file: the caption's marked() for the three
// captions, and for a day either its job mark or, with Shift, its used-file mark.
bool markOf(const FormCalendar& w, Owner owner, int day) {
    switch (owner) {
    case Owner::Title:
        return w.Title->marked();
    case Owner::Cumulative:
        return w.RuisekiCaption->marked();
    case Owner::Disk:
        return w.DiskCaption->marked();
    case Owner::Day:
        return w.Grid->jobMark(day);
    case Owner::DayShift:
        return w.Grid->usedFileMark(day);
    }
    // Only reached for a value outside the enum; it keeps every path returning.
    return false;
}

} // namespace

// Lets Owner be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Owner)

// The record calendar: the grid of a month, its holidays and today, the
// navigation, the marks of the record files, and showing and deleting them.
class TestFormCalendar : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Each *_data slot fills rows that Qt Test passes one by one to the slot of the same name.
    void grid_data();
    void grid();
    void holidays_data();
    void holidays();
    void holidayPanelHoldsEveryCaption();
    void todayOnlyInTheCurrentMonth();
    void navigation();
    void heldYearButtonsRepeat_data();
    void heldYearButtonsRepeat();
    void yearRangeEnds();
    void marks_data();
    void marks();
    void showFile_data();
    void showFile();
    void showTooLarge_data();
    void showTooLarge();
    void deleteFile_data();
    void deleteFile();
    void undeletableFileKeepsItsMark();
    void hoverBorders();
    void panelColour();
    void position();
    void help();
    void wiredInTheModule();

private:
    // Shows a new calendar and waits for it to be exposed, for tests that need real painting,
    // hover or pixel reads.
    std::unique_ptr<FormCalendar> open();
};

void TestFormCalendar::init() {
    // 14 May 2019, a Tuesday.
    setUpServices(QDateTime(QDate(2019, 5, 14), QTime(10, 0)));
    // Records are written under this folder, so it must exist before any writeRecord.
    QVERIFY(paths::ensureProgramDir());
}

void TestFormCalendar::cleanup() {
    // Fails when a queued dialog was never raised, naming what was still pending; the check runs
    // before the services are torn down.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

std::unique_ptr<FormCalendar> TestFormCalendar::open() {
    // The window takes the shared services and host by reference; the unique_ptr ends with the
    // test slot, before cleanup tears them down.
    auto w = std::make_unique<FormCalendar>(*m_services, *m_host);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("the calendar was not exposed");
    return w;
}

void TestFormCalendar::grid_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // firstCell is the cell of the 1st with cell 0 in the Sunday column, so it equals the weekday
    // of the 1st counted from Sunday.
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("days");
    // Every month of 2019, by a printed calendar.
    const int firsts[12] = {2, 5, 5, 1, 3, 6, 1, 4, 0, 2, 5, 0};
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("2019-%02d", m) << 2019 << m << firsts[m - 1] << lengths[m - 1];
    // 1 February 2020 was a Saturday, so the 29th falls in cell 6 + 28 = 34.
    QTest::newRow("leap February, from a Saturday") << 2020 << 2 << 6 << 29;
    // Day 31 lands in cell 6 + 30 = 36.
    QTest::newRow("31 days from a Saturday: the last cell") << 2020 << 8 << 6 << 31;
    // The 1st in cell 0 and the 28th in cell 27 fill exactly four rows of seven.
    QTest::newRow("28 days from a Sunday: four rows") << 2015 << 2 << 0 << 28;
    // The highest year the window accepts; December ends in cell 35, as yearRangeEnds also checks.
    QTest::newRow("far future") << 32767 << 12 << 5 << 31;
}

void TestFormCalendar::grid() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, days);
    FormCalendar w(*m_services, *m_host);
    // Constructed without show: DispCalendar fills the grid and title with no window on screen.
    w.DispCalendar(year, month);
    QCOMPARE(w.Title->text(), QStringLiteral("%1年%2月").arg(year).arg(month));
    for (int cell = 0; cell < CalendarGrid::kCells; ++cell) {
        // Cell c holds c − firstCell + 1 when that is a day of the month and 0 otherwise, both
        // before the 1st and after the last day.
        const int day = cell - firstCell + 1;
        QCOMPARE(w.Grid->dayIn(cell), day >= 1 && day <= days ? day : 0);
    }
    // cellOf inverts this for the last day, e.g. 6 + 31 − 1 = 36 for 31 August 2020.
    QCOMPARE(w.Grid->cellOf(days), firstCell + days - 1);
    // The colours of the columns, where no holiday is.
    const QSet<int> red = redDays(w);
    for (int cell = firstCell; cell < firstCell + days; ++cell) {
        if (red.contains(w.Grid->dayIn(cell)))
            continue;
        // Sunday column red, Saturday column blue, all other days white.
        const QColor expected = cell % 7 == 0   ? CalendarGrid::kRed
                                : cell % 7 == 6 ? CalendarGrid::kBlue
                                                : CalendarGrid::kWhite;
        QCOMPARE(w.Grid->inkOf(cell), expected);
    }
}

void TestFormCalendar::holidays_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<int>>("weekdayHolidays"); // red days not on a Sunday
    QTest::addColumn<QStringList>("captions");       // all of them, in order; empty: not checked
    QTest::addColumn<int>("captionCount");
    // The 5th is a Sunday holiday, so it is among the six captions but not in the weekday list,
    // which does hold Saturday the 4th.
    QTest::newRow("May 2019: accession, bridges, substitute")
        << 2019 << 5 << QList<int>{1, 2, 3, 4, 6} << QStringList() << 6;
    // The 22nd lies between two holidays and is red itself, giving three red days in a row.
    QTest::newRow("September 2009: a bridge day")
        << 2009 << 9 << QList<int>{21, 22, 23}
        << QStringList{QStringLiteral("21日　敬老の日"), QStringLiteral("22日　国民の休日"),
                       QStringLiteral("23日　秋分の日")}
        << 3;
    // 1 and 15 January 1995 were Sundays, so only the Mondays after them, 2 and 16, are red
    // weekdays, while all four appear as captions.
    QTest::newRow("January 1995: two substitutes")
        << 1995 << 1 << QList<int>{2, 16}
        << QStringList{QStringLiteral(" 1日　元旦"), QStringLiteral(" 2日　振替休日"),
                       QStringLiteral("15日　成人の日"), QStringLiteral("16日　振替休日")}
        << 4;
    // 11 February 2001 was a Sunday; its caption appears though only the 12th is a red weekday.
    QTest::newRow("February 2001: the 11th a Sunday")
        << 2001 << 2 << QList<int>{12}
        << QStringList{QStringLiteral("11日　建国記念日"), QStringLiteral("12日　振替休日")} << 2;
    // With no holiday the caption list is empty and so is the panel text.
    QTest::newRow("December 2019: none") << 2019 << 12 << QList<int>{} << QStringList() << 0;
    // The rows for 1949 and 2099 bound the years with holidays; in 1948 and 2100 every day keeps
    // its column colour and no caption is shown.
    QTest::newRow("first year of the law") << 1949 << 1 << QList<int>{1, 15} << QStringList() << 2;
    QTest::newRow("before the law: weekdays only")
        << 1948 << 1 << QList<int>{} << QStringList() << 0;
    QTest::newRow("last year computed") << 2099 << 1 << QList<int>{1, 12} << QStringList() << 2;
    QTest::newRow("after it: weekdays only") << 2100 << 1 << QList<int>{} << QStringList() << 0;
}

void TestFormCalendar::holidays() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QList<int>, weekdayHolidays);
    QFETCH(QStringList, captions);
    QFETCH(int, captionCount);
    FormCalendar w(*m_services, *m_host);
    w.DispCalendar(year, month);
    // Order does not matter for the red days, so the list becomes a set.
    const QSet<int> expected(weekdayHolidays.begin(), weekdayHolidays.end());
    QCOMPARE(redDays(w), expected);
    QCOMPARE(w.holidayCaptions().size(), captionCount);
    if (!captions.isEmpty())
        QCOMPARE(w.holidayCaptions(), captions);
    // The panel shows the captions one per line, in the same order.
    QCOMPARE(w.HolidayPanel->text(), w.holidayCaptions().join(QLatin1Char('\n')));
}

void TestFormCalendar::holidayPanelHoldsEveryCaption() {
    auto w = open();
    // The window's designed size, converted from twips to pixels.
    const QSize design = twips::size(FormCalendar::kSizeTwips);
    w->DispCalendar(2019, 5);
    const QStringList captions = w->holidayCaptions();
    QCOMPARE(captions.size(), 6);
    for (const QString& caption :
         {QStringLiteral(" 1日　天皇の即位の日"), QStringLiteral(" 2日　国民の休日"),
          QStringLiteral(" 3日　憲法記念日"), QStringLiteral(" 5日　こどもの日"),
          QStringLiteral(" 6日　振替休日")})
        QVERIFY2(captions.contains(caption), qPrintable(caption));
    // Every line whole inside the panel, and the panel inside the window.
    QVERIFY(w->height() > design.height());
    QVERIFY(w->rect().contains(w->HolidayPanel->geometry()));
    // A size hint within the panel's height means no line is cut off at the bottom.
    QVERIFY(w->HolidayPanel->sizeHint().height() <= w->HolidayPanel->height());
    const QFontMetrics metrics(w->HolidayPanel->font());
    for (const QString& caption : captions)
        QVERIFY(metrics.horizontalAdvance(caption) <= w->HolidayPanel->contentsRect().width());
    // A month with fewer holidays gives the room back.
    w->DispCalendar(2019, 6);
    // June has fewer captions, and the window returns exactly to the designed size.
    QCOMPARE(w->size(), design);
    QVERIFY(w->rect().contains(w->HolidayPanel->geometry()));
}

void TestFormCalendar::todayOnlyInTheCurrentMonth() {
    auto w = open();
    QCOMPARE(w->year(), 2019);
    QCOMPARE(w->month(), 5);
    // 1 May 2019 was a Wednesday, cell 3, so the 14th is cell 3 + 13 = 16.
    QCOMPARE(w->Grid->todayCell(), w->Grid->cellOf(14));
    QCOMPARE(w->Grid->todayCell(), 16);
    const QImage shown = w->Grid->grab().toImage();
    const auto colourAt = [&](int cell) {
        // Two pixels in from the corner reads the cell's background, away from its border and
        // number.
        const QPoint corner = w->Grid->cellRect(cell).topLeft() + QPoint(2, 2);
        // grab() is in device pixels, so logical points are scaled by the image's device pixel
        // ratio.
        return shown.pixelColor(corner * shown.devicePixelRatio());
    };
    QCOMPARE(colourAt(16), CalendarGrid::kToday);
    // The 15th, in the next cell, has the panel colour, so only today's cell is painted kToday.
    QCOMPARE(colourAt(17), w->panelColour());
    // The same month of another year and another month of the same year both leave no today cell.
    for (const auto& [year, month] : {std::pair{2019, 6}, {2018, 5}, {2020, 5}}) {
        w->DispCalendar(year, month);
        QCOMPARE(w->Grid->todayCell(), -1);
    }
    w->DispCalendar(2019, 5);
    // Coming back restores cell 16.
    QCOMPARE(w->Grid->todayCell(), 16);
}

void TestFormCalendar::navigation() {
    auto w = open();
    // MonthButton is indexed from 0, so index 8 is September; the year stays.
    QTest::mouseClick(w->MonthButton[8], Qt::LeftButton);
    QCOMPARE(std::pair(w->year(), w->month()), std::pair(2019, 9));
    QTest::mouseClick(w->PrevYearButton, Qt::LeftButton);
    QCOMPARE(std::pair(w->year(), w->month()), std::pair(2018, 9));
    QTest::mouseClick(w->NextYearButton, Qt::LeftButton);
    QTest::mouseClick(w->NextYearButton, Qt::LeftButton);
    QCOMPARE(std::pair(w->year(), w->month()), std::pair(2020, 9));
    QTest::mouseClick(w->MonthButton[0], Qt::LeftButton);
    QCOMPARE(std::pair(w->year(), w->month()), std::pair(2020, 1));
    // This-year goes back to the clock's year and keeps the shown month.
    QTest::mouseClick(w->ThisYearButton, Qt::LeftButton);
    QCOMPARE(std::pair(w->year(), w->month()), std::pair(2019, 1));
    QTest::mouseClick(w->MonthButton[11], Qt::LeftButton);
    QCOMPARE(w->Title->text(), QStringLiteral("2019年12月"));
    // The keys leave the keyboard focus where it was.
    for (const PictureButton* button : w->MonthButton)
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void TestFormCalendar::heldYearButtonsRepeat_data() {
    QTest::addColumn<bool>("forward");
    QTest::newRow("previous year") << false;
    QTest::newRow("next year") << true;
}

void TestFormCalendar::heldYearButtonsRepeat() {
    QFETCH(bool, forward);
    auto w = open();
    // Timer1 repeats the previous-year button and Timer2 the next-year button.
    PictureButton* button = forward ? w->NextYearButton : w->PrevYearButton;
    QTimer& timer = forward ? w->Timer2 : w->Timer1;
    const int step = forward ? 1 : -1;
    // Two repeats of kRepeatMs must fit within the 2000 ms wait below.
    QCOMPARE(timer.interval(), FormCalendar::kRepeatMs);
    // A press without release starts the repeat timer and holds the button down.
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(timer.isActive());
    QVERIFY(button->isDown());
    // While held the year moves twice, e.g. to 2017 going back.
    QTRY_COMPARE_WITH_TIMEOUT(w->year(), 2019 + 2 * step, 2000);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!timer.isActive());
    // The click of the release steps once more, and nothing after it.
    QCOMPARE(w->year(), 2019 + 3 * step);
    // Waiting longer than one period shows the timer really stopped.
    QTest::qWait(FormCalendar::kRepeatMs + 100);
    QCOMPARE(w->year(), 2019 + 3 * step);
    // Stepping years never changes the month.
    QCOMPARE(w->month(), 5);
}

void TestFormCalendar::yearRangeEnds() {
    auto w = open();
    // From the last accepted year a further next-year click leaves the year at 32767.
    w->DispCalendar(FormCalendar::kLastYear, 12);
    QTest::mouseClick(w->NextYearButton, Qt::LeftButton);
    QCOMPARE(w->year(), 32767);
    // 31 December 32767 is in cell 35, matching the far-future row of grid_data.
    QCOMPARE(w->Grid->cellOf(31), 35);
    w->DispCalendar(FormCalendar::kFirstYear, 1);
    QTest::mouseClick(w->PrevYearButton, Qt::LeftButton);
    // The previous-year click from the first year leaves the year at 1.
    QCOMPARE(w->year(), 1);
    // 1 January of the year 1, proleptic Gregorian, was a Monday.
    QCOMPARE(w->Grid->cellOf(1), 1);
    // Asked for more, the window stays within the range.
    w->DispCalendar(40000, 13);
    // Year and month are both clamped: 40000 and 13 become 32767 and 12, −5 and 0 become 1 and 1.
    QCOMPARE(std::pair(w->year(), w->month()), std::pair(32767, 12));
    w->DispCalendar(-5, 0);
    QCOMPARE(std::pair(w->year(), w->month()), std::pair(1, 1));
}

void TestFormCalendar::marks_data() {
    // Paths are relative to the program folder, with a subfolder for the disk file and for each
    // kind of day file.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("monthLog");
    QTest::addColumn<bool>("cumulative");
    QTest::addColumn<bool>("disk");
    QTest::addColumn<QList<int>>("jobDays");
    QTest::addColumn<QList<int>>("usedDays");
    QTest::newRow("none") << QStringList() << false << false << false << QList<int>{}
                          << QList<int>{};
    // The month log uses a four-digit year and unpadded month, the disk file a two-digit year and
    // month, and the day files a two-digit year, month and day, each kind in its own folder.
    QTest::newRow("as the program writes them")
        << QStringList{QStringLiteral("2019_5.LOG"),
                       QStringLiteral("累積稼動.log"),
                       QStringLiteral("Disk容量/19_05.DCA"),
                       QStringLiteral("稼動内容/19_05_03.JOB"),
                       QStringLiteral("稼動内容/19_05_31.JOB"),
                       QStringLiteral("使用Fail/19_05_03.UFA"),
                       QStringLiteral("使用Fail/19_05_14.UFA")}
        << true << true << true << QList<int>{3, 31} << QList<int>{3, 14};
    // Extensions and folder names in other cases still give every mark, so the lookup ignores
    // case.
    QTest::newRow("lower case") << QStringList{QStringLiteral("2019_5.log"),
                                               QStringLiteral("累積稼動.LOG"),
                                               QStringLiteral("disk容量/19_05.dca"),
                                               QStringLiteral("稼動内容/19_05_01.job"),
                                               QStringLiteral("使用FAIL/19_05_09.ufa")}
                                << true << true << true << QList<int>{1} << QList<int>{9};
    // None of these is a May 2019 file in its own folder with its own extension: wrong month,
    // wrong year, a day file outside its folder, and each day extension in the other's folder.
    QTest::newRow("other months and other places")
        << QStringList{QStringLiteral("2019_6.LOG"),
                       QStringLiteral("2018_5.LOG"),
                       QStringLiteral("Disk容量/19_06.DCA"),
                       QStringLiteral("Disk容量/18_05.DCA"),
                       QStringLiteral("稼動内容/19_06_03.JOB"),
                       QStringLiteral("稼動内容/18_05_03.JOB"),
                       QStringLiteral("19_05_04.JOB"),
                       QStringLiteral("使用Fail/19_05_04.JOB"),
                       QStringLiteral("稼動内容/19_05_05.UFA")}
        << false << false << false << QList<int>{} << QList<int>{};
}

void TestFormCalendar::marks() {
    QFETCH(QStringList, files);
    QFETCH(bool, monthLog);
    QFETCH(bool, cumulative);
    QFETCH(bool, disk);
    QFETCH(QList<int>, jobDays);
    QFETCH(QList<int>, usedDays);
    // The files exist before open(), so the marks come from the first display.
    for (const QString& file : std::as_const(files))
        writeRecord(file);
    auto w = open();
    QCOMPARE(w->Title->marked(), monthLog);
    QCOMPARE(w->RuisekiCaption->marked(), cumulative);
    QCOMPARE(w->DiskCaption->marked(), disk);
    // Days 1 to 31 are all checked, so a mark on a wrong day also fails.
    for (int day = 1; day <= 31; ++day) {
        QCOMPARE(w->Grid->jobMark(day), jobDays.contains(day));
        QCOMPARE(w->Grid->usedFileMark(day), usedDays.contains(day));
    }
    // Another month has none of them; back again, they are read anew.
    w->DispCalendar(2019, 7);
    QVERIFY(!w->Title->marked() && !w->DiskCaption->marked());
    // The cumulative log is not tied to a month, so its mark stays.
    QCOMPARE(w->RuisekiCaption->marked(), cumulative);
    for (int day = 1; day <= 31; ++day)
        QVERIFY(!w->Grid->jobMark(day) && !w->Grid->usedFileMark(day));
    w->DispCalendar(2019, 5);
    // Returning to May reads the folder again and marks the month log once more.
    QCOMPARE(w->Title->marked(), monthLog);
}

void TestFormCalendar::showFile_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("file");
    // userName is stored as the GetUserName setting; the month-log rows check the fourth heading
    // it selects.
    QTest::addColumn<int>("userName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstHeading");
    QTest::addColumn<QString>("missing");
    const QString monthLog = QStringLiteral("2019_5.LOG");
    const QString logMissing = QStringLiteral("2019年5月の稼動状況ファイルは作成されていません。");
    QTest::newRow("month log") << Owner::Title << monthLog << 0
                               << QStringLiteral("2019年5月の稼動状況")
                               << QStringLiteral("起　動　日　時") << logMissing;
    QTest::newRow("month log, user names")
        << Owner::Title << monthLog << 1 << QStringLiteral("2019年5月の稼動状況")
        << QStringLiteral("起　動　日　時") << logMissing;
    QTest::newRow("cumulative log") << Owner::Cumulative << QStringLiteral("累積稼動.log") << 0
                                    << QStringLiteral("累積稼動状況") << QStringLiteral("年　月")
                                    << QStringLiteral("累積稼動状況ファイルは作成されていません。");
    QTest::newRow("disk capacity")
        << Owner::Disk << QStringLiteral("Disk容量/19_05.DCA") << 0
        << QStringLiteral("19_05のディスク容量") << QStringLiteral("デ ィ ス ク 容 量")
        << QStringLiteral("19年05月のディスク容量ファイルは作成されていません。");
    // The day rows press day 7; the other owners ignore the day.
    QTest::newRow("window titles of a day")
        << Owner::Day << QStringLiteral("稼動内容/19_05_07.JOB") << 0
        << QStringLiteral("19_05_07の稼動内容") << QStringLiteral("稼　動　内　容")
        << QStringLiteral("19年05月07日の稼動内容ﾌｧｲﾙは作成されていません。");
    QTest::newRow("documents of a day, with Shift")
        << Owner::DayShift << QStringLiteral("使用Fail/19_05_07.ufa") << 0
        << QStringLiteral("19_05_07の使用ファイル") << QStringLiteral("使 用 フ ァ イ ル")
        << QStringLiteral("19年05月07日の使用ﾌｧｲﾙは作成されていません。");
}

void TestFormCalendar::showFile() {
    QFETCH(Owner, owner);
    QFETCH(QString, file);
    QFETCH(int, userName);
    QFETCH(QString, title);
    QFETCH(QString, firstHeading);
    QFETCH(QString, missing);
    // Stored before the window opens, so it is in place for the window's first read.
    m_store->writeInt(QStringLiteral("Settings"), QStringLiteral("GetUserName"), userName);
    auto w = open();

    // Not there yet: the warning, and no viewer.
    m_dialogs->expectMessage(missing, Answer::Ok);
    // With no file yet, the press raises only the queued warning.
    press(*w, owner, Qt::LeftButton, 7);
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    // constLast is the warning just answered.
    const Dialogs::Message said = m_dialogs->messages().constLast();
    QCOMPARE(said.text, missing);
    QCOMPARE(said.title, QStringLiteral("Windows ZENTALO"));
    QCOMPARE(said.icon, Dialogs::Icon::Warning);
    // No viewer is created for a missing file.
    QVERIFY(!m_host->recordViewer());

    // Two CRLF lines, so the viewer must hold both of them, not just the first.
    writeRecord(file, "一行目\r\n二行目\r\n");
    press(*w, owner, Qt::LeftButton, 7);
    // recordViewer returns the viewer the host opened for the press.
    FrmEditer* viewer = m_host->recordViewer();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), title);
    QCOMPARE(viewer->Label[0]->text(), firstHeading);
    // Only the month log has a heading that depends on the user-name setting.
    if (owner == Owner::Title)
        QCOMPARE(viewer->Label[3]->text(),
                 userName ? QStringLiteral("ユ ー ザ ー 名") : QStringLiteral("コ メ ン ト"));
    QVERIFY(viewer->text().startsWith(QStringLiteral("一行目")));
    QVERIFY(viewer->text().contains(QStringLiteral("二行目")));
    // The other file of the day is a file of its own.
    if (owner == Owner::Day || owner == Owner::DayShift) {
        // Day files are looked up separately: with the job file present, the used file of the same
        // day is still missing, and the other way round.
        const QString other =
            owner == Owner::Day
                ? QStringLiteral("19年05月07日の使用ﾌｧｲﾙは作成されていません。")
                : QStringLiteral("19年05月07日の稼動内容ﾌｧｲﾙは作成されていません。");
        m_dialogs->expectMessage(other, Answer::Ok);
        press(*w, owner == Owner::Day ? Owner::DayShift : Owner::Day, Qt::LeftButton, 7);
    }
    // The viewer is closed so it does not carry over into the next row.
    if (FrmEditer* shown = m_host->recordViewer())
        shown->close();
}

void TestFormCalendar::showTooLarge_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("file");
    // refused means the window shows a message instead of opening the viewer.
    QTest::addColumn<bool>("refused");
    QTest::newRow("window titles") << Owner::Day << QStringLiteral("稼動内容/19_05_07.JOB") << true;
    QTest::newRow("documents") << Owner::DayShift << QStringLiteral("使用Fail/19_05_07.UFA")
                               << true;
    QTest::newRow("disk capacity") << Owner::Disk << QStringLiteral("Disk容量/19_05.DCA") << true;
    QTest::newRow("the program's month log")
        << Owner::Title << QStringLiteral("2019_5.LOG") << false;
}

void TestFormCalendar::showTooLarge() {
    QFETCH(Owner, owner);
    QFETCH(QString, file);
    QFETCH(bool, refused);
    // A file of exactly kTooLargeBytes bytes is refused for three of the kinds, so that size
    // already counts as too large.
    writeRecord(file, QByteArray(FrmEditer::kTooLargeBytes, 'x'));
    auto w = open();
    if (refused)
        m_dialogs->expectMessage(QStringLiteral("ﾌｧｲﾙが大きすぎるため、開くことができません。"),
                                 Answer::Ok);
    press(*w, owner, Qt::LeftButton, 7);
    QCOMPARE(bool(m_host->recordViewer()), !refused);
    if (refused)
        QCOMPARE(m_dialogs->messages().constLast().icon, Dialogs::Icon::None);
    else
        m_host->recordViewer()->close();
}

void TestFormCalendar::deleteFile_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("missing");
    // These names use other cases than the names marks_data uses, so deletion must find them
    // either way.
    QTest::newRow("month log") << Owner::Title << QStringLiteral("2019_5.log")
                               << QStringLiteral("2019年5月の稼動状況ﾌｧｲﾙを削除しますか？")
                               << QStringLiteral(
                                      "2019年5月の稼動状況ファイルは作成されていませんでした。");
    QTest::newRow("cumulative log")
        << Owner::Cumulative << QStringLiteral("累積稼動.log")
        << QStringLiteral("累積稼動状況ﾌｧｲﾙを削除しますか？")
        << QStringLiteral("累積稼動状況ファイルは作成されていませんでした。");
    QTest::newRow("disk capacity")
        << Owner::Disk << QStringLiteral("Disk容量/19_05.dca")
        << QStringLiteral("19年05月のディスク容量ﾌｧｲﾙを削除しますか？")
        << QStringLiteral("19年05月のディスク容量ファイルは作成されていませんでした。");
    QTest::newRow("window titles of a day")
        << Owner::Day << QStringLiteral("稼動内容/19_05_07.JOB")
        << QStringLiteral("19年05月07日の稼動内容ﾌｧｲﾙを削除しますか？")
        << QStringLiteral("19年05月07日の稼動内容ﾌｧｲﾙは作成されていませんでした。");
    QTest::newRow("documents of a day, with Shift")
        << Owner::DayShift << QStringLiteral("使用Fail/19_05_07.ufa")
        << QStringLiteral("19年05月07日の使用ﾌｧｲﾙを削除しますか？")
        << QStringLiteral("19年05月07日の使用ﾌｧｲﾙは作成されていませんでした。");
}

void TestFormCalendar::deleteFile() {
    QFETCH(Owner, owner);
    QFETCH(QString, file);
    QFETCH(QString, question);
    QFETCH(QString, missing);
    // Both files of the day, so that deleting one shows it leaves the other.
    writeRecord(file);
    // For the day rows one of these rewrites the file above, which leaves it as it was.
    writeRecord(QStringLiteral("稼動内容/19_05_07.JOB"));
    writeRecord(QStringLiteral("使用Fail/19_05_07.ufa"));
    auto w = open();
    // The mark must be there first, or its loss below would prove nothing.
    QVERIFY(markOf(*w, owner, 7));

    // No: everything stays.
    m_dialogs->expectMessage(question, Answer::No);
    // A right press asks before deleting.
    press(*w, owner, Qt::RightButton, 7);
    const Dialogs::Message asked = m_dialogs->messages().constLast();
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.icon, Dialogs::Icon::Question);
    QCOMPARE(asked.buttons, Dialogs::Buttons::YesNo);
    // The question's default answer is No.
    QCOMPARE(asked.defaultAnswer, Answer::No);
    QVERIFY(recordExists(file));
    QVERIFY(markOf(*w, owner, 7));

    // Yes: the viewer closes, the file and its mark go, nothing else.
    writeRecord(QStringLiteral("2019_5.LOG.txt"));
    QVERIFY(m_host->showRecordFile(*m_services,
                                   paths::ProgramDir() + QStringLiteral("2019_5.LOG.txt"),
                                   FrmEditer::Headings::MonthLog, {}));
    QPointer<FrmEditer> viewer = m_host->recordViewer();
    m_dialogs->expectMessage(question, Answer::Yes);
    press(*w, owner, Qt::RightButton, 7);
    QVERIFY(!recordExists(file));
    QVERIFY(!markOf(*w, owner, 7));
    // The viewer may be deleted or only hidden; the QPointer covers both.
    QVERIFY(!viewer || !viewer->isVisible());
    // The day file that was not deleted keeps its mark; for the caption owners both day marks
    // stay.
    for (Owner other : {Owner::Day, Owner::DayShift}) {
        if (other != owner)
            QVERIFY(markOf(*w, other, 7));
    }
    // Deleting leaves the shown year unchanged.
    QCOMPARE(w->year(), 2019);

    // Again: the file is no more.
    m_dialogs->expectMessage(question, Answer::Yes);
    // With the file gone the question is still asked, and Yes then raises this warning.
    m_dialogs->expectMessage(missing, Answer::Ok);
    press(*w, owner, Qt::RightButton, 7);
    // It has the same icon and title as the missing-file warning in showFile.
    QCOMPARE(m_dialogs->messages().constLast().icon, Dialogs::Icon::Warning);
    QCOMPARE(m_dialogs->messages().constLast().title, QStringLiteral("Windows ZENTALO"));
}

void TestFormCalendar::undeletableFileKeepsItsMark() {
    writeRecord(QStringLiteral("稼動内容/19_05_07.JOB"));
    const QString folder = paths::ProgramDir() + QStringLiteral("稼動内容");
    // Read and search only, with no write, so removing an entry from the folder should fail.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Write permission comes back at scope end, so later tests can clear the folder.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    });
    if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        QSKIP("this user may write into any folder");
    auto w = open();
    m_dialogs->expectMessage(QStringLiteral("19年05月07日の稼動内容ﾌｧｲﾙを削除しますか？"),
                             Answer::Yes);
    // A failed delete raises the same warning as a file that was never there.
    m_dialogs->expectMessage(
        QStringLiteral("19年05月07日の稼動内容ﾌｧｲﾙは作成されていませんでした。"), Answer::Ok);
    pressDay(*w, 7, Qt::RightButton);
    QVERIFY(recordExists(QStringLiteral("稼動内容/19_05_07.JOB")));
    // The file stays, and so does its mark.
    QVERIFY(w->Grid->jobMark(7));
}

void TestFormCalendar::hoverBorders() {
    auto w = open();
    // Only moves the pointer; each hover state is read back with QTRY, since it changes through
    // events.
    const auto moveTo = [&](QWidget* widget, QPoint at) { QTest::mouseMove(widget, at); };
    moveTo(w->Grid, w->Grid->cellRect(w->Grid->cellOf(10)).center());
    // Day 10 of May 2019 is cell 3 + 9 = 12.
    QTRY_COMPARE(w->Grid->hoveredCell(), w->Grid->cellOf(10));
    // A cell without a day is the panel: no border.
    moveTo(w->Grid, w->Grid->cellRect(0).center());
    // Cell 0 is empty in May 2019, whose 1st is cell 3, so hover clears to −1.
    QTRY_COMPARE(w->Grid->hoveredCell(), -1);
    moveTo(w->Grid, w->Grid->cellRect(w->Grid->cellOf(20)).center());
    QTRY_COMPARE(w->Grid->hoveredCell(), w->Grid->cellOf(20));
    // Moving from the grid to the title clears the grid's hover and borders the title.
    moveTo(w->Title, w->Title->rect().center());
    QTRY_VERIFY(w->Title->bordered());
    QCOMPARE(w->Grid->hoveredCell(), -1);
    moveTo(w->DiskCaption, w->DiskCaption->rect().center());
    QTRY_VERIFY(w->DiskCaption->bordered());
    // The title loses its border when the disk caption gains one.
    QVERIFY(!w->Title->bordered());
    // A weekday label is not a hover target, so the disk caption loses its border.
    moveTo(w->WeekdayLabel[3], w->WeekdayLabel[3]->rect().center());
    QTRY_VERIFY(!w->DiskCaption->bordered());
}

void TestFormCalendar::panelColour() {
    {
        auto w = open();
        // With nothing stored, the panel starts at 128, 128, 0.
        QCOMPARE(w->panelColour(), QColor(128, 128, 0));
        // Cancelled: nothing changes.
        m_dialogs->expectColour(std::nullopt);
        QTest::mouseClick(w->HolidayPanel, Qt::RightButton);
        QCOMPARE(w->panelColour(), QColor(128, 128, 0));
        // A cell without a day is the panel too.
        m_dialogs->expectColour(QColor(0, 0, 255));
        QTest::mouseClick(w->Grid, Qt::RightButton, {}, w->Grid->cellRect(0).center());
        // One choice sets both the grid's empty cells and the holiday panel's window colour.
        QCOMPARE(w->Grid->panelColour(), QColor(0, 0, 255));
        QCOMPARE(w->HolidayPanel->palette().color(QPalette::Window), QColor(0, 0, 255));
        // A left press on the panels asks nothing.
        QTest::mouseClick(w->HolidayPanel, Qt::LeftButton);
        QTest::mouseClick(w->Grid, Qt::LeftButton, {}, w->Grid->cellRect(0).center());
        // Closing writes the colour to the store.
        w->close();
    }
    // 16711680 is 255 × 65536, so the stored number puts blue in its third byte and red in its
    // lowest.
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("Calendar_BackColor")),
             QStringLiteral("16711680"));
    auto w = open();
    // A new window reads the stored colour back.
    QCOMPARE(w->panelColour(), QColor(0, 0, 255));
}

void TestFormCalendar::position() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    {
        auto w = open();
        // With no stored place, the window opens centred on the primary screen.
        QCOMPARE(w->geometry().center(), screen.center());
        // Position 90, 60 is stored on close as 1350 and 900, fifteen units a pixel, the ratio the
        // restore below also shows.
        w->move(90, 60);
        w->close();
    }
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("Calendar_Left")),
             QStringLiteral("1350"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("Calendar_Top")),
             QStringLiteral("900"));
    // The stored 1500 and 0 become 100 and 0 pixels, the same fifteen to one.
    m_store->writeInt(QStringLiteral("Settings"), QStringLiteral("Calendar_Left"), 1500);
    m_store->writeInt(QStringLiteral("Settings"), QStringLiteral("Calendar_Top"), 0);
    // Never shown: the stored position is already applied by the constructor.
    FormCalendar w(*m_services, *m_host);
    QCOMPARE(w.pos(), QPoint(100, 0));
}

void TestFormCalendar::help() {
    auto w = open();
    // The help button carries the name test::WindowTest looks for.
    QCOMPARE(w->HelpButton->objectName(), helpButtonName());
    QTest::mouseClick(w->HelpButton, Qt::LeftButton);
    // One click shows topic kHelpTopic exactly once.
    QCOMPARE(m_help.shown, QList<int>{FormCalendar::kHelpTopic});
    // The topic number is pinned, as wiredInTheModule expects the module to register 25 with the
    // host.
    QCOMPARE(FormCalendar::kHelpTopic, 25);
    m_help.close();
    // The close button hides the window.
    QTest::mouseClick(w->CloseButton, Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

void TestFormCalendar::wiredInTheModule() {
    // The module registers its help topic with the host on construction.
    ActivityModule module(*m_services, *m_host);
    QVERIFY(m_host->helpTopics().contains(25));
    // The menu command opens the calendar, which the module then exposes.
    QVERIFY(m_host->run(MenuCommand::Calendar));
    QPointer<FormCalendar> w = module.calendarWindow();
    QVERIFY(w && w->isVisible());
    // A second command reuses the open window and makes no other.
    QVERIFY(m_host->run(MenuCommand::Calendar));
    QCOMPARE(module.calendarWindow(), w.data());

    // Files deleted elsewhere: the open calendar marks what is left.
    writeRecord(QStringLiteral("稼動内容/19_05_07.JOB"));
    // The open window does not notice a new file on its own.
    QVERIFY(!w->Grid->jobMark(7));
    // RecordFiles makes the window read its marks again, for added and for removed files alike.
    m_host->changed(RecordChange::RecordFiles);
    QVERIFY(w->Grid->jobMark(7));
    QFile::remove(paths::ProgramDir() + QStringLiteral("稼動内容/19_05_07.JOB"));
    m_host->changed(RecordChange::RecordFiles);
    QVERIFY(!w->Grid->jobMark(7));

    // Locking closes the window; it goes away asynchronously, so the QPointer is polled with QTRY.
    m_host->closeWindows(Closing::Lock);
    QTRY_VERIFY(!w);
    // The module forgets the window once it is gone.
    QVERIFY(!module.calendarWindow());
}

// Creates the application and runs every slot with each of its data rows.
QTEST_MAIN(TestFormCalendar)
#include "tst_formcalendar.moc"
