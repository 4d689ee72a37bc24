#include "ActivityFileCommands.h"

#include "DataPaths.h"
#include "Dialogs.h"

#include <QFileInfo>

namespace zentalo {

ActivityFileCommands::ActivityFileCommands(Services& services, ShowFile show)
    : m_services(services)
    , m_show(std::move(show)) {}

void ActivityFileCommands::openJobFile(QWidget* parent) {
    open(parent, paths::kJobFolder, QStringLiteral("稼動状況ﾌｧｲﾙ (*.job)"),
         FrmEditer::Headings::OperationContent);
}

void ActivityFileCommands::openUsedFile(QWidget* parent) {
    open(parent, paths::kUseFailFolder, QStringLiteral("使用ﾌｧｲﾙ (*.ufa)"),
         FrmEditer::Headings::UsedFile);
}

void ActivityFileCommands::openDiskFile(QWidget* parent) {
    open(parent, paths::kDiskFolder, QStringLiteral("ディスク容量ﾌｧｲﾙ (*.dca)"),
         FrmEditer::Headings::DiskCapacity);
}

void ActivityFileCommands::open(QWidget* parent, const char16_t* folder, const QString& filter,
                                FrmEditer::Headings headings) {
    // The folder of the records, however its name is spelled on the disk;
    // before the first record there is none, and the dialog starts where
    // all the records live.
    const QString programDir = paths::ProgramDir();
    QString start = paths::resolveNoCase(programDir, QString::fromUtf16(folder));
    if (!QFileInfo(start).isDir())
        start = programDir;
    const std::optional<QString> chosen =
        FrmEditer::chooseFile(m_services.dialogs, parent, start, filter);
    if (!chosen)
        return;
    m_show(*chosen, headings, {QString(), QString(), true});
}

} // namespace zentalo
