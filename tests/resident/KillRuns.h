#pragma once

#include "OleDate.h"

#include <QDateTime>
#include <QString>
#include <array>

// The runs the kill test saves one after another: inside a month, across one
// and two month ends, with a comment, across the year end.
namespace zentalo::test {

struct KillRun {
    double start;
    double end;
    const char16_t* comment;
};

inline double killAt(int y, int mo, int d, int h) {
    return ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, 0)));
}

inline std::array<KillRun, 6> killRuns() {
    return {{
        {killAt(2002, 4, 10, 9), killAt(2002, 4, 10, 18), u""},
        {killAt(2002, 4, 30, 22), killAt(2002, 5, 1, 2), u"会議"},
        {killAt(2002, 5, 20, 8), killAt(2002, 7, 2, 10), u""},
        {killAt(2002, 7, 3, 9), killAt(2002, 7, 3, 17), u"出張"},
        {killAt(2002, 7, 31, 23), killAt(2002, 8, 1, 1), u""},
        {killAt(2002, 12, 31, 20), killAt(2003, 1, 1, 3), u"年越し"},
    }};
}

} // namespace zentalo::test
