/*
 * Builds the comment windows' colours from the resident window's text, back and frame settings,
 * and maps the chosen frame to a title colour.
 */
#include "CommentLook.h"

#include "FormVirirArovo.h"

namespace zentalo {

CommentLook CommentLook::of(const FormVirirArovo& resident) {
    return {resident.textColour(), resident.backColour(), resident.frame()};
}

QColor CommentLook::titleColour() const {
    if (!frame)
        return QColor(0x20, 0x28, 0x48); // the design colour: dark ink on the plate
    // Silver falls through to the grey returned after the switch.
    switch (*frame) {
    case FrameColour::Black:
        return Qt::black;
    case FrameColour::Red:
        return Qt::red;
    case FrameColour::Green:
        return QColor(0, 255, 0);
    case FrameColour::Blue:
        return Qt::cyan;
    case FrameColour::Yellow:
        return Qt::yellow;
    case FrameColour::Silver:
        break;
    }
    return QColor(128, 128, 128); // 8421504
}

} // namespace zentalo
