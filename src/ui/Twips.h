#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Every position and size of a window is written down in twips, as the
// windows were designed; this is the one place they become pixels.
namespace zentalo::twips {

// Twips per device-independent pixel.
constexpr int kPerPixel = 15;

// Rounds to the nearest pixel, halves away from zero, so that a negative
// position (a window on a screen left of the primary one) rounds the same way
// as a positive one.
constexpr int toPx(int twips) {
    const long long t = twips;
    const long long half = kPerPixel / 2;
    return static_cast<int>(t >= 0 ? (t + half) / kPerPixel : -((-t + half) / kPerPixel));
}

constexpr int fromPx(int px) {
    return px * kPerPixel;
}

inline QPoint point(int x, int y) {
    return {toPx(x), toPx(y)};
}
inline QSize size(int w, int h) {
    return {toPx(w), toPx(h)};
}
// Each value is rounded on its own, so rect(x, y, w, h).size() == size(w, h).
inline QRect rect(int x, int y, int w, int h) {
    return {point(x, y), size(w, h)};
}

// The same for a design kept as one value: twips::rect(kPanelTwips).
inline QPoint point(QPoint t) {
    return point(t.x(), t.y());
}
inline QSize size(QSize t) {
    return size(t.width(), t.height());
}
inline QRect rect(const QRect& t) {
    return rect(t.x(), t.y(), t.width(), t.height());
}

} // namespace zentalo::twips
