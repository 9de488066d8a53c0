// The three instances of the index quicksort.
#include <bit>
#include <cstdint>
#include <cstring>

#include "viewer/names/names.h"
#include "viewer/names/qsort.h"

namespace {

// Edge sort records: the three slots travel together, packed into one value (little-endian, so
// the low 32 bits are slot 0 then slot 1: the signed key whose low half is slot 0).
static_assert(std::endian::native == std::endian::little);

struct EdgeList16 {
    using Value = std::uint64_t;
    Edge* base;
    Value get(int k) const {
        std::uint64_t v = 0;
        std::memcpy(&v, base[k - 1], sizeof(Edge));
        return v;
    }
    void set(int k, Value v) const { std::memcpy(base[k - 1], &v, sizeof(Edge)); }
    static std::int32_t key(Value v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    bool follows(Value x, Value y) const { return key(x) > key(y); }
    bool precedes(Value x, Value y) const { return key(x) < key(y); }
};

struct FaceIndexList {
    using Value = std::int16_t;
    std::int16_t* base;
    Value get(int k) const { return base[k - 1]; }
    void set(int k, Value v) const { base[k - 1] = v; }
    bool follows(Value x, Value y) const { return CompareFace(x, y) > 0; }
    bool precedes(Value x, Value y) const { return CompareFace(x, y) < 0; }
};

}  // namespace

namespace {

// Below this many records the written sort is as quick as the check below.
constexpr int kDistinctKeyMinimum = 64;

// Records as 48-bit numbers: the key with its sign bit flipped (so unsigned order is the signed
// key's order) above slot 2. Two buffers for the radix passes, sized for any 16-bit count.
std::uint64_t SortBuffer[2][32768];

// Stable LSD radix sort of the n numbers in SortBuffer[0] by their key bits (16 ... 47), a byte
// at a time. The four bytes' counts are taken in one pass over the numbers, and a byte that is
// the same in all of them (the high bytes of a model's nearby depths often are) needs no pass.
// Returns the buffer that holds the sorted numbers.
const std::uint64_t* RadixSortByKey(int n) {
    std::uint64_t* from = SortBuffer[0];
    std::uint64_t* to = SortBuffer[1];
    int count[4][256] = {};
    for (int i = 0; i < n; ++i)
        for (int pass = 0; pass < 4; ++pass) ++count[pass][(from[i] >> (16 + 8 * pass)) & 255];
    for (int pass = 0; pass < 4; ++pass) {
        const int shift = 16 + 8 * pass;
        int* c = count[pass];
        if (c[(from[0] >> shift) & 255] == n) continue;  // every number has this byte
        int sum = 0;
        for (int d = 0; d < 256; ++d) {
            const int here = c[d];
            c[d] = sum;
            sum += here;
        }
        for (int i = 0; i < n; ++i) to[c[(from[i] >> shift) & 255]++] = from[i];
        std::uint64_t* t = from;
        from = to;
        to = t;
    }
    return from;
}

// True, with the records sorted, when no two keys of the n records are equal: then every
// correct sort gives this one order, the written quicksort's included. Otherwise the records
// are left as they were, for the written sort, whose sequence of exchanges decides the order of
// equal keys.
bool SortEdgesWithDistinctKeys(int n, Edge* records) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t key =
            static_cast<std::uint16_t>(records[i][0]) |
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(records[i][1])) << 16;
        SortBuffer[0][i] = static_cast<std::uint64_t>(key ^ 0x80000000u) << 16 |
                           static_cast<std::uint16_t>(records[i][2]);
    }
    const std::uint64_t* sorted = RadixSortByKey(n);
    for (int i = 1; i < n; ++i)
        if ((sorted[i] >> 16) == (sorted[i - 1] >> 16)) return false;
    for (int i = 0; i < n; ++i) {
        const auto key = static_cast<std::uint32_t>(sorted[i] >> 16) ^ 0x80000000u;
        records[i][0] = static_cast<std::int16_t>(key & 0xFFFFu);
        records[i][1] = static_cast<std::int16_t>(key >> 16);
        records[i][2] = static_cast<std::int16_t>(sorted[i] & 0xFFFFu);
    }
    return true;
}

}  // namespace

void SortEdges(std::int16_t n, Edge* PlusArr) {
    // The written quicksort turns quadratic on records stored far to near (about n^2 / 10
    // comparisons in reverse order), which a model meets every frame from some views; with all
    // keys distinct a linear-time sort gives the identical order.
    if (n >= kDistinctKeyMinimum && SortEdgesWithDistinctKeys(n, PlusArr)) return;
    EdgeList16 list{PlusArr};
    qsort(n, list);
}

void SortFaces(std::int16_t n, std::int16_t* PlusArr) {
    FaceIndexList list{PlusArr};
    qsort(n, list);
}
