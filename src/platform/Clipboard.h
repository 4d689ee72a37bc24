#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace zentalo {

// The desktop's clipboard (on X11 the CLIPBOARD selection, not the primary
// selection of a mouse selection). What it holds is offered by another
// program, or by this one after setText(); every read may ask the owner.
class Clipboard : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The offered text, every character kept; empty when the offer holds no
    // text (nothing, an image) or its owner does not answer.
    virtual QString text() = 0;
    // The MIME types of the offer, as the owner lists them.
    virtual QStringList formats() = 0;
    // Whether the owner marked the offer as a secret (a password manager's
    // x-kde-passwordManagerHint of "secret"): such an offer must never be
    // kept anywhere.
    virtual bool isSecret() = 0;

    // Offers `text` to every program, this one becoming the owner.
    virtual void setText(const QString& text) = 0;
    // Whether the offer is this program's own.
    virtual bool ownsClipboard() const = 0;

Q_SIGNALS:
    // The offer changed: another owner, a new offer of this program, or the
    // owner went away. Comes from the system's notification, never from
    // polling; nothing comes while the clipboard is still.
    void changed();
};

} // namespace zentalo
