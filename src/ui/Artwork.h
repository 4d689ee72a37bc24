#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace zentalo {

// The six colours of the resident window's frame.
enum class FrameColour { Silver, Black, Red, Green, Blue, Yellow };

// Every picture of the program, drawn in code in one look: dark panels in
// bevelled metal frames, with highlights kept quiet. Each picture is drawn for
// the size and device pixel ratio asked for, so it stays sharp on any screen;
// pictures drawn once are kept in the pixmap cache, so asking again is cheap.
// An empty size gives a null pixmap.
class Artwork {
public:
    // The resident window's frame, designed at kFrameTwips. A window of
    // another size gets the same parts stretched to it.
    static QPixmap frame(FrameColour colour, QSize logicalPx, qreal dpr);
    // The menu button of the frame's left recess.
    static QPixmap menuButton(bool pressed, QSize logicalPx, qreal dpr);
    // The stacking button of the frame's right recess: a pin pushed in while
    // the window stays on top, pulled out for normal stacking.
    static QPixmap stackButton(bool onTop, QSize logicalPx, qreal dpr);
    // The background of the small message windows: a metal frame around a
    // black bordered panel, kMessagePanelInsetTwips inside each edge.
    static QPixmap messagePanel(QSize logicalPx, qreal dpr);
    // The window and tray icon: a clock face in a metal ring.
    static QIcon appIcon();
    // The same clock face painted into the square (0, 0, size, size) of
    // any paint device, so the installed icons (pixel and vector) are drawn
    // by the very code the window uses. Small sizes drop the finer marks.
    static void paintEmblem(QPainter& p, int size);

    // The comment window and its stored-comment panels: a brushed silver plate
    // with a recess behind the row of buttons along the bottom.
    static QPixmap commentWindow(QSize logicalPx, qreal dpr);
    static QPixmap commentPanel(QSize logicalPx, qreal dpr);
    // The small buttons of the comment window, one sign each.
    enum class CommentSign {
        Write,    // the comment goes into the record
        WriteNot, // nothing goes into the record
        Keep,     // the comment stays for the next run
        KeepNot,  // the comment is cleared at the next start
        Clear,
        SavePanel,       // opens the save panel
        SavePanelActive, // the save panel is open
        OpenPanel,
        Help,
        Close
    };
    static QPixmap commentButton(CommentSign sign, bool pressed, QSize logicalPx, qreal dpr);
    // A slot of the stored comments, numbered 1 to 10: lit when it holds a
    // comment, dark when it is free.
    static QPixmap commentSlot(int number, bool stored, bool pressed, QSize logicalPx, qreal dpr);
    // A button of the common body with a short caption on it (the toolbars
    // of the viewers).
    static QPixmap captionButton(const QString& caption, bool pressed, QSize logicalPx, qreal dpr);
    // The lettering of a caption on a button `box` large, in the pixels it is
    // painted in: bold Gothic (thin strokes look pale on the metal) of
    // `pixelSize`, made smaller until every line of the caption leaves
    // `margin` free at both ends.
    static QFont captionFont(const QString& caption, QSize box, int pixelSize, int margin);
    // The same lettering at `pixelSize`, whatever it is for.
    static QFont captionFont(int pixelSize);
    // Free space at each end of a caption, in logical pixels.
    static constexpr int kCaptionMarginPx = 4;

    // Brushed steel with bevelled edges filling `r`: the plate of the
    // program's larger windows.
    static void steelPlate(QPainter& p, const QRect& r);
    // A lamp along the foot of a key `logicalPx` large: a rounded glass,
    // centred, `widthShare` of the key wide, lit from `top` to `bottom`.
    static void keyLamp(QPainter& p, QSize logicalPx, const QColor& top, const QColor& bottom,
                        qreal widthShare);
    // A transparent picture of `logicalPx` for a screen of `dpr`.
    static QPixmap blank(QSize logicalPx, qreal dpr);
    // A well let into a steel plate around `r`: a dark groove `margin`
    // wide with the light falling on its lower and right edges.
    static void sunkenWell(QPainter& p, const QRect& r, int margin = 3);
    // A window's background: a steel plate of `logicalPx` with a well around
    // each of `sunkenPx`. The largest picture of a window and the same for
    // every window of its kind and size: drawn once and kept under `kind`,
    // as windows are made anew on every opening.
    static QPixmap wellPlate(const QString& kind, QSize logicalPx, qreal dpr,
                             const QList<QRect>& sunkenPx);

    // The frame's design, in twips.
    static constexpr QSize kFrameTwips{2790, 780};
    static constexpr QRect kFramePanelTwips{370, 145, 2050, 490};
    static constexpr QRect kFrameLeftRecessTwips{90, 190, 250, 400};
    static constexpr QRect kFrameRightRecessTwips{2450, 190, 250, 400};
    static constexpr QSize kMessagePanelTwips{4575, 780};
    static constexpr int kMessagePanelInsetTwips = 120;
};

} // namespace zentalo
