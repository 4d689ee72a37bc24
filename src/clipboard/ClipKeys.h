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

// The history window's own keys.
// 0: settings panel shown; 1: hidden.
inline constexpr QLatin1StringView Show{"Show"};
// 0: details area hidden; 1: shown.
inline constexpr QLatin1StringView LongShow{"LongShow"};
// The window's position in twips; both 0: centred on the screen.
inline constexpr QLatin1StringView Top{"Top"};
inline constexpr QLatin1StringView Left{"Left"};
// 0: list and text in 9 point; 1: 12 point.
inline constexpr QLatin1StringView FontSize{"FontSize"};
// 0: list and text; 1: list only; 2: text only.
inline constexpr QLatin1StringView ListText{"List_Text"};
// Colours of the list and the text box (0x00BBGGRR); empty: the defaults.
inline constexpr QLatin1StringView ListForeColor{"List_ForeColor"};
inline constexpr QLatin1StringView ListBackColor{"List_BackColor"};
inline constexpr QLatin1StringView TextForeColor{"Text_ForeColor"};
inline constexpr QLatin1StringView TextBackColor{"Text_BackColor"};

} // namespace zentalo::clipkeys
