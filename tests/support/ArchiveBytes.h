#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QtGlobal>

namespace zentalo::test {

// The bytes tests build archives from by hand, field by field, so that an
// archive can hold what no archiver would write. The checksums are written
// out here rather than taken from the program, so a fault there is not
// repeated in what the tests expect.

inline QByteArray le16(quint32 v) {
    QByteArray b(2, 0);
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

inline QByteArray le32(quint32 v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

inline QByteArray le64(quint64 v) {
    return le32(quint32(v)) + le32(quint32(v >> 32));
}

// CRC-16/ARC, as LZH headers and data carry it.
inline quint16 crc16(const QByteArray& data) {
    quint16 crc = 0;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// The CRC-32 of ZIP.
inline quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// A name as Japanese Windows archivers write it.
inline QByteArray cp932(const QString& text) {
    auto encode = QStringEncoder("CP932");
    QByteArray bytes = encode(text);
    Q_ASSERT(!encode.hasError());
    return bytes;
}

} // namespace zentalo::test
