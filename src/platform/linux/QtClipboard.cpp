#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zentalo {

namespace {

const QString kTextFormat = QStringLiteral("text/plain");
// Set by password managers (KeePassXC, KDE's own) on what they copy.
const QString kSecretHintFormat = QStringLiteral("x-kde-passwordManagerHint");
const QByteArray kSecretHint = QByteArrayLiteral("secret");

} // namespace

QtClipboard::QtClipboard(QObject* parent)
    : Clipboard(parent)
    , m_clipboard(QGuiApplication::clipboard()) {
    // dataChanged is the CLIPBOARD selection's own signal; the primary
    // selection changes with every mouse selection and is not the clipboard.
    connect(m_clipboard, &QClipboard::dataChanged, this, [this] {
        forget();
        Q_EMIT changed();
    });
}

void QtClipboard::forget() {
    m_formats.reset();
    m_text.reset();
    m_secret.reset();
}

const QStringList& QtClipboard::offeredFormats() {
    if (!m_formats) {
        const QMimeData* data = m_clipboard->mimeData(QClipboard::Clipboard);
        m_formats = data ? data->formats() : QStringList();
    }
    return *m_formats;
}

QStringList QtClipboard::formats() {
    return offeredFormats();
}

QString QtClipboard::text() {
    if (!m_text) {
        // Asking for the text of an offer without one would ask its owner
        // for the formats again; the list already says there is none.
        const QMimeData* data = m_clipboard->mimeData(QClipboard::Clipboard);
        m_text = data && offeredFormats().contains(kTextFormat) ? data->text() : QString();
    }
    return *m_text;
}

bool QtClipboard::isSecret() {
    if (!m_secret) {
        const QMimeData* data = m_clipboard->mimeData(QClipboard::Clipboard);
        m_secret = data && offeredFormats().contains(kSecretHintFormat) &&
                   data->data(kSecretHintFormat).trimmed() == kSecretHint;
    }
    return *m_secret;
}

void QtClipboard::setText(const QString& text) {
    m_clipboard->setText(text, QClipboard::Clipboard);
}

bool QtClipboard::ownsClipboard() const {
    return m_clipboard->ownsClipboard();
}

} // namespace zentalo
