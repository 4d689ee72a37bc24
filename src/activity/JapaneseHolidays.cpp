#include "JapaneseHolidays.h"

#include <array>

namespace zentalo {

namespace {

using Kind = JapaneseHolidays::Holiday::Kind;

struct Entry {
    int year;
    int month;
    int day;
    Kind kind;
    const char16_t* name;
    const char16_t* calendarName; // null: the law's name
};

// A stand-in with the holidays of a few months only, until the rules of the
// law are computed for every year.
constexpr std::array kTable{
    Entry{1949, 1, 1, Kind::Named, u"元日", u"元旦"},
    Entry{1949, 1, 15, Kind::Named, u"成人の日", nullptr},
    Entry{1995, 1, 1, Kind::Named, u"元日", u"元旦"},
    Entry{1995, 1, 2, Kind::Substitute, u"振替休日", nullptr},
    Entry{1995, 1, 15, Kind::Named, u"成人の日", nullptr},
    Entry{1995, 1, 16, Kind::Substitute, u"振替休日", nullptr},
    Entry{2001, 2, 11, Kind::Named, u"建国記念の日", u"建国記念日"},
    Entry{2001, 2, 12, Kind::Substitute, u"振替休日", nullptr},
    Entry{2009, 9, 21, Kind::Named, u"敬老の日", nullptr},
    Entry{2009, 9, 22, Kind::Bridge, u"国民の休日", nullptr},
    Entry{2009, 9, 23, Kind::Named, u"秋分の日", nullptr},
    Entry{2019, 4, 29, Kind::Named, u"昭和の日", nullptr},
    Entry{2019, 4, 30, Kind::Bridge, u"国民の休日", nullptr},
    Entry{2019, 5, 1, Kind::OneOff, u"天皇の即位の日", nullptr},
    Entry{2019, 5, 2, Kind::Bridge, u"国民の休日", nullptr},
    Entry{2019, 5, 3, Kind::Named, u"憲法記念日", nullptr},
    Entry{2019, 5, 4, Kind::Named, u"みどりの日", nullptr},
    Entry{2019, 5, 5, Kind::Named, u"こどもの日", nullptr},
    Entry{2019, 5, 6, Kind::Substitute, u"振替休日", nullptr},
    Entry{2099, 1, 1, Kind::Named, u"元日", u"元旦"},
    Entry{2099, 1, 12, Kind::Named, u"成人の日", nullptr},
};

JapaneseHolidays::Holiday holidayOf(const Entry& e) {
    JapaneseHolidays::Holiday h;
    h.date = QDate(e.year, e.month, e.day);
    h.kind = e.kind;
    h.name = QString::fromUtf16(e.name);
    h.caption = QStringLiteral("%1日　").arg(e.day, 2) +
                QString::fromUtf16(e.calendarName ? e.calendarName : e.name);
    return h;
}

} // namespace

QList<JapaneseHolidays::Holiday> JapaneseHolidays::ofYear(int year) {
    QList<Holiday> holidays;
    for (const Entry& e : kTable) {
        if (e.year == year)
            holidays << holidayOf(e);
    }
    return holidays;
}

QList<JapaneseHolidays::Holiday> JapaneseHolidays::ofMonth(int year, int month) {
    QList<Holiday> holidays;
    for (const Entry& e : kTable) {
        if (e.year == year && e.month == month)
            holidays << holidayOf(e);
    }
    return holidays;
}

std::optional<JapaneseHolidays::Holiday> JapaneseHolidays::on(const QDate& date) {
    for (const Entry& e : kTable) {
        if (QDate(e.year, e.month, e.day) == date)
            return holidayOf(e);
    }
    return std::nullopt;
}

} // namespace zentalo
