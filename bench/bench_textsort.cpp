// The commands of "その他" on texts at their size limits, as the history
// window runs them: the sort of a 1 MB text of 20000 lines, the character
// count of 20 KB, column delete and extract, reverse and replace of 100 KB.
// Byte sizes follow the Japanese rule (a kana or kanji counts two).

#include "ClipCapture.h"
#include "TextCommandsOther.h"

#include <QStringList>
#include <benchmark/benchmark.h>

using namespace zentalo;
using namespace zentalo::textcommands;

namespace {

// Characters of everyday Japanese text: ASCII letters of both cases and
// digits (one byte each) and kana and kanji (two bytes each).
const QString kAscii =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-");
const QString kJapanese =
    QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
                   "アイウエオカキクケコ日本語文字列行変換表示計算開始終了");

// A repeatable stream of pseudo-random numbers.
struct Random {
    quint32 state = 12345;
    quint32 next() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
};

// `lines` lines of `bytes` bytes each, CR LF included, about a quarter of
// their characters Japanese.
QString text(int lines, int bytes) {
    Random random;
    QString result;
    for (int l = 0; l < lines; ++l) {
        int left = bytes - 2;
        while (left > 0) {
            if (left >= 2 && random.next() % 4 == 0) {
                result += kJapanese.at(random.next() % kJapanese.size());
                left -= 2;
            } else {
                result += kAscii.at(random.next() % kAscii.size());
                left -= 1;
            }
        }
        result += QStringLiteral("\r\n");
    }
    return result;
}

void run(benchmark::State& state, const QString& source, Function function,
         const Arguments& arguments) {
    for (auto _ : state) {
        const Outcome outcome = function(source, arguments);
        if (outcome.result.isEmpty())
            state.SkipWithError("no result");
        benchmark::DoNotOptimize(outcome.result.constData());
    }
    state.counters["bytes"] = double(clipcapture::byteSize(source));
}

Arguments columnAnswers() {
    Arguments arguments;
    arguments.answers = {QStringLiteral("5"), QStringLiteral("10")};
    return arguments;
}

// 1000000 bytes in 20000 lines of 50: the largest text the sort accepts.
void BM_Sort1MB(benchmark::State& state) {
    Arguments arguments;
    arguments.descending = state.range(0) != 0;
    arguments.caseSensitive = state.range(1) != 0;
    run(state, text(20000, 50), sortLines, arguments);
}

// 1000000 bytes of empty lines: the most lines the sort can be given, all
// with equal keys.
void BM_Sort1MBEmptyLines(benchmark::State& state) {
    QString source;
    for (int i = 0; i < 500000; ++i)
        source += QStringLiteral("\r\n");
    run(state, source, sortLines, {});
}

// 20000 bytes, the character count's limit.
void BM_CountCharacters20KB(benchmark::State& state) {
    run(state, text(500, 40), countCharacters, {});
}

// 20000 bytes of 10000 different kanji: the longest list of entries.
void BM_CountCharacters20KBDistinct(benchmark::State& state) {
    QString source;
    for (char16_t c = 0x4E00; source.size() < 10000; ++c)
        source += QChar(c);
    run(state, source, countCharacters, {});
}

// 100000 bytes in 2500 lines, within the line limit of 5000.
void BM_DeleteColumns100KB(benchmark::State& state) {
    run(state, text(2500, 40), deleteColumns, columnAnswers());
}
void BM_ExtractColumns100KB(benchmark::State& state) {
    run(state, text(2500, 40), extractColumns, columnAnswers());
}

void BM_Reverse100KB(benchmark::State& state) {
    run(state, text(2500, 40), reverse, {});
}

// Every "a" of 100 KB replaced (a few thousand replacements).
void BM_Replace100KB(benchmark::State& state) {
    Arguments arguments;
    arguments.answers = {QStringLiteral("a"), QStringLiteral("ＡＡ")};
    run(state, text(2500, 40), replace, arguments);
}

} // namespace

BENCHMARK(BM_Sort1MB)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"descending", "caseSensitive"})
    ->Args({0, 0})
    ->Args({1, 1});
BENCHMARK(BM_Sort1MBEmptyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountCharacters20KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountCharacters20KBDistinct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteColumns100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractColumns100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reverse100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replace100KB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
