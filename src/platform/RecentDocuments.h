#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace zentalo {

// The documents the desktop's programs report as opened lately: the
// recently-used list of the freedesktop desktops, where a program renews a
// document's entry each time the user opens it again.
class RecentDocuments {
public:
    enum class State {
        Read,      // the list was read
        Missing,   // there is no list (nothing was opened yet)
        Unreadable // the list exists but cannot be read or understood
    };

    struct Document {
        // The local path, every character kept.
        QString path;
        // When the entry was last changed and last visited (UTC); invalid
        // when the list does not say.
        QDateTime modified;
        QDateTime visited;

        friend bool operator==(const Document&, const Document&) = default;
    };

    virtual ~RecentDocuments() = default;

    // The local documents of the list, in its order; empty unless state()
    // is Read. Cheap to call every second: an unchanged list is not read
    // again.
    virtual QList<Document> documents() = 0;
    // How the last documents() went.
    virtual State state() const = 0;
};

} // namespace zentalo
