#include "LzhEncoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zentalo::archiver {

namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
// Literal bytes 0..255, then match lengths 3..256 as 256..509.
constexpr int kNC = 256 + kMaxMatch - kMinMatch + 1;
constexpr int kNT = 19;
constexpr int kTBits = 5;
constexpr int kCBits = 9;
constexpr int kMaxCodeBits = 16;
// The token count of a block is a 16-bit field.
constexpr int kBlockTokens = 65535;
constexpr int kHashBits = 16;
constexpr int kHashBytes = 4;
// Blocks grow by pieces of this many tokens while one code fits them all.
constexpr int kPieceTokens = 4096;
// Room for new data beyond the window, so that small windows do not have to
// be moved every few kilobytes.
constexpr int kMinLookahead = 128 * 1024;

struct MethodInfo {
    int dictBits;
    int np;    // position symbols: one per bit length of a distance
    int pBits; // width of the P table's symbol count
};

MethodInfo methodInfo(LzhMethod method) {
    switch (method) {
    case LzhMethod::Lh5:
        return {13, 14, 4};
    case LzhMethod::Lh6:
        return {15, 16, 5};
    case LzhMethod::Lh7:
        break;
    }
    return {16, 17, 5};
}

// Bits go out most significant first; only the very last byte is padded.
class BitWriter {
public:
    void put(std::uint32_t value, int count) {
        if (count == 0)
            return;
        acc_ = (acc_ << count) | (value & ((std::uint64_t(1) << count) - 1));
        bits_ += count;
        if (bits_ >= 32) {
            bits_ -= 32;
            const auto word = std::uint32_t(acc_ >> bits_);
            const unsigned char bytes[4] = {
                static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
                static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
            bytes_.insert(bytes_.end(), bytes, bytes + 4);
        }
    }
    // Hands over the complete bytes, keeping the bits of a partial one.
    void takeBytes(QByteArray& out) {
        while (bits_ >= 8) {
            bits_ -= 8;
            bytes_.push_back(static_cast<unsigned char>(acc_ >> bits_));
        }
        out.append(reinterpret_cast<const char*>(bytes_.data()), qsizetype(bytes_.size()));
        bytes_.clear();
    }
    void padToByte() {
        if (bits_ % 8)
            put(0, 8 - bits_ % 8);
    }

private:
    std::uint64_t acc_ = 0;
    int bits_ = 0;
    std::vector<unsigned char> bytes_;
};

// Huffman code lengths for `n` symbols, at most kMaxCodeBits long, forming
// a complete code. Returns how many symbols occur; with fewer than two all
// lengths stay zero and the caller writes the one-symbol form instead.
int makeLengths(const std::uint32_t* freq, int n, std::uint8_t* len) {
    std::fill(len, len + n, std::uint8_t(0));
    std::vector<int> leaves;
    for (int s = 0; s < n; ++s)
        if (freq[s])
            leaves.push_back(s);
    const int m = int(leaves.size());
    if (m < 2)
        return m;
    std::stable_sort(leaves.begin(), leaves.end(), [&](int a, int b) { return freq[a] < freq[b]; });

    // Two queues: the sorted leaves and the merged nodes, which come out in
    // increasing weight on their own.
    std::vector<std::uint64_t> weight(2 * size_t(m));
    std::vector<int> parent(2 * size_t(m), -1);
    for (int i = 0; i < m; ++i)
        weight[size_t(i)] = freq[leaves[size_t(i)]];
    int nextLeaf = 0;
    int nextNode = m;
    int created = m;
    auto takeSmallest = [&]() {
        if (nextLeaf < m &&
            (nextNode >= created || weight[size_t(nextLeaf)] <= weight[size_t(nextNode)]))
            return nextLeaf++;
        return nextNode++;
    };
    while (created < 2 * m - 1) {
        const int a = takeSmallest();
        const int b = takeSmallest();
        weight[size_t(created)] = weight[size_t(a)] + weight[size_t(b)];
        parent[size_t(a)] = created;
        parent[size_t(b)] = created;
        ++created;
    }
    std::vector<int> depth(2 * size_t(m), 0);
    for (int i = 2 * m - 3; i >= 0; --i)
        depth[size_t(i)] = depth[size_t(parent[size_t(i)])] + 1;

    bool tooLong = false;
    for (int i = 0; i < m; ++i) {
        int d = depth[size_t(i)];
        if (d > kMaxCodeBits) {
            d = kMaxCodeBits;
            tooLong = true;
        }
        len[leaves[size_t(i)]] = std::uint8_t(d);
    }
    if (!tooLong)
        return m;

    // Cutting long codes to the limit overfills the code space: lengthen the
    // rarest codes that still have room, then give any space left back to the
    // most frequent codes it fits, so the code ends complete.
    constexpr std::uint32_t kFull = 1u << kMaxCodeBits;
    std::uint32_t kraft = 0;
    for (int s : leaves)
        kraft += 1u << (kMaxCodeBits - len[s]);
    while (kraft > kFull) {
        int pick = -1;
        for (int s : leaves) // rarest first
            if (len[s] < kMaxCodeBits && (pick < 0 || len[s] > len[pick]))
                pick = s;
        kraft -= 1u << (kMaxCodeBits - len[pick] - 1);
        ++len[pick];
    }
    while (kraft < kFull) {
        const std::uint32_t room = kFull - kraft;
        int pick = -1;
        for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) // most frequent first
            if (len[*it] > 1 && (1u << (kMaxCodeBits - len[*it])) <= room) {
                pick = *it;
                break;
            }
        kraft += 1u << (kMaxCodeBits - len[pick]);
        --len[pick];
    }
    return m;
}

// Canonical codes: shorter codes first, and within one length by symbol.
void makeCodes(const std::uint8_t* len, int n, std::uint16_t* code) {
    int count[kMaxCodeBits + 1] = {};
    for (int s = 0; s < n; ++s)
        ++count[len[s]];
    count[0] = 0;
    std::uint32_t next[kMaxCodeBits + 2] = {};
    std::uint32_t value = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        value = (value + std::uint32_t(count[bits - 1])) << 1;
        next[bits] = value;
    }
    for (int s = 0; s < n; ++s)
        code[s] = len[s] ? std::uint16_t(next[len[s]]++) : 0;
}

// Lengths of the T and P tables: below 7 in three bits, longer ones as
// "111" followed by a unary tail. The T table has a two-bit run of zero
// lengths right after its third entry.
void writeSmallTable(BitWriter& out, const std::uint8_t* len, int total, int countBits,
                     bool zeroRunAfterThird) {
    int n = total;
    while (n > 0 && len[n - 1] == 0)
        --n;
    out.put(std::uint32_t(n), countBits);
    int i = 0;
    while (i < n) {
        const int l = len[i++];
        if (l <= 6)
            out.put(std::uint32_t(l), 3);
        else
            out.put((1u << (l - 3)) - 2, l - 3);
        if (zeroRunAfterThird && i == 3) {
            int zeros = 0;
            while (zeros < 3 && i + zeros < n && len[i + zeros] == 0)
                ++zeros;
            out.put(std::uint32_t(zeros), 2);
            i += zeros;
        }
    }
}

int positionSymbol(std::uint32_t value) {
    return value == 0 ? 0 : int(std::bit_width(value));
}

} // namespace

QByteArray lzhMethodId(LzhMethod method) {
    switch (method) {
    case LzhMethod::Lh5:
        return QByteArrayLiteral("-lh5-");
    case LzhMethod::Lh6:
        return QByteArrayLiteral("-lh6-");
    case LzhMethod::Lh7:
        break;
    }
    return QByteArrayLiteral("-lh7-");
}

struct LzhEncoder::State {
    explicit State(LzhMethod method)
        : info(methodInfo(method))
        , window(1 << info.dictBits)
        , shiftBy(std::max(window, kMinLookahead))
        , capacity(window + shiftBy + kMaxMatch)
        , buf(size_t(capacity) + 16, 0)
        , head(size_t(1) << kHashBits, -1)
        , prev(size_t(window), -1)
        , head3(size_t(1) << kHashBits, -1)
        , syms(kBlockTokens)
        , dists(kBlockTokens) {
        // A longer search pays off less in a small window.
        maxChain = method == LzhMethod::Lh5 ? 32 : 48;
        lazyLength = maxChain;
        std::fill(estC, estC + 256, std::uint8_t(8));
        std::fill(estC + 256, estC + kNC, std::uint8_t(9));
        std::fill(std::begin(estP), std::end(estP), std::uint8_t(4));
    }

    MethodInfo info;
    int window;
    int shiftBy;
    int capacity;
    std::vector<unsigned char> buf;
    int fill = 0;
    int pos = 0;
    std::vector<std::int32_t> head;
    std::vector<std::int32_t> prev;
    // The latest place of each three-byte string, and the one insert() found.
    std::vector<std::int32_t> head3;
    int last3 = -1;

    // Search effort: how many earlier places to try, a shorter search once
    // a good match is in hand, no second look after a long one, and where to
    // stop looking.
    int maxChain = 64;
    int goodLength = 16;
    int lazyLength = 64;
    int niceLength = kMaxMatch;
    // Code lengths of the last block written, to judge whether a short
    // match costs less than its bytes as literals.
    std::uint8_t estC[kNC];
    std::uint8_t estP[17];
    int weighUpTo = 4; // matches up to this long are weighed against literals

    // The pending choice of lazy matching: a match found at pos - 1.
    bool haveLiteral = false;
    int prevLen = 0;
    int prevDist = 0;

    std::vector<std::uint16_t> syms;
    std::vector<std::uint16_t> dists; // distance - 1
    int tokens = 0;                   // stored: the block so far, then the piece being gathered
    int blockPart = 0;                // how many of them the block so far holds
    std::uint32_t cFreq[kNC] = {};    // of the block so far
    std::uint32_t pFreq[17] = {};
    std::uint32_t pieceC[kNC] = {}; // of the piece
    std::uint32_t pieceP[17] = {};

    BitWriter bits;
    bool finished = false;

    std::uint32_t hash3At(int p) const {
        const std::uint32_t v = std::uint32_t(buf[size_t(p)]) << 16 |
                                std::uint32_t(buf[size_t(p) + 1]) << 8 | buf[size_t(p) + 2];
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    std::uint32_t hashAt(int p) const {
        std::uint32_t v;
        std::memcpy(&v, buf.data() + p, 4);
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    // Adds position p to its hash chain and returns the previous head.
    int insert(int p) {
        const std::uint32_t h = hashAt(p);
        const int cand = head[h];
        prev[size_t(p & (window - 1))] = cand;
        head[h] = p;
        const std::uint32_t h3 = hash3At(p);
        last3 = head3[h3];
        head3[h3] = p;
        return cand;
    }

    int matchLength(const unsigned char* a, const unsigned char* b, int maxLen) const {
        int n = 0;
        while (n + 8 <= maxLen + 8) {
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            const std::uint64_t diff = x ^ y;
            if (diff) {
                n += std::countr_zero(diff) / 8; // little-endian byte order
                return std::min(n, maxLen);
            }
            n += 8;
            if (n >= maxLen)
                return maxLen;
        }
        return std::min(n, maxLen);
    }

    // The longest match for pos among the chain starting at cand that beats
    // `better`; 0 when there is none.
    int findMatch(int cand, int better, int& dist) const {
        const int maxLen = std::min(kMaxMatch, fill - pos);
        if (maxLen < kMinMatch)
            return 0;
        // Distances run up to window - 1: the decoder's ring never has to
        // hand back the byte it is about to overwrite.
        const int limit = std::max(0, pos - (window - 1));
        int chain = better >= goodLength ? maxChain / 4 : maxChain;
        int best = std::max(better, kMinMatch - 1);
        if (best >= maxLen)
            return 0;
        const unsigned char* here = buf.data() + pos;
        // A candidate can only do better if it agrees on the two bytes that
        // end a longer match and on the first two: test those in one go.
        std::uint16_t endBytes;
        std::memcpy(&endBytes, here + best - 1, 2);
        std::uint16_t startBytes;
        std::memcpy(&startBytes, here, 2);
        int found = 0;
        while (cand >= limit && chain-- > 0) {
            const unsigned char* there = buf.data() + cand;
            std::uint16_t a;
            std::uint16_t b;
            std::memcpy(&a, there + best - 1, 2);
            std::memcpy(&b, there, 2);
            if (a == endBytes && b == startBytes) {
                const int len = matchLength(there, here, maxLen);
                if (len > best) {
                    best = len;
                    found = len;
                    dist = pos - cand;
                    if (len >= niceLength || len >= maxLen)
                        break;
                    std::memcpy(&endBytes, here + best - 1, 2);
                }
            }
            const int next = prev[size_t(cand & (window - 1))];
            if (next >= cand)
                break;
            cand = next;
        }
        // The chains link four-byte strings; three-byte matches, which
        // programs are full of, come from the latest place of their own.
        if (found == 0 && best < kMinMatch && last3 >= limit) {
            const unsigned char* there = buf.data() + last3;
            if (there[0] == here[0] && there[1] == here[1] && there[2] == here[2]) {
                found = matchLength(there, here, maxLen);
                dist = pos - last3;
            }
        }
        return found;
    }

    bool worthIt(int len, int dist) const {
        const int p = positionSymbol(std::uint32_t(dist - 1));
        const int matchBits = estC[len - kMinMatch + 256] + estP[p] + std::max(p - 1, 0);
        int literalBits = 0;
        for (int i = 0; i < len; ++i)
            literalBits += estC[buf[size_t(pos + i)]];
        return matchBits < literalBits;
    }

    void literal(unsigned char c) {
        syms[size_t(tokens)] = c;
        ++pieceC[c];
        if (++tokens - blockPart == kPieceTokens || tokens == kBlockTokens)
            endPiece();
    }

    void match(int len, int dist) {
        const auto sym = std::uint16_t(len - kMinMatch + 256);
        const auto value = std::uint16_t(dist - 1);
        syms[size_t(tokens)] = sym;
        dists[size_t(tokens)] = value;
        ++pieceC[sym];
        ++pieceP[positionSymbol(value)];
        if (++tokens - blockPart == kPieceTokens || tokens == kBlockTokens)
            endPiece();
    }

    void process(bool toEnd) {
        const int end = toEnd ? fill : fill - kMaxMatch;
        while (pos < end) {
            int curLen = 0;
            int curDist = 0;
            if (pos + kHashBytes <= fill) {
                const int cand = insert(pos);
                if (prevLen < lazyLength) {
                    curLen = findMatch(cand, prevLen, curDist);
                    if (curLen > 0 && curLen <= weighUpTo && !worthIt(curLen, curDist))
                        curLen = 0;
                }
            }
            if (prevLen >= kMinMatch && curLen <= prevLen) {
                match(prevLen, prevDist);
                const int stop = pos - 1 + prevLen;
                for (int p = pos + 1; p < stop; ++p)
                    if (p + kHashBytes <= fill)
                        insert(p);
                pos = stop;
                haveLiteral = false;
                prevLen = 0;
            } else {
                if (haveLiteral)
                    literal(buf[size_t(pos) - 1]);
                haveLiteral = true;
                prevLen = curLen;
                prevDist = curDist;
                ++pos;
            }
        }
        if (toEnd && haveLiteral) {
            if (prevLen >= kMinMatch)
                match(prevLen, prevDist);
            else
                literal(buf[size_t(pos) - 1]);
            haveLiteral = false;
            prevLen = 0;
        }
    }

    // Bits the tokens would take with codes made for them, plus a rough
    // figure for the tables.
    std::uint64_t cost(const std::uint32_t* c, const std::uint32_t* p) const {
        std::uint8_t len[kNC];
        std::uint64_t bitsUsed = 48;
        const int cUsed = makeLengths(c, kNC, len);
        for (int s = 0; s < kNC; ++s)
            bitsUsed += std::uint64_t(c[s]) * len[s];
        const int pUsed = makeLengths(p, info.np, len);
        for (int s = 0; s < info.np; ++s)
            bitsUsed += std::uint64_t(p[s]) * len[s];
        return bitsUsed + 4u * unsigned(cUsed + pUsed);
    }

    // A piece is complete: it joins the block when one code serves both
    // about as well as two, otherwise the block so far is written first.
    // Parts of a file change character (code, tables, text in a program),
    // and a block per part keeps each code close to its own statistics.
    void endPiece() {
        if (blockPart > 0) {
            std::uint32_t mergedC[kNC];
            std::uint32_t mergedP[17];
            for (int s = 0; s < kNC; ++s)
                mergedC[s] = cFreq[s] + pieceC[s];
            for (int s = 0; s < 17; ++s)
                mergedP[s] = pFreq[s] + pieceP[s];
            if (cost(cFreq, pFreq) + cost(pieceC, pieceP) < cost(mergedC, mergedP)) {
                writeBlock(blockPart);
                const int rest = tokens - blockPart;
                std::memmove(syms.data(), syms.data() + blockPart, size_t(rest) * 2);
                std::memmove(dists.data(), dists.data() + blockPart, size_t(rest) * 2);
                tokens = rest;
                blockPart = 0;
            }
        }
        for (int s = 0; s < kNC; ++s)
            cFreq[s] += pieceC[s];
        for (int s = 0; s < 17; ++s)
            pFreq[s] += pieceP[s];
        std::fill(std::begin(pieceC), std::end(pieceC), 0u);
        std::fill(std::begin(pieceP), std::end(pieceP), 0u);
        blockPart = tokens;
        if (tokens == kBlockTokens) {
            writeBlock(tokens);
            tokens = 0;
            blockPart = 0;
        }
    }

    // Drops data older than the window once the buffer is full.
    void slide() {
        std::memmove(buf.data(), buf.data() + shiftBy, size_t(fill - shiftBy));
        fill -= shiftBy;
        pos -= shiftBy;
        auto shift = [this](std::vector<std::int32_t>& table) {
            for (auto& v : table)
                v = v >= shiftBy ? v - shiftBy : -1;
        };
        shift(head);
        shift(prev);
        shift(head3);
    }

    // Writes the first `count` tokens as one block, with codes made from
    // the block's frequencies.
    void writeBlock(int count) {
        if (count == 0)
            return;
        std::uint8_t cLen[kNC];
        std::uint16_t cCode[kNC];
        const int cUsed = makeLengths(cFreq, kNC, cLen);
        makeCodes(cLen, kNC, cCode);
        std::uint8_t pLen[17];
        std::uint16_t pCode[17];
        const int pUsed = makeLengths(pFreq, info.np, pLen);
        makeCodes(pLen, info.np, pCode);

        bits.put(std::uint32_t(count), 16);
        if (cUsed < 2) {
            // Only one symbol: no T table is needed, and each token takes no bits.
            int only = 0;
            while (cFreq[only] == 0)
                ++only;
            bits.put(0, kTBits);
            bits.put(0, kTBits);
            bits.put(0, kCBits);
            bits.put(std::uint32_t(only), kCBits);
        } else {
            writeCTable(cLen);
        }
        if (pUsed < 2) {
            int only = 0;
            while (only < info.np && pFreq[only] == 0)
                ++only;
            bits.put(0, info.pBits);
            bits.put(std::uint32_t(only < info.np ? only : 0), info.pBits);
        } else {
            writeSmallTable(bits, pLen, info.np, info.pBits, false);
        }

        // Unused symbols would cost about as much as the longest codes.
        for (int s = 0; s < kNC; ++s)
            estC[s] = cLen[s] ? cLen[s] : (cUsed < 2 ? 1 : 14);
        for (int s = 0; s < info.np; ++s)
            estP[s] = pLen[s] ? pLen[s] : (pUsed < 2 ? 1 : 10);

        for (int i = 0; i < count; ++i) {
            const int sym = syms[size_t(i)];
            bits.put(cCode[sym], cLen[sym]);
            if (sym >= 256) {
                const std::uint32_t value = dists[size_t(i)];
                const int p = positionSymbol(value);
                bits.put(pCode[p], pLen[p]);
                if (p > 1)
                    bits.put(value, p - 1); // the bits below the leading one
            }
        }
        std::fill(std::begin(cFreq), std::end(cFreq), 0u);
        std::fill(std::begin(pFreq), std::end(pFreq), 0u);
    }

    // The C lengths, coded with the T code: runs of zero lengths are
    // shortened, other lengths are shifted up by two.
    void writeCTable(const std::uint8_t* cLen) {
        int n = kNC;
        while (n > 0 && cLen[n - 1] == 0)
            --n;
        struct Item {
            std::uint8_t sym;
            std::uint8_t extraBits;
            std::uint16_t extra;
        };
        std::vector<Item> items;
        std::uint32_t tFreq[kNT] = {};
        auto add = [&](int sym, int extraBits, int extra) {
            items.push_back({std::uint8_t(sym), std::uint8_t(extraBits), std::uint16_t(extra)});
            ++tFreq[sym];
        };
        int i = 0;
        while (i < n) {
            if (cLen[i] != 0) {
                add(cLen[i] + 2, 0, 0);
                ++i;
                continue;
            }
            int run = 0;
            while (i + run < n && cLen[i + run] == 0)
                ++run;
            i += run;
            if (run <= 2) {
                for (int k = 0; k < run; ++k)
                    add(0, 0, 0);
            } else if (run <= 18) {
                add(1, 4, run - 3);
            } else if (run == 19) {
                add(0, 0, 0);
                add(1, 4, 15);
            } else {
                add(2, kCBits, run - 20);
            }
        }
        std::uint8_t tLen[kNT];
        std::uint16_t tCode[kNT];
        const int tUsed = makeLengths(tFreq, kNT, tLen);
        makeCodes(tLen, kNT, tCode);
        if (tUsed < 2) {
            bits.put(0, kTBits);
            bits.put(items.front().sym, kTBits);
        } else {
            writeSmallTable(bits, tLen, kNT, kTBits, true);
        }
        bits.put(std::uint32_t(n), kCBits);
        for (const Item& item : items) {
            bits.put(tCode[item.sym], tLen[item.sym]);
            bits.put(item.extra, item.extraBits);
        }
    }
};

LzhEncoder::LzhEncoder(LzhMethod method)
    : d(std::make_unique<State>(method)) {}

LzhEncoder::~LzhEncoder() = default;

void LzhEncoder::feed(QByteArrayView data, QByteArray& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    qsizetype left = data.size();
    while (left > 0) {
        if (d->fill == d->capacity)
            d->slide();
        const int take = int(std::min<qsizetype>(left, d->capacity - d->fill));
        std::memcpy(d->buf.data() + d->fill, p, size_t(take));
        d->fill += take;
        p += take;
        left -= take;
        d->process(false);
    }
    d->bits.takeBytes(out);
}

void LzhEncoder::finish(QByteArray& out) {
    if (d->finished)
        return;
    d->finished = true;
    d->process(true);
    if (d->tokens > d->blockPart)
        d->endPiece();
    d->writeBlock(d->tokens);
    d->bits.padToByte();
    d->bits.takeBytes(out);
}

QByteArray lzhEncode(QByteArrayView data, LzhMethod method) {
    LzhEncoder encoder(method);
    QByteArray out;
    encoder.feed(data, out);
    encoder.finish(out);
    return out;
}

} // namespace zentalo::archiver
