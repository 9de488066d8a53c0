// The index quicksort: its order decides the face order, so it is checked against its own rules
// (insertion below 8 elements, the pending-range bound, the edge key's halves, no preference).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tests/support/written_sorts.h"
#include "viewer/names/names.h"
#include "viewer/names/qsort.h"

namespace {

// A list of ints with a comparison that may express no preference, counting its calls.
struct CountingList {
    using Value = int;
    std::vector<int>& v;
    int compares = 0;
    bool prefer = true;
    Value get(int k) const { return v[k - 1]; }
    void set(int k, Value x) { v[k - 1] = x; }
    bool follows(Value x, Value y) {
        compares++;
        return prefer && x > y;
    }
    bool precedes(Value x, Value y) {
        compares++;
        return prefer && x < y;
    }
};

}  // namespace

TEST(IndexQuicksort, ZeroAndOneElementsAreNotCompared) {
    for (int n : {0, 1}) {
        std::vector<int> v(n, 5);
        CountingList list{v};
        qsort(static_cast<std::int16_t>(n), list);
        EXPECT_EQ(list.compares, 0);
    }
}

TEST(IndexQuicksort, SevenElementsUseInsertionOnlyEightPartitionOnce) {
    std::vector<int> seven = {7, 6, 5, 4, 3, 2, 1};
    CountingList a{seven};
    QsortDeepestStack = 0;
    qsort(7, a);
    EXPECT_EQ(QsortDeepestStack, 0);
    EXPECT_TRUE(std::is_sorted(seven.begin(), seven.end()));

    std::vector<int> eight = {8, 7, 6, 5, 4, 3, 2, 1};
    CountingList b{eight};
    qsort(8, b);
    EXPECT_EQ(QsortDeepestStack, 2);
    EXPECT_TRUE(std::is_sorted(eight.begin(), eight.end()));
}

TEST(IndexQuicksort, SortedReversedAndRandomUpToTheLimitWithAtMostTwelvePendingRanges) {
    std::mt19937 rng(7);
    for (int n : {9, 100, 1000, 32767}) {
        std::vector<std::vector<int>> inputs(3, std::vector<int>(n));
        std::iota(inputs[0].begin(), inputs[0].end(), 0);
        std::iota(inputs[1].rbegin(), inputs[1].rend(), 0);
        for (auto& x : inputs[2]) x = static_cast<std::int16_t>(rng());
        for (auto& v : inputs) {
            auto expect = v;
            std::sort(expect.begin(), expect.end());
            QsortDeepestStack = 0;
            CountingList list{v};
            qsort(static_cast<std::int16_t>(n), list);
            EXPECT_EQ(v, expect) << "n=" << n;
            EXPECT_LE(QsortDeepestStack, 24) << "n=" << n;
        }
    }
}

TEST(IndexQuicksort, EdgeKeyIsSlotOneSignedThenSlotZeroUnsigned) {
    // {slot0, slot1, index}
    Edge records[4] = {{-1, 0, 0}, {1, 0, 1}, {0, -1, 2}, {0, 1, 3}};
    SortEdges(4, records);
    // Keys: 0x0000FFFF, 0x00000001, 0xFFFF0000 (negative), 0x00010000.
    EXPECT_EQ(records[0][2], 2);
    EXPECT_EQ(records[1][2], 1);
    EXPECT_EQ(records[2][2], 0);
    EXPECT_EQ(records[3][2], 3);
}

TEST(IndexQuicksort, NoPreferenceTerminatesWithAPermutationUnchangedBelowEight) {
    for (int n : {5, 7, 8, 50, 1000}) {
        std::vector<int> v(n);
        std::iota(v.begin(), v.end(), 0);
        std::mt19937 rng(n);
        std::shuffle(v.begin(), v.end(), rng);
        const auto before = v;
        CountingList list{v, 0, false};
        qsort(static_cast<std::int16_t>(n), list);
        auto a = before, b = v;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "n=" << n;
        if (n < 8) {
            EXPECT_EQ(v, before);
        }
    }
}

TEST(IndexQuicksort, ScansStayInsideTheArrayForAComparisonThatIsNotAntisymmetric) {
    // "Every element precedes and follows every other": unguarded scans would run off the array.
    struct Contrary {
        using Value = int;
        std::vector<int>& v;
        Value get(int k) const { return v.at(static_cast<std::size_t>(k - 1)); }
        void set(int k, Value x) { v.at(static_cast<std::size_t>(k - 1)) = x; }
        bool follows(Value, Value) const { return false; }
        bool precedes(Value, Value) const { return true; }
    };
    std::vector<int> v(100);
    std::iota(v.begin(), v.end(), 0);
    Contrary list{v};
    qsort(100, list);
    std::sort(v.begin(), v.end());
    for (int i = 0; i < 100; i++) EXPECT_EQ(v[i], i);
}

namespace {

// The written algorithm on edge records, straight from the template: the reference order.
struct WrittenRecords {
    using Value = std::array<std::int16_t, 3>;
    std::vector<Value>& v;
    static std::int32_t key(const Value& e) {
        return static_cast<std::int32_t>(
            static_cast<std::uint16_t>(e[0]) |
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(e[1])) << 16);
    }
    Value get(int k) const { return v[k - 1]; }
    void set(int k, Value x) { v[k - 1] = x; }
    bool follows(const Value& x, const Value& y) const { return key(x) > key(y); }
    bool precedes(const Value& x, const Value& y) const { return key(x) < key(y); }
};

}  // namespace

// Edge records take faster roads (a linear sort when no two keys are equal, scans that skip what
// they would pass over one by one on records stored nearly in order); the order must stay the
// written sort's to the record, with distinct keys (both signs, far to near, near to far), with
// ties, and in the orders that make the written sort's scans long: far to near with pairs and
// runs of equal keys, all equal, organ pipes, saw teeth.
TEST(IndexQuicksort, EdgeRecordsComeOutInTheWrittenOrder) {
    std::mt19937 rng(11);
    enum class Keys {
        random,
        reversed,
        sorted,
        ties,
        reversed_pairs,
        reversed_runs,
        sorted_pairs,
        equal,
        organ_pipe,
        saw_teeth
    };
    for (int n : {63, 64, 300, 7280, 32767}) {
        for (Keys kind : {Keys::random, Keys::reversed, Keys::sorted, Keys::ties,
                          Keys::reversed_pairs, Keys::reversed_runs, Keys::sorted_pairs,
                          Keys::equal, Keys::organ_pipe, Keys::saw_teeth}) {
            std::vector<std::uint32_t> keys(n);
            for (int i = 0; i < n; ++i) {
                switch (kind) {
                    case Keys::random: keys[i] = static_cast<std::uint32_t>(rng()); break;
                    case Keys::reversed:
                        keys[i] = static_cast<std::uint32_t>(n - i) * 131071u - 0x40000000u;
                        break;  // unsigned: wraps, never overflows
                    case Keys::sorted:
                        keys[i] = static_cast<std::uint32_t>(i) * 65537u - 0x20000000u;
                        break;
                    case Keys::ties: keys[i] = static_cast<std::uint32_t>(rng() % 40) << 15; break;
                    case Keys::reversed_pairs:
                        keys[i] = static_cast<std::uint32_t>((n - i) / 2) * 4096u;
                        break;
                    case Keys::reversed_runs:
                        keys[i] = static_cast<std::uint32_t>((n - i) / 37) * 65536u - 0x10000000u;
                        break;
                    case Keys::sorted_pairs: keys[i] = static_cast<std::uint32_t>(i / 2); break;
                    case Keys::equal: keys[i] = 12345; break;
                    case Keys::organ_pipe:
                        keys[i] = static_cast<std::uint32_t>(std::min(i, n - 1 - i)) * 1000u;
                        break;
                    case Keys::saw_teeth:
                        keys[i] = static_cast<std::uint32_t>(n - i) % 1000u * 7u;
                        break;
                }
            }
            if (kind == Keys::random) {  // make them distinct
                std::sort(keys.begin(), keys.end());
                keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
                std::shuffle(keys.begin(), keys.end(), rng);
            }
            const int m = static_cast<int>(keys.size());
            std::vector<Edge> records(m);
            std::vector<WrittenRecords::Value> reference(m);
            for (int i = 0; i < m; ++i) {
                records[i][0] = static_cast<std::int16_t>(keys[i] & 0xFFFF);
                records[i][1] = static_cast<std::int16_t>(keys[i] >> 16);
                records[i][2] = static_cast<std::int16_t>(i);
                reference[i] = {records[i][0], records[i][1], records[i][2]};
            }
            WrittenRecords written{reference};
            qsort(static_cast<std::int16_t>(m), written);
            SortEdges(static_cast<std::int16_t>(m), records.data());
            for (int i = 0; i < m; ++i) {
                ASSERT_EQ((WrittenRecords::Value{records[i][0], records[i][1], records[i][2]}),
                          reference[i])
                    << "n=" << n << " kind=" << static_cast<int>(kind) << " at " << i;
            }
        }
    }
}

namespace {

// Faces for the face sort's tests: n copies of one triangle, their boxes and normals set as given.
struct FaceLayout {
    const char* name;
    QFloat across;  // the boxes' size across (x, y) and in depth (z)
    QFloat depth;
    QFloat spread;  // the boxes' corners spread over ±spread across
    QFloat grid;    // the corners across lie on a grid this fine (so that some boxes end at 0)
    int kinds;      // the boxes are drawn from this many, each used again and again (0: all new)
    bool apart;     // stacked in depth, no two overlapping there
    bool level;     // all at one depth: only the rows and columns, or the planes, separate them
};

void PrepareFaceStore() {
    const std::int32_t weights[3] = {1, 1, 18};
    InitNList(weights);
    const QPoint corners[3] = {{0, 0, 0}, {1048576, 0, 0}, {0, 1048576, 0}};
    for (const auto& c : corners) InsertPoint(c);
}

enum class Stored { shuffled, near_to_far, far_to_near };

void LayFaces(int n, const FaceLayout& lay, bool normals, Stored stored, std::mt19937& rng) {
    std::uniform_int_distribution<QFloat> across(-lay.spread, lay.spread), deep(-6 << 20, 6 << 20);
    std::vector<std::array<QFloat, 3>> at(n);
    for (auto& a : at) {
        a = {across(rng), across(rng), lay.level ? 0 : deep(rng)};
        for (int i = 0; i < 2; ++i) a[i] -= a[i] % lay.grid;
    }
    if (lay.kinds > 0)
        for (auto& a : at) a = at[static_cast<std::size_t>(rng() % lay.kinds)];
    if (lay.apart) {
        for (int f = 0; f < n; ++f) at[f][2] = (f - n / 2) * 2000;
        std::shuffle(at.begin(), at.end(), rng);
    }
    if (stored != Stored::shuffled)
        std::stable_sort(at.begin(), at.end(), [&](const auto& a, const auto& b) {
            return stored == Stored::near_to_far ? a[2] < b[2] : a[2] > b[2];
        });
    NumFaces = 0;
    for (int f = 0; f < n; ++f) {
        const Face face = {3, 0, 1, 2, 0, 0, 0, 7, 7, 0};
        AddFaceToList(face);
        for (int i = 0; i < 3; ++i) {
            FaceBoundList[f][0][i] = at[f][i];
            FaceBoundList[f][1][i] = at[f][i] + (i < 2 ? lay.across : lay.depth);
            NormList[f][i] = normals ? across(rng) : 0;
        }
    }
}

// SortFaces and the written sort of the same list: the orders, and what each printed (returned).
std::string ExpectWrittenFaceOrder(std::vector<std::int16_t> list, const std::string& what) {
    auto reference = list;
    WrittenFaces written{reference};
    ::testing::internal::CaptureStdout();
    qsort(static_cast<std::int16_t>(reference.size()), written);
    const std::string written_said = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    SortFaces(static_cast<std::int16_t>(list.size()), list.data());
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(list, reference) << what;
    EXPECT_EQ(said, written_said) << what;
    return said;
}

}  // namespace

// Face indices are sorted with copies of their boxes, and take the scans that skip faces lying
// wholly in front of (or behind) the pivot; the order must stay the written sort's, for faces
// that overlap in depth and faces that do not, faces told apart only across, boxes used again and
// again (ties, and faces of no preference), at short and long lists either side of the tree's
// sizes, stored shuffled, near to far and far to near, with the viewer's zero normals and with
// normals that make the plane step decide (where the comparison is not antisymmetric).
TEST(IndexQuicksort, FaceIndicesComeOutInTheWrittenOrder) {
    PrepareFaceStore();
    std::mt19937 rng(5);
    const FaceLayout layouts[] = {
        {"thick", 300000, 300000, 8 << 20, 1, 0, false, false},
        {"thin", 300000, 100, 8 << 20, 1, 0, false, false},
        {"thin, apart", 300000, 100, 8 << 20, 1, 0, true, false},
        {"as wide as the model", 16 << 20, 300000, 8 << 20, 1, 0, false, false},
        {"level, small", 300000, 100, 8 << 20, 1, 0, false, true},
        {"level, on a grid", 1 << 20, 100, 4 << 20, 1 << 20, 0, false, true},
        {"a few boxes again and again", 300000, 300000, 8 << 20, 1, 12, false, false},
        {"a few level boxes, overlapping", 4 << 20, 100, 2 << 20, 1 << 19, 30, false, true},
    };
    for (const int n : {300, 1025, std::min<int>(MAXFACES, 5000)}) {
        for (const FaceLayout& lay : layouts) {
            for (const bool normals : {false, true}) {
                for (Stored stored : {Stored::shuffled, Stored::near_to_far, Stored::far_to_near}) {
                    LayFaces(n, lay, normals, stored, rng);
                    std::vector<std::int16_t> list(n);
                    std::iota(list.begin(), list.end(), std::int16_t{0});
                    (void)ExpectWrittenFaceOrder(
                        list, std::string(lay.name) + " n " + std::to_string(n) + " normals " +
                                  std::to_string(normals) + " stored " +
                                  std::to_string(static_cast<int>(stored)));
                }
            }
        }
    }
}

// A list that names a face twice makes the comparison meet a face and itself, which it reports:
// the report comes as often as in the written sort, boxes that are boxes or not (a minimum past
// its maximum, which lets the box tests tell a face apart from itself).
TEST(IndexQuicksort, FacesNamedTwiceAreReportedAsTheWrittenSortReportsThem) {
    PrepareFaceStore();
    std::mt19937 rng(9);
    const FaceLayout lay = {"overlapping", 4 << 20, 1 << 20, 4 << 20, 1, 0, false, false};
    for (const bool boxes : {true, false}) {
        for (const bool normals : {false, true}) {
            LayFaces(60, lay, normals, Stored::shuffled, rng);
            if (!boxes) std::swap(FaceBoundList[7][0][0], FaceBoundList[7][1][0]);
            std::vector<std::int16_t> list(400);
            for (auto& f : list) f = static_cast<std::int16_t>(rng() % 60);
            const std::string said = ExpectWrittenFaceOrder(
                list, "boxes " + std::to_string(boxes) + " normals " + std::to_string(normals));
            EXPECT_NE(said.find("Huh?"), std::string::npos);
        }
    }
}
