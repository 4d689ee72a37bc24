/*
 * Computes the LZH 16-bit CRC through a 256-entry table built at compile time; feeding each result
 * back as crc covers data split into pieces.
 */
#include "LzhCrc.h"

#include <array>

namespace zentalo::archiver {

namespace {

constexpr std::array<quint16, 256> makeTable() {
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xA001u : value >> 1;
        table[i] = quint16(value);
    }
    return table;
}

constexpr std::array<quint16, 256> kTable = makeTable();

} // namespace

quint16 crc16(QByteArrayView data, quint16 crc) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const auto* end = p + data.size();
    unsigned value = crc;
    for (; p != end; ++p)
        value = kTable[(value ^ *p) & 0xFF] ^ (value >> 8);
    return quint16(value);
}

} // namespace zentalo::archiver
