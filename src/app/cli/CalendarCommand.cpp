// zentalo calendar [YEAR MONTH]: the record calendar's month as text.

#include "Clock.h"
#include "DataPaths.h"
#include "JapaneseHolidays.h"
#include "RecordCalendar.h"
#include "Subcommand.h"

#include <QRegularExpression>
#include <algorithm>

namespace zentalo::cli {

namespace {

int numberOperand(const QString& text, int low, int high, const QString& what) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const int number = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (number < low || number > high)
        throw UsageError{
            QStringLiteral("%1は %2 から %3 の数です: %4").arg(what).arg(low).arg(high).arg(text)};
    return number;
}

QString present(bool exists) {
    return exists ? QStringLiteral("あり") : QStringLiteral("なし");
}

QString dayList(const QSet<int>& days) {
    if (days.isEmpty())
        return QStringLiteral("なし");
    QList<int> sorted(days.begin(), days.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList numbers;
    for (int day : sorted)
        numbers << QString::number(day);
    return numbers.join(u' ');
}

} // namespace

// The title, the weekday heading and the weeks, a holiday's number followed
// by "*"; then the month's holiday captions as the calendar's panel shows
// them, and which record files exist. Each day takes three columns, as each
// weekday heading (two wide) and its blank do, so the columns line up in a
// terminal.
int printCalendar(const Invocation& call) {
    QDate first;
    if (call.operands.isEmpty()) {
        const QDate today = call.context.clock.now().date();
        first = QDate(today.year(), today.month(), 1);
    } else if (call.operands.size() == 2) {
        const int year = numberOperand(call.operands.at(0), 1, 9999, QStringLiteral("年"));
        const int month = numberOperand(call.operands.at(1), 1, 12, QStringLiteral("月"));
        first = QDate(year, month, 1);
    } else {
        throw UsageError{
            QStringLiteral("年と月は両方とも指定してください: %1").arg(call.operands.join(u' '))};
    }
    const int year = first.year();
    const int month = first.month();
    const QList<JapaneseHolidays::Holiday> holidays = JapaneseHolidays::ofMonth(year, month);

    call.out << QStringLiteral("%1年%2月").arg(year).arg(month) << '\n'
             << QStringLiteral("日 月 火 水 木 金 土") << '\n';
    const int blanks = first.dayOfWeek() % 7; // Sunday first
    QString week(3 * blanks, QLatin1Char(' '));
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const bool holiday = std::any_of(holidays.begin(), holidays.end(),
                                         [&](const auto& h) { return h.date.day() == day; });
        week += QStringLiteral("%1").arg(day, 2) + (holiday ? QLatin1Char('*') : QLatin1Char(' '));
        if ((blanks + day) % 7 == 0 || day == first.daysInMonth()) {
            while (week.endsWith(QLatin1Char(' ')))
                week.chop(1);
            call.out << week << '\n';
            week.clear();
        }
    }

    call.out << '\n' << QStringLiteral("祝日・休日 (*):");
    if (holidays.isEmpty())
        call.out << QStringLiteral(" なし");
    call.out << '\n';
    for (const JapaneseHolidays::Holiday& holiday : holidays)
        call.out << holiday.caption << '\n';

    const RecordCalendar::Month files = RecordCalendar(paths::ProgramDir()).scan(year, month);
    call.out << '\n'
             << QStringLiteral("記録ファイル:") << '\n'
             << QStringLiteral("稼動状況\t") << present(files.monthLog) << '\n'
             << QStringLiteral("累積稼動状況\t") << present(files.cumulativeLog) << '\n'
             << QStringLiteral("ディスク容量\t") << present(files.diskCapacity) << '\n'
             << QStringLiteral("稼動内容\t") << dayList(files.jobDays) << '\n'
             << QStringLiteral("使用ファイル\t") << dayList(files.usedFileDays) << '\n';
    return kSuccess;
}

} // namespace zentalo::cli
