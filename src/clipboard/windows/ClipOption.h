#pragma once

#include <QAbstractButton>
#include <QColor>

namespace zentalo {

// One option of the history window's settings panel: a small square before
// its caption, red while the option is on and the colour of a button face
// while it is off. A colour option shows its colour in the square instead.
// A press on the square or the caption clicks it.
class ClipOption : public QAbstractButton {
    Q_OBJECT

public:
    static inline const QColor kOnColour{0xff, 0, 0};

    explicit ClipOption(const QString& caption, QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    // Makes the square a colour swatch showing `colour`.
    void setSwatch(const QColor& colour);
    QColor squareColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_on = false;
    bool m_swatch = false;
    QColor m_colour;
};

} // namespace zentalo
