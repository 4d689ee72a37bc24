#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

// The LZ77 + Huffman packer of LZH members. It takes a file in pieces of any
// size and hands back packed bytes as they are ready, so its memory stays at
// one window and one block however large the file is.
namespace zentalo::archiver {

// The window sizes: lh5 8 KiB, lh6 32 KiB, lh7 64 KiB.
enum class LzhMethod { Lh5, Lh6, Lh7 };

// "-lh5-" and so on, as the member header names the method.
QByteArray lzhMethodId(LzhMethod method);

class LzhEncoder {
public:
    explicit LzhEncoder(LzhMethod method);
    ~LzhEncoder();
    LzhEncoder(const LzhEncoder&) = delete;
    LzhEncoder& operator=(const LzhEncoder&) = delete;

    // Packs the next piece of the file; appends whatever packed bytes are
    // complete to `out`.
    void feed(QByteArrayView data, QByteArray& out);
    // Packs what is left and appends the last bytes (the final byte padded
    // with zero bits). The encoder cannot be fed after this.
    void finish(QByteArray& out);

private:
    struct State;
    std::unique_ptr<State> d;
};

// Packs a whole buffer at once (for small inputs and tests).
QByteArray lzhEncode(QByteArrayView data, LzhMethod method);

} // namespace zentalo::archiver
