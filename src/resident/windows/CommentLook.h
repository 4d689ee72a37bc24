#pragma once

#include "Artwork.h"

#include <QColor>
#include <optional>

namespace zentalo {

class FormVirirArovo;

// What the comment windows borrow from the resident window: the preview box
// looks like the running time, and the titles follow the chosen frame.
struct CommentLook {
    QColor previewText{192, 192, 0};
    QColor previewBack{Qt::black};
    std::optional<FrameColour> frame; // nullopt: the design picture, no frame chosen

    static CommentLook of(const FormVirirArovo& resident);
    // The title colour for the chosen frame; the design colour without one.
    QColor titleColour() const;
};

} // namespace zentalo
