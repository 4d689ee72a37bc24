#pragma once

#include "FrmEditer.h"
#include "Services.h"

#include <functional>

class QWidget;

namespace zentalo {

// The commands of "ファイル" that open a record file of the activity logs
// the user picks: a day file of the window titles (.JOB) or of the used
// documents (.UFA), or a month file of the disk snapshots (.DCA). They
// choose the file and its heading; the record viewer reads and shows it.
class ActivityFileCommands {
public:
    // Shows a file in a fresh record viewer; false when it could not.
    using ShowFile =
        std::function<bool(const QString& path, FrmEditer::Headings, const FrmEditer::Opening&)>;

    ActivityFileCommands(Services& services, ShowFile show);

    // "稼動内容ファイルを開く"
    void openJobFile(QWidget* parent = nullptr);
    // "使用ファイルを開く"
    void openUsedFile(QWidget* parent = nullptr);
    // "ディスク容量ファイルを開く"
    void openDiskFile(QWidget* parent = nullptr);

private:
    void open(QWidget* parent, const char16_t* folder, const QString& filter,
              FrmEditer::Headings headings);

    Services& m_services;
    ShowFile m_show;
};

} // namespace zentalo
