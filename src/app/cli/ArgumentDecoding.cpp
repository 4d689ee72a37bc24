#include "ArgumentDecoding.h"

#include <QStringDecoder>

namespace zentalo::cli {

std::optional<QStringList> decodeArguments(const QList<QByteArray>& args, QByteArray* badWord) {
    QStringList words;
    for (const QByteArray& arg : args) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString word = utf8.decode(arg);
        if (utf8.hasError()) {
            if (badWord)
                *badWord = arg;
            return std::nullopt;
        }
        words << word;
    }
    return words;
}

} // namespace zentalo::cli
