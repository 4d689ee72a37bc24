#pragma once

#include "UserFolders.h"

#include <utility>

namespace zentalo {

// Folders the test names; empty means the desktop gives none.
class FakeUserFolders : public UserFolders {
public:
    FakeUserFolders() = default;
    FakeUserFolders(QString documents, QString desktop)
        : m_documents(std::move(documents))
        , m_desktop(std::move(desktop)) {}

    QString documents() const override { return m_documents; }
    QString desktop() const override { return m_desktop; }
    void setDocuments(const QString& path) { m_documents = path; }
    void setDesktop(const QString& path) { m_desktop = path; }

private:
    QString m_documents;
    QString m_desktop;
};

} // namespace zentalo
