#include "NoticeWave.h"

#include "DataPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentalo::noticewave {

namespace {

void putLe16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void putLe32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QString defaultPath() {
    return QDir(paths::ProgramDir()).filePath(QStringLiteral("001.WAV"));
}

QByteArray chime() {
    constexpr int rate = 22050;
    constexpr int samples = rate * 3 / 10;
    // Two notes, E6 then C6, each fading out, so it reads as "done" and
    // not as an alarm.
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const bool first = i < samples / 2;
        const double freq = first ? 1318.5 : 1046.5;
        const int local = first ? i : i - samples / 2;
        const double t = double(local) / rate;
        const double envelope = std::exp(-t * 14.0) * std::min(1.0, local / 40.0);
        const double value = std::sin(2 * std::numbers::pi * freq * t) * envelope * 0.45;
        putLe16(pcm, quint16(qint16(std::lround(value * 32767))));
    }
    QByteArray wav;
    wav.append("RIFF");
    putLe32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    putLe32(wav, 16);       // size of the format block
    putLe16(wav, 1);        // PCM
    putLe16(wav, 1);        // mono
    putLe32(wav, rate);     // samples per second
    putLe32(wav, rate * 2); // bytes per second
    putLe16(wav, 2);        // bytes per sample frame
    putLe16(wav, 16);       // bits per sample
    wav.append("data");
    putLe32(wav, quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

bool ensure(const QString& path) {
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(defaultPath()).absoluteFilePath())
        return true;
    if (QFileInfo::exists(path))
        return true;
    if (!paths::ensureProgramDir())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(chime());
    return file.commit();
}

} // namespace zentalo::noticewave
