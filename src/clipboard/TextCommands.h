#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

// The text commands of the clipboard history: some forty conversions of an
// entry's text whose result goes to the clipboard. One table describes
// every command, and the menu "クリップボード変換", the history window, the
// command line and the tests all read it; nothing about a command is
// written anywhere else. Plain logic on QString: no window, no clipboard,
// no files, safe to run on any thread.
namespace zentalo::textcommands {

// The menu's groups, in its order.
enum class Group {
    Conversions, // "変換系"
    Additions,   // "追加系"
    Annotations, // "付加系"
    Deletions,   // "削除系"
    Other,       // "その他"
};
QString groupCaption(Group group);

// The size limits a caption's mark stands for (※1, ※2, ※3), in bytes by the
// Japanese rule (clipcapture::byteSize); 0: none.
inline constexpr qsizetype kLimit1 = 100000;
inline constexpr qsizetype kLimit2 = 1000000;
inline constexpr qsizetype kLimit3 = 20000;
// Commands that work line by line refuse texts with more CR LF pairs.
inline constexpr qsizetype kLineLimit = 5000;

// What a command is given besides the text.
struct Arguments {
    // The answers to its prompts, in order, each non-empty.
    QStringList answers;
    // The sort panel's options.
    bool descending = false;
    bool caseSensitive = false;
};

// What a command gives: the result, or a message that stops it (the column
// commands' number checks), shown with an OK button and the command's title.
struct Outcome {
    QString result;
    QString message;

    bool stopped() const { return !message.isEmpty(); }
};

using Function = Outcome (*)(const QString& text, const Arguments& arguments);

struct Command {
    QString name;    // short English name for the command line: "to-fullwidth"
    QString item;    // the menu item's name: "MnuHankakuZenkaku"
    QString caption; // the menu item's text: "半角文字を全角文字に変換"
    Group group;
    qsizetype sizeLimit; // kLimit1, kLimit2, kLimit3 or 0
    bool lineLimit;      // refuses more than kLineLimit CR LF pairs
    QStringList prompts; // asked in order before it runs
    QString title;       // of the prompts and of the command's own messages
    bool busyWindow;     // shows "処理中です....." while it works
    bool sortPanel;      // asks through the sort panel, not prompts
    Function run;
};

// Every command in the menu's order (the column deletion is listed twice,
// under "削除系" and "その他", with one name).
std::span<const Command> commands();
// A command by its short name or its item name, in any letter case; null
// when there is none.
const Command* find(QStringView nameOrItem);

// The captions of the menu's last lines, which do nothing: "ファイルサイズ制限", ...
QStringList limitCaptions();

// The number of CR LF pairs in `text` (a lone CR or LF is not counted).
qsizetype crlfPairs(const QString& text);
// The message that stops `command` before it runs on `text` (over its size
// limit, over the line limit), or empty when it may run. The size message
// ends with the text's byte size.
QString refusal(const Command& command, const QString& text);

} // namespace zentalo::textcommands
