#pragma once

#include "Clipboard.h"

#include <utility>

namespace zentalo {

// A clipboard the test fills. Every offer it stages, and every setText(),
// says changed() once, as the real one does.
class FakeClipboard : public Clipboard {
    Q_OBJECT

public:
    using Clipboard::Clipboard;

    QString text() override { return m_text; }
    QStringList formats() override { return m_formats; }
    bool isSecret() override { return m_secret; }
    void setText(const QString& text) override {
        m_owned = true;
        stage(text, {QStringLiteral("text/plain")}, false);
    }
    bool ownsClipboard() const override { return m_owned; }

    // Another program's offer: a text (empty: none) in `formats`, marked as
    // a secret or not.
    void offer(const QString& text, QStringList formats = {QStringLiteral("text/plain")},
               bool secret = false) {
        m_owned = false;
        stage(text, std::move(formats), secret);
    }
    // A password manager's offer of `text`.
    void offerSecret(const QString& text) {
        offer(text, {QStringLiteral("text/plain"), QStringLiteral("x-kde-passwordManagerHint")},
              true);
    }
    // The owner went away and nothing is offered.
    void clear() { offer(QString(), {}); }

private:
    void stage(const QString& text, QStringList formats, bool secret) {
        m_text = text;
        m_formats = std::move(formats);
        m_secret = secret;
        Q_EMIT changed();
    }

    QString m_text;
    QStringList m_formats;
    bool m_secret = false;
    bool m_owned = false;
};

} // namespace zentalo
