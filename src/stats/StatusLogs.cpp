/*
 * Works out which status log file the status view opens, with its window title and the message
 * shown when the file is absent; the three month logs are named from today's year and month, and
 * the cumulative log has one fixed name.
 */
#include "StatusLogs.h"

#include "DataPaths.h"
#include "Formats.h"

namespace zentalo::statuslogs {

LogFile fileOf(Log log, QDate today, const QString& programDir) {
    // Only the year and month of today matter; the day is never read.
    const YearMonth month{today.year(), today.month()};
    auto monthLog = [&](YearMonth ym) {
        return paths::resolveNoCase(programDir, paths::monthLogName(ym.year, ym.month));
    };
    switch (log) {
    case Log::ThisMonth:
        return {monthLog(month), QStringLiteral("今月の稼動状況"),
                QStringLiteral("今月の稼動状況ファイルは現在作成されていません。")};
    case Log::LastMonth:
        return {monthLog(previousMonth(month)), QStringLiteral("先月の稼動状況"),
                QStringLiteral("先月の稼動状況ファイルは作成されていません。")};
    case Log::MonthBeforeLast:
        return {monthLog(monthBeforePrevious(month)), QStringLiteral("先々月の稼動状況"),
                QStringLiteral("先々月の稼動状況ファイルは作成されていません。")};
    // Cumulative leaves the switch so that it is built by the return after it, the only result
    // whose cumulative flag is true.
    case Log::Cumulative:
        break;
    }
    return {paths::resolveNoCase(programDir, QString::fromUtf16(paths::kCumulativeLog)),
            QStringLiteral("累積稼動状況"),
            QStringLiteral("累積稼動状況ファイルは現在作成されていません。"), true};
}

bool isCumulativeLog(const QString& path) {
    // Only the ending of the path is compared, ignoring case, so the directory does not matter and
    // any longer name ending in the cumulative log's name also counts.
    return path.endsWith(QString::fromUtf16(paths::kCumulativeLog), Qt::CaseInsensitive);
}

} // namespace zentalo::statuslogs
