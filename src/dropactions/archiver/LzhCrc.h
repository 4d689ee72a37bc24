#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The 16-bit CRC that LZH archives keep for each member's data and for each
// level-2 header (reflected polynomial 0xA001, starting at 0, no final xor).
namespace zentalo::archiver {

// Continues `crc` over `data`; pass 0 to start.
quint16 crc16(QByteArrayView data, quint16 crc = 0);

} // namespace zentalo::archiver
