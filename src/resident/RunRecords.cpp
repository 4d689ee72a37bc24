#include "RunRecords.h"

#include "DataPaths.h"
#include "Formats.h"
#include "MonthLog.h"
#include "OleDate.h"
#include "PrivateFiles.h"
#include "RecordFile.h"
#include "ResidentKeys.h"
#include "RunHistory.h"
#include "SettingsStore.h"
#include "VbText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <unicode/ucnv.h>

namespace zentalo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFullMonth = QStringLiteral("フル稼動しました。");
const QString kRegistry = QStringLiteral("レジストリにデータ保存中");
const QString kFiles = QStringLiteral("ファイルに書き込み中");
const QString kHistory = QStringLiteral("最近35回稼動状況データ保存中");

// What a value becomes once written to the store and read back: every later
// step works on the stored figures, so a record never shows what the store
// does not hold.
double stored(double value) {
    return vbtext::parseDouble(vbtext::formatDouble(value)).value_or(value);
}

YearMonth monthOf(double oleDate) {
    const QDate d = ole::toDateTime(oleDate).date();
    return {d.year(), d.month()};
}

double firstOfMonth(YearMonth ym) {
    return ole::fromDate(QDate(ym.year, ym.month, 1));
}

int daysInMonth(YearMonth ym) {
    return QDate(ym.year, ym.month, 1).daysInMonth();
}

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes); // decoding is lazy: only the QString runs it
    return !decoder.hasError();
}

// Legacy logs written on Windows stay in their code page. A character the
// code page cannot hold becomes "？", two columns like the character it
// replaces, so the columns of the line still line up.
QByteArray toCp932(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-31j", &status);
    if (U_FAILURE(status))
        return {};
    ucnv_setFallback(conv, true); // ¥ and ‾ are the code page's 0x5C and 0x7E
    ucnv_setSubstChars(conv, "\x81\x48", 2, &status);
    QByteArray out(text.size() * 2 + 2, Qt::Uninitialized);
    const int32_t length = ucnv_fromUChars(conv, out.data(), int32_t(out.size()),
                                           reinterpret_cast<const UChar*>(text.utf16()),
                                           int32_t(text.size()), &status);
    ucnv_close(conv);
    if (U_FAILURE(status))
        return {};
    out.truncate(length);
    return out;
}

// Appends `record` (whole lines) to the file as one write and puts it on disk
// before returning. A write that does not go through whole is cut off again,
// so a full disk never leaves half a line. When the file already ends with
// this very record, an interrupted earlier attempt at the same save wrote it,
// and it is not written twice.
bool appendRecord(const QString& path, const QString& record) {
    QByteArray existing;
    const bool existed = QFileInfo::exists(path);
    if (existed) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        existing = file.readAll();
    }
    const QByteArray bytes = existed && !isUtf8(existing) ? toCp932(record) : record.toUtf8();
    if (bytes.isEmpty())
        return false;
    if (existing.endsWith(bytes) && (existing.size() == bytes.size() ||
                                     existing.at(existing.size() - bytes.size() - 1) == '\n'))
        return true;
    return recordfile::append(path, bytes);
}

} // namespace

RunRecords::RunRecords(SettingsStore& store, QString programDir)
    : m_store(store)
    , m_programDir(std::move(programDir)) {
    if (!m_programDir.endsWith(QLatin1Char('/')))
        m_programDir += QLatin1Char('/');
}

int RunRecords::columns(const QString& text) {
    return monthlog::columns(text);
}

QString RunRecords::monthLogLine(double start, double end, const QString& field3,
                                 const QString& comment) {
    return monthlog::line(start, end, field3, comment);
}

QString RunRecords::closingLine(const QString& monthKey, const QString& totalText) {
    return monthlog::closingLine(monthKey, totalText);
}

int RunRecords::MonthHedatariCheck(int startMonth, int currentMonth) {
    const int ahead = ((currentMonth - startMonth) % 12 + 12) % 12;
    return ahead == 1 || ahead == 2 ? ahead : 3;
}

bool RunRecords::closeMonth(const QString& monthKey) {
    const double total = m_store.readDouble(sections::Data, monthKey);
    return appendRecord(
        paths::resolveNoCase(m_programDir, QString::fromUtf16(paths::kCumulativeLog)),
        closingLine(monthKey, FormatDuration(total)) + kCrLf);
}

QList<UnreadableValue> RunRecords::Past35Date(double duration, double runStart, double end) {
    return RunHistory(m_store).add({duration, runStart, end});
}

// Order of a save, chosen so that a kill at any moment leaves the records
// agreeing with one another:
//   1. every log line of the run, file by file, each one write put on disk
//      (month logs first, then the closing lines of 累積稼動.log as one block);
//   2. one Record transaction with everything the store keeps of the run:
//      KIDOU_LastTime1/KIDOU_EndTime, statistics, the 35-run history, the
//      month totals.
// The transaction is the moment the run counts as saved. Before it the store
// is untouched and the logs hold at most this run's lines as a prefix of the
// order above; after it everything is there. Calling save() again for the
// same run after an interruption finishes it: a log that already ends with
// the run's record is not written twice, and a store that already holds the
// run (its start and end in slot 1 of the history and in KIDOU_LastTime1 and
// KIDOU_EndTime) is not counted twice.
// The closing lines are written before the totals are committed, with the
// totals as they will be stored, so that a month is never left without its
// closing line once its total counts the run.
SaveOutcome RunRecords::save(double runStart, double end, const QString& comment,
                             const std::function<void(const QString&)>& progress) {
    auto say = [&](const QString& line) {
        if (progress)
            progress(line);
    };
    SaveOutcome outcome;
    say(kRegistry);
    const double start = stored(runStart);
    const double finish = stored(end);

    if (finish - start <= 0) {
        // The clock was set back during the run: the two keys stay written as
        // a trace, nothing else of the run is recorded.
        SettingsStore::Transaction tx(m_store, SettingsStore::Durability::Record);
        m_store.writeDate(sections::Settings, storekeys::LastStart, start);
        m_store.writeDate(sections::Settings, storekeys::LastEnd, finish);
        tx.commit();
        outcome.kind = SaveOutcome::Kind::ClockSetBack;
        return outcome;
    }

    outcome.duration = finish - start;
    outcome.durationText = FormatDuration(outcome.duration);

    SettingsStore::Transaction tx(m_store, SettingsStore::Durability::Record);
    const QString startText = vbtext::formatDouble(start);
    const QString endText = vbtext::formatDouble(finish);
    const RunEntry newest = RunHistory::readRun(m_store, 1);
    const bool alreadySaved = m_store.read(sections::Settings, storekeys::LastStart) == startText &&
                              m_store.read(sections::Settings, storekeys::LastEnd) == endText &&
                              newest.start == start && newest.end == finish;
    if (alreadySaved)
        return outcome;

    // Month totals. The years take part in the month difference, so a run of
    // a year or more is never filed as one of a month or two.
    const YearMonth from = monthOf(start);
    const YearMonth now = monthOf(finish);
    const int monthsApart = (now.year * 12 + now.month) - (from.year * 12 + from.month);
    const int gap = monthsApart == 0 ? 0 : (monthsApart == 1 || monthsApart == 2 ? monthsApart : 3);
    const YearMonth previous = previousMonth(now);
    const YearMonth beforePrevious = monthBeforePrevious(now);
    struct Total {
        QString key;
        double value;
    };
    QList<Total> totals;
    auto addTo = [&](YearMonth ym, double part) {
        const QString key = MonthKey(ym);
        totals.append({key, stored(m_store.readDouble(sections::Data, key) + part)});
        return totals.last().value;
    };

    const QString line = monthLogLine(start, finish, outcome.durationText, comment) + kCrLf;
    QList<std::pair<YearMonth, QString>> logs{{now, line}};
    QString closing;
    const double currentFirst = firstOfMonth(now);
    if (gap == 0) {
        addTo(now, outcome.duration);
    } else if (gap == 1) {
        const double previousTotal = addTo(previous, currentFirst - start);
        addTo(now, finish - currentFirst);
        closing = closingLine(MonthKey(previous), FormatDuration(previousTotal)) + kCrLf;
        logs.append({previous, line});
    } else if (gap == 2) {
        const double previousFirst = firstOfMonth(previous);
        const double beforeTotal = addTo(beforePrevious, previousFirst - start);
        const int days = daysInMonth(previous);
        totals.append({MonthKey(previous), double(days)});
        addTo(now, finish - currentFirst);
        closing = closingLine(MonthKey(beforePrevious), FormatDuration(beforeTotal)) + kCrLf +
                  closingLine(MonthKey(previous),
                              QString::number(days * 24) + QStringLiteral("時間00分00秒")) +
                  kCrLf;
        logs.append({beforePrevious, line});
        logs.append({previous, monthLogLine(start, finish, kFullMonth, comment) + kCrLf});
    } else {
        outcome.monthGapTooLarge = true;
    }

    say(kFiles);
    privatefiles::makeFolder(m_programDir);
    auto append = [&](const QString& name, const QString& record) {
        const QString path = paths::resolveNoCase(m_programDir, name);
        if (!appendRecord(path, record))
            outcome.unwritableFiles.append(path);
    };
    for (const auto& [ym, record] : logs)
        append(paths::monthLogName(ym.year, ym.month), record);
    if (!closing.isEmpty())
        append(QString::fromUtf16(paths::kCumulativeLog), closing);

    say(kRegistry);
    m_store.writeDate(sections::Settings, storekeys::LastStart, start);
    m_store.writeDate(sections::Settings, storekeys::LastEnd, finish);
    const double today = ole::fromDate(ole::toDateTime(finish).date());
    m_store.writeDate(sections::Data, storekeys::DataKeepDay, today);
    m_store.writeDouble(sections::Data, storekeys::Average,
                        m_store.readDouble(sections::Data, storekeys::Average) + outcome.duration);
    m_store.writeInt(sections::Data, storekeys::AverageDivideTime,
                     m_store.readInt(sections::Data, storekeys::AverageDivideTime) + 1);
    if (m_store.readInt(sections::Data, residentkeys::AverageStartDayHozonCheck) == 0) {
        m_store.writeInt(sections::Data, residentkeys::AverageStartDayHozonCheck, 1);
        m_store.writeDate(sections::Data, storekeys::AverageStartDay, today);
    }
    m_store.writeInt(sections::Data, storekeys::MostLongTimeCheck, 0);

    say(kHistory);
    say(kRegistry);
    outcome.unreadableHistory = Past35Date(outcome.duration, start, finish);

    say(kRegistry);
    for (const Total& t : totals)
        m_store.writeDouble(sections::Data, t.key, t.value);
    tx.commit();
    return outcome;
}

} // namespace zentalo
