#pragma once

#include "Clipboard.h"

#include <optional>

class QClipboard;

namespace zentalo {

// The desktop's clipboard through Qt (QClipboard::Clipboard, never the
// primary selection). On X11 Qt learns of a new owner from the XFixes
// selection notification, so changed() costs nothing while the clipboard is
// still.
//
// Each read of another program's offer is a round trip to its owner, which
// Qt waits for up to its clipboard timeout (5 s on X11) without running the
// event loop. Qt keeps the offer's format list only once it got one, so an
// owner that never answers would cost a full timeout on every question;
// this keeps what it learnt of an offer until the next change, so one offer
// costs at most one wait for its formats (and one for its text).
//
// When the program owns the clipboard and ends, Qt's X11 backend itself
// hands the offer to a running clipboard manager (the freedesktop
// CLIPBOARD_MANAGER selection, asked to SAVE_TARGETS) and waits up to the
// same timeout for it to take the data. That happens when the
// QGuiApplication is destroyed at a normal end of main(); nothing is needed
// here, but an end that skips the destructors (_exit, a fatal signal) loses
// the offer, and without a manager the offer goes with the program anyway.
class QtClipboard : public Clipboard {
    Q_OBJECT

public:
    // Needs a QGuiApplication.
    explicit QtClipboard(QObject* parent = nullptr);

    QString text() override;
    QStringList formats() override;
    bool isSecret() override;
    void setText(const QString& text) override;
    bool ownsClipboard() const override;

private:
    void forget();
    const QStringList& offeredFormats();

    QClipboard* m_clipboard = nullptr;
    // What is known of the current offer; reset at every change.
    std::optional<QStringList> m_formats;
    std::optional<QString> m_text;
    std::optional<bool> m_secret;
};

} // namespace zentalo
