// The index quicksort: its order decides the face order, so it is checked against its own rules
// (insertion below 8 elements, the pending-range bound, the edge key's halves, no preference).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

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

// Edge records take a faster road when no two keys are equal; the order must stay the written
// sort's to the record, with distinct keys (both signs, far to near, near to far) and with ties.
TEST(IndexQuicksort, EdgeRecordsComeOutInTheWrittenOrder) {
    std::mt19937 rng(11);
    enum class Keys { random, reversed, sorted, ties };
    for (int n : {63, 64, 300, 7280, 32767}) {
        for (Keys kind : {Keys::random, Keys::reversed, Keys::sorted, Keys::ties}) {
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
