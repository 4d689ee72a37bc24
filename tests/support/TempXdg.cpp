/*
 * Gives each test its own XDG folders: the constructor saves four environment variables, makes
 * config, data, runtime and home folders inside a QTemporaryDir, and points the variables at them.
 * The destructor puts back each saved value, unsetting those that were absent.
 */
#include "TempXdg.h"

#include <QDir>

namespace zentalo::test {

namespace {
// The order here is the order of m_saved, and the loops count exactly these four.
const char* const kVars[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"};
}

TempXdg::TempXdg() {
    for (int i = 0; i < 4; ++i)
        m_saved[i] = qgetenv(kVars[i]);
    QDir root(m_dir.path());
    for (const char* sub : {"config", "data", "runtime", "home"})
        root.mkpath(QLatin1String(sub));
    // The XDG base directory specification requires the runtime folder to be accessible to its
    // owner alone, so it is made 0700.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toUtf8());
    qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
}

TempXdg::~TempXdg() {
    for (int i = 0; i < 4; ++i) {
        // qgetenv() gives a null array for an unset variable, which tells it apart from one set to
        // an empty value.
        if (m_saved[i].isNull())
            qunsetenv(kVars[i]);
        else
            qputenv(kVars[i], m_saved[i]);
    }
}

QString TempXdg::configHome() const {
    return m_dir.path() + QStringLiteral("/config");
}
QString TempXdg::dataHome() const {
    return m_dir.path() + QStringLiteral("/data");
}
QString TempXdg::runtimeDir() const {
    return m_dir.path() + QStringLiteral("/runtime");
}

} // namespace zentalo::test
