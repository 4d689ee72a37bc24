#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

namespace zentalo {

class SettingsStore;

struct StatusRow {
    QString caption;
    QString value;
    friend bool operator==(const StatusRow&, const StatusRow&) = default;
};

// The operating status panel as text: the current run, the previous run,
// the month totals, the longest run and the averaging period, read from the
// records the end of a run writes. Loading it brings the longest run up to
// date in the store, as the panel always has; nothing else is written.
class OperatingStatus {
public:
    // The rows of the panel, top to bottom.
    enum Row {
        Now,
        Start,
        LastStart,
        LastEnd,
        LastDuration,
        LastIdle,
        ThisMonth,
        LastMonth,
        Longest,
        Period, // one line across the panel, without a caption
        Total,
        Average,
        Count,
        RowCount
    };

    // Reads every value once and applies the longest-run rule. A stored
    // value that does not parse throws SettingsError.
    static OperatingStatus load(SettingsStore& store, const QDateTime& now,
                                const QLocale& locale = QLocale());
    // The same rows without writing anything: a look from outside the
    // program shows the longest run the panel would show.
    static OperatingStatus look(const SettingsStore& store, const QDateTime& now,
                                const QLocale& locale = QLocale());

    // Only the longest-run rule: what start-up runs so that the record is
    // current even when the panel is never opened.
    static void updateLongestRun(SettingsStore& store);

    const QList<StatusRow>& rows() const { return m_rows; }
    const StatusRow& row(Row which) const { return m_rows[which]; }
    // The current-time value for another moment, for the panel's clock.
    QString nowText(const QDateTime& now) const;

private:
    static OperatingStatus build(const SettingsStore& store, SettingsStore* writeBack,
                                 const QDateTime& now, const QLocale& locale);

    QList<StatusRow> m_rows;
    QLocale m_locale;
};

} // namespace zentalo
