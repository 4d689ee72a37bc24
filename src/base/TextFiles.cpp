/*
 * Turns file bytes into text: bytes that decode as UTF-8 without error stay UTF-8 and lose a
 * leading byte order mark. Any other bytes go through ICU's windows-31j converter, and become
 * Latin-1 when that converter cannot be opened or reports a failure. readText reads a whole file
 * and decodes it, and readLines builds on readText and rewrites every line end to CR LF.
 */
#include "TextFiles.h"

#include <QFile>
#include <QStringDecoder>
#include <memory>
#include <unicode/ucnv.h>

namespace zentalo::TextFiles {

namespace {

QString decodeCp932(const QByteArray& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(ucnv_open("windows-31j", &status),
                                                            &ucnv_close);
    // The converter is closed by the unique_ptr on every return path.
    if (U_FAILURE(status) || !conv)
        return QString::fromLatin1(
            bytes); // no converter: keep every byte visible rather than nothing
    // Two UTF-16 units per byte is the worst case of this code page.
    QString out(bytes.size() + 1, Qt::Uninitialized);
    const int32_t length =
        ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                      bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return QString::fromLatin1(bytes);
    out.truncate(length);
    return out;
}

} // namespace

QString decode(const QByteArray& bytes) {
    // The decoder is used for one call only, and hasError() then tells whether any byte of the
    // input was not valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return decodeCp932(bytes);
}

std::optional<QString> readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll can return a partial array when reading fails, so the error is checked before any
    // bytes are decoded.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decode(bytes);
}

std::optional<QString> readLines(const QString& path) {
    std::optional<QString> text = readText(path);
    if (!text)
        return std::nullopt;
    QString lines;
    // The extra sixteenth leaves room for the CR that each lone LF line end gains.
    lines.reserve(text->size() + text->size() / 16);
    qsizetype start = 0;
    const qsizetype size = text->size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text->at(end) != u'\r' && text->at(end) != u'\n')
            ++end;
        lines += QStringView(*text).mid(start, end - start);
        lines += u"\r\n";
        // CR LF is taken as one line end, and a lone CR or LF is one end too. For example,
        // "a\r\nb\nc" gives "a\r\nb\r\nc\r\n", while "\n\n" gives two empty lines and an empty
        // text gives an empty result.
        if (end < size && text->at(end) == u'\r' && end + 1 < size && text->at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace zentalo::TextFiles
