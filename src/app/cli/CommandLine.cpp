// The dispatcher: finds the subcommand in the table, checks its operand
// count and turns what it throws into exit codes.

#include "CommandLine.h"

#include "ArgumentDecoding.h"
#include "OutputEscaping.h"
#include "SettingsStore.h"
#include "Subcommand.h"
#include "Usage.h"

namespace zentalo {

namespace {

using namespace cli;

// Callers guarantee that args is non-empty, since runCommandLine returns early on an empty list,
// so args.first() is always valid here. "-h" is rewritten to "--help" so that the table only needs
// the long form.
int run(QStringList args, const CommandContext& context, QTextStream& out, QTextStream& err) {
    if (args.first() == QLatin1String("-h"))
        args.first() = QStringLiteral("--help");

    // The entry with the most words that begin the command line.
    const Subcommand* found = nullptr;
    // Set when any table entry shares the first word. This picks the message: with entries "clip
    // list" and "clip get", the input "clip foo" matches neither, but the error says the usage is
    // wrong rather than that the command does not exist.
    bool knownFirstWord = false;
    for (const Subcommand& command : subcommands()) {
        knownFirstWord = knownFirstWord || command.words.first() == args.first();
        // Longest-prefix match: "clip get 3" matches the two-word entry "clip get", leaving "3" as
        // the operand. Among entries of equal length, the first one in the table wins.
        if (args.mid(0, command.words.size()) == command.words &&
            (!found || command.words.size() > found->words.size()))
            found = &command;
    }
    if (!found) {
        return usageError(
            err, knownFirstWord
                     ? QStringLiteral("「%1」の使い方が違います。").arg(args.join(u' '))
                     : QStringLiteral("「%1」というコマンドはありません。").arg(args.first()));
    }
    const QStringList operands = args.mid(found->words.size());
    // The operand count is checked against the entry's bounds before its code runs. A subcommand
    // can therefore assume it has at least minOperands operands.
    if (operands.size() < found->minOperands || operands.size() > found->maxOperands) {
        const QString wanted = found->operands.isEmpty()
                                   ? QStringLiteral("引数を付けません")
                                   : QStringLiteral(" %1 を指定します").arg(found->operands);
        return usageError(
            err, QStringLiteral("zentalo %1 には%2。").arg(found->words.join(u' '), wanted));
    }
    // Only these two exception types become exit codes: UsageError becomes the usage status with
    // the usage text, and SettingsError becomes 1. Any other exception propagates to the caller.
    try {
        return found->run({operands, out, err, context});
    } catch (const UsageError& e) {
        return usageError(err, e.message);
    } catch (const SettingsError& e) {
        err << QStringLiteral("zentalo: ") << e.message() << '\n';
        return kFailure;
    }
}

} // namespace

// Flushed here because the caller may exit right after.
int reportWrongUsage(const QString& message, QTextStream& err) {
    const int code = usageError(err, message);
    err.flush();
    return code;
}

std::optional<int> runCommandLine(const CommandContext& context, const QList<QByteArray>& args,
                                  QTextStream& out, QTextStream& err) {
    QByteArray badWord;
    // On failure, badWord holds the argument that is not valid UTF-8, and it is shown as raw
    // bytes.
    const std::optional<QStringList> words = decodeArguments(args, &badWord);
    if (!words) {
        err << QStringLiteral("zentalo: 引数が UTF-8 の文字列ではありません: ")
            << showBytes(badWord) << '\n';
        err.flush();
        return kUsage;
    }
    return runCommandLine(context, *words, out, err);
}

std::optional<int> runCommandLine(const CommandContext& context, const QStringList& args,
                                  QTextStream& out, QTextStream& err) {
    if (args.isEmpty())
        return std::nullopt;
    int code = run(args, context, out, err);
    out.flush();
    // A script that reads the output must not take a cut-off list for a
    // whole one (a full disk, a closed pipe).
    if (code == kSuccess && out.status() != QTextStream::Ok) {
        err << QStringLiteral("zentalo: 出力を書き込めません。") << '\n';
        code = kFailure;
    }
    err.flush();
    return code;
}

} // namespace zentalo
