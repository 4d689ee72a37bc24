#pragma once

#include "Sound.h"

#include <memory>

class QSoundEffect;

namespace zentalo {

// WAV files through Qt Multimedia's QSoundEffect, which decodes the file
// and plays it on the default output without blocking the event loop; the
// bell through the X server the program's windows are on. Chosen over
// libcanberra because Qt Multimedia is already among the program's Qt
// packages and tells plainly whether an output device exists.
class QtSound : public Sound {
public:
    QtSound();
    ~QtSound() override;

    bool playFile(const QString& path) override;
    bool beep() override;

private:
    // Made at the first sound, so a program that never sounds never
    // touches the audio system.
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace zentalo
