#pragma once

#include "Sound.h"

#include <QStringList>

namespace zentalo {

// Remembers what it was asked to sound; answers `works`.
class FakeSound : public Sound {
public:
    bool playFile(const QString& path) override {
        played << path;
        return works;
    }
    bool beep() override {
        ++beeps;
        return works;
    }

    QStringList played;
    int beeps = 0;
    bool works = true;
};

} // namespace zentalo
