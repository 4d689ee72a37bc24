#include "RecordCalendar.h"

#include "DataPaths.h"
#include "Formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentalo {

namespace {

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

RecordCalendar::RecordCalendar(QString programDir)
    : m_programDir(std::move(programDir)) {}

RecordCalendar::Month RecordCalendar::scan(int year, int month) const {
    Month found;
    found.monthLog = exists(File::MonthLog, year, month);
    found.cumulativeLog = exists(File::CumulativeLog, year, month);
    found.diskCapacity = exists(File::DiskCapacity, year, month);
    const QString prefix = twoDigits(year) + QLatin1Char('_') + twoDigits(month) + QLatin1Char('_');
    const auto days = [&](const char16_t* folder, const QString& extension, QSet<int>& into) {
        const QDir dir(paths::resolveNoCase(m_programDir, QString::fromUtf16(folder)));
        const QStringList names = dir.entryList(QDir::Files);
        for (const QString& name : names) {
            if (name.size() != prefix.size() + 2 + extension.size() ||
                !name.startsWith(prefix, Qt::CaseInsensitive) ||
                !name.endsWith(extension, Qt::CaseInsensitive))
                continue;
            bool ok = false;
            const int day = name.mid(prefix.size(), 2).toInt(&ok);
            if (ok && day >= 1 && day <= 31)
                into.insert(day);
        }
    };
    days(paths::kJobFolder, QStringLiteral(".JOB"), found.jobDays);
    days(paths::kUseFailFolder, QStringLiteral(".UFA"), found.usedFileDays);
    return found;
}

QString RecordCalendar::path(File file, int year, int month, int day) const {
    const QString ym = twoDigits(year) + QLatin1Char('_') + twoDigits(month);
    const auto in = [this](const char16_t* folder, const QString& name) {
        return paths::resolveNoCase(paths::resolveNoCase(m_programDir, QString::fromUtf16(folder)),
                                    name);
    };
    switch (file) {
    case File::MonthLog:
        return paths::resolveNoCase(m_programDir, MonthKey(year, month) + QStringLiteral(".LOG"));
    case File::CumulativeLog:
        return paths::resolveNoCase(m_programDir, QString::fromUtf16(paths::kCumulativeLog));
    case File::DiskCapacity:
        return in(paths::kDiskFolder, ym + QStringLiteral(".DCA"));
    case File::Jobs:
        return in(paths::kJobFolder,
                  ym + QLatin1Char('_') + twoDigits(day) + QStringLiteral(".JOB"));
    case File::UsedFiles:
        return in(paths::kUseFailFolder,
                  ym + QLatin1Char('_') + twoDigits(day) + QStringLiteral(".UFA"));
    }
    return {};
}

bool RecordCalendar::exists(File file, int year, int month, int day) const {
    return QFileInfo(path(file, year, month, day)).isFile();
}

bool RecordCalendar::remove(File file, int year, int month, int day, QString* error) const {
    QFile f(path(file, year, month, day));
    if (!QFileInfo(f).isFile()) {
        if (error)
            *error = QStringLiteral("no such file");
        return false;
    }
    if (!f.remove()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace zentalo
