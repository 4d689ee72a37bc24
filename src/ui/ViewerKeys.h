#pragma once

#include "StoreKeys.h"

// The viewer's keys in [Settings], each written out here once.
namespace zentalo::viewerkeys {

inline constexpr QLatin1StringView Width{"FormEditer_Width"};
inline constexpr QLatin1StringView Height{"FormEditer_Height"};
// Both 0: the viewer has not been placed yet and opens in its default place.
inline constexpr QLatin1StringView Top{"Editer_Top"};
inline constexpr QLatin1StringView Left{"Editer_Left"};
inline constexpr QLatin1StringView BackColor{"BackColor"};
inline constexpr QLatin1StringView ForeColor{"ForeColor"};

} // namespace zentalo::viewerkeys
