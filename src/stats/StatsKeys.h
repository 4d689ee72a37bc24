#pragma once

#include "StoreKeys.h"

#include <array>

// The keys of the status view, the three graphs and the 35-run history, each
// written out here once. The month totals are the [Data] keys the resident
// program writes, named by MonthKey (Formats.h).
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

// A graph window's settings: its place, its display level and its colours.
// The level reads 0 while never saved, which draws level 1.
struct GraphWindow {
    QLatin1StringView top;
    QLatin1StringView left;
    QLatin1StringView level;
};

// [Settings] the monthly graph: the plot black, the bars cyan (C0C000).
inline constexpr GraphWindow MonthGraph{QLatin1StringView("KIDOU_Graph_Top"),
                                        QLatin1StringView("KIDOU_Graph_Left"),
                                        QLatin1StringView("KIDOU_Graph_Lebel")};
inline constexpr Colour MonthGraphBackColor{QLatin1StringView("KIDOU_Graph_BackColor"), 0};
inline constexpr Colour MonthGraphBouColor{QLatin1StringView("KIDOU_Graph_BouColor"), 12632064};

// [Settings] the graph of the last 35 runs, coloured as the monthly one.
inline constexpr GraphWindow Past35Graph{QLatin1StringView("KIDOU_Past35Graph_Top"),
                                         QLatin1StringView("KIDOU_Past35Graph_Left"),
                                         QLatin1StringView("KIDOU_Past35Graph_Lebel")};
inline constexpr Colour Past35GraphBackColor{QLatin1StringView("KIDOU_Past35Graph_BackColor"), 0};
inline constexpr Colour Past35GraphBouColor{QLatin1StringView("KIDOU_Past35Graph_BouColor"),
                                            12632064};

// [Settings] the hour distribution. It has no level; its five colours are
// the start panel (blue), the end panel (the menu-text system colour,
// 0x80000007), the grid (light grey), the points (red) and the line joining
// a run's two points (yellow).
inline constexpr QLatin1StringView BunpuTop{"KIDOU_GraphBunpu_Top"};
inline constexpr QLatin1StringView BunpuLeft{"KIDOU_GraphBunpu_Left"};
inline constexpr Colour BunpuBackLeftColor{QLatin1StringView("KIDOU_BunpuGraph_BackLeftColor"),
                                           16711680};
inline constexpr Colour BunpuBackRightColor{QLatin1StringView("KIDOU_BunpuGraph_BackRightColor"),
                                            qint32(-2147483641)};
inline constexpr Colour BunpuLine1Color{QLatin1StringView("KIDOU_BunpuGraph_Line1Color"), 14737632};
inline constexpr Colour BunpuPointColor{QLatin1StringView("KIDOU_BunpuGraph_PointColor"), 255};
inline constexpr Colour BunpuLine2Color{QLatin1StringView("KIDOU_BunpuGraph_Line2Color"), 65535};

// [PastDate] the last 35 runs, 1 the newest: the duration, the start, the
// end. Only RunHistory reads and writes them.
inline QString past(int run) {
    return QLatin1StringView("Past%1").arg(QString::number(run));
}
inline QString pastStart(int run) {
    return QLatin1StringView("Past_KidouTime%1").arg(QString::number(run));
}
inline QString pastEnd(int run) {
    return QLatin1StringView("Past_KidouEndTime%1").arg(QString::number(run));
}

} // namespace zentalo::statskeys
