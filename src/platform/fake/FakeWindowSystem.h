#pragma once

#include "WindowSystem.h"

#include <utility>

namespace zentalo {

// A desktop whose windows the test lays out, topmost first.
class FakeWindowSystem : public WindowSystem {
public:
    Availability availability() const override { return m_availability; }
    QList<Window> windows() override {
        ++snapshots;
        return m_availability == Availability::Unavailable ? QList<Window>() : m_windows;
    }

    QString activeWindowTitle() override { return activeTitle; }

    void setAvailability(Availability availability) { m_availability = availability; }
    void setWindows(QList<Window> windows) { m_windows = std::move(windows); }

    // How often the list was asked for.
    int snapshots = 0;
    // The title activeWindowTitle() gives.
    QString activeTitle;

private:
    Availability m_availability = Availability::Full;
    QList<Window> m_windows;
};

} // namespace zentalo
