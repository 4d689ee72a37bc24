#pragma once

#include "StoreKeys.h"

#include <array>

// The keys of the status view, each written out here once. What it shows is
// read through StoreKeys.h, from the keys the resident program writes.
namespace zentalo::statskeys {

// [Settings] the status window.
inline constexpr QLatin1StringView Top{"KIDOU_Data_Top"};
inline constexpr QLatin1StringView Left{"KIDOU_Data_Left"};

struct Colour {
    QLatin1StringView key;
    qint32 fallback; // VB colour number while the key is empty or absent
};
// Red captions, white values, a yellow period line on black.
inline constexpr std::array<Colour, 4> Colours{{{QLatin1StringView("KIDOU_Data_RColor"), 255},
                                                {QLatin1StringView("KIDOU_Data_HColor"), 16777215},
                                                {QLatin1StringView("KIDOU_Data_YColor"), 65535},
                                                {QLatin1StringView("KIDOU_Data_BColor"), 0}}};

} // namespace zentalo::statskeys
