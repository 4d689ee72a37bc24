/*
 * Turns the stored run, month and averaging records into the caption and value rows of the status
 * panel. load and look both go through build, which reads every value first and then fills the
 * rows. Only load passes the store as writeBack, so only it and updateLongestRun can raise the
 * stored longest run to the previous run's length. A date of 0 stands for a value never stored and
 * shows as the no-data text instead of a stamp.
 */
#include "OperatingStatus.h"

#include "Formats.h"
#include "OleDate.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

namespace zentalo {

namespace {

const QString kNoData = QStringLiteral("データがありません。");
const QString kZero = QStringLiteral("00時間00分00秒");

// The previous run's length, or 0 when either end of it was never stored.
double previousRun(double lastStart, double lastEnd) {
    // Both stamps must be non-zero. The result is negative when the clock was set back, and then
    // it is never written over a stored longest of 0 or more.
    return lastStart != 0 && lastEnd != 0 ? lastEnd - lastStart : 0;
}

// What the longest-run row shows, after writing a previous run that reaches
// the stored longest back as the new longest (into `writeBack`, when given).
// While the longest run stands deleted, it stays deleted until the next saved
// run clears the mark.
double applyLongestRule(const SettingsStore& store, SettingsStore* writeBack, double previous) {
    // A flag of 1 marks the longest run as deleted: the row shows zero and nothing is written,
    // whatever the previous run was.
    if (store.readInt(sections::Data, storekeys::MostLongTimeCheck) == 1)
        return 0;
    const double longest = store.readDouble(sections::Data, storekeys::MostLongTime);
    // Equal lengths are written too. With no previous run, previous is 0, so a stored longest of 0
    // or below is written back as 0.
    if (longest <= previous) {
        if (writeBack)
            writeBack->writeDouble(sections::Data, storekeys::MostLongTime, previous);
        return previous;
    }
    return longest;
}

// "02/06/25(火) 09:05:00" -> "02/06/25(火)"
QString dayStamp(double oleDate, const QLocale& locale) {
    const QString stamp = FormatStamp(oleDate, locale);
    // Keeps everything through the first closing parenthesis, which is the weekday. A stamp
    // without one gives an empty string, since indexOf returns -1 and left(0) is empty.
    return stamp.left(stamp.indexOf(QLatin1Char(')')) + 1);
}

} // namespace

void OperatingStatus::updateLongestRun(SettingsStore& store) {
    const double lastStart = store.readDate(sections::Settings, storekeys::LastStart);
    const double lastEnd = store.readDate(sections::Settings, storekeys::LastEnd);
    applyLongestRule(store, &store, previousRun(lastStart, lastEnd));
}

OperatingStatus OperatingStatus::load(SettingsStore& store, const QDateTime& now,
                                      const QLocale& locale) {
    return build(store, &store, now, locale);
}

OperatingStatus OperatingStatus::look(const SettingsStore& store, const QDateTime& now,
                                      const QLocale& locale) {
    return build(store, nullptr, now, locale);
}

OperatingStatus OperatingStatus::build(const SettingsStore& store, SettingsStore* writeBack,
                                       const QDateTime& now, const QLocale& locale) {
    const double runStart = store.readDate(sections::Settings, storekeys::RunStart);
    const double lastStart = store.readDate(sections::Settings, storekeys::LastStart);
    const double lastEnd = store.readDate(sections::Settings, storekeys::LastEnd);
    const YearMonth month{now.date().year(), now.date().month()};
    const double thisMonth = store.readDouble(sections::Data, MonthKey(month));
    const double lastMonth = store.readDouble(sections::Data, MonthKey(previousMonth(month)));
    const double total = store.readDouble(sections::Data, storekeys::Average);
    const qint16 count = store.readInt(sections::Data, storekeys::AverageDivideTime);
    const double periodStart = store.readDate(sections::Data, storekeys::AverageStartDay);
    const double lastSaved = store.readDate(sections::Data, storekeys::DataKeepDay);

    OperatingStatus status;
    // Set before the rows are built, because the first row's nowText formats with m_locale.
    status.m_locale = locale;
    auto stampOrNone = [&](double date) { return date == 0 ? kNoData : FormatStamp(date, locale); };

    QString idle = kNoData;
    if (lastEnd != 0) {
        // A clock set back puts the previous end after this start.
        const double gap = runStart - lastEnd;
        idle = gap < 0 ? QStringLiteral("データが不正です") : FormatDuration(gap);
    }

    // Both the total and the run count must be non-zero. This also keeps the average row from
    // dividing by a zero count.
    const bool hasPeriod = total != 0 && count != 0;
    const QString period = hasPeriod ? dayStamp(periodStart, locale) + QStringLiteral("～") +
                                           dayStamp(lastSaved, locale) +
                                           QStringLiteral("迄の任意期間データ")
                                     : QStringLiteral("任意期間データ");

    // The list order must follow the Row enum, since row() indexes m_rows by it.
    status.m_rows = {
        {QStringLiteral("現在日時"), status.nowText(now)},
        {QStringLiteral("起動日時  "), FormatStamp(runStart, locale)},
        {QStringLiteral("前回起動日時"), stampOrNone(lastStart)},
        {QStringLiteral("前回終了日時"), stampOrNone(lastEnd)},
        {QStringLiteral("前回稼動時間"),
         lastStart != 0 && lastEnd != 0 ? FormatDuration(lastEnd - lastStart) : kNoData},
        {QStringLiteral("前回非稼動時間"), idle},
        {QStringLiteral("今月累積稼動時間"), FormatDuration(thisMonth)},
        {QStringLiteral("先月累積稼動時間"), FormatDuration(lastMonth)},
        {QStringLiteral("最長稼動時間"),
         FormatDuration(applyLongestRule(store, writeBack, previousRun(lastStart, lastEnd)))},
        {QString(), period},
        {QStringLiteral("累積稼動時間"), hasPeriod ? FormatDuration(total) : kZero},
        {QStringLiteral("平均稼動時間"), hasPeriod ? FormatDuration(total / count) : kZero},
        {QStringLiteral("起動回数"), QString::number(hasPeriod ? count : 0) + QStringLiteral("回")},
    };
    return status;
}

QString OperatingStatus::nowText(const QDateTime& now) const {
    // Formats with the locale build stored, so each later tick of the panel's clock matches the
    // other rows.
    return FormatStamp(ole::fromDateTime(ole::wholeSecond(now)), m_locale);
}

} // namespace zentalo
