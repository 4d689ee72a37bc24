// The program's own command line, parsed with QCommandLineParser: Qt's
// standard options, --help and --version, then a subcommand with its
// operands as they are.

#include "ProgramArguments.h"

#include <QCommandLineParser>

namespace zentalo {

// Returns a span over a function-local static array, built on the first call and kept for the life
// of the program, so the span never dangles; parseProgramArguments registers the options in this
// order, and the usage text and the manual page list them in it.
std::span<const QtOption> qtOptions() {
    static const QtOption table[] = {
        {QStringLiteral("platform"), QStringLiteral("名前[:設定]"),
         QStringLiteral("使うプラットフォームプラグイン（既定は xcb。Wayland のセッションでも "
                        "XWayland を通して動きます）。")},
        {QStringLiteral("display"), QStringLiteral("ディスプレイ"),
         QStringLiteral("接続する X ディスプレイ（既定は環境変数 DISPLAY）。")},
        {QStringLiteral("session"), QStringLiteral("ID"),
         QStringLiteral("セッションマネージャーがログイン時にプログラムを復元するときに付けます。"
                        "復元された起動は普通の起動と同じです。")},
        {QStringLiteral("style"), QStringLiteral("名前"),
         QStringLiteral("ウィジェットのスタイル（-style=名前 も同じ）。")},
        {QStringLiteral("stylesheet"), QStringLiteral("ファイル"),
         QStringLiteral("Qt スタイルシートのファイル。")},
        {QStringLiteral("platformtheme"), QStringLiteral("名前"),
         QStringLiteral("プラットフォームテーマ。")},
        {QStringLiteral("platformpluginpath"), QStringLiteral("フォルダ"),
         QStringLiteral("プラットフォームプラグインを探すフォルダ。")},
        {QStringLiteral("plugin"), QStringLiteral("名前"),
         QStringLiteral("読み込む Qt の汎用プラグイン。")},
        {QStringLiteral("qwindowgeometry"), QStringLiteral("ジオメトリ"),
         QStringLiteral("最初のウィンドウの位置と大きさ（X11 では -geometry も同じ）。")},
        {QStringLiteral("geometry"), QStringLiteral("ジオメトリ"),
         QStringLiteral("-qwindowgeometry と同じ。")},
        {QStringLiteral("qwindowtitle"), QStringLiteral("タイトル"),
         QStringLiteral("最初のウィンドウのタイトル（X11 では -title も同じ）。")},
        {QStringLiteral("title"), QStringLiteral("タイトル"),
         QStringLiteral("-qwindowtitle と同じ。")},
        {QStringLiteral("qwindowicon"), QStringLiteral("ファイル"),
         QStringLiteral("ウィンドウのアイコン（X11 では -icon も同じ）。")},
        {QStringLiteral("icon"), QStringLiteral("ファイル"),
         QStringLiteral("-qwindowicon と同じ。")},
        {QStringLiteral("name"), QStringLiteral("名前"),
         QStringLiteral("ウィンドウの WM_CLASS のインスタンス名（既定は zentalo）。")},
        {QStringLiteral("visual"), QStringLiteral("ID"), QStringLiteral("使う X のビジュアル。")},
        {QStringLiteral("reverse"), QString(),
         QStringLiteral("ウィンドウの配置を右から左にします。")},
        {QStringLiteral("nograb"), QString(),
         QStringLiteral("マウスとキーボードをつかみません（デバッグ用）。")},
        {QStringLiteral("dograb"), QString(), QStringLiteral("-nograb を取り消します。")},
        {QStringLiteral("widgetcount"), QString(),
         QStringLiteral("終了時に残ったウィジェットの数を表示します（デバッグ用）。")},
    };
    return table;
}

ProgramArguments parseProgramArguments(const QList<QByteArray>& argv) {
    ProgramArguments result;
    // With no word after the program's name, mode stays Resident and every string and the command
    // list stay empty.
    if (argv.size() < 2)
        return result;

    QCommandLineParser parser;
    // Qt's own form: one dash, whole words ("-session", "-style=fusion").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The first other word begins the subcommand; whatever follows is its own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    for (const QtOption& option : qtOptions()) {
        // An option with no valueName is registered as a flag that takes no value; any other needs
        // one, so "-style" as the last word makes parse() fail.
        parser.addOption(option.valueName.isEmpty()
                             ? QCommandLineOption(option.name)
                             : QCommandLineOption(option.name, option.summary, option.valueName));
    }
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);

    // The words are decoded from the local 8-bit encoding only for parsing; result.command is cut
    // from argv itself, so the subcommand's bytes reach the dispatcher unchanged.
    QStringList words;
    for (const QByteArray& word : argv)
        words << QString::fromLocal8Bit(word);
    // Parsing fails on an unknown option or a missing value; an unknown one is named in the
    // message, as 「-foo」 for "zentalo -foo", and any other failure quotes Qt's own error text.
    if (!parser.parse(words)) {
        result.mode = ProgramArguments::Mode::Wrong;
        const QStringList unknown = parser.unknownOptionNames();
        result.error =
            unknown.isEmpty()
                ? QStringLiteral("オプションの使い方が違います（%1）。").arg(parser.errorText())
                : QStringLiteral("「-%1」というオプションはありません。").arg(unknown.first());
        return result;
    }
    result.platform = parser.value(QStringLiteral("platform"));
    result.display = parser.value(QStringLiteral("display"));
    result.session = parser.value(QStringLiteral("session"));

    // Every word the options took comes before the subcommand's.
    const qsizetype operands = parser.positionalArguments().size();
    // --help and --version win over a subcommand: "zentalo -h status" gives just "--help", and -h
    // reaches the dispatcher under that one spelling.
    if (parser.isSet(help) || parser.isSet(version)) {
        result.mode = ProgramArguments::Mode::Command;
        result.command = {parser.isSet(help) ? QByteArray("--help") : QByteArray("--version")};
    } else if (operands > 0) {
        result.mode = ProgramArguments::Mode::Command;
        // Since every word after the first positional one is positional too, the positional
        // arguments are the tail of argv; "zentalo -style fusion lha a -m lh7" has seven words and
        // four positional ones, so mid(3) keeps "lha a -m lh7" as raw bytes.
        result.command = argv.mid(argv.size() - operands);
    }
    return result;
}

} // namespace zentalo
