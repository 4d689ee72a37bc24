#pragma once

#include <QString>

namespace zentalo {

// The notice sounds: a WAV file played while the program goes on, and the
// desktop's bell. A machine without a sound device (or a session without a
// display for the bell) is no error: the call is silent, says why in the
// log, and returns at once.
class Sound {
public:
    virtual ~Sound() = default;

    // Starts playing the WAV file at `path` and returns without waiting for
    // it to end; a sound still playing is replaced. False when nothing will
    // sound: no such file, or no device to play it on.
    virtual bool playFile(const QString& path) = 0;
    // The system bell. False when there is no bell to ring.
    virtual bool beep() = 0;
};

} // namespace zentalo
