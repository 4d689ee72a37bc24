#pragma once

#include <QString>

namespace zentalo {

class SettingsStore;

// The three places of the resident window that take dropped files, each with
// its own settings section.
enum class DropTarget {
    LeftButton,  // the menu button, section LeftButton
    RightButton, // the stacking button, section RightButton
    Window       // the frame and the time text, section FileStocker
};

QString dropSection(DropTarget target);

// The tool tip that tells what a drop on `target` will do, rebuilt from the
// settings each time the pointer comes over it. Empty when the target does
// nothing or its tip is switched off. Never throws: an unreadable value
// counts as its default.
QString dropToolTip(const SettingsStore& store, DropTarget target);

} // namespace zentalo
