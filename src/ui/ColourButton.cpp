#include "ColourButton.h"

#include "Dialogs.h"

#include <QIconEngine>
#include <QPainter>

namespace zentalo {

namespace {

// Paints the sample at whatever size and pixel ratio the style asks for, so
// it is sharp everywhere without keeping pixmaps per screen.
class SampleEngine : public QIconEngine {
public:
    explicit SampleEngine(const QColor& colour)
        : m_colour(colour) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_colour.isValid()) {
            QColor fill = m_colour;
            if (mode == QIcon::Disabled)
                fill.setAlpha(96);
            painter->fillRect(box, fill);
        } else {
            // No colour yet: an empty box with a stroke through it.
            painter->setPen(QPen(Qt::gray, 1));
            painter->drawLine(box.bottomLeft(), box.topRight());
        }
        painter->setPen(QPen(QColor(0, 0, 0, mode == QIcon::Disabled ? 96 : 200), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pm((QSizeF(size) * scale).toSize());
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new SampleEngine(m_colour); }

private:
    QColor m_colour;
};

} // namespace

ColourButton::ColourButton(Dialogs& dialogs, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
    , m_dialogs(dialogs) {
    // A swatch rather than an icon square: wider than high, as tall as the text.
    const int h = qMax(8, fontMetrics().height() - 4);
    setIconSize(QSize(h * 2, h));
    setColour(QColor());
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(const QColor& colour) {
    m_colour = colour;
    setIcon(QIcon(new SampleEngine(colour)));
}

void ColourButton::choose() {
    const auto chosen = m_dialogs.colour(this);
    if (!chosen || !chosen->isValid())
        return;
    setColour(*chosen);
    Q_EMIT colourChosen(*chosen);
}

std::optional<QColor> askColourHeld(Dialogs& dialogs, QWidget* parent, QAbstractButton* key) {
    key->setDown(true);
    const std::optional<QColor> chosen = dialogs.colour(parent);
    key->setDown(false);
    return chosen;
}

} // namespace zentalo
