#pragma once

#include <QByteArray>
#include <clocale>
#include <cstdio>

namespace zentalo::test {

// Puts the C library's numbers into a decimal-comma locale, as a user's
// LC_NUMERIC=de_DE.UTF-8 does, so that a test proves the stored texts do not
// notice. False when the locale is missing (scripts/install-deps.sh makes it)
// or does not give a comma.
inline bool useDecimalCommaNumbers() {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return false;
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return QByteArray(text) == "1,5";
}

} // namespace zentalo::test
