#pragma once

#include "StoreKeys.h"

#include <QLatin1StringView>

namespace zentalo {

// The three places of the resident window files can be dropped on; each has
// its own settings section, so each can send its files somewhere else.
enum class DropTarget { Window, LeftButton, RightButton };

inline QLatin1StringView dropSection(DropTarget target) {
    switch (target) {
    case DropTarget::LeftButton:
        return sections::LeftButton;
    case DropTarget::RightButton:
        return sections::RightButton;
    case DropTarget::Window:
        break;
    }
    return sections::FileStocker;
}

// The name the drop actions know the target by.
inline QLatin1StringView dropContextName(DropTarget target) {
    switch (target) {
    case DropTarget::LeftButton:
        return QLatin1StringView("LeftButton"); // not a store name
    case DropTarget::RightButton:
        return QLatin1StringView("RightButton"); // not a store name
    case DropTarget::Window:
        break;
    }
    return QLatin1StringView("NoButton");
}

} // namespace zentalo
