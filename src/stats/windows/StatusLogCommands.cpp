/*
 * Turns each status-log command into a file path and a choice of headings, then hands both to the
 * injected show callback, which reads and displays the file. Built-in logs are located from
 * today's date; a user-picked file is chosen through a dialog.
 */
#include "StatusLogCommands.h"

#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"

namespace zentalo {

StatusLogCommands::StatusLogCommands(Services& services, ShowFile show)
    : m_services(services)
    , m_show(std::move(show)) {}

void StatusLogCommands::show(statuslogs::Log log) {
    // The file depends on the log kind, today's date from the clock service, and the program
    // directory.
    const statuslogs::LogFile file =
        statuslogs::fileOf(log, m_services.clock.now().date(), paths::ProgramDir());
    // The program's own logs are shown whatever their size.
    m_show(file.path,
           file.cumulative ? FrmEditer::Headings::CumulativeLog : FrmEditer::Headings::MonthLog,
           {file.title, file.unreadableMessage, false});
}

void StatusLogCommands::openLogFile(QWidget* parent) {
    const std::optional<QString> chosen = FrmEditer::chooseFile(
        m_services.dialogs, parent, paths::ProgramDir(), QStringLiteral("稼動状況ﾌｧｲﾙ (*.log)"));
    // A cancelled dialog yields no path, and nothing is shown.
    if (!chosen)
        return;
    // Cumulative headings only when isCumulativeLog accepts the chosen path; otherwise month
    // headings.
    m_show(*chosen,
           statuslogs::isCumulativeLog(*chosen) ? FrmEditer::Headings::CumulativeLog
                                                : FrmEditer::Headings::MonthLog,
           {QString(), QString(), true});
}

} // namespace zentalo
