#pragma once

#include <QLocale>
#include <QString>

// The shared text formats of the records.
namespace zentalo {

struct YearMonth {
    int year = 0;
    int month = 0;
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// 0.392534722222222 -> "09時間25分15秒"; hours may pass 24 and three digits.
QString FormatDuration(double days);
// 37432.3784722222 -> "02/06/25(火) 09:05:00", weekday from the locale.
QString FormatStamp(double oleDate, const QLocale& locale = QLocale());
// 2002, 6 -> "2002_6": never a leading zero in the month.
QString MonthKey(int year, int month);
inline QString MonthKey(YearMonth ym) {
    return MonthKey(ym.year, ym.month);
}
YearMonth previousMonth(YearMonth ym);
YearMonth monthBeforePrevious(YearMonth ym);

} // namespace zentalo
