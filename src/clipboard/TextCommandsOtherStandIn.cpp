// Temporary stand-ins for the commands of "その他" until their own file
// lands: each gives the text back unchanged.
#include "TextCommandsOther.h"

namespace zentalo::textcommands {

Outcome reverse(const QString& text, const Arguments&) {
    return {text, {}};
}
Outcome replace(const QString& text, const Arguments&) {
    return {text, {}};
}
Outcome sortLines(const QString& text, const Arguments&) {
    return {text, {}};
}
Outcome countCharacters(const QString& text, const Arguments&) {
    return {text, {}};
}
Outcome deleteColumns(const QString& text, const Arguments&) {
    return {text, {}};
}
Outcome extractColumns(const QString& text, const Arguments&) {
    return {text, {}};
}

} // namespace zentalo::textcommands
