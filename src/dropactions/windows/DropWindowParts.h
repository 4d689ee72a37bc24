#pragma once

#include "DropTarget.h"

#include <QList>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QGroupBox;
class QWidget;

// Pieces the settings windows of the drop actions share, so that every one
// of them shows its target and its choices alike.
namespace zentalo {

// The target's picture: a mouse with the button that drops lit, or the
// clock's panel for drops on the rest of the window.
QPixmap targetPicture(DropTarget target);

// A group of two or three choices in a framed box, side by side; the radio
// buttons among `options` exclude each other.
QGroupBox* optionGroup(const QString& title, const QList<QAbstractButton*>& options,
                       QWidget* parent);

} // namespace zentalo
