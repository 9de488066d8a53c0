// The three instances of the index quicksort.
#include <bit>
#include <cstring>

#include "viewer/names.h"
#include "viewer/qsort.h"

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
    static std::int32_t key(Value v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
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

struct IntList {
    using Value = std::int16_t;
    std::int16_t* base;
    Value get(int k) const { return base[k - 1]; }
    void set(int k, Value v) const { base[k - 1] = v; }
    bool follows(Value x, Value y) const { return x > y; }
    bool precedes(Value x, Value y) const { return x < y; }
};

}  // namespace

void SortEdges(std::int16_t n, Edge* PlusArr) {
    EdgeList16 list{PlusArr};
    qsort(n, list);
}

void SortFaces(std::int16_t n, std::int16_t* PlusArr) {
    FaceIndexList list{PlusArr};
    qsort(n, list);
}

void SortIndices(std::int16_t n, std::int16_t* PlusArr) {
    IntList list{PlusArr};
    qsort(n, list);
}
