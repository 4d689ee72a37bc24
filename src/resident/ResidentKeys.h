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

// The keys of the drop actions ([FileStocker], [LeftButton], [RightButton])
// are shared with them: storekeys::.

} // namespace zentalo::residentkeys
