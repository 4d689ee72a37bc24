/*
 * Paints one of two cached pixmaps so that it fills the button, the pressed one while the button
 * is down. The pictures come either from fixed pixmaps or from a source callback, and setting one
 * kind clears the other. The cache is emptied when pictures change, on refreshPictures, on resize,
 * and when the device pixel ratio differs at the next paint.
 */
#include "PictureButton.h"

#include <QPainter>

namespace zentalo {

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent) {
    // A picture button has no focus frame to show; keyboard users reach its
    // command through the menus.
    setFocusPolicy(Qt::NoFocus);
}

// sizeHint depends on m_normal, so the layout is told the hint may have changed.
void PictureButton::setPictures(const QPixmap& normal, const QPixmap& pressed) {
    m_source = {};
    m_normal = normal;
    m_pressed = pressed;
    refreshPictures();
    updateGeometry();
}

void PictureButton::setPicture(const QPixmap& normal) {
    setPictures(normal, QPixmap());
}

// With m_normal null, sizeHint falls back to 16×16.
void PictureButton::setPictureSource(PictureSource source) {
    m_source = std::move(source);
    m_normal = m_pressed = QPixmap();
    refreshPictures();
}

void PictureButton::refreshPictures() {
    m_cache[0] = m_cache[1] = QPixmap();
    update();
}

QSize PictureButton::sizeHint() const {
    if (!m_normal.isNull())
        return m_normal.deviceIndependentSize().toSize();
    return {16, 16};
}

// For example, a 20×20 button at ratio 1.5 needs 30×30 device pixels: a 30×30 picture is cached as
// it is, and any other size is scaled once.
const QPixmap& PictureButton::picture(bool down) {
    const qreal dpr = devicePixelRatioF();
    if (dpr != m_cacheDpr) {
        m_cache[0] = m_cache[1] = QPixmap();
        m_cacheDpr = dpr;
    }
    QPixmap& cached = m_cache[down ? 1 : 0];
    if (!cached.isNull())
        return cached;

    // What the source draws is cached as returned, without any scaling.
    if (m_source) {
        cached = m_source(down, size(), dpr);
        return cached;
    }
    // With no pressed picture, the normal one also serves while the button is held down.
    const QPixmap& source = (down && !m_pressed.isNull()) ? m_pressed : m_normal;
    const QSize devicePx = (QSizeF(size()) * dpr).toSize();
    if (source.isNull() || source.size() == devicePx) {
        cached = source;
        return cached;
    }
    // Scale once, smoothly, to the device pixels of the button, rather than
    // letting every paint stretch the picture.
    cached = source.scaled(devicePx, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    cached.setDevicePixelRatio(dpr);
    return cached;
}

void PictureButton::paintEvent(QPaintEvent*) {
    const QPixmap& pm = picture(isDown());
    if (pm.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), pm);
}

// The cached pictures were made for the old size.
void PictureButton::resizeEvent(QResizeEvent* event) {
    refreshPictures();
    QAbstractButton::resizeEvent(event);
}

} // namespace zentalo
