#pragma once

#include <QSet>
#include <QString>

namespace zentalo {

// The record files of one month as the calendar marks them: the month's
// log, the cumulative log, the month's disk snapshots, and each day's
// window titles and used documents. Names are found without regard to case,
// and only inside the record folders.
class RecordCalendar {
public:
    enum class File { MonthLog, CumulativeLog, DiskCapacity, Jobs, UsedFiles };

    struct Month {
        bool monthLog = false;
        bool cumulativeLog = false;
        bool diskCapacity = false;
        QSet<int> jobDays;      // days with a 稼動内容 file
        QSet<int> usedFileDays; // days with a 使用Fail file
    };

    explicit RecordCalendar(QString programDir);

    // Which files of `year`/`month` exist: one listing of each folder.
    Month scan(int year, int month) const;

    // The file, as it is spelled on the disk, or as it is written when it
    // does not exist; `day` only for Jobs and UsedFiles.
    QString path(File file, int year, int month, int day = 0) const;
    bool exists(File file, int year, int month, int day = 0) const;
    // False, with the reason in `error`, when the file is not there or
    // cannot be deleted.
    bool remove(File file, int year, int month, int day = 0, QString* error = nullptr) const;

private:
    QString m_programDir;
};

} // namespace zentalo
