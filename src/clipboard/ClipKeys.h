#pragma once

#include "StoreKeys.h"

// The keys of the clipboard history in [ClipBord], each written out here
// once. Absent keys read as the defaults given with them. Stationed and
// DataSave are read by the resident program too and live in StoreKeys.h.
namespace zentalo::clipkeys {

// 0: capture runs; 1: paused.
inline constexpr QLatin1StringView Get{"Get"};
// The most entries kept, 2 to 100 (15).
inline constexpr QLatin1StringView GetNum{"GetNum"};
// 0: texts over 500000 bytes are not captured; anything else: no limit.
inline constexpr QLatin1StringView GetSize{"GetSize"};
// The index (1 to 66) of the mark that stands for a line break in list lines.
inline constexpr QLatin1StringView NewLine{"NewLine"};

} // namespace zentalo::clipkeys
