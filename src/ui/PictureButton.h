#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <functional>

namespace zentalo {

// A button that is nothing but its picture: the normal picture, and the
// pressed picture while the button is held down. The picture fills the
// button's rectangle.
//
//     auto* menu = new PictureButton(this);
//     menu->setGeometry(twips::rect(90, 190, 250, 400));
//     menu->setPictureSource([](bool down, QSize size, qreal dpr) {
//         return Artwork::menuButton(down, size, dpr);
//     });
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    // Draws the picture for the pressed or normal state at the exact size
    // and device pixel ratio the button needs.
    using PictureSource = std::function<QPixmap(bool down, QSize size, qreal dpr)>;

    explicit PictureButton(QWidget* parent = nullptr);

    void setPictures(const QPixmap& normal, const QPixmap& pressed);
    // One picture for both states (a button whose picture shows a mode, not
    // the press).
    void setPicture(const QPixmap& normal);
    // Pictures drawn on demand: sharp at any size and on any screen. Call
    // refreshPictures() when what the source draws has changed.
    void setPictureSource(PictureSource source);
    void refreshPictures();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QPixmap& picture(bool down);

    PictureSource m_source;
    QPixmap m_normal;
    QPixmap m_pressed; // null: the normal picture serves both states
    // The pictures drawn or rescaled for the button's size and screen, so
    // painting never scales; a move to a screen of another pixel ratio
    // shows up as a different m_cacheDpr at the next paint.
    QPixmap m_cache[2];
    qreal m_cacheDpr = 0;
};

} // namespace zentalo
