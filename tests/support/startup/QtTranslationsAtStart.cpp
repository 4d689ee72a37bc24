// Linked into every test program: windows under test show Qt's dialogs and
// menus as the program does, with Qt's Japanese translation installed as
// soon as the application object exists.

#include "QtTranslations.h"

#include <QCoreApplication>

namespace {

void installTranslations() {
    zentalo::installQtTranslations(*QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installTranslations)
