#pragma once

#include "Disks.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace zentalo {

// The space of every disk at the end of a saved run, appended to the month
// file Disk容量/YY_MM.DCA below ProgramDir: one record per saved run, never
// rewritten, so the file shows how the disks filled up over the month.
class DiskSnapshot {
public:
    // Widths the figures are right-aligned in, so the columns of one
    // record line up whatever the sizes.
    static constexpr int kBytesWidth = 14;
    static constexpr int kPercentWidth = 7;

    struct Outcome {
        // Disk lines that went into the file; 0 when there was nothing to
        // write or it could not be written.
        int disks = 0;
        // The month file, or its folder, that could not be written (empty
        // when it was, or when no disk was listed), and why.
        QString unwritable;
        QString error;
    };

    DiskSnapshot(const Disks& disks, QString programDir);

    // Asks for the disks and appends their record, checked at `runEnd` (an
    // OLE date), to the file of the month of `today`. No disk, no record:
    // not even the header goes in. The record is one write, on the disk
    // before this returns; folder and file are the user's alone.
    Outcome take(double runEnd, QDate today) const;

    QString folderPath() const;
    // ProgramDir/Disk容量/02_06.DCA for June 2002; an existing file or
    // folder spelled in another case is used as it is.
    QString monthFilePath(QDate today) const;

    // How wide the columns of one record are, so that its lines stand
    // under each other: the place as wide as the widest mount point (in
    // columns, a full-width character counting two), the byte figures 14
    // wide or as wide as the widest figure of the record (every disk of
    // 100 GB or more has a wider one).
    struct Columns {
        int place = 0;
        int bytes = kBytesWidth;
    };
    static Columns columnsOf(const QList<Disks::Disk>& disks);

    // The whole record: header with the check time between two lines of
    // asterisks, one line per disk, an empty line; UTF-8 with CR LF.
    static QByteArray record(const QList<Disks::Disk>& disks, double runEnd);
    // "【 / 】使用領域 ＝ 7,500,000,000( 75.00%)   空き領域 ＝ ..." with
    // the mount point where a drive letter would stand, and the mount point
    // and the byte figures filled with blanks to `columns`. A disk whose
    // size is unknown keeps its line with blank figures.
    static QString diskLine(const Disks::Disk& disk, const Columns& columns);
    static QString diskLine(const Disks::Disk& disk);
    // 7500000000 -> " 7,500,000,000": "," between thousands whatever the
    // locale, 0 as no figure at all, right-aligned in `width`.
    static QString bytesField(quint64 bytes, int width = kBytesWidth);
    // 2500000000 of 10000000000 -> " 25.00%"; blank without a total.
    static QString percentField(quint64 part, quint64 total);

private:
    const Disks& m_disks;
    QString m_programDir;
};

} // namespace zentalo
