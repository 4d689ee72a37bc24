// zentalo graph: a graph drawn as its window draws it, into a PNG file.

#include "BunpuPlot.h"
#include "Clock.h"
#include "DataPaths.h"
#include "MonthGraphDrawing.h"
#include "RunGraph.h"
#include "RunGraphPlot.h"
#include "SettingsStore.h"
#include "Subcommand.h"
#include "TwipsPlot.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QPalette>
#include <QSaveFile>

namespace zentalo::cli {

namespace {

// The steel of the windows' plate, behind what the graph draws.
const QColor kPlate(0xc8, 0xcc, 0xd2);

// One row of the kind table. name is matched against the first operand, levels is the upper bound
// accepted by --level, area is the size handed to TwipsPlot::render, and look builds the drawing
// callback.
struct Graph {
    QString name;
    int levels; // 0: no levels
    QRect area;
    // Draws the graph as stored, at `level` when given; names values that
    // do not parse.
    TwipsPlot::Draw (*look)(const SettingsStore& store, const CommandContext& context,
                            std::optional<int> level, QList<UnreadableValue>& unreadable);
};

TwipsPlot::Draw monthly(const SettingsStore& store, const CommandContext& context,
                        std::optional<int> level, QList<UnreadableValue>& unreadable) {
    // The date comes from the context's clock, so a test clock decides which month is drawn.
    const MonthGraphLook look = monthgraph::stored(store, context.clock.now().date(),
                                                   QGuiApplication::palette(), level, &unreadable);
    // The look is captured by value, so the callback stays valid after this function returns.
    return [look](TwipsPainter& painter) { monthgraph::draw(painter, look); };
}

TwipsPlot::Draw runs(const SettingsStore& store, const CommandContext&, std::optional<int> level,
                     QList<UnreadableValue>& unreadable) {
    RunGraphLook look = rungraphplot::read(store, QGuiApplication::palette(), &unreadable);
    // The stored level is kept unless --level was given.
    if (level)
        look.level = *level;
    return [look](TwipsPainter& painter) { drawRunGraph(painter, look); };
}

// The level is ignored; the row's levels of 0 makes renderGraph reject --level before this
// function is reached.
TwipsPlot::Draw hours(const SettingsStore& store, const CommandContext&, std::optional<int>,
                      QList<UnreadableValue>& unreadable) {
    const bunpuplot::Look look = bunpuplot::stored(store, QGuiApplication::palette(), unreadable);
    return [look](TwipsPainter& painter) { bunpuplot::drawBunpu(painter, look); };
}

const Graph kGraphs[] = {
    {QStringLiteral("monthly"), MonthTotals::kLevels, monthgraph::kArea, monthly},
    {QStringLiteral("runs"), rungraph::kLevels, rungraphplot::kArea, runs},
    {QStringLiteral("hours"), 0, bunpuplot::kArea, hours},
};

} // namespace

// graph KIND --png FILE [--level N]
int renderGraph(const Invocation& call) {
    const QStringList& args = call.operands;
    const Graph* graph = nullptr;
    // The loop keeps the last matching row, which is the only one as long as the names are
    // distinct.
    for (const Graph& g : kGraphs) {
        if (g.name == args.value(0))
            graph = &g;
    }
    if (!graph)
        throw UsageError{QStringLiteral("グラフの種類が違います: ") + args.value(0)};
    QString file;
    std::optional<int> level;
    // Options are read in pairs starting at operand 1. For "runs --png a.png --level 2", i=1 takes
    // --png a.png and i=3 takes --level 2. A trailing option with no value is a usage error, and a
    // repeated option keeps its last value.
    for (int i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            throw UsageError{args[i] + QStringLiteral(" の後に値がありません。")};
        if (args[i] == QLatin1String("--png")) {
            file = args[i + 1];
        } else if (args[i] == QLatin1String("--level")) {
            bool ok = false;
            const int n = args[i + 1].toInt(&ok);
            // Checked before the parse result, so "hours --level x" reports that hours has no
            // levels instead of a bad number. Out-of-range input such as "--level 0" is rejected
            // next.
            if (graph->levels == 0)
                throw UsageError{graph->name + QStringLiteral(" には表示レベルがありません。")};
            if (!ok || n < 1 || n > graph->levels)
                throw UsageError{QStringLiteral("表示レベルは 1 から %1 です: %2")
                                     .arg(graph->levels)
                                     .arg(args[i + 1])};
            level = n;
        } else {
            throw UsageError{QStringLiteral("知らないオプションです: ") + args[i]};
        }
    }
    if (file.isEmpty())
        throw UsageError{QStringLiteral("--png FILE が必要です。")};
    // Fonts and pictures need the graphical side of Qt, set up by main.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        call.err << QStringLiteral("zentalo: グラフを描く準備ができていません。") << '\n';
        return kFailure;
    }

    const auto store = SettingsStore::openReadOnly(paths::settingsFile());
    QList<UnreadableValue> unreadable;
    const TwipsPlot::Draw draw = graph->look(*store, call.context, level, unreadable);
    const QImage image = TwipsPlot::render(graph->area, draw, 1, kPlate);

    // Written whole or not at all: a half-written picture is never left.
    QSaveFile out(file);
    QImageWriter writer(&out, "png");
    // The checks short-circuit. If open fails, the writer still shows UnknownError and the file's
    // own error is reported instead. Without a commit, QSaveFile drops the temporary file, so FILE
    // is left untouched.
    if (!out.open(QIODevice::WriteOnly) || !writer.write(image) || !out.commit()) {
        call.err << QStringLiteral("zentalo: %1 に書き込めません: %2")
                        .arg(file, writer.error() != QImageWriter::UnknownError
                                       ? writer.errorString()
                                       : out.errorString())
                 << '\n';
        return kFailure;
    }
    // Reported only after the PNG is written. The picture exists, but the status becomes 1 so that
    // a script does not take it for the full data.
    for (const UnreadableValue& bad : unreadable)
        call.err << QStringLiteral("zentalo: 読み取れない値を空のデータとして扱いました: "
                                   "[%1] %2 = \"%3\"")
                        .arg(bad.section, bad.key, bad.text)
                 << '\n';
    return unreadable.isEmpty() ? kSuccess : kFailure;
}

} // namespace zentalo::cli
