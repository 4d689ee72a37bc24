#pragma once

#include <QString>

namespace zentalo {

// A stored text that does not parse as the number it should be. The graphs
// take such a value for "no data" and hand it to their caller, which tells
// the user once, instead of failing the whole window over one value.
struct UnreadableValue {
    QString section;
    QString key;
    QString text;
    friend bool operator==(const UnreadableValue&, const UnreadableValue&) = default;
};

} // namespace zentalo
