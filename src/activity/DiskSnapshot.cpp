/*
 * Appends a dated snapshot of each disk's used, free and total bytes to a month file in the
 * program's disk folder. take gets the list from the Disks source, makes the folder, builds the
 * text with record and appends it as UTF-8. record first measures the widest place and byte figure
 * over all disks with columnsOf, then pads each diskLine to those widths so the columns line up.
 * Byte counts are grouped with commas by hand, and percentages have two decimals. An empty disk
 * list writes nothing.
 */
#include "DiskSnapshot.h"

#include "DataPaths.h"
#include "Formats.h"
#include "MonthLog.h"
#include "PrivateFiles.h"
#include "RecordFile.h"

#include <QRegularExpression>

namespace zentalo {

namespace {

// Thirty-six asterisks go above and below the check-time line of each record.
const QString kAsterisks = QString(36, QLatin1Char('*'));
const QLatin1StringView kCrLf("\r\n");

// 7500000000 -> "7,500,000,000", 0 -> no figure. Grouped by hand: the
// records read the same under every locale.
QString groupedDigits(quint64 bytes) {
    QString text;
    if (bytes == 0)
        return text;
    const QString digits = QString::number(bytes);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the count of digits from it to the end is a multiple of
        // three: for "7500000000" (10 digits), i=1 leaves 9, so the comma falls after "7".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += QLatin1Char(',');
        text += digits[i];
    }
    return text;
}

// Where the disk is mounted. A mount point may hold any character but "/"
// and NUL; a line break in it would split the disk's line in two.
QString placeOf(const Disks::Disk& disk) {
    // CR LF comes first in the alternation so the pair becomes one space, not two.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|[\r\n]"));
    QString place = disk.mountPoint;
    place.replace(lineBreaks, QStringLiteral(" "));
    return place;
}

} // namespace

DiskSnapshot::DiskSnapshot(const Disks& disks, QString programDir)
    : m_disks(disks)
    , m_programDir(std::move(programDir)) {}

QString DiskSnapshot::folderPath() const {
    return paths::resolveNoCase(m_programDir, QString::fromUtf16(paths::kDiskFolder));
}

QString DiskSnapshot::monthFilePath(QDate today) const {
    // The year is cut to two digits and both parts are zero-padded: March 2026 gives "26_03.DCA".
    const QString name = QStringLiteral("%1_%2.DCA")
                             .arg(today.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(today.month(), 2, 10, QLatin1Char('0'));
    return paths::resolveNoCase(folderPath(), name);
}

QString DiskSnapshot::bytesField(quint64 bytes, int width) {
    // Zero bytes give a field of blanks only, because groupedDigits returns an empty string for
    // zero.
    return groupedDigits(bytes).rightJustified(width, QLatin1Char(' '));
}

QString DiskSnapshot::percentField(quint64 part, quint64 total) {
    // An unknown total gives blanks of the same width, so the columns after it stay aligned.
    if (total == 0)
        return QString(kPercentWidth, QLatin1Char(' '));
    // For example, part 1 and total 3 give "33.33%", which is then padded on the left to
    // kPercentWidth.
    const double percent = double(part) / double(total) * 100.0;
    return (QString::number(percent, 'f', 2) + QLatin1Char('%'))
        .rightJustified(kPercentWidth, QLatin1Char(' '));
}

DiskSnapshot::Columns DiskSnapshot::columnsOf(const QList<Disks::Disk>& disks) {
    Columns columns;
    for (const Disks::Disk& disk : disks) {
        // Disks of unknown size still widen the place column, but their zero figures never widen
        // the byte column.
        columns.place = std::max(columns.place, monthlog::columns(placeOf(disk)));
        if (!disk.sizeKnown)
            continue;
        for (const quint64 bytes : {disk.usedBytes, disk.freeBytes, disk.totalBytes})
            columns.bytes = std::max(columns.bytes, int(groupedDigits(bytes).size()));
    }
    return columns;
}

QString DiskSnapshot::diskLine(const Disks::Disk& disk, const Columns& columns) {
    QString place = placeOf(disk);
    // The max with 0 means a place wider than the column gets no padding and is not cut.
    place += QString(std::max(0, columns.place - monthlog::columns(place)), QLatin1Char(' '));
    const bool known = disk.sizeKnown;
    // A disk of unknown size reports all three figures as zero, so its byte and percent fields
    // come out blank.
    const quint64 total = known ? disk.totalBytes : 0;
    const quint64 used = known ? disk.usedBytes : 0;
    const quint64 free = known ? disk.freeBytes : 0;
    return QStringLiteral("【 ") + place + QStringLiteral(" 】") + QStringLiteral("使用領域 ＝") +
           bytesField(used, columns.bytes) + QLatin1Char('(') + percentField(used, total) +
           QLatin1Char(')') + QStringLiteral("   空き領域 ＝") + bytesField(free, columns.bytes) +
           QLatin1Char('(') + percentField(free, total) + QLatin1Char(')') +
           QStringLiteral("   全容量 ＝") + bytesField(total, columns.bytes);
}

QString DiskSnapshot::diskLine(const Disks::Disk& disk) {
    // This overload builds one line with default Columns instead of widths shared with other
    // disks.
    return diskLine(disk, Columns());
}

// Each record is an asterisk line, the check time, another asterisk line, one line per disk and a
// blank line, each ending in CR LF.
QByteArray DiskSnapshot::record(const QList<Disks::Disk>& disks, double runEnd) {
    QString text;
    text += kAsterisks + kCrLf;
    text += QStringLiteral("チェック日時：") + FormatStamp(runEnd) + kCrLf;
    text += kAsterisks + kCrLf;
    const Columns columns = columnsOf(disks);
    for (const Disks::Disk& disk : disks)
        text += diskLine(disk, columns) + kCrLf;
    text += kCrLf;
    return text.toUtf8();
}

DiskSnapshot::Outcome DiskSnapshot::take(double runEnd, QDate today) const {
    Outcome outcome;
    const QList<Disks::Disk> disks = m_disks.disks();
    // With no disks, nothing is made or written and the outcome keeps its defaults.
    if (disks.isEmpty())
        return outcome;
    const QString folder = folderPath();
    // A folder failure reports the folder as unwritable; an append failure reports the file path
    // and the error from recordfile::append.
    if (!privatefiles::makeFolder(folder)) {
        outcome.unwritable = folder;
        outcome.error = QStringLiteral("the folder cannot be made");
        return outcome;
    }
    const QString path = monthFilePath(today);
    QString error;
    if (!recordfile::append(path, record(disks, runEnd), &error)) {
        outcome.unwritable = path;
        outcome.error = error;
        return outcome;
    }
    // The disk count is set only after the append has succeeded.
    outcome.disks = int(disks.size());
    return outcome;
}

} // namespace zentalo
