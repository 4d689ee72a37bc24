// A small table of four commands that stands in until the real one lands.

#include "ClipCapture.h"
#include "LineEngine.h"
#include "TextCommands.h"

#include <algorithm>

namespace zentalo::textcommands {

namespace {

// Upper-cases the whole text in one call to QString::toUpper, with an empty second part.
Outcome upper(const QString& text, const Arguments&) {
    return {text.toUpper(), {}};
}

Outcome lineNumbers(const QString& text, const Arguments&) {
    return {lineengine::apply(text,
                              [](const QString& line, qsizetype index) -> std::optional<QString> {
                                  // The 1-based number is right-aligned in a field of five. Index
                                  // 0 and line "abc" give "    1)abc". Numbers wider than five
                                  // digits widen the field; they are not cut.
                                  return QStringLiteral("%1)").arg(index + 1, 5) + line;
                              }),
            {}};
}

Outcome replaceText(const QString& text, const Arguments& arguments) {
    // The copy is needed because QString::replace changes the string it is called on.
    QString result = text;
    // A missing answer reads as an empty QString. Matching is case-sensitive, Qt's default.
    return {result.replace(arguments.answers.value(0), arguments.answers.value(1)), {}};
}

Outcome sortText(const QString& text, const Arguments& arguments) {
    QStringList lines = lineengine::split(text);
    const Qt::CaseSensitivity cs =
        arguments.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The stable sort keeps lines that compare equal in their input order, for example "a" and "A"
    // when case-insensitive.
    std::stable_sort(lines.begin(), lines.end(), [cs](const QString& a, const QString& b) {
        return QString::compare(a, b, cs) < 0;
    });
    // Reversing after the sort also reverses the order of equal lines.
    if (arguments.descending)
        std::reverse(lines.begin(), lines.end());
    // The CR LF joins, plus the chop below, make the result end with CR LF exactly when the input
    // did.
    QString result = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!text.endsWith(QStringLiteral("\r\n")))
        result.chop(2);
    return {result, {}};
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
    // Reached only by a value outside the enumerators.
    return {};
}

std::span<const Command> commands() {
    // The function-local static is built once, so the span and the pointers that find() returns
    // stay valid for the rest of the program.
    static const Command table[] = {
        {QStringLiteral("upper"),
         QStringLiteral("MnuOomoji"),
         QStringLiteral("大文字に変換"),
         Group::Conversions,
         0,
         false,
         {},
         QString(),
         false,
         false,
         upper},
        {QStringLiteral("line-numbers"),
         QStringLiteral("Renban"),
         QStringLiteral("行番号を付加 ※1"),
         Group::Annotations,
         kLimit1,
         true,
         {},
         QString(),
         true,
         false,
         lineNumbers},
        {QStringLiteral("replace"),
         QStringLiteral("Chikan"),
         QStringLiteral("置換 ※1"),
         Group::Other,
         kLimit1,
         false,
         {QStringLiteral("検索文字を入力して下さい！"),
          QStringLiteral("置換文字を入力して下さい！")},
         QStringLiteral("置換"),
         true,
         false,
         replaceText},
        {QStringLiteral("sort"),
         QStringLiteral("Sort"),
         QStringLiteral("行のソート ※2"),
         Group::Other,
         kLimit2,
         false,
         {},
         QString(),
         false,
         true,
         sortText},
    };
    return table;
}

const Command* find(QStringView nameOrItem) {
    // The search is linear, the first match wins, and a name or item matches regardless of case:
    // "chikan" finds replace.
    for (const Command& command : commands()) {
        if (nameOrItem.compare(command.name, Qt::CaseInsensitive) == 0 ||
            nameOrItem.compare(command.item, Qt::CaseInsensitive) == 0)
            return &command;
    }
    return nullptr;
}

QStringList limitCaptions() {
    // A heading, then the notes for the ※1 to ※3 markers used in the command captions.
    return {QStringLiteral("ファイルサイズ制限"), QStringLiteral("※1  100000bytes以下"),
            QStringLiteral("※2 1000000bytes以下"), QStringLiteral("※3   20000bytes以下")};
}

qsizetype crlfPairs(const QString& text) {
    // Only CR LF pairs are counted. A lone CR or LF is not, and a last line without CR LF adds
    // nothing.
    return text.count(QStringLiteral("\r\n"));
}

// An empty result lets the command run. Otherwise the result is the message to show.
QString refusal(const Command& command, const QString& text) {
    // A limit of 0 skips the byte check. Size is tested before line count, so a text over both
    // limits gets the size message.
    if (command.sizeLimit > 0) {
        const qsizetype bytes = clipcapture::byteSize(text);
        if (bytes > command.sizeLimit)
            return QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが%1bytesまでです。処理できません！     "
                                  "ﾌｧｲﾙｻｲｽﾞ：%2")
                .arg(command.sizeLimit)
                .arg(bytes);
    }
    if (command.lineLimit && crlfPairs(text) > kLineLimit)
        return QStringLiteral("行数が5000を越えています。処理できません！");
    return {};
}

} // namespace zentalo::textcommands
