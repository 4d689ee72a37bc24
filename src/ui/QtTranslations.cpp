#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace zentalo {

namespace {
Q_LOGGING_CATEGORY(lcTranslations, "zentalo.translations", QtWarningMsg)
const QString kQtBaseJapanese = QStringLiteral("qtbase_ja.qm");
} // namespace

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTranslations(QCoreApplication& app, const QString& folder) {
    auto* translator = new QTranslator(&app);
    // The exact file: QTranslator would otherwise also try shortened names
    // ("qtbase.qm") and could pick up some other language.
    const QString file = QDir(folder).filePath(kQtBaseJapanese);
    if (!QFileInfo::exists(file) || !translator->load(file)) {
        delete translator;
        qCWarning(lcTranslations).noquote()
            << "Qt's Japanese translation" << QDir::toNativeSeparators(file)
            << "cannot be read; Qt's own dialogs and menus stay in English";
        return false;
    }
    app.installTranslator(translator);
    return true;
}

} // namespace zentalo
