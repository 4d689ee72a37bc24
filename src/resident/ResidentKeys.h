#pragma once

#include "StoreKeys.h"

// The keys of the resident program and its windows, each written out here
// once. Keys other subsystems read too are in StoreKeys.h. Every key reads
// as 0 (or empty) when absent unless a default is given here.
namespace zentalo::residentkeys {

// [Settings] the resident window.
inline constexpr QLatin1StringView Top{"KIDOU_Top"};
inline constexpr QLatin1StringView Left{"KIDOU_Left"};
inline constexpr QLatin1StringView BackColor{"KIDOU_BackColor"};
inline constexpr QLatin1StringView ForeColor{"KIDOU_ForeColor"};
inline constexpr QLatin1StringView BigSmall{"KIDOU_BigSmall"};       // 1: small
inline constexpr QLatin1StringView TorB{"KIDOU_TorB"};               // 0: on top
inline constexpr QLatin1StringView FrameNumber{"KIDOU_FrameNumber"}; // the frame
inline constexpr QLatin1StringView ShowHide{"SHOW_HIDE"};            // 1: in the tray
// 0: the end of the run asks before saving it; 1: it saves.
inline constexpr QLatin1StringView EndCheck{"KIDOU_EndCheck"};
// The month the last run ended in (MonthKey); a new month closes the old one.
inline constexpr QLatin1StringView MonthHikaku{"KIDOU_Month_Hikaku"};
inline constexpr QLatin1StringView Desktop{"DESKTOP"};

// [Settings] the lock.
inline constexpr QLatin1StringView LockApp{"LockApp"}; // 1: locked
inline constexpr QLatin1StringView LockNum{"LockNum"};
inline constexpr QLatin1StringView LockMasterNum{"LockMasterNum"};

// [Settings] the comment window; [Comment] its texts.
inline constexpr QLatin1StringView CommentTop{"KIDOU_Comment_Top"};
inline constexpr QLatin1StringView CommentLeft{"KIDOU_Comment_Left"};
inline constexpr QLatin1StringView CommentWrightFlag{"KIDOU_CommentWrightFlag"}; // 1: no comment
inline constexpr QLatin1StringView CommentSaveFlag{"KIDOU_Comment_SaveFlag"}; // 1: kept over runs
inline constexpr QLatin1StringView CommentText{"KIDOU_Comment_Text"};
// The kept comments, slots 1 to 5.
inline QString commentSave(int slot) {
    return QLatin1StringView("KIDOU_Comment_Save%1").arg(QString::number(slot));
}

// [Settings] the deletion window.
inline constexpr QLatin1StringView DataDeleteTop{"KIDOU_DataDelete_Top"};
inline constexpr QLatin1StringView DataDeleteLeft{"KIDOU_DataaDelete_Left"};
inline constexpr QLatin1StringView DataDeleteRColor{"KIDOU_DataDelete_RColor"};
inline constexpr QLatin1StringView DataDeleteHColor{"KIDOU_DataDelete_HColor"};
inline constexpr QLatin1StringView DataDeleteBColor{"KIDOU_DataDelete_BColor"};
inline constexpr QLatin1StringView DataDeleteShapeColor{"KIDOU_DataDelete_ShapeColor"};

// [Data] 0: the next saved run starts a new period of the average.
inline constexpr QLatin1StringView AverageStartDayHozonCheck{"KIDOU_AverageStartDayHozonCheck"};

// [FileStocker], [LeftButton], [RightButton] what a drop does. The window's
// function is Op11 of [FileStocker], a button's is Function of its section.
inline constexpr QLatin1StringView Op11{"Op11"};
inline constexpr QLatin1StringView Function{"Function"};
// The copy/move keys (the folder, the sound, Op1 to Op10) are shared with
// the drop actions: storekeys::.
// The recycle bin: Dust_Op2 1 = on; Dust_Op1 1 = delete at once.
inline constexpr QLatin1StringView DustOp1{"Dust_Op1"};
inline constexpr QLatin1StringView DustOp2{"Dust_Op2"};
// Unpacking: Thawing_Op6 1 = on; Op3 to Op5 where to; Op1 1 = ask before
// overwriting.
inline constexpr QLatin1StringView ThawingOp1{"Thawing_Op1"};
inline constexpr QLatin1StringView ThawingOp3{"Thawing_Op3"};
inline constexpr QLatin1StringView ThawingOp4{"Thawing_Op4"};
inline constexpr QLatin1StringView ThawingOp5{"Thawing_Op5"};
inline constexpr QLatin1StringView ThawingOp6{"Thawing_Op6"};
// Packing: Compress_Op6 1 = on; Op1 to Op3 the method; Op4 1 = relative paths.
inline constexpr QLatin1StringView CompressOp1{"Compress_Op1"};
inline constexpr QLatin1StringView CompressOp2{"Compress_Op2"};
inline constexpr QLatin1StringView CompressOp3{"Compress_Op3"};
inline constexpr QLatin1StringView CompressOp4{"Compress_Op4"};
inline constexpr QLatin1StringView CompressOp6{"Compress_Op6"};

} // namespace zentalo::residentkeys
