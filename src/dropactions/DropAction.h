#pragma once

#include "DropTarget.h"

#include <QString>

namespace zentalo {

class SettingsStore;

// What a drop on a target does.
enum class DropAction { CopyMove, Dust, Thawing, Compress, None };

// The stored choice of `target`: Op11 of the window's section, Function of a
// button's. The window's first value 有効 is copy/move too; "No", the empty
// text, 無効 and anything unknown do nothing. Throws SettingsError when the
// store cannot be read.
DropAction dropActionOf(const SettingsStore& store, DropTarget target);

// The title of the messages of an action's windows.
QString dropActionTitle(DropAction action);

} // namespace zentalo
