#include "JapaneseHolidays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace zentalo {

namespace {

using Holiday = JapaneseHolidays::Holiday;
using Kind = Holiday::Kind;

// The days the amendments took effect on. A Sunday holiday before the
// first gets no substitute; a day between two holidays is free only from
// the second on (its first such day was 4 May 1988); the rules of 2007
// apply from the year's start.
const QDate kSubstitutesFrom(1973, 4, 12);
const QDate kBridgesFrom(1985, 12, 27);
constexpr int kNewRulesYear = 2007;

// One day of the year being worked out. `shown` is the calendar's own
// spelling where it differs from the law's.
struct Entry {
    QDate date;
    Kind kind;
    QStringView name;
    QStringView shown;
    // Counts as a national holiday for the substitute and bridge rules.
    bool national;
};

// A year has at most 16 named days and a few more of the other kinds; a
// fixed array keeps the reckoning free of allocations.
class Entries {
public:
    void add(const QDate& date, Kind kind, QStringView name, QStringView shown = {},
             bool national = true) {
        m_entries[m_count++] = {date, kind, name, shown.isEmpty() ? name : shown, national};
    }
    void named(int year, int month, int day, QStringView name, QStringView shown = {}) {
        add(QDate(year, month, day), Kind::Named, name, shown);
    }
    void sort() {
        std::sort(begin(), end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
    }
    const Entry* find(const QDate& date) const {
        const auto it =
            std::find_if(begin(), end(), [&](const Entry& e) { return e.date == date; });
        return it == end() ? nullptr : it;
    }
    bool isHoliday(const QDate& date) const { return find(date) != nullptr; }
    bool isNational(const QDate& date) const {
        const Entry* entry = find(date);
        return entry && entry->national;
    }
    Entry* begin() { return m_entries.data(); }
    Entry* end() { return m_entries.data() + m_count; }
    const Entry* begin() const { return m_entries.data(); }
    const Entry* end() const { return m_entries.data() + m_count; }
    int size() const { return m_count; }

private:
    std::array<Entry, 32> m_entries{};
    int m_count = 0;
};

int floorDiv4(int n) {
    return n >= 0 ? n / 4 : -((-n + 3) / 4);
}

// The equinox days by the usual formulas. The constants of 1980 on hold to
// 2099; for the years before, the constants of that period in the same
// formula give every date the observatory announced then (the equinox of
// 1960 fell at 23:42 on 20 March, Japan time, and so did the holiday).
int equinoxDay(int year, double before1980, double from1980) {
    const int sinceBase = year - 1980;
    const double constant = year < 1980 ? before1980 : from1980;
    return int(std::floor(constant + 0.242194 * sinceBase - floorDiv4(sinceBase)));
}

int vernalEquinox(int year) {
    return equinoxDay(year, 20.8357, 20.8431);
}

int autumnalEquinox(int year) {
    return equinoxDay(year, 23.2588, 23.2488);
}

// The nth Monday of a month (n from 1).
int nthMonday(int year, int month, int n) {
    const int firstWeekday = QDate(year, month, 1).dayOfWeek(); // 1 Monday ... 7 Sunday
    return 1 + (8 - firstWeekday) % 7 + 7 * (n - 1);
}

struct OneOff {
    int year, month, day;
    QStringView name;
    // The days of 2019 were made national holidays by their own act, so the
    // substitute and bridge rules see them; the earlier ones were plain
    // days off.
    bool national;
};

constexpr OneOff kOneOffs[] = {
    {1959, 4, 10, u"皇太子明仁親王の結婚の儀", false},
    {1989, 2, 24, u"昭和天皇の大喪の礼", false},
    {1990, 11, 12, u"即位礼正殿の儀", false},
    {1993, 6, 9, u"皇太子徳仁親王の結婚の儀", false},
    {2019, 5, 1, u"天皇の即位の日", true},
    {2019, 10, 22, u"即位礼正殿の儀", true},
};

void addNamedDays(int y, Entries& days) {
    days.named(y, 1, 1, u"元日", u"元旦");
    days.named(y, 1, y < 2000 ? 15 : nthMonday(y, 1, 2), u"成人の日");
    if (y >= 1967)
        days.named(y, 2, 11, u"建国記念の日", u"建国記念日");
    if (y >= 2020)
        days.named(y, 2, 23, u"天皇誕生日");
    days.named(y, 3, vernalEquinox(y), u"春分の日");
    days.named(y, 4, 29,
               y <= 1988   ? QStringView(u"天皇誕生日")
               : y <= 2006 ? QStringView(u"みどりの日")
                           : QStringView(u"昭和の日"));
    days.named(y, 5, 3, u"憲法記念日");
    if (y >= 2007)
        days.named(y, 5, 4, u"みどりの日");
    days.named(y, 5, 5, u"こどもの日");
    // The Olympic years of 2020 and 2021 moved three holidays by their own
    // acts.
    if (y == 2020) {
        days.named(y, 7, 23, u"海の日");
        days.named(y, 7, 24, u"スポーツの日");
        days.named(y, 8, 10, u"山の日");
    } else if (y == 2021) {
        days.named(y, 7, 22, u"海の日");
        days.named(y, 7, 23, u"スポーツの日");
        days.named(y, 8, 8, u"山の日");
    } else {
        if (y >= 1996)
            days.named(y, 7, y <= 2002 ? 20 : nthMonday(y, 7, 3), u"海の日");
        if (y >= 2016)
            days.named(y, 8, 11, u"山の日");
    }
    if (y >= 1966)
        days.named(y, 9, y <= 2002 ? 15 : nthMonday(y, 9, 3), u"敬老の日");
    days.named(y, 9, autumnalEquinox(y), u"秋分の日");
    if (y >= 1966 && y <= 1999)
        days.named(y, 10, 10, u"体育の日");
    else if (y >= 2000 && y <= 2019)
        days.named(y, 10, nthMonday(y, 10, 2), u"体育の日");
    else if (y >= 2022)
        days.named(y, 10, nthMonday(y, 10, 2), u"スポーツの日");
    days.named(y, 11, 3, u"文化の日");
    days.named(y, 11, 23, u"勤労感謝の日");
    if (y >= 1989 && y <= 2018)
        days.named(y, 12, 23, u"天皇誕生日");
    for (const OneOff& day : kOneOffs) {
        if (day.year == y)
            days.add(QDate(day.year, day.month, day.day), Kind::OneOff, day.name, {}, day.national);
    }
}

// A national holiday on a Sunday frees the Monday; from 2007 the first day
// after it that is no national holiday, so that a Sunday 3 or 4 May frees
// the 6th.
void addSubstitutes(int year, Entries& days) {
    const int named = days.size();
    for (int i = 0; i < named; ++i) {
        const Entry sunday = days.begin()[i];
        if (!sunday.national || sunday.date.dayOfWeek() != Qt::Sunday ||
            sunday.date < kSubstitutesFrom)
            continue;
        QDate next = sunday.date.addDays(1);
        if (year >= kNewRulesYear) {
            while (days.isNational(next))
                next = next.addDays(1);
        }
        if (!days.isHoliday(next))
            days.add(next, Kind::Substitute, u"振替休日");
    }
}

// A day between two national holidays is a holiday too, unless it is one
// already; before 2007 a Sunday or a substitute day stayed what it was.
// Substitute days are no neighbours.
void addBridges(int year, Entries& days) {
    std::array<QDate, 32> national{};
    int count = 0;
    for (const Entry& entry : days) {
        if (entry.national)
            national[count++] = entry.date;
    }
    std::sort(national.begin(), national.begin() + count);
    for (int i = 0; i + 1 < count; ++i) {
        if (national[i].daysTo(national[i + 1]) != 2)
            continue;
        const QDate between = national[i].addDays(1);
        if (between < kBridgesFrom || days.isHoliday(between))
            continue;
        if (year < kNewRulesYear && between.dayOfWeek() == Qt::Sunday)
            continue;
        days.add(between, Kind::Bridge, u"国民の休日");
    }
}

// " 1日　", "11日　": the day as the holiday panel starts its line.
QString captionOf(int day, QStringView shown) {
    QString caption;
    caption.reserve(4 + shown.size());
    caption += day < 10 ? QLatin1Char(' ') : QLatin1Char(char('0' + day / 10));
    caption += QLatin1Char(char('0' + day % 10));
    caption += u"日\u3000";
    caption += shown;
    return caption;
}

} // namespace

// No holiday falls on 31 December, nor is the day after 1 January ever
// freed by anything but 1 January itself, so a year needs no neighbour.
QList<Holiday> JapaneseHolidays::calculate(int year) {
    if (year < kFirstYear || year > kLastYear)
        return {};
    Entries days;
    addNamedDays(year, days);
    addSubstitutes(year, days);
    addBridges(year, days);
    days.sort();

    QList<Holiday> holidays;
    holidays.reserve(days.size());
    for (const Entry& entry : days) {
        // The names are literals: shared, not copied.
        holidays.append({entry.date, entry.kind,
                         QString::fromRawData(entry.name.constData(), entry.name.size()),
                         captionOf(entry.date.day(), entry.shown)});
    }
    return holidays;
}

QList<Holiday> JapaneseHolidays::ofYear(int year) {
    if (year < kFirstYear || year > kLastYear)
        return {};
    // Each year is worked out by the first caller; the others get a shared
    // copy of the same list.
    struct Cached {
        std::once_flag once;
        QList<Holiday> holidays;
    };
    static std::array<Cached, kLastYear - kFirstYear + 1> years;
    Cached& cached = years[std::size_t(year - kFirstYear)];
    std::call_once(cached.once, [&] { cached.holidays = calculate(year); });
    return cached.holidays;
}

QList<Holiday> JapaneseHolidays::ofMonth(int year, int month) {
    QList<Holiday> holidays;
    for (const Holiday& holiday : ofYear(year)) {
        if (holiday.date.month() == month)
            holidays.append(holiday);
    }
    return holidays;
}

std::optional<Holiday> JapaneseHolidays::on(const QDate& date) {
    if (!date.isValid())
        return std::nullopt;
    for (const Holiday& holiday : ofYear(date.year())) {
        if (holiday.date == date)
            return holiday;
    }
    return std::nullopt;
}

} // namespace zentalo
