#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zentalo::test {

// Points every XDG folder (config, data, runtime, documents, desktop) at a
// fresh temporary folder for the life of the object, so no test ever sees a
// real user's settings or records.
class TempXdg {
public:
    TempXdg();
    ~TempXdg();
    QString root() const { return m_dir.path(); }
    QString configHome() const;
    QString dataHome() const;
    QString runtimeDir() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[4];
};

} // namespace zentalo::test
