#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zentalo {

// The public holidays of Japan by the Act on National Holidays with all its
// amendments: the named days of every year from 1949 to 2099, the one-off
// days, substitute holidays (振替休日) and bridge days (国民の休日), the
// equinoxes by their formulas.
class JapaneseHolidays {
public:
    static constexpr int kFirstYear = 1949;
    static constexpr int kLastYear = 2099;

    struct Holiday {
        enum class Kind { Named, OneOff, Substitute, Bridge };
        QDate date;
        Kind kind = Kind::Named;
        // As the law names it ("元日", "建国記念の日", "振替休日", ...).
        QString name;
        // As the calendar's holiday panel shows it: the day right-aligned in
        // two, "日", a full-width blank, and the calendar's own name where
        // it has one (" 1日　元旦", "11日　建国記念日").
        QString caption;

        friend bool operator==(const Holiday&, const Holiday&) = default;
    };

    // Every holiday of `year`, in date order; empty outside kFirstYear to
    // kLastYear. A year is worked out once and kept; any thread may ask.
    static QList<Holiday> ofYear(int year);
    // Those of one month of `year`.
    static QList<Holiday> ofMonth(int year, int month);
    static std::optional<Holiday> on(const QDate& date);

    // What ofYear gives, worked out afresh every time.
    static QList<Holiday> calculate(int year);
};

} // namespace zentalo
