// --help and the manual page, from one description of the command line.

#include "Usage.h"

#include "ProgramArguments.h"

namespace zentalo::cli {

namespace {

// A term and what it means: a synopsis with its summary, an option with its
// explanation.
struct Entry {
    QString term;
    QString text;
};

// A section of the manual page.
struct Section {
    QString heading;
    QStringList paragraphs;
    QList<Entry> entries;
};

// Shared by the usage line and the manual page's 書式 section; the page drops its first word,
// zentalo, because it prints that word in bold on a line of its own.
const QString kSynopsis = QStringLiteral("zentalo [Qt のオプション] [コマンド [引数...]]");
const QString kResident =
    QStringLiteral("コマンドを付けずに起動すると、常駐プログラムが始まります。");
const QString kWhat = QStringLiteral("PC を起動してからの時間を表示する常駐ユーティリティ");

// A literal text with $XDG_CONFIG_HOME left unexpanded; it is only shown to the reader, never
// opened.
QString settingsFile() {
    return QStringLiteral("$XDG_CONFIG_HOME/Windows_ZENTALO/settings.sqlite3");
}

// trimmed() drops the space left by a subcommand without operands: status gives "zentalo status "
// and then "zentalo status".
QList<Entry> commandEntries() {
    QList<Entry> entries;
    for (const Subcommand& command : subcommands()) {
        const QString synopsis =
            QStringLiteral("zentalo %1 %2").arg(command.words.join(u' '), command.operands);
        entries << Entry{synopsis.trimmed(), command.summary};
    }
    return entries;
}

QList<Entry> optionEntries() {
    QList<Entry> entries;
    for (const QtOption& option : qtOptions()) {
        const QString term = option.valueName.isEmpty()
                                 ? u'-' + option.name
                                 : QStringLiteral("-%1 %2").arg(option.name, option.valueName);
        entries << Entry{term, option.summary};
    }
    return entries;
}

const QStringList kNotes{
    QStringLiteral("セクションとキーの名前は大文字と小文字を区別しません。"),
    QStringLiteral("list は値などの中の \\ タブ 改行 復帰 を \\\\ \\t \\n \\r と、"
                   "ほかの制御文字を \\x1B のように書きます。"),
};

const QString kAutostart =
    QStringLiteral("ログイン時に起動するには zentalo autostart on を実行します（やめるには "
                   "zentalo autostart off、今の状態は zentalo autostart status）。");

const QString kExitStatus =
    QStringLiteral("終了コード: 0 成功、1 "
                   "失敗（値がない、読み取れない値がある、データベースを使え"
                   "ない）、2 使い方の誤り");

// Japanese is written without spaces, and groff breaks lines only at
// spaces: between two of its characters the page gets a break point (\:),
// except before closing and after opening punctuation.
bool wide(QChar c) {
    // Code points from U+2E80 up to U+FF9F count as wide, so break points fall only between kana,
    // kanji and full-width characters and never inside ASCII words such as option names or paths.
    return c.unicode() >= 0x2E80 && c.unicode() < 0xFFA0;
}

// In 「値」。 no break point goes after 「, before 」 or before 。, while in 起動 one goes between 起 and 動.
bool mayBreakBetween(QChar before, QChar after) {
    static const QString noBreakBefore =
        QStringLiteral("、。，．）」』】〉》・ー…ぁぃぅぇぉっゃゅょァィゥェォッャュョ");
    static const QString noBreakAfter = QStringLiteral("（「『【〈《");
    return wide(before) && wide(after) && !noBreakBefore.contains(after) &&
           !noBreakAfter.contains(before);
}

// Roff: backslashes written as \e, hyphens of options as \-, break points
// in Japanese text, and a line that would begin with a control character
// made plain text.
QString roff(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // In roff a plain backslash starts an escape, so each one is written as \e, which prints a
        // backslash.
        if (c == u'\\')
            out += QStringLiteral("\\e");
        else if (c == u'-')
            out += QStringLiteral("\\-");
        else
            out += c;
        if (i + 1 < text.size() && mayBreakBetween(c, text.at(i + 1)))
            out += QStringLiteral("\\:");
    }
    // A line starting with . or ' is a roff request; the zero-width \& in front makes it text.
    // Only the start of the result is checked, as each result begins a line of the page.
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

} // namespace

// Each command takes two lines, its term indented by two spaces and its summary by six; Qt options
// appear here only by name, their explanations being left to the manual page.
QString usage() {
    QStringList lines{QStringLiteral("使い方: ") + kSynopsis, kResident, QString(),
                      QStringLiteral("コマンド:")};
    for (const Entry& entry : commandEntries())
        lines << QStringLiteral("  ") + entry.term << QStringLiteral("      ") + entry.text;
    QStringList options;
    for (const QtOption& option : qtOptions())
        options << u'-' + option.name;
    lines << QString()
          << QStringLiteral("Qt の標準オプション（コマンドの前に）: ") + options.join(u' ')
          << QStringLiteral("      詳しくは man zentalo") << QString() << kNotes << kAutostart
          << QStringLiteral("設定は %1 にあります。").arg(settingsFile()) << kExitStatus;
    return lines.join(u'\n') + u'\n';
}

QString manPage(const QString& version, const QString& date) {
    const QList<Section> sections{
        {QStringLiteral("説明"),
         {kResident + QStringLiteral("画面の隅の小さなウィンドウに PC "
                                     "を起動してからの時間を表示し、稼動ごとに起動と終了の日時を"
                                     "記録します。"),
          QStringLiteral("コマンドを付けると、同じ記録と設定を使うコマンドラインのツールです。"
                         "常駐プログラムが動いている間も使えます。出力は UTF-8 "
                         "のテキストで標準出力に、エラーは標準エラー出力に書きます。"),
          kAutostart},
         {}},
        {QStringLiteral("コマンド"), {}, commandEntries()},
        {QStringLiteral("オプション"),
         {QStringLiteral("コマンドの前に Qt の標準オプションを付けられます。")},
         optionEntries()},
        {QStringLiteral("注意"), kNotes, {}},
        {QStringLiteral("ファイル"),
         {},
         {{settingsFile(), QStringLiteral("設定（SQLite のデータベース）。")},
          {QStringLiteral("$XDG_DATA_HOME/Windows_ZENTALO/"),
           QStringLiteral("稼動の記録、ウィンドウのタイトルと使用したファイルの記録、ディスク容量、"
                          "クリップボード履歴。")},
          {QStringLiteral("$XDG_CONFIG_HOME/autostart/zentalo.desktop"),
           QStringLiteral("ログイン時の起動（zentalo autostart on で作られます）。")}}},
        {QStringLiteral("終了ステータス"), {kExitStatus}, {}},
    };

    // .TH gets the date as its third argument, unquoted since YYYY-MM-DD has no spaces, and the
    // quoted "Windows ZENTALO version" as its fourth.
    QStringList lines{
        QStringLiteral(".TH ZENTALO 1 %1 \"Windows ZENTALO %2\"").arg(date, version),
        // Lines of Japanese cannot be stretched to both margins.
        QStringLiteral(".ad l"),
        QStringLiteral(".SH 名前"),
        QStringLiteral("zentalo \\- ") + roff(kWhat),
        QStringLiteral(".SH 書式"),
        QStringLiteral(".B zentalo"),
        roff(kSynopsis.section(u' ', 1)),
    };
    for (const Section& section : sections) {
        lines << QStringLiteral(".SH ") + section.heading;
        // .PP goes only between paragraphs, since .SH already starts the first one.
        bool first = true;
        for (const QString& paragraph : section.paragraphs) {
            if (!first)
                lines << QStringLiteral(".PP");
            first = false;
            lines << roff(paragraph);
        }
        // Each entry is a .TP tagged paragraph: the bold term (\fB...\fR) as the tag and its text
        // indented under it.
        for (const Entry& entry : section.entries)
            lines << QStringLiteral(".TP") << QStringLiteral("\\fB%1\\fR").arg(roff(entry.term))
                  << roff(entry.text);
    }
    return lines.join(u'\n') + u'\n';
}

// Writes the message, a blank line and the whole usage text, and returns kUsage, which is 2.
int usageError(QTextStream& err, const QString& message) {
    err << QStringLiteral("zentalo: ") << message << QStringLiteral("\n\n") << usage();
    return kUsage;
}

} // namespace zentalo::cli
