#pragma once

#include <QDate>
#include <QString>

namespace zentalo {

// The raw log files the status view opens in the record viewer: which file,
// the window title and the warning when the file is not there yet.
namespace statuslogs {

enum class Log { ThisMonth, LastMonth, MonthBeforeLast, Cumulative };

struct LogFile {
    QString path;
    QString title;
    QString unreadableMessage;
    bool cumulative = false; // the cumulative log has its own headings
};

// `programDir` ends in "/"; an existing file is found without regard to the
// case of its name.
LogFile fileOf(Log log, QDate today, const QString& programDir);

// Whether a chosen file is the cumulative log, by its name alone.
bool isCumulativeLog(const QString& path);

} // namespace statuslogs
} // namespace zentalo
