#pragma once

#include "FrmEditer.h"
#include "Services.h"
#include "StatusLogs.h"

#include <functional>

class QWidget;

namespace zentalo {

// The five commands of "ファイル" > "稼動状況": the month logs, the
// cumulative log, and a log file the user picks. They choose the file and
// its headings; the record viewer reads and shows it.
class StatusLogCommands {
public:
    // Shows a file in a fresh record viewer; false when it could not.
    using ShowFile =
        std::function<bool(const QString& path, FrmEditer::Headings, const FrmEditer::Opening&)>;

    StatusLogCommands(Services& services, ShowFile show);

    void show(statuslogs::Log log);
    // "稼動状況ファイルを開く"
    void openLogFile(QWidget* parent = nullptr);

private:
    Services& m_services;
    ShowFile m_show;
};

} // namespace zentalo
