#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace zentalo {

namespace textcommands {
struct Command;
}

// The menu "クリップボード変換": one submenu per group of the text commands,
// each command as an item named after it, then a separator and the lines
// that explain the size marks, which do nothing. Everything comes from the
// command table, so a command added there shows here without more code.
// `chosen` is called with the command of the item picked.
QMenu* makeClipConvertMenu(QWidget* parent,
                           std::function<void(const textcommands::Command&)> chosen);

} // namespace zentalo
