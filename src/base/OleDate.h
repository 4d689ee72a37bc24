#pragma once

#include <QDate>
#include <QDateTime>

// The program's point in time: an OLE Automation date, days since
// 30 December 1899 as a double whose fraction is the local wall-clock time of
// day (37432.3784722222 is 25 June 2002 09:05:00). A plain day count (0.5 is
// twelve hours) is the same type used as a length of time.
namespace zentalo::ole {

inline constexpr double kSecond = 1.0 / 86400.0;

QDate epoch();
double fromDateTime(const QDateTime& local);
double fromDate(QDate date);
// Rounded to the millisecond; an OLE date of 0 is 1899-12-30 00:00:00.
QDateTime toDateTime(double oleDate);
// Cut to the whole second, as the program takes "now".
QDateTime wholeSecond(const QDateTime& dateTime);

} // namespace zentalo::ole
