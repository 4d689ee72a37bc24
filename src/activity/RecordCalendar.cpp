#include "RecordCalendar.h"

#include "DataPaths.h"

#include <QByteArrayView>
#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace zentalo {

namespace {

using File = RecordCalendar::File;

enum class EntryType { Other, Plain, Folder };

// A record is a plain file of its folder: a link there is not followed, so
// that nothing the calendar shows or deletes lies outside the record
// folders. The folders themselves may be links (to another disk, say).
EntryType typeOfMode(mode_t mode) {
    return S_ISREG(mode) ? EntryType::Plain : S_ISDIR(mode) ? EntryType::Folder : EntryType::Other;
}

EntryType typeOf(int folderFd, const dirent* entry) {
    switch (entry->d_type) {
    case DT_REG:
        return EntryType::Plain;
    case DT_DIR:
        return EntryType::Folder;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EntryType::Other;
    }
    struct stat st {};
    if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryType::Other;
    if (!S_ISLNK(st.st_mode))
        return typeOfMode(st.st_mode);
    if (::fstatat(folderFd, entry->d_name, &st, 0) != 0 || !S_ISDIR(st.st_mode))
        return EntryType::Other;
    return EntryType::Folder;
}

EntryType typeOfPath(const QString& path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0)
        return EntryType::Other;
    if (!S_ISLNK(st.st_mode))
        return typeOfMode(st.st_mode);
    if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return EntryType::Other;
    return EntryType::Folder;
}

// One pass over a folder's entries; `visit` gets each name and a function
// that tells the entry's type, asked only for the names that matter (it
// may cost a stat).
template <typename Visit> void forEachEntry(const QString& folder, Visit&& visit) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        visit(name, [&] { return typeOf(fd, entry); });
    }
    ::closedir(dir);
}

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Of several spellings of one name, the exact one, else the first in name
// order, as the rest of the program resolves record names; so the calendar
// marks the very file it would open.
void keepBetter(std::optional<QString>& best, const QString& candidate, const QString& wanted) {
    if (!best || candidate == wanted || (*best != wanted && candidate < *best))
        best = candidate;
}

// The entry of `folder` that is `name` without regard to case and of the
// wanted type, as spelled on the disk; `name` itself when there is none.
QString resolved(const QString& folder, const QString& name, EntryType wanted) {
    const QString exact = joined(folder, name);
    if (typeOfPath(exact) == wanted)
        return exact;
    std::optional<QString> best;
    forEachEntry(folder, [&](QByteArrayView raw, auto type) {
        const QString entry = QFile::decodeName(raw.data());
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && type() == wanted)
            keepBetter(best, entry, name);
    });
    return joined(folder, best.value_or(name));
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The last two digits of the year, also for the years before 1 that the
// window can reach.
int twoDigitYear(int year) {
    return (year % 100 + 100) % 100;
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString folderName(File file) {
    switch (file) {
    case File::DiskCapacity:
        return QString::fromUtf16(paths::kDiskFolder);
    case File::Jobs:
        return QString::fromUtf16(paths::kJobFolder);
    case File::UsedFiles:
        return QString::fromUtf16(paths::kUseFailFolder);
    case File::MonthLog:
    case File::CumulativeLog:
        break;
    }
    return {};
}

// Spelled as the recorders write them; found in any case.
QLatin1StringView extensionOf(File file) {
    switch (file) {
    case File::DiskCapacity:
        return QLatin1StringView(".DCA");
    case File::Jobs:
        return QLatin1StringView(".JOB");
    case File::UsedFiles:
        return QLatin1StringView(".UFA");
    case File::MonthLog:
    case File::CumulativeLog:
        break;
    }
    return {};
}

QString fileName(File file, int year, int month, int day) {
    switch (file) {
    case File::MonthLog:
        return paths::monthLogName(year, month);
    case File::CumulativeLog:
        return QString::fromUtf16(paths::kCumulativeLog);
    case File::DiskCapacity:
        return twoDigits(twoDigitYear(year)) + QLatin1Char('_') + twoDigits(month) +
               extensionOf(file);
    case File::Jobs:
    case File::UsedFiles:
        return twoDigits(twoDigitYear(year)) + QLatin1Char('_') + twoDigits(month) +
               QLatin1Char('_') + twoDigits(day) + extensionOf(file);
    }
    return {};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A record name such as "02_06.DCA" against an entry's bytes (see dayOf).
bool sameAsciiName(QByteArrayView entry, QByteArrayView name) {
    return entry.size() == name.size() && qstrnicmp(entry.data(), name.data(), name.size()) == 0;
}

// The day of "yy_mm_dd.ext" when `name` is that name for the month of
// `prefix` ("02_06_"), 0 otherwise. The names are ASCII digits, "_", "."
// and letters none of which has another character folding to it, so bytes
// compared with the case of letters ignored match exactly the names a
// comparison without regard to case would.
int dayOf(QByteArrayView name, QByteArrayView prefix, QLatin1StringView extension) {
    if (name.size() != prefix.size() + 2 + extension.size() || !name.startsWith(prefix))
        return 0;
    const char* digits = name.data() + prefix.size();
    if (!isDigit(digits[0]) || !isDigit(digits[1]))
        return 0;
    if (qstrnicmp(digits + 2, extension.data(), extension.size()) != 0)
        return 0;
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// The days of the month that have a plain file in `folder`.
QSet<int> daysWithFiles(const QString& folder, int year, int month, File file) {
    QSet<int> days;
    const QByteArray prefix =
        QStringLiteral("%1_%2_").arg(twoDigits(twoDigitYear(year)), twoDigits(month)).toLatin1();
    const int lastDay = daysInMonth(year, month);
    forEachEntry(folder, [&](QByteArrayView name, auto type) {
        const int day = dayOf(name, prefix, extensionOf(file));
        if (day >= 1 && day <= lastDay && type() == EntryType::Plain)
            days.insert(day);
    });
    return days;
}

} // namespace

RecordCalendar::RecordCalendar(QString programDir)
    : m_programDir(std::move(programDir)) {}

RecordCalendar::Month RecordCalendar::scan(int year, int month) const {
    Month found;
    if (month < 1 || month > 12)
        return found;

    // The program folder once: the two logs and the three record folders.
    const QString monthLog = fileName(File::MonthLog, year, month, 0);
    const QString cumulativeLog = fileName(File::CumulativeLog, year, month, 0);
    const File folderFiles[] = {File::DiskCapacity, File::Jobs, File::UsedFiles};
    const QString folderNames[] = {folderName(File::DiskCapacity), folderName(File::Jobs),
                                   folderName(File::UsedFiles)};
    std::optional<QString> folders[3];
    forEachEntry(m_programDir, [&](QByteArrayView raw, auto type) {
        const QString entry = QFile::decodeName(raw.data());
        if (entry.compare(monthLog, Qt::CaseInsensitive) == 0) {
            found.monthLog = found.monthLog || type() == EntryType::Plain;
            return;
        }
        if (entry.compare(cumulativeLog, Qt::CaseInsensitive) == 0) {
            found.cumulativeLog = found.cumulativeLog || type() == EntryType::Plain;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            if (entry.compare(folderNames[i], Qt::CaseInsensitive) == 0 &&
                type() == EntryType::Folder)
                keepBetter(folders[i], entry, folderNames[i]);
        }
    });

    for (int i = 0; i < 3; ++i) {
        if (!folders[i])
            continue;
        const QString folder = joined(m_programDir, *folders[i]);
        switch (folderFiles[i]) {
        case File::DiskCapacity: {
            const QByteArray name = fileName(File::DiskCapacity, year, month, 0).toLatin1();
            forEachEntry(folder, [&](QByteArrayView raw, auto type) {
                if (sameAsciiName(raw, name) && type() == EntryType::Plain)
                    found.diskCapacity = true;
            });
            break;
        }
        case File::Jobs:
            found.jobDays = daysWithFiles(folder, year, month, File::Jobs);
            break;
        case File::UsedFiles:
            found.usedFileDays = daysWithFiles(folder, year, month, File::UsedFiles);
            break;
        case File::MonthLog:
        case File::CumulativeLog:
            break;
        }
    }
    return found;
}

QString RecordCalendar::path(File file, int year, int month, int day) const {
    if (month < 1 || month > 12)
        return {};
    if ((file == File::Jobs || file == File::UsedFiles) &&
        (day < 1 || day > daysInMonth(year, month)))
        return {};
    const QString folder = file == File::MonthLog || file == File::CumulativeLog
                               ? m_programDir
                               : resolved(m_programDir, folderName(file), EntryType::Folder);
    return resolved(folder, fileName(file, year, month, day), EntryType::Plain);
}

bool RecordCalendar::exists(File file, int year, int month, int day) const {
    const QString where = path(file, year, month, day);
    return !where.isEmpty() && typeOfPath(where) == EntryType::Plain;
}

bool RecordCalendar::remove(File file, int year, int month, int day, QString* error) const {
    const QString where = path(file, year, month, day);
    if (where.isEmpty() || typeOfPath(where) != EntryType::Plain) {
        if (error)
            *error = QStringLiteral("ファイルがありません: %1").arg(where);
        return false;
    }
    QFile doomed(where);
    if (!doomed.remove()) {
        if (error)
            *error =
                QStringLiteral("ファイルを削除できません: %1\n%2").arg(where, doomed.errorString());
        return false;
    }
    return true;
}

} // namespace zentalo
