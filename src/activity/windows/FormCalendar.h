#pragma once

#include "BorderlessWindow.h"
#include "RecordCalendar.h"
#include "Services.h"

#include <QColor>
#include <QTimer>
#include <array>
#include <optional>

class QLabel;

namespace zentalo {

class CalendarCaption;
class CalendarGrid;
class ModuleHost;
class PictureButton;

// The record calendar: one month as a grid of days with the public holidays
// in red, and marks for the record files of the month and of each day. A
// left press on a file's owner (the month title, "累積稼動状況",
// "ディスク容量", a day; a day with Shift for its documents) shows the file
// in the record viewer, a right press deletes it after asking.
class FormCalendar : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr QSize kSizeTwips{2790, 6000};
    static constexpr int kHelpTopic = 25;
    // The years the window shows: those a 16-bit year holds, from the first
    // year of the calendar on.
    static constexpr int kFirstYear = 1;
    static constexpr int kLastYear = 32767;
    // A year button held down steps once more at every tick.
    static constexpr int kRepeatMs = 300;
    // Lines of the holiday panel it has room for without growing.
    static constexpr int kHolidayLines = 3;

    FormCalendar(Services& services, ModuleHost& host, QWidget* parent = nullptr);
    ~FormCalendar() override;

    int year() const { return m_year; }
    int month() const { return m_month; }

    // Shows `month` of `year` (kept within kFirstYear to kLastYear) with its
    // holidays, today's cell and the marks of the files that exist.
    void DispCalendar(int year, int month);
    // The marks of the month shown read anew from the disk.
    void refreshMarks();

    // The gestures, as the presses call them.
    void showMonthLog();
    void deleteMonthLog();
    void showCumulativeLog();
    void deleteCumulativeLog();
    void showDiskCapacity();
    void deleteDiskCapacity();
    void showDay(int day, bool usedFiles);
    void deleteDay(int day, bool usedFiles);
    void chooseColour();

    QColor panelColour() const { return m_back; }
    // The captions of the holiday panel, one a line.
    QStringList holidayCaptions() const { return m_holidayCaptions; }

    // Controls.
    CalendarCaption* Title = nullptr; // "2002年6月": the month log
    CalendarCaption* RuisekiCaption = nullptr;
    CalendarCaption* DiskCaption = nullptr;
    PictureButton* HelpButton = nullptr;
    PictureButton* CloseButton = nullptr;
    PictureButton* PrevYearButton = nullptr;
    PictureButton* ThisYearButton = nullptr;
    PictureButton* NextYearButton = nullptr;
    std::array<PictureButton*, 12> MonthButton{};
    std::array<QLabel*, 7> WeekdayLabel{};
    CalendarGrid* Grid = nullptr;
    QLabel* HolidayPanel = nullptr;
    QTimer Timer1; // previous year, while held
    QTimer Timer2; // next year, while held

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void readColour();
    void applyPanelColour();
    // The holiday panel as tall as its captions need, and the window with it.
    void placeHolidayPanel();
    void stepYear(int by);
    void holdYearButton(PictureButton* button, QTimer& timer, int by);
    // Shows `path` in the record viewer; `missing` is said when it cannot be
    // read, and large files are refused unless they are the program's logs.
    void showRecord(RecordCalendar::File file, int day, const QString& title,
                    const QString& missing);
    // Asks `question`; on Yes closes the viewer and deletes the file, and
    // says `missing` when it was not there or could not be deleted. True
    // when the file went.
    bool deleteRecord(RecordCalendar::File file, int day, const QString& question,
                      const QString& missing);
    bool exists(RecordCalendar::File file, int day) const;

    Services& m_services;
    ModuleHost& m_host;
    RecordCalendar m_records;
    int m_year = 2000;
    int m_month = 1;
    QColor m_back;
    // The number read, written back until a colour is chosen: a system
    // colour stays one.
    std::optional<qint32> m_storedBack;
    QStringList m_holidayCaptions;
};

} // namespace zentalo
