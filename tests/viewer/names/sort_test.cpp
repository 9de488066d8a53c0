// The index quicksort: its order decides the face order, so it is checked against its own rules
// (insertion below 8 elements, the pending-range bound, the edge key's halves, no preference).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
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

// Face indices take the scans that skip faces lying wholly in front of (or behind) the pivot;
// the order must stay the written sort's, for faces that overlap in depth and faces that do not,
// stored shuffled, near to far and far to near, with the viewer's zero normals and with normals
// that make the plane step decide (where the comparison is not antisymmetric).
TEST(IndexQuicksort, FaceIndicesComeOutInTheWrittenOrder) {
    const std::int32_t weights[3] = {1, 1, 18};
    InitNList(weights);
    const QPoint corners[3] = {{0, 0, 0}, {1048576, 0, 0}, {0, 1048576, 0}};
    for (const auto& c : corners) InsertPoint(c);
    const int n = std::min<int>(MAXFACES, 5000);
    std::mt19937 rng(5);
    std::uniform_int_distribution<QFloat> across(-8 << 20, 8 << 20), deep(-6 << 20, 6 << 20);
    enum class Stored { shuffled, near_to_far, far_to_near };
    // Thick faces, thin ones, and thin ones stacked apart, no two overlapping in depth.
    struct Depths {
        QFloat depth;
        bool apart;
    };
    for (const Depths d : {Depths{300000, false}, Depths{100, false}, Depths{100, true}}) {
        const QFloat depth = d.depth;
        for (const bool normals : {false, true}) {
            for (Stored stored : {Stored::shuffled, Stored::near_to_far, Stored::far_to_near}) {
                std::vector<std::array<QFloat, 3>> at(n);
                for (auto& a : at) a = {across(rng), across(rng), deep(rng)};
                if (d.apart) {
                    for (int f = 0; f < n; ++f) at[f][2] = (f - n / 2) * 2000;
                    std::shuffle(at.begin(), at.end(), rng);
                }
                if (stored != Stored::shuffled)
                    std::sort(at.begin(), at.end(), [&](const auto& a, const auto& b) {
                        return stored == Stored::near_to_far ? a[2] < b[2] : a[2] > b[2];
                    });
                NumFaces = 0;
                for (int f = 0; f < n; ++f) {
                    const Face face = {3, 0, 1, 2, 0, 0, 0, 7, 7, 0};
                    AddFaceToList(face);
                    for (int i = 0; i < 3; ++i) {
                        FaceBoundList[f][0][i] = at[f][i];
                        FaceBoundList[f][1][i] = at[f][i] + (i < 2 ? 300000 : depth);
                        NormList[f][i] = normals ? across(rng) : 0;
                    }
                }
                std::vector<std::int16_t> sorted(n), reference(n);
                std::iota(sorted.begin(), sorted.end(), std::int16_t{0});
                reference = sorted;
                WrittenFaces written{reference};
                qsort(static_cast<std::int16_t>(n), written);
                SortFaces(static_cast<std::int16_t>(n), sorted.data());
                ASSERT_EQ(sorted, reference)
                    << "depth " << depth << " apart " << d.apart << " normals " << normals
                    << " stored " << static_cast<int>(stored);
            }
        }
    }
}
