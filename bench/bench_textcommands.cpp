// The text commands of the clipboard history. A command runs while the
// user waits for its result on the clipboard: each line command on a text
// near its 100 KB limit, and each conversion without a limit on a 1 MB
// text, must stay far below what a person notices.

#include "ClipCapture.h"
#include "TextCommands.h"

#include <benchmark/benchmark.h>

using namespace zentalo;
using namespace zentalo::textcommands;

namespace {

// Mixed Japanese and ASCII lines with blanks, tabs, half-width kana with
// marks, quote marks and an emoji, repeated to `bytes` by the Japanese
// byte rule and cut at a line's end.
QString sampleText(qsizetype bytes) {
    const QStringList lines = {
        QStringLiteral("  > The quick brown fox jumps over the lazy dog.  "),
        QStringLiteral("\t\tｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｳﾞｧ 全角　スペース とひらがな"),
        QString(),
        QStringLiteral("jean-luc o'NEIL \U0001F600 ＡＢＣ１２３ カタカナ"),
    };
    QString text;
    qsizetype size = 0;
    for (qsizetype i = 0;; ++i) {
        const QString line = lines.at(i % lines.size()) + QStringLiteral("\r\n");
        const qsizetype lineSize = clipcapture::byteSize(line);
        if (size + lineSize > bytes)
            break;
        text += line;
        size += lineSize;
    }
    return text;
}

void run(benchmark::State& state, const Command* command, const QString& text) {
    Arguments arguments;
    for (qsizetype i = 0; i < command->prompts.size(); ++i)
        arguments.answers << QStringLiteral("ｶﾞ");
    for (auto _ : state)
        benchmark::DoNotOptimize(command->run(text, arguments));
    state.SetBytesProcessed(state.iterations() * clipcapture::byteSize(text));
}

// One benchmark per command of the four first groups: those with a limit
// on a text at their limit, the others on 1 MB.
void registerCommands() {
    static const QString limited = sampleText(kLimit1);
    static const QString large = sampleText(1000000);
    for (const Command& command : commands()) {
        if (command.group == Group::Other)
            continue;
        const QString& text = command.sizeLimit == 0 ? large : limited;
        const std::string name = command.name.toStdString() +
                                 (command.sizeLimit == 0 ? "/1MB" : "/100KB") +
                                 (command.lineLimit ? "/lines" : "");
        benchmark::RegisterBenchmark(name.c_str(), run, &command, text)
            ->Unit(benchmark::kMillisecond);
    }
    // The replacements at their worst: 100 KB of nothing but what they
    // replace, where every one of the 30000 replacements moves the rest.
    static const QString spaces(kLimit1, u' ');
    static const QString breaks = QStringLiteral("\r\n").repeated(kLimit1 / 2);
    benchmark::RegisterBenchmark("delete-halfwidth-spaces/100KB of spaces", run,
                                 find(u"delete-halfwidth-spaces"), spaces)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("halfwidth-space-to-fullwidth/100KB of spaces", run,
                                 find(u"halfwidth-space-to-fullwidth"), spaces)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("delete-line-breaks/100KB of breaks", run,
                                 find(u"delete-line-breaks"), breaks)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    registerCommands();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
