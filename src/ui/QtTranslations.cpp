#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>
#include <utility>

namespace zentalo {

namespace {

Q_LOGGING_CATEGORY(lcTranslations, "zentalo.translations", QtWarningMsg)
const QString kQtBaseJapanese = QStringLiteral("qtbase_ja.qm");

// Texts of Qt's dialogs that its Japanese catalogue leaves in English: the
// kinds of entry in the file dialog's list, which moved to another context
// than the one the catalogue was made for.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char16_t*> kTexts[] = {
            {"Folder", u"フォルダ"},         {"Drive", u"ドライブ"},   {"File", u"ファイル"},
            {"Shortcut", u"ショートカット"}, {"Alias", u"エイリアス"}, {"Unknown", u"不明"},
        };
        for (const auto& [english, japanese] : kTexts) {
            if (qstrcmp(sourceText, english) == 0)
                return QString::fromUtf16(japanese);
        }
        return {};
    }
};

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
    // Asked first, as the last installed; it answers only what Qt's lacks.
    app.installTranslator(new MissingQtTexts(&app));
    return true;
}

} // namespace zentalo
