#pragma once

#include "PictureButton.h"
#include "WindowPlacement.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;

namespace zentalo {

// The shape of most windows of the program: no frame, no task-bar button,
// sized to its background picture, dragged by its background, controls
// placed in twips, and a position kept in the settings.
//
//     class FormExample : public BorderlessWindow {
//     public:
//         explicit FormExample(QWidget* parent = nullptr)
//             : BorderlessWindow({4575, 780}, parent)
//         {
//             setBackground(&Artwork::messagePanel);
//             Label1 = addLabel({240, 150, 4095, 480}, QStringLiteral("..."));
//             Command1 = addPictureButton({4200, 100, 250, 250}, &Artwork::menuButton);
//         }
//     };
//
// Presses on the background and on passive children (labels, pictures) move
// the window; buttons keep their own clicks.
class BorderlessWindow : public QWidget {
    Q_OBJECT

public:
    // Draws the background at the window's size and device pixel ratio.
    using BackgroundSource = std::function<QPixmap(QSize size, qreal dpr)>;

    explicit BorderlessWindow(QSize sizeTwips, QWidget* parent = nullptr,
                              Qt::WindowFlags extraFlags = {});

    void setBackground(BackgroundSource source);
    // Sizes the window to `sizeTwips` (the background follows).
    void setSizeTwips(QSize sizeTwips);

    PictureButton* addPictureButton(const QRect& twipsRect, PictureButton::PictureSource pictures);
    QLabel* addLabel(const QRect& twipsRect, const QString& text = {});

    void restorePlacement(const SettingsStore& store, const QString& section, const QString& topKey,
                          const QString& leftKey, DefaultPlace place = DefaultPlace::Centre);
    void savePlacement(SettingsStore& store, const QString& section, const QString& topKey,
                       const QString& leftKey) const;
    void centreOnScreen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BackgroundSource m_background;
    QPixmap m_cache; // drawn for the current size and pixel ratio
};

} // namespace zentalo
