#include "DiskSnapshot.h"

#include "DataPaths.h"
#include "Formats.h"
#include "PrivateFiles.h"
#include "RecordFile.h"

#include <QRegularExpression>

namespace zentalo {

namespace {

const QString kAsterisks = QString(36, QLatin1Char('*'));
const QLatin1StringView kCrLf("\r\n");

} // namespace

DiskSnapshot::DiskSnapshot(const Disks& disks, QString programDir)
    : m_disks(disks)
    , m_programDir(std::move(programDir)) {}

QString DiskSnapshot::folderPath() const {
    return paths::resolveNoCase(m_programDir, QString::fromUtf16(paths::kDiskFolder));
}

QString DiskSnapshot::monthFilePath(QDate today) const {
    const QString name = QStringLiteral("%1_%2.DCA")
                             .arg(today.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(today.month(), 2, 10, QLatin1Char('0'));
    return paths::resolveNoCase(folderPath(), name);
}

QString DiskSnapshot::bytesField(quint64 bytes) {
    QString text;
    if (bytes > 0) {
        // Grouped by hand: the records read the same under every locale.
        const QString digits = QString::number(bytes);
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                text += QLatin1Char(',');
            text += digits[i];
        }
    }
    // A figure wider than the field (a disk of 100 TB or more) is kept
    // whole; the line only grows.
    return text.rightJustified(kBytesWidth, QLatin1Char(' '));
}

QString DiskSnapshot::percentField(quint64 part, quint64 total) {
    if (total == 0)
        return QString(kPercentWidth, QLatin1Char(' '));
    const double percent = double(part) / double(total) * 100.0;
    return (QString::number(percent, 'f', 2) + QLatin1Char('%'))
        .rightJustified(kPercentWidth, QLatin1Char(' '));
}

QString DiskSnapshot::diskLine(const Disks::Disk& disk) {
    // A mount point may hold any character but "/" and NUL; a line break in
    // it would split the disk's line in two.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|[\r\n]"));
    QString where = disk.mountPoint;
    where.replace(lineBreaks, QStringLiteral(" "));

    const bool known = disk.sizeKnown;
    const quint64 total = known ? disk.totalBytes : 0;
    const quint64 used = known ? disk.usedBytes : 0;
    const quint64 free = known ? disk.freeBytes : 0;
    return QStringLiteral("【 ") + where + QStringLiteral(" 】") + QStringLiteral("使用領域 ＝") +
           bytesField(used) + QLatin1Char('(') + percentField(used, total) + QLatin1Char(')') +
           QStringLiteral("   空き領域 ＝") + bytesField(free) + QLatin1Char('(') +
           percentField(free, total) + QLatin1Char(')') + QStringLiteral("   全容量 ＝") +
           bytesField(total);
}

QByteArray DiskSnapshot::record(const QList<Disks::Disk>& disks, double runEnd) {
    QString text;
    text += kAsterisks + kCrLf;
    text += QStringLiteral("チェック日時：") + FormatStamp(runEnd) + kCrLf;
    text += kAsterisks + kCrLf;
    for (const Disks::Disk& disk : disks)
        text += diskLine(disk) + kCrLf;
    text += kCrLf;
    return text.toUtf8();
}

DiskSnapshot::Outcome DiskSnapshot::take(double runEnd, QDate today) const {
    Outcome outcome;
    const QList<Disks::Disk> disks = m_disks.disks();
    if (disks.isEmpty())
        return outcome;
    const QString folder = folderPath();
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
    outcome.disks = int(disks.size());
    return outcome;
}

} // namespace zentalo
