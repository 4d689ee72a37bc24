#include "DesktopLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace zentalo {

bool DesktopLauncher::open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace zentalo
