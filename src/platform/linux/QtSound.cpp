#include "QtSound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <xcb/xcb.h>

namespace zentalo {

namespace {
Q_LOGGING_CATEGORY(lcSound, "zentalo.sound", QtInfoMsg)
} // namespace

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

bool QtSound::playFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        qCInfo(lcSound).noquote() << "no sound file" << path;
        return false;
    }
    // Without an output Qt would still "play" into nothing; say so instead.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        qCInfo(lcSound).noquote() << "no audio device; not playing" << path;
        return false;
    }
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
    return true;
}

bool QtSound::beep() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        qCInfo(lcSound) << "no X server; the bell stays silent";
        return false;
    }
    xcb_bell(x11->connection(), 0);
    xcb_flush(x11->connection());
    return true;
}

} // namespace zentalo
