/*
 * The record calendar window: a fixed twips design holding a title caption, two file captions,
 * year and month keys, weekday headings, a CalendarGrid and a holiday panel. The constructor and
 * every key go through DispCalendar. It clamps the year and month, sets the title, fills the grid
 * with the weekdays and holidays, sizes the window to the holiday lines and rescans the record
 * files for the lamps and marks. Left presses on captions and days show a file through the module
 * host; right presses ask, delete it and re-read that one mark. The panel colour and the placement
 * are read at construction and written together in closeEvent.
 */
#include "FormCalendar.h"

#include "ActivityKeys.h"
#include "CalendarCaption.h"
#include "CalendarGrid.h"
#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "FrmEditer.h"
#include "Help.h"
#include "JapaneseHolidays.h"
#include "ModuleHost.h"
#include "PictureButton.h"
#include "RecorderArtwork.h"
#include "SettingsStore.h"
#include "Twips.h"
#include "VbColor.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace zentalo {

namespace {

using File = RecordCalendar::File;

// The design, in twips, from the top: the month title with the help and
// close keys, the two file captions, the year keys, two rows of month keys,
// the weekday headings over the calendar panel, and the holiday panel.
constexpr int kMargin = 120;
// kSizeTwips is the whole window; the inner width leaves kMargin on each side.
constexpr int kInnerWidth = FormCalendar::kSizeTwips.width() - 2 * kMargin;
constexpr QRect kTitle{kMargin, 75, 1860, 405};
constexpr QRect kHelpButton{2070, 105, 285, 345};
constexpr QRect kCloseButton{2385, 105, 285, 345};
constexpr QRect kCaptionRow{kMargin, 510, kInnerWidth, 300};
constexpr int kYearTop = 870;
constexpr int kKeyHeight = 330;
constexpr int kYearKeyWidth = 810;
constexpr int kYearKeyStep = 870;
constexpr int kMonthTop = 1260;
constexpr int kMonthRowStep = 360;
constexpr int kMonthKeyWidth = 400;
constexpr int kMonthKeyStep = 430;
constexpr QRect kHeadings{kMargin, 2010, kInnerWidth, 255};
// The grid starts right under the headings: 2010 + 255 = 2265.
constexpr QRect kGrid{kMargin, 2265, kInnerWidth, 2535};
constexpr int kHolidayTop = 4890;
constexpr int kHolidayLineTwips = 240;
constexpr int kHolidayPadding = 90;
// The panel's three lines fill the design down to its lower margin; each
// further line makes the window taller.
constexpr int kHolidayHeight = FormCalendar::kSizeTwips.height() - kMargin - kHolidayTop;
// The design must hold kHolidayLines lines plus padding above and below; constants that break this
// stop the build.
static_assert(kHolidayHeight >=
              FormCalendar::kHolidayLines * kHolidayLineTwips + 2 * kHolidayPadding);

const QColor kHeadingWhite(0xff, 0xff, 0xff);

QString twoDigits(int n) {
    // Only the last two digits are kept, zero-filled to a width of 2, so a year of 2002 gives "02"
    // and a month of 6 gives "06".
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

// "02_06"
QString yearMonth2(int year, int month) {
    return twoDigits(year) + QLatin1Char('_') + twoDigits(month);
}

// M4: "2002年6"
QString m4(int year, int month) {
    return QString::number(year) + QStringLiteral("年") + QString::number(month);
}

// M2: "02年06"
QString m2(int year, int month) {
    return twoDigits(year) + QStringLiteral("年") + twoDigits(month);
}

// D: "02年06月05日"
QString dayPrefix(int year, int month, int day) {
    return m2(year, month) + QStringLiteral("月") + twoDigits(day) + QStringLiteral("日");
}

} // namespace

FormCalendar::FormCalendar(Services& services, ModuleHost& host, QWidget* parent)
    : BorderlessWindow(kSizeTwips, parent)
    , m_services(services)
    , m_host(host)
    , m_records(paths::ProgramDir()) {
    setWindowTitle(QStringLiteral("カレンダー"));
    buildControls();
    placeHolidayPanel();
    readColour();
    applyPanelColour();
    // The first month shown is the clock's current month.
    const QDate today = m_services.clock.now().date();
    DispCalendar(today.year(), today.month());
    // Placed at the size of the month shown, so that a month with many
    // holidays is centred whole.
    try {
        restorePlacement(m_services.store, sections::Settings, activitykeys::CalendarTop,
                         activitykeys::CalendarLeft);
    } catch (const SettingsError&) {
        centreOnScreen();
    }
}

FormCalendar::~FormCalendar() = default;

void FormCalendar::buildControls() {
    // The callback reads HolidayPanel's geometry each time it is called, so the panel's well
    // follows the panel's current size.
    setBackground([this](QSize size, qreal dpr) {
        // The headings and the calendar panel share one well, the holiday
        // panel has its own.
        const QRect well = twips::rect(kHeadings).united(twips::rect(kGrid));
        return recorderartwork::background(size, dpr, {well, HolidayPanel->geometry()});
    });
    const auto key = [this](const QRect& rect, const QString& caption) {
        PictureButton* button = addPictureButton(rect, [caption](bool down, QSize size, qreal dpr) {
            return recorderartwork::command(caption, down, size, dpr);
        });
        button->setAccessibleName(caption);
        // The keys never keep the focus: nothing of the window is typed.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };

    Title = new CalendarCaption(fonts::gothic(12, true), this);
    Title->setGeometry(twips::rect(kTitle));
    // Left shows the month log and right asks to delete it; CalendarCaption emits pressed only for
    // these two buttons.
    connect(Title, &CalendarCaption::pressed, this, [this](Qt::MouseButton button) {
        button == Qt::LeftButton ? showMonthLog() : deleteMonthLog();
    });
    HelpButton = key(kHelpButton, QStringLiteral("?"));
    HelpButton->setObjectName(helpButtonName());
    connect(HelpButton, &QAbstractButton::clicked, this,
            [this] { m_services.help.showTopic(kHelpTopic); });
    CloseButton = key(kCloseButton, QStringLiteral("×"));
    connect(CloseButton, &QAbstractButton::clicked, this, &QWidget::close);

    const QFont captionFont = fonts::gothic(8, true);
    RuisekiCaption = new CalendarCaption(captionFont, this);
    RuisekiCaption->setText(QStringLiteral("累積稼動状況"));
    connect(RuisekiCaption, &CalendarCaption::pressed, this, [this](Qt::MouseButton button) {
        button == Qt::LeftButton ? showCumulativeLog() : deleteCumulativeLog();
    });
    DiskCaption = new CalendarCaption(captionFont, this);
    DiskCaption->setText(QStringLiteral("ディスク容量"));
    connect(DiskCaption, &CalendarCaption::pressed, this, [this](Qt::MouseButton button) {
        button == Qt::LeftButton ? showDiskCapacity() : deleteDiskCapacity();
    });
    // One at each end of the row, each as wide as its text and lamp.
    const QRect row = twips::rect(kCaptionRow);
    // Each caption is capped at half the row, so the two cannot overlap; the height is always the
    // row's.
    const QSize ruiseki =
        RuisekiCaption->sizeHint().boundedTo(QSize(row.width() / 2, row.height()));
    const QSize disk = DiskCaption->sizeHint().boundedTo(QSize(row.width() / 2, row.height()));
    RuisekiCaption->setGeometry(QRect(row.topLeft(), QSize(ruiseki.width(), row.height())));
    // row.right() is the row's last pixel, so right() + 1 - width puts the caption flush with the
    // row's right edge.
    DiskCaption->setGeometry(QRect(QPoint(row.right() + 1 - disk.width(), row.top()),
                                   QSize(disk.width(), row.height())));

    PrevYearButton = key({kMargin, kYearTop, kYearKeyWidth, kKeyHeight}, QStringLiteral("前年"));
    ThisYearButton =
        key({kMargin + kYearKeyStep, kYearTop, kYearKeyWidth, kKeyHeight}, QStringLiteral("今年"));
    NextYearButton = key({kMargin + 2 * kYearKeyStep, kYearTop, kYearKeyWidth, kKeyHeight},
                         QStringLiteral("翌年"));
    // The previous-year and next-year keys repeat while held; the this-year key keeps the month
    // and jumps to the clock's year.
    holdYearButton(PrevYearButton, Timer1, -1);
    holdYearButton(NextYearButton, Timer2, +1);
    connect(ThisYearButton, &QAbstractButton::clicked, this,
            [this] { DispCalendar(m_services.clock.now().date().year(), m_month); });

    for (int i = 0; i < 12; ++i) {
        // Keys 1–6 form the first row and 7–12 the second: i = 7, month 8, sits in column 1 of row
        // 1.
        const QRect rect(kMargin + (i % 6) * kMonthKeyStep, kMonthTop + (i / 6) * kMonthRowStep,
                         kMonthKeyWidth, kKeyHeight);
        MonthButton[std::size_t(i)] = key(rect, QString::number(i + 1));
        connect(MonthButton[std::size_t(i)], &QAbstractButton::clicked, this,
                [this, i] { DispCalendar(m_year, i + 1); });
    }

    const QRect headings = twips::rect(kHeadings);
    const std::array<QString, 7> names{
        QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
        QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(names[std::size_t(i)], this);
        // The same whole-pixel split as the grid's columns, over the same twips width, so each
        // heading stands over its column.
        const int left = headings.left() + headings.width() * i / 7;
        const int right = headings.left() + headings.width() * (i + 1) / 7;
        label->setGeometry(left, headings.top(), right - left, headings.height());
        label->setAlignment(Qt::AlignCenter);
        label->setFont(fonts::gothic(9, true));
        QPalette pal = label->palette();
        // Sunday is red, as in the grid; Saturday has its own blue, not the grid's kBlue.
        pal.setColor(QPalette::WindowText, i == 0   ? CalendarGrid::kRed
                                           : i == 6 ? QColor(0x40, 0x80, 0xff)
                                                    : kHeadingWhite);
        label->setPalette(pal);
        WeekdayLabel[std::size_t(i)] = label;
    }

    Grid = new CalendarGrid(this);
    Grid->setGeometry(twips::rect(kGrid));
    connect(Grid, &CalendarGrid::dayPressed, this,
            [this](int day, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                // Shift chooses the day's used-files record; without it, the day's jobs record.
                const bool usedFiles = modifiers & Qt::ShiftModifier;
                button == Qt::LeftButton ? showDay(day, usedFiles) : deleteDay(day, usedFiles);
            });
    connect(Grid, &CalendarGrid::colourRequested, this, &FormCalendar::chooseColour);

    HolidayPanel = new QLabel(this);
    HolidayPanel->setAutoFillBackground(true);
    HolidayPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HolidayPanel->setFont(fonts::gothic(9, true));
    HolidayPanel->setIndent(twips::toPx(kHolidayPadding));
    // Right presses on the panel are taken in eventFilter.
    HolidayPanel->installEventFilter(this);
}

void FormCalendar::holdYearButton(PictureButton* button, QTimer& timer, int by) {
    timer.setInterval(kRepeatMs);
    // The timer runs from press to release; the click on release steps once more.
    connect(button, &QAbstractButton::pressed, &timer, qOverload<>(&QTimer::start));
    connect(button, &QAbstractButton::released, &timer, &QTimer::stop);
    // While the key is held, each interval of kRepeatMs steps the year once.
    connect(&timer, &QTimer::timeout, this, [this, by] { stepYear(by); });
    connect(button, &QAbstractButton::clicked, this, [this, by] { stepYear(by); });
}

void FormCalendar::stepYear(int by) {
    // Clamped, so a key held at either end keeps showing the first or the last year.
    DispCalendar(std::clamp(m_year + by, kFirstYear, kLastYear), m_month);
}

void FormCalendar::readColour() {
    try {
        // m_storedBack keeps the stored value as read, so closeEvent writes back that same value
        // unless chooseColour has reset it; a missing key gives the default.
        m_storedBack =
            m_services.store.readColor(sections::Settings, activitykeys::CalendarBackColor)
                .value_or(activitykeys::CalendarBackColorDefault);
    } catch (const SettingsError&) {
        // A colour that cannot be read is the default one, and is written
        // back as such.
        m_storedBack = activitykeys::CalendarBackColorDefault;
    }
    // The stored value is converted with the window's palette passed in.
    m_back = vbcolor::toQColor(*m_storedBack, palette());
}

void FormCalendar::applyPanelColour() {
    Grid->setPanelColour(m_back);
    // The holiday captions are always drawn in the grid's red, on the panel colour.
    QPalette pal = HolidayPanel->palette();
    pal.setColor(QPalette::Window, m_back);
    pal.setColor(QPalette::WindowText, CalendarGrid::kRed);
    HolidayPanel->setPalette(pal);
}

void FormCalendar::placeHolidayPanel() {
    // The design's height holds kHolidayLines; more lines take what they
    // need below it, and the window grows by as much.
    const int padding = twips::toPx(kHolidayPadding);
    // Padding set as contents margins is counted in sizeHint; the indent gives the left padding.
    HolidayPanel->setContentsMargins(0, padding, 0, padding);
    const int design = twips::toPx(kHolidayHeight);
    // Example: if the text needs 20 px more than the design height, the panel and the fixed window
    // size both grow by 20. With fewer lines, extra is 0 and the design size comes back.
    const int extra = std::max(0, HolidayPanel->sizeHint().height() - design);
    HolidayPanel->setGeometry(QRect(twips::point(kMargin, kHolidayTop),
                                    twips::size(kInnerWidth, kHolidayHeight) + QSize(0, extra)));
    setFixedSize(twips::size(kSizeTwips) + QSize(0, extra));
}

void FormCalendar::DispCalendar(int year, int month) {
    // Both values are clamped, so any caller's year or month lands inside the calendar's range.
    m_year = std::clamp(year, kFirstYear, kLastYear);
    m_month = std::clamp(month, 1, 12);
    Title->setText(QString::number(m_year) + QStringLiteral("年") + QString::number(m_month) +
                   QStringLiteral("月"));
    // The title is not in a layout, so it is resized here: as wide as its text and lamp, but no
    // wider than the design's title box.
    Title->resize(Title->sizeHint().boundedTo(twips::size(kTitle.size())).width(),
                  twips::toPx(kTitle.height()));

    const QDate first(m_year, m_month, 1);
    // QDate numbers Monday as 1 and Sunday as 7; mod 7 makes Sunday 0, the grid's first column.
    const int firstWeekday = first.dayOfWeek() % 7;
    // The holidays are known from the law's first year to the last one
    // computed; outside those the calendar shows weekdays only.
    QList<JapaneseHolidays::Holiday> holidays;
    if (m_year >= JapaneseHolidays::kFirstYear && m_year <= JapaneseHolidays::kLastYear)
        holidays = JapaneseHolidays::ofMonth(m_year, m_month);
    QSet<int> red;
    m_holidayCaptions.clear();
    for (const JapaneseHolidays::Holiday& holiday : std::as_const(holidays)) {
        red.insert(holiday.date.day());
        m_holidayCaptions << holiday.caption;
    }
    const QDate today = m_services.clock.now().date();
    // The orange ground is shown only when the month shown holds today.
    const bool thisMonth = today.year() == m_year && today.month() == m_month;
    Grid->showMonth(firstWeekday, first.daysInMonth(), red, thisMonth ? today.day() : 0);

    // The panel holds every caption: a month with more holidays than its
    // lines makes the window taller, and the next month gives it back.
    HolidayPanel->setText(m_holidayCaptions.join(QLatin1Char('\n')));
    placeHolidayPanel();
    // This must follow showMonth, which clears the grid's marks.
    refreshMarks();
}

void FormCalendar::refreshMarks() {
    // One scan gives the month's three file lamps and both sets of day marks.
    const RecordCalendar::Month found = m_records.scan(m_year, m_month);
    Title->setMarked(found.monthLog);
    RuisekiCaption->setMarked(found.cumulativeLog);
    DiskCaption->setMarked(found.diskCapacity);
    Grid->setMarks(found.jobDays, found.usedFileDays);
}

bool FormCalendar::exists(File file, int day) const {
    return m_records.exists(file, m_year, m_month, day);
}

void FormCalendar::showRecord(File file, int day, const QString& title, const QString& missing) {
    FrmEditer::Headings headings = FrmEditer::Headings::MonthLog;
    switch (file) {
    case File::MonthLog:
        headings = FrmEditer::Headings::MonthLog;
        break;
    case File::CumulativeLog:
        headings = FrmEditer::Headings::CumulativeLog;
        break;
    case File::DiskCapacity:
        headings = FrmEditer::Headings::DiskCapacity;
        break;
    case File::Jobs:
        headings = FrmEditer::Headings::OperationContent;
        break;
    case File::UsedFiles:
        headings = FrmEditer::Headings::UsedFile;
        break;
    }
    // The program's own logs are shown whatever their size; the day and
    // disk files are refused from the viewer's limit on.
    const bool refuseLarge = file != File::MonthLog && file != File::CumulativeLog;
    m_host.showRecordFile(m_services, m_records.path(file, m_year, m_month, day), headings,
                          {title, missing, refuseLarge});
}

bool FormCalendar::deleteRecord(File file, int day, const QString& question,
                                const QString& missing) {
    // On a no, nothing is removed; the callers still re-read the mark, which leaves it as it was.
    if (!m_services.dialogs.askYesNo(this, question))
        return false;
    // Any open record viewer is closed first, whichever file it shows.
    if (FrmEditer* viewer = m_host.recordViewer())
        viewer->close();
    // A failed removal is reported with the text for a missing file.
    if (!m_records.remove(file, m_year, m_month, day)) {
        m_services.dialogs.inform(this, missing, Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void FormCalendar::showMonthLog() {
    showRecord(File::MonthLog, 0, m4(m_year, m_month) + QStringLiteral("月の稼動状況"),
               m4(m_year, m_month) + QStringLiteral("月の稼動状況ファイルは作成されていません。"));
}

void FormCalendar::deleteMonthLog() {
    // Only the file goes: the month's total in the store stays.
    deleteRecord(
        File::MonthLog, 0, m4(m_year, m_month) + QStringLiteral("月の稼動状況ﾌｧｲﾙを削除しますか？"),
        m4(m_year, m_month) + QStringLiteral("月の稼動状況ファイルは作成されていませんでした。"));
    // The lamp is re-read from disk rather than switched off, so a declined or failed deletion
    // leaves it as it was.
    Title->setMarked(exists(File::MonthLog, 0));
}

void FormCalendar::showCumulativeLog() {
    showRecord(File::CumulativeLog, 0, QStringLiteral("累積稼動状況"),
               QStringLiteral("累積稼動状況ファイルは作成されていません。"));
}

void FormCalendar::deleteCumulativeLog() {
    deleteRecord(File::CumulativeLog, 0, QStringLiteral("累積稼動状況ﾌｧｲﾙを削除しますか？"),
                 QStringLiteral("累積稼動状況ファイルは作成されていませんでした。"));
    RuisekiCaption->setMarked(exists(File::CumulativeLog, 0));
}

void FormCalendar::showDiskCapacity() {
    showRecord(
        File::DiskCapacity, 0, yearMonth2(m_year, m_month) + QStringLiteral("のディスク容量"),
        m2(m_year, m_month) + QStringLiteral("月のディスク容量ファイルは作成されていません。"));
}

void FormCalendar::deleteDiskCapacity() {
    deleteRecord(File::DiskCapacity, 0,
                 m2(m_year, m_month) + QStringLiteral("月のディスク容量ﾌｧｲﾙを削除しますか？"),
                 m2(m_year, m_month) +
                     QStringLiteral("月のディスク容量ファイルは作成されていませんでした。"));
    DiskCaption->setMarked(exists(File::DiskCapacity, 0));
}

void FormCalendar::showDay(int day, bool usedFiles) {
    // For 5 June 2002 the stamp is "02_06_05".
    const QString stamp = yearMonth2(m_year, m_month) + QLatin1Char('_') + twoDigits(day);
    const QString prefix = dayPrefix(m_year, m_month, day);
    if (usedFiles)
        showRecord(File::UsedFiles, day, stamp + QStringLiteral("の使用ファイル"),
                   prefix + QStringLiteral("の使用ﾌｧｲﾙは作成されていません。"));
    else
        showRecord(File::Jobs, day, stamp + QStringLiteral("の稼動内容"),
                   prefix + QStringLiteral("の稼動内容ﾌｧｲﾙは作成されていません。"));
}

void FormCalendar::deleteDay(int day, bool usedFiles) {
    const QString prefix = dayPrefix(m_year, m_month, day);
    if (usedFiles) {
        deleteRecord(File::UsedFiles, day, prefix + QStringLiteral("の使用ﾌｧｲﾙを削除しますか？"),
                     prefix + QStringLiteral("の使用ﾌｧｲﾙは作成されていませんでした。"));
        // The mark is re-read from disk, as for the lamps.
        Grid->setUsedFileMark(day, exists(File::UsedFiles, day));
    } else {
        deleteRecord(File::Jobs, day, prefix + QStringLiteral("の稼動内容ﾌｧｲﾙを削除しますか？"),
                     prefix + QStringLiteral("の稼動内容ﾌｧｲﾙは作成されていませんでした。"));
        Grid->setJobMark(day, exists(File::Jobs, day));
    }
}

void FormCalendar::chooseColour() {
    const std::optional<QColor> chosen = m_services.dialogs.colour(this);
    // A cancelled dialog keeps the current colour and the stored value.
    if (!chosen)
        return;
    m_back = *chosen;
    // After the reset, closeEvent writes the chosen colour converted back, not the value read at
    // opening.
    m_storedBack.reset();
    applyPanelColour();
}

bool FormCalendar::eventFilter(QObject* watched, QEvent* event) {
    // The holiday panel: the right button chooses the panels' colour, the
    // left one is the window's and moves it.
    if (watched == HolidayPanel && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        chooseColour();
        // Returning true stops the right press here.
        return true;
    }
    return BorderlessWindow::eventFilter(watched, event);
}

void FormCalendar::closeEvent(QCloseEvent* event) {
    // A key held when the window closes would leave its timer running; both timers are stopped
    // first.
    Timer1.stop();
    Timer2.stop();
    try {
        // Placement and colour go into one transaction, and commit is reached only after both
        // writes.
        SettingsStore::Transaction transaction(m_services.store);
        savePlacement(m_services.store, sections::Settings, activitykeys::CalendarTop,
                      activitykeys::CalendarLeft);
        m_services.store.writeColor(sections::Settings, activitykeys::CalendarBackColor,
                                    m_storedBack.value_or(vbcolor::fromQColor(m_back)));
        transaction.commit();
    } catch (const SettingsError& e) {
        // The window still closes: its settings are the only thing lost.
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
    }
    event->accept();
}

} // namespace zentalo
