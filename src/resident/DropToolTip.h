#pragma once

#include "DropTarget.h"

#include <QString>

namespace zentalo {

class SettingsStore;

// The tool tip that tells what a drop on `target` will do, rebuilt from the
// settings each time the pointer comes over it. Empty when the target does
// nothing or its tip is switched off. Never throws: an unreadable value
// counts as its default.
QString dropToolTip(const SettingsStore& store, DropTarget target);

} // namespace zentalo
