// The edge and face instances of the index quicksort, with the faster roads that keep its order.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "viewer/names/box_order.h"
#include "viewer/names/names.h"
#include "viewer/names/qsort.h"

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

// The written quicksort meets lists stored far to near, or nearly so, with partitions that each
// split off a pivot or two and scan the whole rest of the range: about n^2 / 10 element steps
// (0.1 s for 32767 edge records, 0.3 s for as many faces). Their scans find few elements to
// exchange, though, so the steps they take one by one can be skipped: once the scans of a sort
// have passed over long runs as a sort of a shuffled list almost never does, every element's depth
// bounds go into a tree of range maxima and minima, and the scans of long ranges ask it how far the
// elements surely precede (or follow) the pivot. Every exchange, and every comparison whose
// outcome is not known beforehand, stays the written sort's, so the order, ties and faces of no
// preference included, is the written one.
constexpr int kTreeLeaves = 32768;  // one leaf per element of any 16-bit count
// Ranges at least this long are scanned through the tree. Half as long, the stores of more
// ranges are noted and shorter scans ask it (7280 edge records in saw teeth sort 1.3 times
// slower, sort_bench); four times as long, a list of a thousand stored far to near hardly
// reaches it (1024 faces far to near 1.6 times slower).
constexpr int kLongRange = 256;

// Node p covers the leaves below it; leaf k - 1 is position k. A sort's tree has as many leaves
// as the first power of two that holds its list, so that a short list's walks are short too; the
// leaves past the list's end hold bounds that nothing precedes or follows. Depths are held with
// their sign bit flipped, so that unsigned order is their order, and each node's two bounds side
// by side, as every walk reads both.
struct DepthNode {
    std::uint32_t max;  // of the elements' far bounds
    std::uint32_t min;  // of their near bounds
};
DepthNode Tree[2 * kTreeLeaves];
int TreeLeaves = kTreeLeaves;

std::uint32_t Unsigned(QFloat z) { return static_cast<std::uint32_t>(z) ^ 0x80000000u; }

void TreeSet(int k, std::uint32_t far, std::uint32_t near) {
    int p = TreeLeaves + k - 1;
    Tree[p] = {far, near};
    for (p >>= 1; p >= 1; p >>= 1) {
        const std::uint32_t hi = std::max(Tree[2 * p].max, Tree[2 * p + 1].max);
        const std::uint32_t lo = std::min(Tree[2 * p].min, Tree[2 * p + 1].min);
        if (hi == Tree[p].max && lo == Tree[p].min) break;
        Tree[p] = {hi, lo};
    }
}

// The first position from k on whose far bound is at least v (past the list: beyond its end).
int TreeFirstNotBelow(int k, std::uint32_t v) {
    int p = TreeLeaves + k - 1;
    for (;;) {
        if (Tree[p].max >= v) {
            while (p < TreeLeaves) {
                p *= 2;
                if (Tree[p].max < v) ++p;
            }
            return p - TreeLeaves + 1;
        }
        while (p & 1) p >>= 1;  // out of right children
        if (p == 0) return TreeLeaves + 1;
        ++p;
    }
}

// The last position up to k whose near bound is at most v (0 when there is none).
int TreeLastNotAbove(int k, std::uint32_t v) {
    int p = TreeLeaves + k - 1;
    for (;;) {
        if (Tree[p].min <= v) {
            while (p < TreeLeaves) {
                p = 2 * p + 1;
                if (Tree[p].min > v) --p;
            }
            return p - TreeLeaves + 1;
        }
        while ((p & 1) == 0) p >>= 1;  // out of left children
        if (p == 1) return 0;
        --p;
    }
}

// The written list of an instance (Elements: Value, get, put, follows, precedes, and the steps
// kPlainSteps that a scan takes one by one before it asks the tree) with the two scans that skip.
// Elements also gives each value's depth bounds, far(x) and near(x), such that x surely precedes a
// when far(x) < near(a) and surely follows it when near(x) > far(a).
template <class Elements>
struct SkippingScans : Elements {
    using Value = typename Elements::Value;
    // A partition that exchanges much stores far more than its scans ask. Its first kPending
    // stores are caught up with one by one, a walk of up to 15 levels each: together about what
    // rebuilding one block of kBlock leaves and the nodes above it costs. Past them, the blocks
    // the stores fall in are rebuilt whole, once, when a scan reaches them.
    static constexpr int kBlock = 256;   // leaves of a block, which is brought up to date whole
    static constexpr int kPending = 32;  // stores caught up with one by one
    int n;
    long long_steps = 0;  // steps taken by scans that passed over a quarter of their range
    bool tree = false;    // the tree is set up
    bool long_range = false;
    int l = 0, ir = 0;  // the range being partitioned or finished
    // Stores not yet in the tree: a few positions, and beyond them whole blocks.
    int pending[kPending];
    int pending_count = 0;
    bool stale[kTreeLeaves / kBlock] = {};
    int stale_blocks = 0;

    long long_step_budget;

    SkippingScans(Elements e, int count) : Elements(e), n(count) {
        int log2n = 1;
        while ((1 << log2n) < n) ++log2n;
        long_step_budget = static_cast<long>(n) * log2n;
    }

    // Leaves first ... last from the list, and every node above them from its children.
    void rebuild(int first, int last) {
        const int end = std::min(last + 1, n);
        for (int p = first; p < end; ++p) {
            const Value& v = this->get(p + 1);
            Tree[TreeLeaves + p] = {this->far(v), this->near(v)};
        }
        for (int lo = (TreeLeaves + first) / 2, hi = (TreeLeaves + last) / 2; lo >= 1;
             lo /= 2, hi /= 2) {
            for (int p = lo; p <= hi; ++p)
                Tree[p] = {std::max(Tree[2 * p].max, Tree[2 * p + 1].max),
                           std::min(Tree[2 * p].min, Tree[2 * p + 1].min)};
        }
    }

    // The tree of the whole list, sized to it.
    void set_up() {
        TreeLeaves = kBlock;
        while (TreeLeaves < n) TreeLeaves *= 2;
        for (int p = n; p < TreeLeaves; ++p) Tree[TreeLeaves + p] = {0, UINT32_MAX};
        rebuild(0, TreeLeaves - 1);
        tree = true;
    }

    // Before the tree answers for positions first ... last.
    void refresh(int first, int last) {
        for (int i = 0; i < pending_count; ++i) {
            const Value v = this->get(pending[i]);
            TreeSet(pending[i], this->far(v), this->near(v));
        }
        pending_count = 0;
        if (stale_blocks == 0) return;
        for (int b = (first - 1) / kBlock; b <= (last - 1) / kBlock; ++b) {
            if (!stale[b]) continue;
            stale[b] = false;
            --stale_blocks;
            rebuild(b * kBlock, b * kBlock + kBlock - 1);
        }
    }

    [[gnu::always_inline]] void set(int k, const Value& v) {
        this->put(k, v);
        // Short ranges are finished without the tree and never scanned through it again.
        if (!tree || (!long_range && k >= l && k <= ir)) return;
        note_store(k);
    }

    void note_store(int k) {
        // The tree catches up only when it is asked, and a partition whose scans stop early
        // stores a lot and asks little: past a few stores, whole blocks are brought up to date.
        if (pending_count < kPending) {
            pending[pending_count++] = k;
            return;
        }
        const int b = (k - 1) / kBlock;
        if (!stale[b]) ++stale_blocks;
        stale[b] = true;
    }

    // A scan over a quarter of a long range needs a pivot among its range's extremes and a long
    // run of elements on one side of it: in a shuffled list that almost never happens, in a list
    // stored nearly in order it happens at every partition. As many such steps as a whole sort of
    // a shuffled list takes (n log2 n) set the tree up.
    void count_steps(int steps) {
        if (long_range && 4 * steps > ir - l) long_steps += steps;
    }

    void range(int first, int last) {
        l = first;
        ir = last;
        long_range = last - first + 1 >= kLongRange;
        if (tree || !long_range || long_steps <= long_step_budget) return;
        set_up();
    }

    // do i++ while (i < last && precedes(get(i), a))
    int scan_up(int i, int last, Value a) {
        const int from = i;
        if (!tree || !long_range) {
            do i++;
            while (i < last && this->precedes(this->get(i), a));
            count_steps(i - from);
            return i;
        }
        for (;;) {
            const int stop = last - i > Elements::kPlainSteps ? i + Elements::kPlainSteps : last;
            do i++;
            while (i < stop && this->precedes(this->get(i), a));
            if (i < stop || stop == last) break;
            // Position i is not compared yet: pass over what surely precedes, then compare.
            refresh(i, last);
            i = std::min(last, TreeFirstNotBelow(i, this->near(a)));
            if (i == last || !this->precedes(this->get(i), a)) break;
        }
        count_steps(i - from);
        return i;
    }

    // do j-- while (j > lo && follows(get(j), a))
    int scan_down(int j, int lo, Value a) {
        const int from = j;
        if (!tree || !long_range) {
            do j--;
            while (j > lo && this->follows(this->get(j), a));
            count_steps(from - j);
            return j;
        }
        for (;;) {
            const int stop = j - lo > Elements::kPlainSteps ? j - Elements::kPlainSteps : lo;
            do j--;
            while (j > stop && this->follows(this->get(j), a));
            if (j > stop || stop == lo) break;
            refresh(lo, j);
            j = std::max(lo, TreeLastNotAbove(j, this->far(a)));
            if (j == lo || !this->follows(this->get(j), a)) break;
        }
        count_steps(from - j);
        return j;
    }
};

// Edge records as numbers (SortBuffer[0]): ordered by their keys, a key its own bounds. A scan's
// first 16 steps are taken one by one all the same: most stop within them, and a step over a
// number costs a fraction of a walk down the tree.
struct EdgeNumbers {
    using Value = std::uint64_t;
    static constexpr int kPlainSteps = 16;
    std::uint64_t* number;
    static std::uint32_t key(Value v) { return static_cast<std::uint32_t>(v >> 16); }
    Value get(int k) const { return number[k - 1]; }
    void put(int k, Value v) const { number[k - 1] = v; }
    bool follows(Value x, Value y) const { return key(x) > key(y); }
    bool precedes(Value x, Value y) const { return key(x) < key(y); }
    static std::uint32_t far(Value v) { return key(v); }
    static std::uint32_t near(Value v) { return key(v); }
};

// A face with its box, as the face sort moves it: the comparisons of a sort read the boxes of
// the faces at the positions they scan, so with the box beside the face they read memory in the
// order they walk it, where the box list would be visited at random.
struct FaceBox {
    QFloat lo[3];
    QFloat hi[3];
    std::int16_t face;
    bool flat;  // its normal is zero
};

FaceBox SortBoxes[INT16_MAX];  // room for a list of any 16-bit count

// CompareFace on the copies: its test of the two boxes is made on the copies; a face compared
// with itself overlaps its own box along every axis, so it always gets past it to CompareFace,
// which reports it. Past the boxes, a zero normal (the viewer finds none) puts every corner of
// the other face on the plane: no preference.
[[gnu::always_inline]] inline int BoxOrder(const FaceBox& x, const FaceBox& y) {
    if (const int boxes = CompareBoxes(x.lo, x.hi, y.lo, y.hi)) return boxes;
    if (y.flat && x.face != y.face) return 0;
    return CompareFace(x.face, y.face);
}

// Faces with their boxes (SortBoxes) by CompareFace, whose first test puts a face in front of
// another whose box lies wholly behind its own and behind one whose box lies wholly in front.
// A scan asks the tree after its first step: a step compares two boxes, not two numbers. (After
// 8 steps, sort_bench's thin faces sorted up to 1.15 times slower, though 32767 wide ones stored
// far to near took two thirds of the time.)
struct FaceBoxes {
    using Value = FaceBox;
    static constexpr int kPlainSteps = 1;
    FaceBox* box;
    const Value& get(int k) const { return box[k - 1]; }
    void put(int k, const Value& v) const { box[k - 1] = v; }
    bool follows(const Value& x, const Value& y) const { return BoxOrder(x, y) > 0; }
    bool precedes(const Value& x, const Value& y) const { return BoxOrder(x, y) < 0; }
    static std::uint32_t far(const Value& v) { return Unsigned(v.hi[2]); }
    static std::uint32_t near(const Value& v) { return Unsigned(v.lo[2]); }
};

// Face indices by CompareFace, for boxes that are not boxes (a minimum beyond its maximum: the
// viewer's never are), which a face could be told apart from itself by; its scans as the boxes'.
struct FaceIndices {
    using Value = std::int16_t;
    static constexpr int kPlainSteps = 1;
    std::int16_t* base;
    Value get(int k) const { return base[k - 1]; }
    void put(int k, Value v) const { base[k - 1] = v; }
    bool follows(Value x, Value y) const { return CompareFace(x, y) > 0; }
    bool precedes(Value x, Value y) const { return CompareFace(x, y) < 0; }
    static std::uint32_t far(Value f) { return Unsigned(FaceBoundList[f][1][2]); }
    static std::uint32_t near(Value f) { return Unsigned(FaceBoundList[f][0][2]); }
};

// The faces of the list with their boxes into SortBoxes; false when a box is not one.
bool LoadFaceBoxes(int n, const std::int16_t* faces) {
    bool boxes = true;
    for (int k = 0; k < n; ++k) {
        FaceBox& b = SortBoxes[k];
        const std::int16_t f = faces[k];
        b.face = f;
        for (int i = 0; i < 3; ++i) {
            b.lo[i] = FaceBoundList[f][0][i];
            b.hi[i] = FaceBoundList[f][1][i];
            boxes &= b.lo[i] <= b.hi[i];
        }
        b.flat = NormList[f][0] == 0 && NormList[f][1] == 0 && NormList[f][2] == 0;
    }
    return boxes;
}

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
        // Which end is the lower is as likely one way as the other: worked out without a jump.
        const auto span = [](int u, int v, std::int16_t& lo, std::int16_t& hi) {
            const int d = v - u;
            const int below = d & (d >> 31);  // v - u when v is the lower, else 0
            lo = static_cast<std::int16_t>(u + below);
            hi = static_cast<std::int16_t>(v - below);
        };
        Box& box = out.eye[eye];
        span(a.y, b.y, box.top, box.bottom);
        span(a.x, b.x, box.left, box.right);
    }
    return true;
}

bool Meet(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Equal keys are drawn one after the other whatever their order, so their order shows only
// where two of them of different colours put a pixel in the same place. True when no group of
// equal keys has two such edges whose lines' boxes meet in either eye. (The drawing colour the
// last edge leaves may differ, but every line the viewer draws sets its own colour first.)
// The edges of a group are checked each against each; a symmetric model's groups are of two or
// four, and a larger group is left to the written sort rather than checked in 28 pairs or more.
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
            if (size > kLargestCheckedGroup) return false;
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
    SkippingScans<EdgeNumbers> list(EdgeNumbers{SortBuffer[0]}, n);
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
    if (!LoadFaceBoxes(n, PlusArr)) {
        SkippingScans<FaceIndices> list(FaceIndices{PlusArr}, n);
        qsort(n, list);
        return;
    }
    SkippingScans<FaceBoxes> list(FaceBoxes{SortBoxes}, n);
    qsort(n, list);
    for (int k = 0; k < n; ++k) PlusArr[k] = SortBoxes[k].face;
}
