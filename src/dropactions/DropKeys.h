#pragma once

#include "StoreKeys.h"

// The keys of the copy/move drop action in the section of its drop target.
// The resident program writes their first values too, so the texts live in
// StoreKeys.h; this is the drop actions' own view of them.
namespace zentalo::dropkeys {

inline constexpr QLatin1StringView PathName = storekeys::PathName;
inline constexpr QLatin1StringView WaveName = storekeys::WaveName;
inline constexpr QLatin1StringView Op1 = storekeys::Op1;
inline constexpr QLatin1StringView Op2 = storekeys::Op2;
inline constexpr QLatin1StringView Op3 = storekeys::Op3;
inline constexpr QLatin1StringView Op4 = storekeys::Op4;
inline constexpr QLatin1StringView Op5 = storekeys::Op5;
inline constexpr QLatin1StringView Op6 = storekeys::Op6;
inline constexpr QLatin1StringView Op7 = storekeys::Op7;
inline constexpr QLatin1StringView Op8 = storekeys::Op8;
inline constexpr QLatin1StringView Op9 = storekeys::Op9;
inline constexpr QLatin1StringView Op10 = storekeys::Op10;

} // namespace zentalo::dropkeys
