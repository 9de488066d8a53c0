// The three instances of the index quicksort.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "viewer/names/names.h"
#include "viewer/names/qsort.h"

namespace {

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

// The records as radix numbers in SortBuffer[0].
void LoadRadixNumbers(int n, const Edge* records) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t key =
            static_cast<std::uint16_t>(records[i][0]) |
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(records[i][1])) << 16;
        SortBuffer[0][i] = static_cast<std::uint64_t>(key ^ 0x80000000u) << 16 |
                           static_cast<std::uint16_t>(records[i][2]);
    }
}

void StoreRadixNumbers(int n, const std::uint64_t* sorted, Edge* records) {
    for (int i = 0; i < n; ++i) {
        const auto key = static_cast<std::uint32_t>(sorted[i] >> 16) ^ 0x80000000u;
        records[i][0] = static_cast<std::int16_t>(key & 0xFFFFu);
        records[i][1] = static_cast<std::int16_t>(key >> 16);
        records[i][2] = static_cast<std::int16_t>(sorted[i] & 0xFFFFu);
    }
}

// The written quicksort meets records stored far to near, or nearly so, with partitions that each
// split off a pivot or two and scan the whole rest of the range: about n^2 / 10 element steps
// (0.1 s for 32767 records). Their scans find few elements to exchange, though, so the steps they
// take one by one can be skipped: once the scans of a sort have taken far more steps than a sort
// of shuffled records does, the keys go into a tree of range maxima and minima, and the scans of
// long ranges ask it where they stop. Every exchange and every comparison that decides one stays
// the written sort's, so the order, ties included, is the written one.
constexpr int kTreeLeaves = 32768;  // one leaf per record of any 16-bit count
constexpr int kLongRange = 256;     // ranges at least this long are scanned through the tree
constexpr int kPlainSteps = 16;     // a scan's first steps are taken one by one all the same

struct KeyTree {
    std::uint32_t
        max[2 * kTreeLeaves];  // node p covers the leaves below it; leaf k - 1 is record k
    std::uint32_t min[2 * kTreeLeaves];
};
KeyTree Tree;

[[gnu::noinline]] void TreeSet(int k, std::uint32_t key) {
    int p = kTreeLeaves + k - 1;
    Tree.max[p] = Tree.min[p] = key;
    for (p >>= 1; p >= 1; p >>= 1) {
        const std::uint32_t hi = std::max(Tree.max[2 * p], Tree.max[2 * p + 1]);
        const std::uint32_t lo = std::min(Tree.min[2 * p], Tree.min[2 * p + 1]);
        if (hi == Tree.max[p] && lo == Tree.min[p]) break;
        Tree.max[p] = hi;
        Tree.min[p] = lo;
    }
}

// The first record from k on whose key is at least v (past the records: a leaf past them).
int TreeFirstNotBelow(int k, std::uint32_t v) {
    int p = kTreeLeaves + k - 1;
    for (;;) {
        if (Tree.max[p] >= v) {
            while (p < kTreeLeaves) {
                p *= 2;
                if (Tree.max[p] < v) ++p;
            }
            return p - kTreeLeaves + 1;
        }
        while (p & 1) p >>= 1;  // out of right children
        if (p == 0) return kTreeLeaves + 1;
        ++p;
    }
}

// The last record up to k whose key is at most v (0 when there is none).
int TreeLastNotAbove(int k, std::uint32_t v) {
    int p = kTreeLeaves + k - 1;
    for (;;) {
        if (Tree.min[p] <= v) {
            while (p < kTreeLeaves) {
                p = 2 * p + 1;
                if (Tree.min[p] > v) --p;
            }
            return p - kTreeLeaves + 1;
        }
        while ((p & 1) == 0) p >>= 1;  // out of left children
        if (p == 1) return 0;
        --p;
    }
}

// The written quicksort over the records as numbers (SortBuffer[0]): their order is the keys'.
struct EdgeNumbers {
    using Value = std::uint64_t;
    std::uint64_t* number;
    int n;
    long steps_left;    // element steps the scans take before the tree is built
    bool tree = false;  // the tree holds the keys of every range still to be partitioned
    bool long_range = false;
    int l = 0, ir = 0;  // the range being partitioned or finished

    static std::uint32_t key(Value v) { return static_cast<std::uint32_t>(v >> 16); }
    Value get(int k) const { return number[k - 1]; }
    void set(int k, Value v) {
        number[k - 1] = v;
        // Short ranges are finished without the tree and never scanned through it again.
        if (tree && (long_range || k < l || k > ir)) TreeSet(k, key(v));
    }
    bool follows(Value x, Value y) const { return key(x) > key(y); }
    bool precedes(Value x, Value y) const { return key(x) < key(y); }

    void range(int first, int last) {
        l = first;
        ir = last;
        long_range = last - first + 1 >= kLongRange;
        if (!tree && long_range && steps_left < 0) {
            for (int p = 0; p < kTreeLeaves; ++p) {
                Tree.max[kTreeLeaves + p] = p < n ? key(number[p]) : 0;
                Tree.min[kTreeLeaves + p] = p < n ? key(number[p]) : UINT32_MAX;
            }
            for (int p = kTreeLeaves - 1; p >= 1; --p) {
                Tree.max[p] = std::max(Tree.max[2 * p], Tree.max[2 * p + 1]);
                Tree.min[p] = std::min(Tree.min[2 * p], Tree.min[2 * p + 1]);
            }
            tree = true;
        }
    }
    // do i++ while (i < last && precedes(get(i), a))
    int scan_up(int i, int last, Value a) {
        const std::uint32_t v = key(a);
        const int from = i;
        if (!tree || !long_range || last - i <= kPlainSteps) {
            do i++;
            while (i < last && key(number[i - 1]) < v);
            steps_left -= i - from;
            return i;
        }
        const int stop = i + kPlainSteps;
        do i++;
        while (i < stop && key(number[i - 1]) < v);
        if (i == stop) i = std::min(last, TreeFirstNotBelow(i, v));
        return i;
    }
    // do j-- while (j > lo && follows(get(j), a))
    int scan_down(int j, int lo, Value a) {
        const std::uint32_t v = key(a);
        const int from = j;
        if (!tree || !long_range || j - lo <= kPlainSteps) {
            do j--;
            while (j > lo && key(number[j - 1]) > v);
            steps_left -= from - j;
            return j;
        }
        const int stop = j - kPlainSteps;
        do j--;
        while (j > stop && key(number[j - 1]) > v);
        if (j == stop) j = std::max(lo, TreeLastNotAbove(j, v));
        return j;
    }
};

bool SameKey(std::uint64_t a, std::uint64_t b) { return (a >> 16) == (b >> 16); }

// True, with the records sorted, when no two keys of the n records are equal: then every
// correct sort gives this one order, the written quicksort's included. Otherwise the records
// are left as they were, for the written sort, whose sequence of exchanges decides the order of
// equal keys.
bool SortEdgesWithDistinctKeys(int n, Edge* records) {
    LoadRadixNumbers(n, records);
    const std::uint64_t* sorted = RadixSortByKey(n);
    for (int i = 1; i < n; ++i)
        if (SameKey(sorted[i], sorted[i - 1])) return false;
    StoreRadixNumbers(n, sorted, records);
    return true;
}

// Where edge e's line can put pixels in each eye: the box of its two ends. None when both ends
// are too close (it draws nothing); false when one end is, as its cut end is not known yet.
struct LineBoxes {
    Box eye[2];
    bool draws;
};

bool EdgeLineBoxes(int e, LineBoxes& out) {
    const std::int16_t P0 = EdgeList[e][0];
    const std::int16_t P1 = EdgeList[e][1];
    const bool close0 = NameTooClose[P0] != 0;
    const bool close1 = NameTooClose[P1] != 0;
    out.draws = !close0 && !close1;
    if (close0 != close1) return false;
    if (!out.draws) return true;
    const Pixel* lists[2] = {LeftPixelList, RightPixelList};
    for (int eye = 0; eye < 2; ++eye) {
        const Pixel& a = lists[eye][NList[P0]];
        const Pixel& b = lists[eye][NList[P1]];
        out.eye[eye] =
            Box{std::min(a.y, b.y), std::max(a.y, b.y), std::min(a.x, b.x), std::max(a.x, b.x)};
    }
    return true;
}

bool Meet(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Equal keys are drawn one after the other whatever their order, so their order shows only
// where two of them of different colours put a pixel in the same place. True when no group of
// equal keys has two such edges whose lines' boxes meet in either eye, and the nearest group,
// drawn last, leaves the drawing colour as any order would (one colour).
constexpr int kLargestCheckedGroup = 8;

bool TiesCannotShow(int n, const std::uint64_t* sorted) {
    for (int first = 0; first < n;) {
        int end = first + 1;
        while (end < n && SameKey(sorted[end], sorted[first])) ++end;
        const int size = end - first;
        const auto edge = [&](int i) { return static_cast<int>(sorted[first + i] & 0xFFFFu); };
        bool one_colour = true;
        for (int i = 1; i < size && one_colour; ++i)
            one_colour = EdgeColour(edge(i)) == EdgeColour(edge(0));
        if (!one_colour) {
            if (first == 0 || size > kLargestCheckedGroup) return false;
            LineBoxes boxes[kLargestCheckedGroup];
            for (int i = 0; i < size; ++i)
                if (!EdgeLineBoxes(edge(i), boxes[i])) return false;
            for (int i = 0; i < size; ++i)
                for (int j = i + 1; j < size; ++j)
                    if (boxes[i].draws && boxes[j].draws &&
                        EdgeColour(edge(i)) != EdgeColour(edge(j)) &&
                        (Meet(boxes[i].eye[0], boxes[j].eye[0]) ||
                         Meet(boxes[i].eye[1], boxes[j].eye[1])))
                        return false;
        }
        first = end;
    }
    return true;
}

// The written quicksort of the numbers in SortBuffer[0], its long scans skipped where they are
// known to pass over everything; then back into the records.
void QuicksortEdges(std::int16_t n, Edge* records) {
    // A sort of shuffled records takes about 1.2 n log2 n steps; four times that is not met
    // unless partitions keep splitting off a few records.
    long log2n = 1;
    while ((1L << log2n) < n) ++log2n;
    EdgeNumbers list{SortBuffer[0], n, 4L * n * log2n};
    qsort(n, list);
    StoreRadixNumbers(n, SortBuffer[0], records);
}

}  // namespace

void SortEdges(std::int16_t n, Edge* PlusArr) {
    // With all keys distinct a linear-time sort gives the identical order.
    if (n >= kDistinctKeyMinimum && SortEdgesWithDistinctKeys(n, PlusArr)) return;
    LoadRadixNumbers(n, PlusArr);
    QuicksortEdges(n, PlusArr);
}

bool EdgeTiesByPicture = true;

void SortEdgesToDraw(std::int16_t n, Edge* PlusArr) {
    if (!EdgeTiesByPicture || n < kDistinctKeyMinimum) return SortEdges(n, PlusArr);
    LoadRadixNumbers(n, PlusArr);
    const std::uint64_t* sorted = RadixSortByKey(n);
    if (TiesCannotShow(n, sorted)) return StoreRadixNumbers(n, sorted, PlusArr);
    LoadRadixNumbers(n, PlusArr);
    QuicksortEdges(n, PlusArr);
}

void SortFaces(std::int16_t n, std::int16_t* PlusArr) {
    FaceIndexList list{PlusArr};
    qsort(n, list);
}

void SortIndices(std::int16_t n, std::int16_t* PlusArr) {
    IntList list{PlusArr};
    qsort(n, list);
}
