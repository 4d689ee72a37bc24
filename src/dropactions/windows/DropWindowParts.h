#pragma once

#include "DropTarget.h"

#include <QLatin1StringView>
#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QProgressDialog;
class QPushButton;
class QWidget;

// Pieces the settings windows of the drop actions share, so that every one
// of them shows its target and its choices alike.
namespace zentalo {

class SettingsStore;

// The target's picture: a mouse with the button that drops lit, or the
// clock's panel for drops on the rest of the window.
QPixmap targetPicture(DropTarget target);

// A group of two or three choices in a framed box, side by side; the radio
// buttons among `options` exclude each other.
QGroupBox* optionGroup(const QString& title, const QList<QAbstractButton*>& options,
                       QWidget* parent);

// The invisible button the focus rests on after a settings or help button,
// so that Enter goes to no button by accident.
QPushButton* focusSink(QWidget* parent);

// An option as a settings window loads it: a value that is no number at all
// is one more value the key does not know (nullopt), which leaves its group
// as designed instead of failing the window.
std::optional<qint16> readOption(const SettingsStore& store, const QString& section,
                                 QLatin1StringView key);

// A push button that is never the default by accident.
QPushButton* dialogButton(const QString& text, const QString& name, QWidget* parent);

// A line naming an archive engine, white on black.
QLabel* engineLine(const QString& text, const char* name, QWidget* parent);

// A control with the object name the tests and the wiring checks find it by.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The progress of packing or unpacking: wide enough for its title and a
// path, in the middle of the screen (the resident window sits in a corner
// and stays on top), shown only when the work lasts `delayMs`.
void setUpProgress(QProgressDialog& progress, const QString& title, int delayMs);

// Puts a window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

} // namespace zentalo
