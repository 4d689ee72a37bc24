#pragma once

#include "UnreadableValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zentalo {

class SettingsStore;

struct SaveOutcome {
    enum class Kind {
        Saved,
        ClockSetBack // end <= start: only KIDOU_LastTime1 and KIDOU_EndTime were written
    };
    Kind kind = Kind::Saved;
    bool monthGapTooLarge =
        false; // month numbers 3 or more apart: month totals unchanged (the caller tells the user)
    double duration = 0;         // day count
    QString durationText;        // RunDurationText
    QStringList unwritableFiles; // log files that could not be written; the store's records are
                                 // saved regardless
    // Values of the 35-run history that did not parse: their slots moved down
    // as empty ones, and the run was saved all the same.
    QList<UnreadableValue> unreadableHistory;
};

// The records a saved run leaves behind: its line in the month logs, the
// closing lines of finished months in 累積稼動.log, the month totals and
// statistics in `Data` and the 35-run history in `PastDate`.
class RunRecords {
public:
    RunRecords(SettingsStore& store, QString programDir);

    // DataHozon from writing KIDOU_LastTime1 on. `end` is the moment of saving
    // (normally the clock's now; a run recovered after a crash passes the time
    // it was last seen). Every "today" and "current month" of the save comes
    // from `end`, so a recovered run is filed under the month it ended.
    // `progress` receives the saving window's lines ("レジストリにデータ保存中",
    // "ファイルに書き込み中", "最近35回稼動状況データ保存中").
    // Throws SettingsError when the store fails.
    SaveOutcome save(double runStart, double end, const QString& comment,
                     const std::function<void(const QString&)>& progress = {});

    // Shifts the 35-run history by one and puts this run into slot 1 (one
    // transaction, joining the save's). Gives the values that did not parse.
    QList<UnreadableValue> Past35Date(double duration, double runStart, double end);

    // 1, 2 or 3 from the two month numbers (years are not compared; December
    // is followed by January).
    static int MonthHedatariCheck(int startMonth, int currentMonth);

    // Appends the closing line of `monthKey` to 累積稼動.log with the total
    // stored in Data under that key (start-up and the "No" answer at the end).
    // Returns false when the file could not be written.
    bool closeMonth(const QString& monthKey);

    // One month-log line without CR LF: the first three fields are each
    // padded to the next multiple of 14 columns (at least one blank), a
    // half-width character counting one column and any other two.
    static QString monthLogLine(double start, double end, const QString& field3,
                                const QString& comment);
    // "2002_6" + fill to 14 + one blank + fill to 28 + the total text.
    static QString closingLine(const QString& monthKey, const QString& totalText);

    // Column width of a text: 1 for a half-width character, 2 for any other.
    static int columns(const QString& text);

private:
    SettingsStore& m_store;
    QString m_programDir;
};

} // namespace zentalo
