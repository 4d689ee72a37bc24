#include "XbelRecentDocuments.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <cerrno>
#include <sys/stat.h>
#include <utility>

namespace zentalo {

namespace {

QDateTime xbelTime(QStringView text) {
    // GLib writes microseconds (2026-12-13T00:12:56.200244Z), older files
    // whole seconds; ISODateWithMs reads both.
    QDateTime time = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    return time.isValid() ? time.toUTC() : QDateTime();
}

// The local path of a bookmark's href; empty for anything not a local file
// (web pages, trash:///, sftp:// and other remote places).
QString localPath(QStringView href) {
    const QUrl url = QUrl::fromEncoded(href.toUtf8());
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return {};
    const QString host = url.host();
    if (!host.isEmpty() && host != QLatin1String("localhost"))
        return {};
    return url.toLocalFile();
}

} // namespace

XbelRecentDocuments::XbelRecentDocuments(QString filePath)
    : m_filePath(std::move(filePath)) {}

QString XbelRecentDocuments::defaultPath() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // XDG base directories: a relative path is to be ignored.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/recently-used.xbel");
}

QList<RecentDocuments::Document> XbelRecentDocuments::documents() {
    const QString path = m_filePath.isEmpty() ? defaultPath() : m_filePath;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        m_stamp = Stamp();
        m_documents.clear();
        m_state = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
        return {};
    }
    const Stamp stamp{path, info.st_dev, info.st_ino, info.st_size,
                      qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
    if (stamp != m_stamp) {
        m_stamp = stamp;
        parse(path);
    }
    return m_documents;
}

void XbelRecentDocuments::parse(const QString& path) {
    ++m_parses;
    m_documents.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_state = State::Unreadable;
        return;
    }
    QList<Document> documents;
    QXmlStreamReader xml(&file);
    bool isXbel = false;
    while (xml.readNextStartElement()) {
        // <xbel version="1.0"> around <bookmark href= added= modified= visited=>
        if (!isXbel) {
            if (xml.name() != QLatin1String("xbel"))
                break;
            isXbel = true;
            continue;
        }
        if (xml.name() == QLatin1String("bookmark") && xml.namespaceUri().isEmpty()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            Document document;
            document.path = localPath(attributes.value(QLatin1String("href")));
            document.modified = xbelTime(attributes.value(QLatin1String("modified")));
            document.visited = xbelTime(attributes.value(QLatin1String("visited")));
            if (!document.path.isEmpty())
                documents.append(std::move(document));
        }
        xml.skipCurrentElement();
    }
    // A list cut off while it was written, or not a list at all, is not
    // taken in part: the next change of the file is read again whole.
    if (xml.hasError() || !isXbel) {
        m_state = State::Unreadable;
        return;
    }
    m_state = State::Read;
    m_documents = std::move(documents);
}

} // namespace zentalo
