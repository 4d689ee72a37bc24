/*
 * Implements the conversion, addition, annotation and deletion commands and builds the single
 * command table that the rest of the program reads. Each command is a Function that takes the text
 * and the prompt answers and returns an Outcome, and the commands defined here never set its
 * message. Per-line commands hand a line function to lineengine::apply, while whole-text ones go
 * through replaced, which is capped at kMaxReplacements occurrences. The table is built on the
 * first call to commands(), and find searches it. refusal is a separate step from running: it
 * checks the byte size against the command's limit, then counts CR LF pairs against kLineLimit.
 */
#include "TextCommands.h"

#include "ClipCapture.h"
#include "LineEngine.h"
#include "TextCommandsOther.h"
#include "TextConversions.h"

#include <vector>

namespace zentalo::textcommands {

namespace {

// The replacements stop after this many occurrences per pass; the rest stay.
constexpr int kMaxReplacements = 30000;

// Only the full pair counts as a line break for crlfPairs and deleteLineBreaks.
const QString kCrLf = QStringLiteral("\r\n");
const QString kFullSpace = QStringLiteral("\u3000");
const QString kHalfSpace = QStringLiteral(" ");
const QString kTab = QStringLiteral("\t");

// The text is taken by value, so replaceLimited edits this call's own QString and calls can nest,
// as deleteAllSpaces does.
QString replaced(QString text, const QString& find, const QString& replacement) {
    clipcapture::replaceLimited(text, find, replacement, kMaxReplacements);
    return text;
}

// Characters counted as a person sees them: an emoji or another character
// outside the basic plane is one, as in the history window's details.
qsizetype characters(QStringView line) {
    // Starts from the code unit count and takes one off for each high surrogate directly followed
    // by a low one. "a😀" is 3 units and gives 2; a lone surrogate still counts as one.
    qsizetype count = line.size();
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line.at(i).isHighSurrogate() && line.at(i + 1).isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

// A line number: five places, right-aligned, wider numbers unpadded.
QString lineNumber(qsizetype number) {
    // Index 0 gives number 1 and "    1)", and the line follows with no space after the
    // parenthesis.
    return QString::number(number).rightJustified(5, QLatin1Char(' ')) + QLatin1Char(')');
}

// A per-line count: four places, right-aligned, wider numbers unpadded.
QString lineCount(qsizetype number) {
    // 12 gives "  12)", and 12345 gives "12345)".
    return QString::number(number).rightJustified(4, QLatin1Char(' ')) + QLatin1Char(')');
}

using PerLine = std::optional<QString> (*)(const QString& line, qsizetype index);

// Only captureless lambdas convert to PerLine, so a line function that captures calls
// lineengine::apply itself, as lengthWithBreak does.
Outcome lines(const QString& text, PerLine perLine) {
    return {lineengine::apply(text, perLine), {}};
}

// The answer to the command's only prompt.
const QString& answer(const Arguments& arguments) {
    // The static empty string lets a reference be returned even when there are no answers; only
    // the first answer is ever read.
    static const QString none;
    return arguments.answers.isEmpty() ? none : arguments.answers.first();
}

Outcome withAnswer(const QString& text, const Arguments& arguments,
                   std::optional<QString> (*perLine)(const QString& line, const QString& input)) {
    // The lambda holds a reference to the answer, which stays valid because apply finishes before
    // this function returns.
    const QString& input = answer(arguments);
    return {lineengine::apply(text, [&input, perLine](const QString& line,
                                                      qsizetype) { return perLine(line, input); }),
            {}};
}

// "変換系": the whole text at once.

Outcome fullSpacesToHalf(const QString& text, const Arguments&) {
    // A text with 40000 ideographic spaces keeps its last 10000, because replaced stops at
    // kMaxReplacements.
    return {replaced(text, kFullSpace, kHalfSpace), {}};
}
Outcome halfSpacesToFull(const QString& text, const Arguments&) {
    return {replaced(text, kHalfSpace, kFullSpace), {}};
}
Outcome upper(const QString& text, const Arguments&) {
    // The case, width and kana conversions hand the whole text to textconversions and never stop
    // with a message.
    return {textconversions::toUpper(text), {}};
}
Outcome lower(const QString& text, const Arguments&) {
    return {textconversions::toLower(text), {}};
}
Outcome proper(const QString& text, const Arguments&) {
    return {textconversions::properCase(text), {}};
}
Outcome fullwidth(const QString& text, const Arguments&) {
    return {textconversions::toFullwidth(text), {}};
}
Outcome halfwidth(const QString& text, const Arguments&) {
    return {textconversions::toHalfwidth(text), {}};
}
Outcome katakana(const QString& text, const Arguments&) {
    return {textconversions::toKatakana(text), {}};
}
Outcome hiragana(const QString& text, const Arguments&) {
    return {textconversions::toHiragana(text), {}};
}
Outcome halfKanaToFull(const QString& text, const Arguments&) {
    return {textconversions::halfwidthKanaToFullwidth(text), {}};
}

// "追加系": every line, empty ones too, gets the addition.

Outcome addFullSpace(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        return kFullSpace + line;
    });
}
Outcome addHalfSpace(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        return kHalfSpace + line;
    });
}
Outcome addTab(const QString& text, const Arguments&) {
    return lines(
        text, [](const QString& line, qsizetype) -> std::optional<QString> { return kTab + line; });
}
Outcome addPrefix(const QString& text, const Arguments& arguments) {
    // With the answer "> ", the text "a\r\nb" becomes "> a\r\n> b".
    return withAnswer(text, arguments,
                      [](const QString& line, const QString& input) -> std::optional<QString> {
                          return input + line;
                      });
}
Outcome addSuffix(const QString& text, const Arguments& arguments) {
    return withAnswer(text, arguments,
                      [](const QString& line, const QString& input) -> std::optional<QString> {
                          return line + input;
                      });
}

// "付加系": a right-aligned number before every line.

Outcome numberLines(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype index) -> std::optional<QString> {
        // The index from apply starts at 0, so "ab\r\ncd" becomes "    1)ab\r\n    2)cd".
        return lineNumber(index + 1) + line;
    });
}
Outcome lengthWithBreak(const QString& text, const Arguments&) {
    // Every line counts its break as one character, except the one whose
    // index equals the number of CR LF pairs: in an ordinary text, the last
    // line of a text without a final CR LF, which has no break.
    const qsizetype pairs = crlfPairs(text);
    // Calls lineengine::apply directly because this lambda captures pairs and so cannot become a
    // PerLine.
    return {lineengine::apply(text,
                              [pairs](const QString& line, qsizetype index) {
                                  const qsizetype extra = index == pairs ? 0 : 1;
                                  return lineCount(characters(line) + extra) + line;
                              }),
            {}};
}
Outcome lengthWithoutBreak(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        // Counts a surrogate pair as one character and adds nothing for the break.
        return lineCount(characters(line)) + line;
    });
}
Outcome visibleLength(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        // Each blank is a single code unit, so subtracting them from the character count is exact:
        // "a b\t" counts 4 characters, minus 2 blanks, which leaves 2.
        const qsizetype blanks = line.count(QLatin1Char(' ')) + line.count(QChar(0x3000)) +
                                 line.count(QLatin1Char('\t'));
        return lineCount(characters(line) - blanks) + line;
    });
}
Outcome unicodeBytes(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        // Two bytes per UTF-16 code unit, so an emoji adds 4 here, while the character counts give
        // it 1: "a😀" gives "   6)a😀".
        return lineCount(line.size() * 2) + line;
    });
}
Outcome ansiBytes(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        // Uses the same byte measure that refusal checks against the size limits.
        return lineCount(clipcapture::byteSize(line)) + line;
    });
}

// "削除系", line by line. The trims remove half-width spaces only: the
// ideographic space has its own deletion.

qsizetype leadingSpaces(const QString& line) {
    // "  a" gives 2; a line of spaces only gives its full length.
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    return i;
}
qsizetype trailingSpaces(const QString& line) {
    qsizetype i = 0;
    // Walks back from the end; on a line of spaces only, this also gives the full length, which
    // trimBoth checks for first.
    while (i < line.size() && line.at(line.size() - 1 - i) == QLatin1Char(' '))
        ++i;
    return i;
}

Outcome trimLeading(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        return line.mid(leadingSpaces(line));
    });
}
Outcome trimTrailing(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        // chopped gets at most the line's size, so a line of spaces only becomes empty.
        return line.chopped(trailingSpaces(line));
    });
}
Outcome trimBoth(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        const qsizetype leading = leadingSpaces(line);
        // A line that is empty or all spaces becomes empty here. Otherwise the leading and
        // trailing runs cannot overlap: "  ab " gives leading 2 and trailing 1, so mid(2, 2) gives
        // "ab".
        if (leading == line.size())
            return QString();
        return line.mid(leading, line.size() - leading - trailingSpaces(line));
    });
}
Outcome deleteLeadingTabs(const QString& text, const Arguments&) {
    // At most ten per line: an eleventh leading tab stays.
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        qsizetype tabs = 0;
        // Stops at the tenth tab, the first other character or the end: "\t\t\tx" becomes "x".
        while (tabs < 10 && tabs < line.size() && line.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        return line.mid(tabs);
    });
}
Outcome deleteEmptyLines(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        // Only lines with no characters at all are dropped, and a line of spaces stays.
        // "a\r\n\r\nb" becomes "a\r\nb".
        if (line.isEmpty())
            return std::nullopt;
        return line;
    });
}
Outcome deleteQuoteMarks(const QString& text, const Arguments&) {
    return lines(text, [](const QString& line, qsizetype) -> std::optional<QString> {
        // Removes one mark only, so ">>x" becomes ">x", and "> x" keeps its space.
        return line.startsWith(QLatin1Char('>')) ? line.mid(1) : line;
    });
}
Outcome deleteLinesStartingWith(const QString& text, const Arguments& arguments) {
    // The four line filters compare the first answer case-sensitively, and a dropped line takes
    // its CR LF with it.
    return withAnswer(text, arguments,
                      [](const QString& line, const QString& input) -> std::optional<QString> {
                          if (line.startsWith(input, Qt::CaseSensitive))
                              return std::nullopt;
                          return line;
                      });
}
Outcome keepLinesStartingWith(const QString& text, const Arguments& arguments) {
    return withAnswer(text, arguments,
                      [](const QString& line, const QString& input) -> std::optional<QString> {
                          if (!line.startsWith(input, Qt::CaseSensitive))
                              return std::nullopt;
                          return line;
                      });
}
Outcome deleteLinesContaining(const QString& text, const Arguments& arguments) {
    return withAnswer(text, arguments,
                      [](const QString& line, const QString& input) -> std::optional<QString> {
                          if (line.contains(input, Qt::CaseSensitive))
                              return std::nullopt;
                          return line;
                      });
}
Outcome keepLinesContaining(const QString& text, const Arguments& arguments) {
    return withAnswer(text, arguments,
                      [](const QString& line, const QString& input) -> std::optional<QString> {
                          if (!line.contains(input, Qt::CaseSensitive))
                              return std::nullopt;
                          return line;
                      });
}

// "削除系", the whole text at once.

Outcome deleteFullSpaces(const QString& text, const Arguments&) {
    return {replaced(text, kFullSpace, {}), {}};
}
Outcome deleteHalfSpaces(const QString& text, const Arguments&) {
    return {replaced(text, kHalfSpace, {}), {}};
}
Outcome deleteAllSpaces(const QString& text, const Arguments&) {
    // Two separate passes, each with its own kMaxReplacements cap, so up to 30000 spaces of each
    // kind are removed.
    return {replaced(replaced(text, kFullSpace, {}), kHalfSpace, {}), {}};
}
Outcome deleteLineBreaks(const QString& text, const Arguments&) {
    // Lone CR and LF characters stay, because only CR LF pairs are searched.
    return {replaced(text, kCrLf, {}), {}};
}
Outcome deleteTabs(const QString& text, const Arguments&) {
    return {replaced(text, kTab, {}), {}};
}
Outcome deleteText(const QString& text, const Arguments& arguments) {
    // The first prompt answer is removed wherever it occurs, up to kMaxReplacements times.
    return {replaced(text, answer(arguments), {}), {}};
}

const QString kFreeTextPrompt = QStringLiteral("文字を入力して下さい！");
const QString kFindPrompt = QStringLiteral("検索文字を入力して下さい！");

// Builds one row; `limit` also decides the busy window, which every command
// with a mark shows except the sort.
Command row(const char* name, const char* item, const char* caption, Group group, qsizetype limit,
            bool lineLimit, Function run, QStringList prompts = {}, const char* title = "") {
    // Only kLimit1 and kLimit3 rows get the busy window, so commands with limit 0 and the kLimit2
    // sort get none. sortPanel starts false, and buildTable sets it afterwards.
    return Command{QString::fromUtf8(name),
                   QString::fromUtf8(item),
                   QString::fromUtf8(caption),
                   group,
                   limit,
                   lineLimit,
                   std::move(prompts),
                   QString::fromUtf8(title),
                   limit == kLimit1 || limit == kLimit3,
                   false,
                   run};
}

std::vector<Command> buildTable() {
    using enum Group;
    // The column commands read the two answers in this order, start first and then count.
    const QStringList deletePrompts = {
        QStringLiteral("何文字目から削除しますか？\r\n数値を入力して下さい！(1～1000)"),
        QStringLiteral("何文字分削除しますか？\r\n数値を入力して下さい！(1～1000)")};
    const QStringList extractPrompts = {
        QStringLiteral("何文字目から抽出しますか？\r\n数値を入力して下さい！(1～1000)"),
        QStringLiteral("何文字分抽出しますか？\r\n数値を入力して下さい！(1～1000)")};

    // Rows follow the menu's order. Both delete-columns rows share a name, so
    // find("delete-columns") returns the 削除系 row, while the item "KetaDel" reaches the その他 row.
    std::vector<Command> table = {
        row("fullwidth-space-to-halfwidth", "Henkan_ZenkakuSp_HankakuSp",
            "全角ｽﾍﾟｰｽを半角ｽﾍﾟｰｽに変換 ※1", Conversions, kLimit1, false, fullSpacesToHalf),
        row("halfwidth-space-to-fullwidth", "Henkan_HankakuSp_ZenkakuSp",
            "半角ｽﾍﾟｰｽを全角ｽﾍﾟｰｽに変換 ※1", Conversions, kLimit1, false, halfSpacesToFull),
        row("to-upper", "MnuOomoji", "大文字に変換", Conversions, 0, false, upper),
        row("to-lower", "MnuKomoji", "小文字に変換", Conversions, 0, false, lower),
        row("proper-case", "MnuKakuTangoSentouOomoji", "各単語の先頭文字を大文字に変換",
            Conversions, 0, false, proper),
        row("to-fullwidth", "MnuHankakuZenkaku", "半角文字を全角文字に変換", Conversions, 0, false,
            fullwidth),
        row("to-halfwidth", "MnuZenkakuHankaku", "全角文字を半角文字に変換", Conversions, 0, false,
            halfwidth),
        row("to-katakana", "MnuHiraganaKatakana", "ひらがなをカタカナに変換", Conversions, 0, false,
            katakana),
        row("to-hiragana", "MnuKatakanaHiragana", "全角カタカナをひらがなに変換", Conversions, 0,
            false, hiragana),
        row("halfwidth-kana-to-fullwidth", "Hankakukana_Zenkakukana", "半角ｶﾅを全角カナに変換 ※1",
            Conversions, kLimit1, false, halfKanaToFull),

        row("add-fullwidth-space", "TuikaZenkakuSp", "先頭に全角ｽﾍﾟｰｽを追加 ※1", Additions, kLimit1,
            true, addFullSpace),
        row("add-halfwidth-space", "TuikaHankakuSp", "先頭に半角ｽﾍﾟｰｽを追加 ※1", Additions, kLimit1,
            true, addHalfSpace),
        row("add-tab", "TuikaTab", "先頭にタブを追加 ※1", Additions, kLimit1, true, addTab),
        row("add-prefix", "TuikaSentouJiyuuMoji", "先頭に自由文字を追加 ※1", Additions, kLimit1,
            true, addPrefix, {kFreeTextPrompt}, "先頭に自由文字を追加"),
        row("add-suffix", "TuikaKouhouJiyuuMoji", "後方に自由文字を追加 ※1", Additions, kLimit1,
            true, addSuffix, {kFreeTextPrompt}, "後方に自由文字を追加"),

        row("line-numbers", "Renban", "行番号を付加 ※1", Annotations, kLimit1, true, numberLines),
        row("line-length-with-break", "IchigyouSoumojisuu", "１行の総文字数を付加（改行含む） ※1",
            Annotations, kLimit1, true, lengthWithBreak),
        row("line-length", "IchigyouSoumojisuuKaigyouNashi",
            "１行の総文字数を付加（改行含まず） ※1", Annotations, kLimit1, true,
            lengthWithoutBreak),
        row("line-visible-length", "IchigyouMojisuu", "1行の実文字数を付加 ※1", Annotations,
            kLimit1, true, visibleLength),
        row("line-bytes-unicode", "HukaBytesUnicode", "１行のバイト数を付加(Unicode体系) ※1",
            Annotations, kLimit1, true, unicodeBytes),
        row("line-bytes-ansi", "HukaBytesANSI", "１行のバイト数を付加(ANSI体系) ※1", Annotations,
            kLimit1, true, ansiBytes),

        row("trim-leading-spaces", "SakujoSentouSp", "先頭のｽﾍﾟｰｽを削除 ※1", Deletions, kLimit1,
            true, trimLeading),
        row("trim-trailing-spaces", "SakujoKouhouSp", "後方のｽﾍﾟｰｽを削除 ※1", Deletions, kLimit1,
            true, trimTrailing),
        row("trim-spaces", "SentouKouhouSpaceDel", "先頭後方のｽﾍﾟｰｽを削除 ※1", Deletions, kLimit1,
            true, trimBoth),
        row("delete-fullwidth-spaces", "Sakujo_ZenkakuSp", "全角ｽﾍﾟｰｽを削除 ※1", Deletions, kLimit1,
            false, deleteFullSpaces),
        row("delete-halfwidth-spaces", "Sakujo_HankakuSp", "半角ｽﾍﾟｰｽを削除 ※1", Deletions, kLimit1,
            false, deleteHalfSpaces),
        row("delete-all-spaces", "AllSpaceDel", "すべてのｽﾍﾟｰｽを削除 ※1", Deletions, kLimit1, false,
            deleteAllSpaces),
        row("delete-leading-tabs", "SentouTabDel", "先頭のタブを削除 ※1", Deletions, kLimit1, true,
            deleteLeadingTabs),
        row("delete-line-breaks", "Sakujo_Kaigyou", "改行を削除 ※1", Deletions, kLimit1, false,
            deleteLineBreaks),
        row("delete-tabs", "Sakujo_Tab", "タブを削除 ※1", Deletions, kLimit1, false, deleteTabs),
        row("delete-empty-lines", "SakujoKuuhakugyou", "空白行を削除 ※1", Deletions, kLimit1, true,
            deleteEmptyLines),
        row("delete-quote-marks", "SakujoInyou", "引用（>）を削除 ※1", Deletions, kLimit1, true,
            deleteQuoteMarks),
        row("delete-lines-starting-with", "TokuteiMojiStartDel", "特定文字で始まる行を削除 ※1",
            Deletions, kLimit1, true, deleteLinesStartingWith, {kFreeTextPrompt}, "自由文字"),
        row("keep-lines-starting-with", "TokuteiMojiDontStartDel",
            "特定文字で始まらない行を削除 ※1", Deletions, kLimit1, true, keepLinesStartingWith,
            {kFreeTextPrompt}, "自由文字"),
        row("delete-lines-containing", "TokuteiMojiHukumareruGyouDel",
            "特定文字が含まれる行を削除 ※1", Deletions, kLimit1, true, deleteLinesContaining,
            {kFreeTextPrompt}, "自由文字"),
        row("keep-lines-containing", "TokuteiMojiHukumarenaiGyouDel",
            "特定文字が含まれない行を削除 ※1", Deletions, kLimit1, true, keepLinesContaining,
            {kFreeTextPrompt}, "自由文字"),
        row("delete-text", "TokuteiMojiDel", "特定文字を削除 ※1", Deletions, kLimit1, false,
            deleteText, {kFindPrompt}, "特定文字を削除"),
        row("delete-columns", "KetaDel2", "桁削除 ※1", Deletions, kLimit1, true, deleteColumns,
            deletePrompts, "桁削除"),

        row("reverse", "MnuHanten", "反転 ※1", Other, kLimit1, false, reverse),
        row("replace", "Chikan", "置換 ※1", Other, kLimit1, false, replace,
            {kFindPrompt, QStringLiteral("置換文字を入力して下さい！")}, "置換"),
        row("sort", "Sort", "行のソート ※2", Other, kLimit2, false, sortLines),
        row("count-characters", "KakuMojisuuKeisan", "各文字数を計算 ※3", Other, kLimit3, true,
            countCharacters),
        row("delete-columns", "KetaDel", "桁削除 ※1", Other, kLimit1, true, deleteColumns,
            deletePrompts, "桁削除"),
        row("extract-columns", "KetaTyuusyutu", "桁抽出 ※1", Other, kLimit1, true, extractColumns,
            extractPrompts, "桁抽出"),
    };
    // row cannot tell the sort from its arguments, so the flag is set here by comparing function
    // pointers, which marks only the sortLines row.
    for (Command& command : table)
        command.sortPanel = command.run == &sortLines;
    return table;
}

} // namespace

QString groupCaption(Group group) {
    switch (group) {
    case Group::Conversions:
        return QStringLiteral("変換系");
    case Group::Additions:
        return QStringLiteral("追加系");
    case Group::Annotations:
        return QStringLiteral("付加系");
    case Group::Deletions:
        return QStringLiteral("削除系");
    case Group::Other:
        return QStringLiteral("その他");
    }
    // Reached only for a value outside the enumerators; it gives an empty caption.
    return {};
}

std::span<const Command> commands() {
    // The table is built once, on the first call, and the span points into this static vector for
    // the rest of the program.
    static const std::vector<Command> table = buildTable();
    return table;
}

const Command* find(QStringView nameOrItem) {
    // A linear scan in table order that compares both name and item without regard to case; the
    // first match wins.
    for (const Command& command : commands()) {
        if (nameOrItem.compare(command.name, Qt::CaseInsensitive) == 0 ||
            nameOrItem.compare(command.item, Qt::CaseInsensitive) == 0)
            return &command;
    }
    return nullptr;
}

QStringList limitCaptions() {
    // The byte counts here are written out as text and do not follow kLimit1, kLimit2 or kLimit3
    // if those change.
    return {QStringLiteral("ファイルサイズ制限"), QStringLiteral("※1  100000bytes以下"),
            QStringLiteral("※2 1000000bytes以下"), QStringLiteral("※3   20000bytes以下")};
}

qsizetype crlfPairs(const QString& text) {
    // Counts non-overlapping "\r\n" pairs, so "\r\r\n" gives 1.
    return text.count(kCrLf);
}

QString refusal(const Command& command, const QString& text) {
    // A limit of 0 skips the byte measure. With kLimit1, a 120000-byte text gets a message naming
    // 100000 and ending with 120000.
    if (command.sizeLimit > 0) {
        const qsizetype size = clipcapture::byteSize(text);
        if (size > command.sizeLimit) {
            return QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが%1bytesまでです。処理できません！")
                       .arg(command.sizeLimit) +
                   QStringLiteral("     ﾌｧｲﾙｻｲｽﾞ：") + QString::number(size);
        }
    }
    // Checked only after the size passes. 5000 pairs (5001 lines) may run, and 5001 pairs are
    // refused; the message's number is written as text, apart from kLineLimit.
    if (command.lineLimit && crlfPairs(text) > kLineLimit)
        return QStringLiteral("行数が5000を越えています。処理できません！");
    return {};
}

} // namespace zentalo::textcommands
