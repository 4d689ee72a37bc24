#pragma once

#include "RunHistory.h"

#include <QColor>
#include <QLocale>
#include <QPalette>
#include <QRect>
#include <array>
#include <optional>

namespace zentalo {

class SettingsStore;
class TwipsPainter;

// What the graph of the last 35 runs shows at one moment: the runs, the
// scale, the colours, which number is lit and whose details are open. The
// window keeps one and changes it as the user works; the command line makes
// one from the store and draws it into a picture.
struct RunGraphLook {
    std::array<RunEntry, RunHistory::kRuns> runs{}; // [0] is run 1, the newest
    int level = 1;                                  // 1 to 5
    QColor back{0, 0, 0};
    QColor bar{0, 192, 192};
    // The full-scale and half-scale lines, and the finer quarter or sixth
    // lines; see gridColours().
    QColor mainGrid{255, 0, 0};
    QColor fineGrid{255, 255, 255};
    // Bars past the full scale show red until a new bar colour paints every
    // bar alike; the next drawing marks them again.
    bool cutBarsRed = true;
    // The number under each bar: its face colour (the button face, red while
    // pointed at, yellow and grey while blinking).
    std::array<QColor, RunHistory::kRuns> numberFaces{};
    // The run whose start, end and duration show over the plot; 0 for none.
    int details = 0;
    QColor detailBack{0, 0, 0};
    QColor detailText{192, 192, 0};
    // The instructions of the selection mode, over the plot.
    bool instructions = false;
    QColor instructionBack{0, 0, 0};
    QColor instructionText{192, 192, 0};
    QLocale locale;
};

namespace rungraphplot {

// The window's design, in twips. The plot panel holds the bars; the numbers
// stand under it; the value labels and the unit left of it. The drawing
// covers kArea, wide enough for the details of run 18, which reach past the
// panel's right edge.
inline constexpr QRect kArea{0, 0, 8340, 5880};
inline constexpr QRect kPanel{630, 210, 7365, 5055};
inline constexpr int kBarPitch = 210;
inline constexpr int kBarWidth = 225;
inline constexpr double kZeroY = 5250;
inline constexpr int kNumberTop = 5355;
inline constexpr int kNumberHeight = 435;
inline constexpr int kGridRight = 7980;
inline constexpr QSize kDetailSize{3900, 330};
inline constexpr std::array<int, 3> kDetailTops{3990, 4410, 4830}; // start, end, duration
inline constexpr QRect kInstructions{945, 1260, 6510, 1995};
// The "OK" of the instructions, a button of the window over the drawing.
inline constexpr QRect kInstructionsOk{3780, 2625, 840, 390};

// Pure red 255 and pure white 16777215, as the settings hold colours.
inline constexpr qint32 kRed = 255;
inline constexpr qint32 kWhite = 16777215;
inline constexpr qint32 kBlue = 16711680;
// The blink of the selection mode and the grey the numbers keep after it.
inline constexpr qint32 kYellow = 65535;
inline constexpr qint32 kLightGrey = 12632256;

// The grid lines on a plot background given as the settings hold it: the
// main lines are red, the finer ones white, and whichever would vanish into
// the background turns blue. A system colour (negative) is neither red nor
// white, whatever it looks like on this desktop.
struct GridColours {
    QColor main;
    QColor fine;
};
GridColours gridColours(qint32 back);

// Bar k's rectangle (empty for no bar) and number k's rectangle.
QRectF barRect(const RunEntry& run, int level, int k);
QRect numberRect(int k);
// The row of all 35 numbers.
QRect numberRow();
// The number under the point, 1 to 35, or 0 off the numbers.
int numberAt(QPointF twips);
// Where the three detail lines of run k stand: start, end, duration.
std::array<QRect, 3> detailRects(int k);

// The window's settings as stored. A colour left empty is the default one.
struct Settings {
    int level = 1; // 1 to 5
    std::optional<qint32> back;
    std::optional<qint32> bar;
};
// Values that do not parse read as the default and are added to
// `unreadable`.
Settings readSettings(const SettingsStore& store, QList<UnreadableValue>* unreadable = nullptr);

// What the graph shows on opening: the history at the saved level and in the
// saved colours, every number in the button face of `palette`.
RunGraphLook lookOf(const RunHistory::Snapshot& history, const Settings& settings,
                    const QPalette& palette);
// The same from the store; runs that do not parse show as empty runs.
RunGraphLook read(const SettingsStore& store, const QPalette& palette,
                  QList<UnreadableValue>* unreadable = nullptr);

} // namespace rungraphplot

// Draws the look over rungraphplot::kArea, in the window's twips.
void drawRunGraph(TwipsPainter& painter, const RunGraphLook& look);

} // namespace zentalo
