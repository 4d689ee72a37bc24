#pragma once

#include <QString>

class QCoreApplication;

namespace zentalo {

// The folder Qt keeps its own translations in.
QString qtTranslationsFolder();

// Qt's own dialogs and menus (the colour and file dialogs, the edit menu of
// every text box) speak Japanese like the rest of the program, whatever the
// user's locale: installs Qt's Japanese translation (qtbase_ja.qm from
// `folder`) into `app`. Without it the program runs on with Qt's English
// texts; that is said once in the log, and the result is false.
bool installQtTranslations(QCoreApplication& app, const QString& folder = qtTranslationsFolder());

} // namespace zentalo
