// zentalo autostart on|off|status: starting the program at login, through
// the desktop's autostart entry. Only these commands ever turn it on.

#include "Autostart.h"
#include "OutputEscaping.h"
#include "Subcommand.h"

#include <QCoreApplication>

namespace zentalo::cli {

namespace {

QString programFile(const Invocation& call) {
    return call.context.programFile.isEmpty() ? QCoreApplication::applicationFilePath()
                                              : call.context.programFile;
}

int failed(const Invocation& call, const QString& message) {
    call.err << QStringLiteral("zentalo: ") << message << '\n';
    return kFailure;
}

// A field of the status line; "-" when there is nothing to name, so the
// line always has its four fields.
QString field(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : escapeField(text);
}

} // namespace

int autostartOn(const Invocation& call) {
    QString error;
    const QString program = programFile(call);
    if (!autostart::enable(program, &error))
        return failed(call, error);
    const autostart::Status now = autostart::status();
    call.out << QStringLiteral("%1 を書き込みました（起動するプログラム: %2）。\n")
                    .arg(escapeField(autostart::userEntryPath()), escapeField(now.program))
             << QStringLiteral("次回のログインから Windows ZENTALO が自動で起動します。\n");
    return kSuccess;
}

int autostartOff(const Invocation& call) {
    QString error;
    const QString system = autostart::systemEntryPath();
    const auto outcome = autostart::disable(programFile(call), &error);
    if (!outcome)
        return failed(call, error);
    const QString user = escapeField(autostart::userEntryPath());
    switch (*outcome) {
    case autostart::DisableOutcome::Removed:
        call.out << QStringLiteral("%1 を削除しました。\n").arg(user);
        break;
    case autostart::DisableOutcome::Hidden:
        call.out << QStringLiteral(
                        "%1 の自動起動を止めるため、%2 に Hidden=true を書き込みました。\n")
                        .arg(escapeField(system), user);
        break;
    case autostart::DisableOutcome::AlreadyOff:
        call.out << QStringLiteral("自動起動の設定はありません。\n");
        break;
    }
    call.out << QStringLiteral("次回のログインからは自動で起動しません。\n");
    return kSuccess;
}

// One line for people and scripts alike: "有効" or "無効", the entry that
// decides, the program it starts, and a sentence saying why.
int autostartStatus(const Invocation& call) {
    const autostart::Status s = autostart::status();
    QString why;
    if (s.file.isEmpty())
        why = QStringLiteral("自動起動の設定はありません。");
    else if (s.unreadable)
        why = QStringLiteral("自動起動の設定ファイルを読めません。");
    else if (s.programMissing)
        why = QStringLiteral("起動するプログラムがありません。zentalo autostart on "
                             "で登録し直して下さい。");
    else if (s.enabled)
        why = QStringLiteral("ログイン時に起動します。");
    else
        why = QStringLiteral("自動起動の設定で無効になっています。");
    call.out << (s.enabled ? QStringLiteral("有効") : QStringLiteral("無効")) << '\t'
             << field(s.file) << '\t' << field(s.program) << '\t' << why << '\n';
    return kSuccess;
}

} // namespace zentalo::cli
