// zentalo convert NAME [ARG...] | --list: a text command of the clipboard
// history on stdin, its result on stdout.

#include "StandardInput.h"
#include "Subcommand.h"
#include "TextCommands.h"

#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace zentalo::cli {

namespace {

const QString kDescending = QStringLiteral("--descending");
const QString kCaseSensitive = QStringLiteral("--case-sensitive");

// The answers to the command's prompts, or the sort's options, from the
// operands after its name.
textcommands::Arguments arguments(const textcommands::Command& command, const QStringList& given) {
    textcommands::Arguments arguments;
    if (command.sortPanel) {
        for (const QString& option : given) {
            if (option == kDescending)
                arguments.descending = true;
            else if (option == kCaseSensitive)
                arguments.caseSensitive = true;
            else
                throw UsageError{QStringLiteral("%1 に付けられるのは %2 と %3 だけです: %4")
                                     .arg(command.name, kDescending, kCaseSensitive, option)};
        }
        return arguments;
    }
    if (given.size() != command.prompts.size())
        throw UsageError{QStringLiteral("%1 には答えを %2 個指定します（%3）。")
                             .arg(command.name)
                             .arg(command.prompts.size())
                             .arg(command.prompts.isEmpty()
                                      ? QStringLiteral("問い合わせはありません")
                                      : command.prompts.join(QStringLiteral(" / "))
                                            .replace(QStringLiteral("\r\n"), QStringLiteral(" ")))};
    for (const QString& answer : given) {
        // The window stops on an empty answer too.
        if (answer.isEmpty())
            throw UsageError{
                QStringLiteral("%1 の答えに空の文字列は使えません。").arg(command.name)};
    }
    arguments.answers = given;
    return arguments;
}

int listCommands(const Invocation& call) {
    for (const textcommands::Command& command : textcommands::commands())
        call.out << command.name << '\t' << command.item << '\t' << command.caption << '\n';
    return kSuccess;
}

} // namespace

// The text is read whole and must be UTF-8: a byte that is not is an error,
// never a character put in its place, since the result would silently differ
// from the input. Nothing is added to the result, not even a final line
// break, so that a file converted is the very text the window would put on
// the clipboard.
int convertText(const Invocation& call) {
    const QString& name = call.operands.first();
    if (name == QLatin1String("--list")) {
        if (call.operands.size() > 1)
            throw UsageError{QStringLiteral("--list には引数を付けません。")};
        return listCommands(call);
    }
    const textcommands::Command* command = textcommands::find(name);
    if (!command)
        throw UsageError{
            QStringLiteral("「%1」という変換はありません（一覧は zentalo convert --list）。")
                .arg(name)};
    const textcommands::Arguments given = arguments(*command, call.operands.mid(1));

    const std::optional<QByteArray> bytes = readStandardInput();
    if (!bytes) {
        call.err << QStringLiteral("標準入力を読めません: %1\n")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return kFailure;
    }
    // A byte order mark at the start is part of the text and comes back out.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(*bytes);
    if (decoder.hasError()) {
        call.err << QStringLiteral("標準入力が UTF-8 の文字列ではありません。\n");
        return kFailure;
    }
    const QString refusal = textcommands::refusal(*command, text);
    if (!refusal.isEmpty()) {
        call.err << refusal << '\n';
        return kFailure;
    }
    const textcommands::Outcome outcome = command->run(text, given);
    if (outcome.stopped()) {
        call.err << outcome.message << '\n';
        return kFailure;
    }
    call.out << outcome.result;
    return kSuccess;
}

} // namespace zentalo::cli
