#include "VbText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zentalo::vbtext {

namespace {
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

// Both directions go through <charconv>, which never looks at the C or the
// Qt locale: a user's decimal-comma locale must not change a stored text.
QString formatDouble(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits as d.dddddddddddddde±x, then placed by hand so
    // that ordinary values never get an exponent and never trailing zeros.
    char buf[40];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    if (ec != std::errc())
        return QStringLiteral("0");
    const char* const e = std::find(buf, end, 'e');
    QString digits;
    for (const char* p = buf; p != e; ++p) {
        if (*p != '.')
            digits += QLatin1Char(*p);
    }
    int exponent = 0;
    const char* expBegin = e + 1;
    if (expBegin != end && *expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, end, exponent);
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString out;
    if (value < 0)
        out += QLatin1Char('-');

    if (exponent >= 15 || exponent < -10) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('E');
        out += QLatin1Char(exponent < 0 ? '-' : '+');
        out += QString::number(std::abs(exponent))
                   .rightJustified(exponent < 0 ? 1 : 2, QLatin1Char('0'));
        return out;
    }
    if (exponent < 0) {
        out += QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        return out;
    }
    const int intDigits = exponent + 1;
    if (digits.size() <= intDigits) {
        out += digits + QString(intDigits - digits.size(), QLatin1Char('0'));
    } else {
        out += digits.left(intDigits) + QLatin1Char('.') + digits.mid(intDigits);
    }
    return out;
}

std::optional<double> parseDouble(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only the plain decimal forms the program writes (and VB reads): sign,
    // digits, one point, an optional exponent. No hex, no "inf", no locale.
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int mantissaDigits = 0;
    while (i < n && isAsciiDigit(t[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isAsciiDigit(t[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        int expDigits = 0;
        while (i < n && isAsciiDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    // from_chars takes no "+" and no "." without digits before it.
    QByteArray latin = t.toLatin1();
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    const bool negative = latin.startsWith('-');
    if (negative)
        latin.remove(0, 1);
    if (latin.startsWith('.'))
        latin.prepend('0');
    double v = 0;
    const char* const first = latin.constData();
    const char* const last = first + latin.size();
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

namespace {
template <typename Int> std::optional<Int> parseInteger(const QString& text) {
    const auto d = parseDouble(text);
    if (!d)
        return std::nullopt;
    // Integer variables took a fraction by rounding half to even.
    const double r = std::nearbyint(*d);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}
} // namespace

std::optional<qint16> parseInt16(const QString& text) {
    return parseInteger<qint16>(text);
}
std::optional<qint32> parseInt32(const QString& text) {
    return parseInteger<qint32>(text);
}

} // namespace zentalo::vbtext
