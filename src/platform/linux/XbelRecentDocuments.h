#pragma once

#include "RecentDocuments.h"

#include <sys/types.h>

namespace zentalo {

// The freedesktop recently-used list ($XDG_DATA_HOME/recently-used.xbel)
// that GTK, Qt and KDE programs write when they open a document.
//
// The recorder asks every second all day long, and the list often holds
// hundreds of entries: it is parsed again only when the file changed (its
// inode, size or modification time; GLib replaces it by a rename, which
// gives it a new inode even within one clock tick).
class XbelRecentDocuments : public RecentDocuments {
public:
    // `filePath` empty: the desktop's list, looked up on every call, so
    // that a changed $XDG_DATA_HOME is followed.
    explicit XbelRecentDocuments(QString filePath = {});

    QList<Document> documents() override;
    State state() const override { return m_state; }

    // How often the file was parsed.
    int parses() const { return m_parses; }

    static QString defaultPath();

private:
    struct Stamp {
        QString path;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        qint64 modifiedNs = -1;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    void parse(const QString& path);

    QString m_filePath;
    State m_state = State::Missing;
    QList<Document> m_documents;
    Stamp m_stamp;
    int m_parses = 0;
};

} // namespace zentalo
