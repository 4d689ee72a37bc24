#include "StatusLogCommands.h"

#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"

#include <QFileInfo>

namespace zentalo {

StatusLogCommands::StatusLogCommands(Services& services, ShowFile show)
    : m_services(services)
    , m_show(std::move(show)) {}

void StatusLogCommands::show(statuslogs::Log log) {
    const statuslogs::LogFile file =
        statuslogs::fileOf(log, m_services.clock.now().date(), paths::ProgramDir());
    // The program's own logs are shown whatever their size.
    m_show(file.path,
           file.cumulative ? FrmEditer::Headings::CumulativeLog : FrmEditer::Headings::MonthLog,
           {file.title, file.unreadableMessage, false});
}

void StatusLogCommands::openLogFile(QWidget* parent) {
    const std::optional<QString> chosen = m_services.dialogs.openFile(
        parent, {QString(), paths::ProgramDir(), {QStringLiteral("稼動状況ﾌｧｲﾙ (*.log)")}});
    if (!chosen || chosen->isEmpty())
        return;
    const QFileInfo info(*chosen);
    if (info.exists() && info.size() >= FrmEditer::kTooLargeBytes) {
        m_services.dialogs.message(
            parent, {QStringLiteral("ﾌｧｲﾙが大きすぎるため、開くことができません。")});
        return;
    }
    m_show(*chosen,
           statuslogs::isCumulativeLog(*chosen) ? FrmEditer::Headings::CumulativeLog
                                                : FrmEditer::Headings::MonthLog,
           {QString(), QString(), true});
}

} // namespace zentalo
