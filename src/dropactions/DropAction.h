#pragma once

#include "DropTarget.h"

#include <QString>

namespace zentalo {

class SettingsStore;

// What a drop on a target does. The choice is stored as a name in the
// target's section: Op11 of [FileStocker] for the window, Function of
// [LeftButton] and [RightButton] for the buttons.
enum class DropAction { CopyMove, Dust, Thawing, Compress, None };

// The action stored for `target`. The window's first-start value 有効 means
// copy/move there; on a button, as any name the program does not write, it
// means no action (the start-up refuses drops on such a button, so a drop
// could never reach it). Throws SettingsError only when the store cannot
// be read.
DropAction dropActionOf(const SettingsStore& store, DropTarget target);

// The name stored for `action` at `target`. "No action" differs: "No" for
// the window (so the start-up does not take it for a missing value and put
// 有効 back), the empty text for a button.
QString dropActionValue(DropAction action, DropTarget target);

// The title of the messages of an action and its windows.
QString dropActionTitle(DropAction action);

} // namespace zentalo
