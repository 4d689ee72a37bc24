/*
 * Frameless tool window that serves as a base class. The constructor sizes it from twips and makes
 * the whole window its own drag handle. Helpers add picture buttons and labels at twips
 * rectangles. Placement is passed on to the free restore and save functions, and painting draws a
 * background pixmap from a caller-supplied source, cached until the window's size or pixel ratio
 * changes.
 */
#include "BorderlessWindow.h"

#include "BorderlessDrag.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace zentalo {

BorderlessWindow::BorderlessWindow(QSize sizeTwips, QWidget* parent, Qt::WindowFlags extraFlags)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | extraFlags) {
    setSizeTwips(sizeTwips);
    // The window is both the handle and the window that moves.
    BorderlessDrag::install(this, this);
}

void BorderlessWindow::setBackground(BackgroundSource source) {
    m_background = std::move(source);
    // Drops the cached picture so that the next paint asks the new source.
    m_cache = QPixmap();
    update();
}

void BorderlessWindow::setSizeTwips(QSize sizeTwips) {
    setFixedSize(twips::size(sizeTwips));
}

PictureButton* BorderlessWindow::addPictureButton(const QRect& twipsRect,
                                                  PictureButton::PictureSource pictures) {
    auto* button = new PictureButton(this);
    // The rectangle is turned into pixels once, here; a later setSizeTwips does not move or resize
    // children.
    button->setGeometry(twips::rect(twipsRect));
    button->setPictureSource(std::move(pictures));
    return button;
}

QLabel* BorderlessWindow::addLabel(const QRect& twipsRect, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setGeometry(twips::rect(twipsRect));
    return label;
}

void BorderlessWindow::restorePlacement(const SettingsStore& store, const QString& section,
                                        const QString& topKey, const QString& leftKey,
                                        DefaultPlace place) {
    zentalo::restorePlacement(*this, store, section, topKey, leftKey, place);
}

void BorderlessWindow::savePlacement(SettingsStore& store, const QString& section,
                                     const QString& topKey, const QString& leftKey) const {
    zentalo::savePlacement(*this, store, section, topKey, leftKey);
}

void BorderlessWindow::centreOnScreen() {
    // Falls back to the primary screen before the window sits on one; with no screen at all the
    // window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->geometry().center() - rect().center());
}

void BorderlessWindow::paintEvent(QPaintEvent* event) {
    if (!m_background) {
        // Without a source the ordinary QWidget painting applies and nothing is cached.
        QWidget::paintEvent(event);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // Redrawn only when the cache is empty, the window went to a screen of another pixel ratio, or
    // it was resized, so ordinary repaints just copy the pixmap.
    if (m_cache.isNull() || m_cache.devicePixelRatio() != dpr ||
        m_cache.deviceIndependentSize() != QSizeF(size()))
        m_cache = m_background(size(), dpr);
    QPainter painter(this);
    painter.drawPixmap(rect(), m_cache);
}

} // namespace zentalo
