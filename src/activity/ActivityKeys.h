#pragma once

#include "StoreKeys.h"

// The keys of the two recorders and the disk snapshots, each written out
// here once. The recording and saving switches are read by the resident
// program as well and live in StoreKeys.h.
namespace zentalo::activitykeys {

// [Job_1] ... [Job_10], [UseFail_1] ... [UseFail_10] the run a saved list
// belongs to: its start and end, OLE dates as decimal text.
inline constexpr QLatin1StringView KidouTime{"KidouTime"};
inline constexpr QLatin1StringView KidouEndTime{"KidouEndTime"};
// [Job_Temp], [UseFail_Temp] the last item of the auto-saved list.
inline constexpr QLatin1StringView TempEndSoft{"Temp_EndSoft"};

// The names one recorder keeps its list, history and options under.
struct RecorderKeys {
    QLatin1StringView section;     // the lists are its sections _0 to _10
    QLatin1StringView tempSection; // the auto-save
    QLatin1StringView interval;    // seconds between two looks, 1 to 60
    QLatin1StringView recordFlag;  // 0: recording
    QLatin1StringView saveFlag;    // 0: the list is saved with the run
    QLatin1StringView top;
    QLatin1StringView left;
    QLatin1StringView backColor; // the lists' colours, empty: black on 49344
    QLatin1StringView foreColor;
    // The options, as many as the recorder has, in the order of its boxes.
    QLatin1StringView options[4];
    int optionCount;
};

// [Settings] the window titles of the run ("稼動内容").
inline constexpr RecorderKeys Jobs{
    sections::Job,
    sections::JobTemp,
    QLatin1StringView("Job_TimerInterval"),
    storekeys::JobRecordFlag,
    storekeys::JobSaveFlag,
    QLatin1StringView("KIDOU_Job_Top"),
    QLatin1StringView("KIDOU_Job_Left"),
    QLatin1StringView("KIDOU_Job_BackColor"),
    QLatin1StringView("KIDOU_Job_ForeColor"),
    // also folders, avoid errors, also owned windows, also browsers
    {QLatin1StringView("KIDOU_Job_Check1Value"), QLatin1StringView("KIDOU_Job_Check2Value"),
     QLatin1StringView("KIDOU_Job_Check3Value"), QLatin1StringView("KIDOU_Job_Check4Value")},
    4,
};

// [Settings] the documents used in the run ("使用ファイル").
inline constexpr RecorderKeys UsedFiles{
    sections::UseFail,
    sections::UseFailTemp,
    QLatin1StringView("UseFail_TimerInterval"),
    storekeys::UseFailRecordFlag,
    storekeys::UseFailSaveFlag,
    QLatin1StringView("KIDOU_UseFail_Top"),
    QLatin1StringView("KIDOU_UseFail_Left"),
    QLatin1StringView("KIDOU_UseFail_BackColor"),
    QLatin1StringView("KIDOU_UseFail_ForeColor"),
    // a document recorded once is not recorded again
    {QLatin1StringView("KIDOU_UseFail_Check1Value")},
    1,
};

// [Settings] the record calendar: its place in twips (both 0: centred on
// the screen) and the colour of its calendar and holiday panels.
inline constexpr QLatin1StringView CalendarTop{"Calendar_Top"};
inline constexpr QLatin1StringView CalendarLeft{"Calendar_Left"};
inline constexpr QLatin1StringView CalendarBackColor{"Calendar_BackColor"};
inline constexpr qint32 CalendarBackColorDefault = 32896; // &H00008080&, olive

} // namespace zentalo::activitykeys
