#pragma once

#include <QString>

namespace zentalo::monthlog {

// The lines of the month logs and of the cumulative log, as the end of a
// run writes them and the viewer lines its headings up over them. Fields
// are filled with blanks to the next multiple of 14 columns, a half-width
// character counting one column and any other two, as the Japanese code
// page counted them.

constexpr int kFieldWidth = 14;

// Column width of a text: 1 for a half-width character, 2 for any other.
int columns(const QString& text);

// `text` filled with blanks to the next multiple of 14 columns (at least one).
QString padToField(const QString& text);

// One month-log line without CR LF: start and end stamps, the third field
// (the duration, or "フル稼動しました。") and the comment.
QString line(double start, double end, const QString& field3, const QString& comment);

// "2002_6" + fill to 14 + one blank + fill to 28 + the total text.
QString closingLine(const QString& monthKey, const QString& totalText);

} // namespace zentalo::monthlog
