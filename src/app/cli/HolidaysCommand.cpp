// zentalo holidays YEAR [LASTYEAR]: the public holidays of Japan.

#include "JapaneseHolidays.h"
#include "Subcommand.h"

#include <QRegularExpression>

namespace zentalo::cli {

namespace {

int yearOperand(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const int year = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (year < JapaneseHolidays::kFirstYear || year > JapaneseHolidays::kLastYear)
        throw UsageError{QStringLiteral("年は %1 から %2 の数です: %3")
                             .arg(JapaneseHolidays::kFirstYear)
                             .arg(JapaneseHolidays::kLastYear)
                             .arg(text)};
    return year;
}

// " 1日　元旦" without " 1日　".
QString captionName(const JapaneseHolidays::Holiday& holiday) {
    return holiday.caption.mid(holiday.caption.indexOf(QChar(0x3000)) + 1);
}

} // namespace

// One "YYYY-MM-DD<TAB>name" line per holiday of the years, in date order,
// the name as the calendar's holiday panel shows it without its day.
int printHolidays(const Invocation& call) {
    const int first = yearOperand(call.operands.first());
    const int last = call.operands.size() > 1 ? yearOperand(call.operands.at(1)) : first;
    if (last < first)
        throw UsageError{
            QStringLiteral("終わりの年 %1 が始めの年 %2 より前です。").arg(last).arg(first)};
    for (int year = first; year <= last; ++year) {
        for (const JapaneseHolidays::Holiday& holiday : JapaneseHolidays::ofYear(year))
            call.out << holiday.date.toString(Qt::ISODate) << '\t' << captionName(holiday) << '\n';
    }
    return kSuccess;
}

} // namespace zentalo::cli
