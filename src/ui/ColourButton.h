#pragma once

#include <QColor>
#include <QPushButton>
#include <optional>

namespace zentalo {

class Dialogs;

// A push button with a sample of its colour beside the caption. Clicking it
// asks for a colour; OK takes the colour and emits colourChosen, cancel
// leaves everything as it was.
class ColourButton : public QPushButton {
    Q_OBJECT

public:
    ColourButton(Dialogs& dialogs, const QString& caption, QWidget* parent = nullptr);

    // Invalid until a colour is set or chosen; the sample then shows empty.
    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);

Q_SIGNALS:
    void colourChosen(const QColor& colour);

private:
    void choose();

    Dialogs& m_dialogs;
    QColor m_colour;
};

// The colour dialog asked for from a drawn colour key: `key` shows held down
// while the dialog is open, whether it opened on the press or on the click,
// and comes up again when the dialog closes. Nullopt when cancelled.
std::optional<QColor> askColourHeld(Dialogs& dialogs, QWidget* parent, QAbstractButton* key);

} // namespace zentalo
