#pragma once

#include <QRect>

namespace zentalo::watchdog {

// Less than 200 twips of the window left on the screen: the user could no
// longer grab it, so it is brought back to the top-left corner.
constexpr int kMinimumVisibleTwips = 200;

inline bool needsRescue(const QRect& windowTwips, const QRect& screenTwips) {
    const int left = windowTwips.x() - screenTwips.x();
    const int top = windowTwips.y() - screenTwips.y();
    return top + windowTwips.height() < kMinimumVisibleTwips ||
           left + windowTwips.width() < kMinimumVisibleTwips ||
           left + kMinimumVisibleTwips > screenTwips.width() ||
           top + kMinimumVisibleTwips > screenTwips.height();
}

// 1152 hours is 48 days: a 32-bit millisecond tick wraps a day and a half
// later, so the display can no longer be trusted. The boot clock of this
// system never wraps, and then there is no limit.
constexpr qint64 kWrapWarningHours = 1152;

inline bool passedMeasurableLimit(qint64 hours, bool tickWraps) {
    return tickWraps && hours >= kWrapWarningHours;
}

} // namespace zentalo::watchdog
