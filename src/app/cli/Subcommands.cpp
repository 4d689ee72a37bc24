/*
 * Defines the command table that the dispatcher and the usage text both walk: each row gives the
 * words naming a subcommand, its operand synopsis for --help, the inclusive minimum and maximum
 * operand counts, a Japanese summary and the handler to call. Row order is the order in which
 * usage() and the manual page list the commands. Handlers index their operands without checking,
 * as settingsGet reads operands[0] and operands[1] and settingsSet reads three, so each row's
 * minimum has to cover every index its handler reads. The --help and --version rows are the ones
 * parseProgramArguments hands on for -h, --help and --version.
 */
#include "Subcommand.h"

namespace zentalo::cli {

// The table is a function-local static, built once on the first call, so the returned span stays
// valid for every later reader.
std::span<const Subcommand> subcommands() {
    // The counts follow each synopsis: graph takes 3 to 5 for the kind, --png FILE and an optional
    // --level N; convert takes 1 to 1000 for NAME plus its answers, or --list alone; log takes 0
    // or 1, which is why printLog reads operands.first() only when the list is not empty.
    static const Subcommand table[] = {
        {{QStringLiteral("settings"), QStringLiteral("get")},
         QStringLiteral("SECTION KEY"),
         2,
         2,
         QStringLiteral("設定値を表示します。"),
         settingsGet},
        {{QStringLiteral("settings"), QStringLiteral("set")},
         QStringLiteral("SECTION KEY VALUE"),
         3,
         3,
         QStringLiteral("設定値を書き込みます。"),
         settingsSet},
        {{QStringLiteral("settings"), QStringLiteral("list")},
         QStringLiteral("[SECTION]"),
         0,
         1,
         QStringLiteral("設定を「セクション<TAB>キー<TAB>値」の行で表示します。"),
         settingsList},
        {{QStringLiteral("settings"), QStringLiteral("delete")},
         QStringLiteral("SECTION [KEY]"),
         1,
         2,
         QStringLiteral("キーを、KEY がなければセクションごと削除します。"),
         settingsDelete},
        {{QStringLiteral("status")},
         QString(),
         0,
         0,
         QStringLiteral("稼動状況を「項目<TAB>値」の行で表示します。"),
         printStatus},
        {{QStringLiteral("history")},
         QString(),
         0,
         0,
         QStringLiteral("最近35回の稼動を新しい順に「番号<TAB>起動日時<TAB>終了日時<TAB>稼動時間」"
                        "の行で表示します。"),
         printHistory},
        {{QStringLiteral("graph")},
         QStringLiteral("monthly|runs|hours --png FILE [--level N]"),
         3,
         5,
         QStringLiteral(
             "グラフをウィンドウと同じ絵で PNG ファイルに描きます（表示レベルは省略すると"
             "保存されているもの）。"),
         renderGraph},
        {{QStringLiteral("activity"), QStringLiteral("titles")},
         QStringLiteral("[N]"),
         0,
         1,
         QStringLiteral(
             "今回（N が 1～10 なら N 回前に保存した稼動）に記録したウィンドウのタイトルを"
             "1行に1つ表示します。"),
         printTitles},
        {{QStringLiteral("activity"), QStringLiteral("files")},
         QStringLiteral("[N]"),
         0,
         1,
         QStringLiteral("今回（N が 1～10 なら N 回前に保存した稼動）に使用したファイルを1行に1つ"
                        "表示します。"),
         printUsedFiles},
        {{QStringLiteral("log")},
         QStringLiteral("[MONTHKEY | --cumulative]"),
         0,
         1,
         QStringLiteral("今月（または MONTHKEY の月、例 "
                        "2002_6）の稼動状況ファイルか、累積稼動ファイルを表示します。"),
         printLog},
        {{QStringLiteral("holidays")},
         QStringLiteral("YEAR [LASTYEAR]"),
         1,
         2,
         QStringLiteral("YEAR から LASTYEAR まで（1949～2099 年）の祝日と休日を"
                        "「年-月-日<TAB>名前」の行で日付順に表示します。"),
         printHolidays},
        {{QStringLiteral("calendar")},
         QStringLiteral("[YEAR MONTH]"),
         0,
         2,
         QStringLiteral("今月（または YEAR 年 MONTH 月）のカレンダーを、祝日と記録ファイルの"
                        "有無とともに表示します。"),
         printCalendar},
        {{QStringLiteral("clip"), QStringLiteral("list")},
         QString(),
         0,
         0,
         QStringLiteral("クリップボード履歴を上から「番号<TAB>日時<TAB>バイト数<TAB>取得元<TAB>"
                        "一覧の表示」の行で表示します。"),
         listClips},
        {{QStringLiteral("clip"), QStringLiteral("get")},
         QStringLiteral("N"),
         1,
         1,
         QStringLiteral("クリップボード履歴の N 番目の文字列をそのまま表示します。"),
         getClip},
        {{QStringLiteral("clip"), QStringLiteral("add")},
         QString(),
         0,
         0,
         QStringLiteral("標準入力の文字列をクリップボードに置きます（ほかのプログラムが"
                        "クリップボードを使うまで残ります）。"),
         addClip},
        {{QStringLiteral("convert")},
         QStringLiteral("NAME [ARG...] | --list"),
         1,
         1000,
         QStringLiteral(
             "標準入力の文字列をクリップボード履歴の変換 NAME（短い名前か項目名）で"
             "変換して、そのまま表示します。ARG は問い合わせへの答えを順に（行のソートは "
             "--descending と --case-sensitive）。--list は「名前<TAB>項目名<TAB>表示」"
             "の一覧です。"),
         convertText},
        {{QStringLiteral("--version")},
         QString(),
         0,
         0,
         QStringLiteral("バージョンを表示します。"),
         printVersion},
        {{QStringLiteral("--help")},
         QString(),
         0,
         0,
         QStringLiteral("この説明を表示します (-h も同じ)。"),
         printHelp},
    };
    return table;
}

} // namespace zentalo::cli
