#pragma once

#include <QString>

// The names the store is read and written by, each written out here once.
// Sections are shared by every subsystem. A key lives with the subsystem
// that writes it (ResidentKeys.h, StatsKeys.h, ViewerKeys.h); the keys below
// are read across subsystems, so they sit here where every layer may see
// them. Names are constant views: nothing to construct at start-up, so any
// code may use them at any time.
namespace zentalo::sections {

inline constexpr QLatin1StringView Settings{"Settings"};
inline constexpr QLatin1StringView Data{"Data"};         // totals of the run records
inline constexpr QLatin1StringView PastDate{"PastDate"}; // the last 35 runs
inline constexpr QLatin1StringView Comment{"Comment"};
inline constexpr QLatin1StringView ClipBord{"ClipBord"};
inline constexpr QLatin1StringView FileStocker{"FileStocker"}; // drops on the window
inline constexpr QLatin1StringView LeftButton{"LeftButton"};   // drops with the left button
inline constexpr QLatin1StringView RightButton{"RightButton"}; // drops with the right button

// The recorders: what runs and which files are used, their saved lists,
// and the lists of the last runs (0 the current one, up to 10).
inline constexpr QLatin1StringView Job{"Job"};
inline constexpr QLatin1StringView JobTemp{"Job_Temp"};
inline constexpr QLatin1StringView UseFail{"UseFail"};
inline constexpr QLatin1StringView UseFailTemp{"UseFail_Temp"};
inline QString jobRun(int run) {
    return QLatin1StringView("Job_%1").arg(QString::number(run));
}
inline QString useFailRun(int run) {
    return QLatin1StringView("UseFail_%1").arg(QString::number(run));
}

} // namespace zentalo::sections

// Keys the resident program writes and other subsystems read. Monthly totals
// in [Data] are named by MonthKey (Formats.h).
namespace zentalo::storekeys {

// [Settings] the run: its start, and the start and end of the last saved one.
inline constexpr QLatin1StringView RunStart{"KIDOU_Time"};
inline constexpr QLatin1StringView LastStart{"KIDOU_LastTime1"};
inline constexpr QLatin1StringView LastEnd{"KIDOU_EndTime"};
// [Settings] 1: the run's comment is the user's name (the viewer heads the
// comment column of a month's log so).
inline constexpr QLatin1StringView GetUserName{"GetUserName"};

// [Settings] 0: the recorders record during the run and save their lists
// at its end; the resident program loads them and calls their saves.
inline constexpr QLatin1StringView JobRecordFlag{"KIDOU_Job_RecordFlag"};
inline constexpr QLatin1StringView UseFailRecordFlag{"KIDOU_UseFail_RecordFlag"};
inline constexpr QLatin1StringView JobSaveFlag{"KIDOU_Job_SaveFlag"};
inline constexpr QLatin1StringView UseFailSaveFlag{"KIDOU_UseFail_SaveFlag"};
// [Settings] 0: the advice on recording used files shows at start-up.
inline constexpr QLatin1StringView UseFailKeikoku{"UseFailKeikoku"};
// [Job_n], [UseFail_n] a recorder's list: entries "0" to "299" and the last
// item, which the start-up empties.
inline constexpr QLatin1StringView EndSoft{"EndSoft"};

// [Data] the period of the average and the longest run.
inline constexpr QLatin1StringView Average{"KIDOU_Average"};
inline constexpr QLatin1StringView AverageDivideTime{"KIDOU_AverageDivideTime"};
inline constexpr QLatin1StringView AverageStartDay{"KIDOU_AverageStartDay"};
inline constexpr QLatin1StringView DataKeepDay{"KIDOU_DataKeepDay"};
inline constexpr QLatin1StringView MostLongTime{"KIDOU_MostLongTime"};
// 1: the longest run was deleted; none counts as longest until the next save.
inline constexpr QLatin1StringView MostLongTimeCheck{"KIDOU_MostLongTimeCheck"};

// [ClipBord] 0: the clipboard history stays in the program (Stationed) and
// is saved (DataSave).
inline constexpr QLatin1StringView Stationed{"Stationed"};
inline constexpr QLatin1StringView DataSave{"DataSave"};

// [FileStocker], [LeftButton], [RightButton] the copy/move drop action,
// written by its settings window and by the start-up defaults.
inline constexpr QLatin1StringView PathName{"Path_Name"}; // the folder to copy or move to
inline constexpr QLatin1StringView WaveName{"Wave_Name"}; // the notice sound, a WAV file
inline constexpr QLatin1StringView Op1{"Op1"};            // 1: ask on a same name
inline constexpr QLatin1StringView Op2{"Op2"};            // 1: rename the new item
inline constexpr QLatin1StringView Op3{"Op3"};            // 1: copy
inline constexpr QLatin1StringView Op4{"Op4"};            // 1: move
inline constexpr QLatin1StringView Op5{"Op5"};            // 1: notice by the bell
inline constexpr QLatin1StringView Op6{"Op6"};            // 1: notice by the WAV file
inline constexpr QLatin1StringView Op7{"Op7"};            // 1: no sound
inline constexpr QLatin1StringView Op8{"Op8"};            // 有効: the window flashes
inline constexpr QLatin1StringView Op9{"Op9"};            // 1: the tool tip names the settings
inline constexpr QLatin1StringView Op10{"Op10"};          // 1: it does not

// [Settings] the desktop folder, where unpacking may make its folders.
inline constexpr QLatin1StringView Desktop{"DESKTOP"};

// What a drop does: the window's function is Op11 of [FileStocker], a
// button's is Function of its section ("CopyMove", "Dust", "Thawing",
// "Compress"; the window's first value is 有効, its "none" is No, a
// button's the empty text).
inline constexpr QLatin1StringView Op11{"Op11"};
inline constexpr QLatin1StringView Function{"Function"};
// The recycle bin: Dust_Op1 1 = delete at once; Dust_Op2 1 = named in the tip.
inline constexpr QLatin1StringView DustOp1{"Dust_Op1"};
inline constexpr QLatin1StringView DustOp2{"Dust_Op2"};
// Unpacking: Op1 1 = ask before overwriting (Op2 1 = overwrite); Op3 to Op5
// where to; Op6 1 = named in the tip (Op7 1 = not); Check1, Check2 the
// question before each archive and opening the destination.
inline constexpr QLatin1StringView ThawingOp1{"Thawing_Op1"};
inline constexpr QLatin1StringView ThawingOp2{"Thawing_Op2"};
inline constexpr QLatin1StringView ThawingOp3{"Thawing_Op3"};
inline constexpr QLatin1StringView ThawingOp4{"Thawing_Op4"};
inline constexpr QLatin1StringView ThawingOp5{"Thawing_Op5"};
inline constexpr QLatin1StringView ThawingOp6{"Thawing_Op6"};
inline constexpr QLatin1StringView ThawingOp7{"Thawing_Op7"};
inline constexpr QLatin1StringView ThawingCheck1{"Thawing_Check1"};
inline constexpr QLatin1StringView ThawingCheck2{"Thawing_Check2"};
// Packing: Op1 to Op3 the method lh5, lh6, lh7; Op4 1 = relative paths
// (Op5 1 = absolute); Op6 1 = named in the tip (Op7 1 = not); Check1 to
// Check3 its questions.
inline constexpr QLatin1StringView CompressOp1{"Compress_Op1"};
inline constexpr QLatin1StringView CompressOp2{"Compress_Op2"};
inline constexpr QLatin1StringView CompressOp3{"Compress_Op3"};
inline constexpr QLatin1StringView CompressOp4{"Compress_Op4"};
inline constexpr QLatin1StringView CompressOp5{"Compress_Op5"};
inline constexpr QLatin1StringView CompressOp6{"Compress_Op6"};
inline constexpr QLatin1StringView CompressOp7{"Compress_Op7"};
inline constexpr QLatin1StringView CompressCheck1{"Compress_Check1"};
inline constexpr QLatin1StringView CompressCheck2{"Compress_Check2"};
inline constexpr QLatin1StringView CompressCheck3{"Compress_Check3"};

} // namespace zentalo::storekeys
