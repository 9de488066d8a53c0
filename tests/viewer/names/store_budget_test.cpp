// The memory budget on the machine's own far heap: every model whose counts fit 16 bits gets room
// for all it holds, the heap is no larger than the model that needs most, and the shares decide
// what the lists hold.
#include "platform/api/store_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/api/dos.h"
#include "tests/support/model_fixture.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {

// A model file of these counts: points on a grid, edges joining neighbours, triangles.
std::string ModelOf(int points, int edges, int faces) {
    std::string text =
        std::to_string(points) + " " + std::to_string(edges) + " " + std::to_string(faces) + "\n";
    for (int p = 0; p < points; ++p)
        text += std::to_string(p % 181) + " " + std::to_string(p / 181) + " 0\n";
    for (int e = 0; e < edges; ++e)
        text += std::to_string(e % points) + " " + std::to_string((e + 1) % points) + " 15\n";
    for (int f = 0; f < faces; ++f)
        text += "3 " + std::to_string(f % points) + " " + std::to_string((f + 1) % points) + " " +
                std::to_string((f + 2) % points) + " 4\n";
    return text;
}

}  // namespace

// Every model is in one of these regions: its total T, the three shares in twentieths rounded
// down (they add up to 18, 19 or 20), and whether it has faces. Within a region the weights, and
// so the bytes of a unit, are fixed, and the largest count of any one kind needs the most units;
// so walking every region's largest counts walks every model a 16-bit file can describe.
TEST(MemoryBudget, NoModelNeedsMoreThanTheFarHeapHoldsAndOneNeedsAllOfIt) {
    ASSERT_EQ(coreleft(), FarHeapAtStart);
    const std::int64_t units_of_core = FarHeapAtStart - CoreReserve;
    const std::int64_t cost[3] = {PointDataSize, EdgeDataSize, FaceDataSize};
    std::int64_t most = 0;
    std::int32_t worst[3] = {0, 0, 0};
    for (std::int64_t T = 2; T <= 3 * MostOfAKind; ++T) {
        for (int with_faces = 0; with_faces < 2; ++with_faces) {
            const std::int64_t least[3] = {1, 1, with_faces};
            const std::int64_t largest[3] = {MostOfAKind, MostOfAKind, with_faces * MostOfAKind};
            // The counts of a kind whose share comes to f: f·T ≤ 20·count < (f+1)·T.
            std::int64_t lo[3][21], hi[3][21];
            for (int k = 0; k < 3; ++k)
                for (int f = 0; f <= 20; ++f) {
                    lo[k][f] = std::max(least[k], (f * T + 19) / 20);
                    hi[k][f] = std::min(largest[k], ((f + 1) * T - 1) / 20);
                }
            for (int f0 = 0; f0 <= 20; ++f0) {
                if (lo[0][f0] > hi[0][f0]) continue;
                for (int f1 = 0; f0 + f1 <= 20; ++f1) {
                    if (lo[1][f1] > hi[1][f1]) continue;
                    for (int f2 = std::max(0, 18 - f0 - f1); f0 + f1 + f2 <= 20; ++f2) {
                        const int f[3] = {f0, f1, f2};
                        const std::int64_t low[3] = {lo[0][f0], lo[1][f1], lo[2][f2]};
                        const std::int64_t high[3] = {hi[0][f0], hi[1][f1], hi[2][f2]};
                        if (low[2] > high[2] || low[0] + low[1] + low[2] > T ||
                            high[0] + high[1] + high[2] < T)
                            continue;
                        std::int64_t weight[3];
                        for (int k = 0; k < 3; ++k) weight[k] = f[k] > 0 ? f[k] : high[k] > 0;
                        const std::int64_t unit =
                            cost[0] * weight[0] + cost[1] * weight[1] + cost[2] * weight[2];
                        const std::int64_t units = units_of_core / unit;
                        for (int k = 0; k < 3; ++k) {
                            if (weight[k] == 0) continue;
                            const int j = (k + 1) % 3, l = (k + 2) % 3;
                            std::int64_t count[3];
                            count[k] = std::min(high[k], T - low[j] - low[l]);
                            count[j] = std::min(high[j], T - count[k] - low[l]);
                            count[l] = T - count[k] - count[j];
                            // The region is what start-up makes of the model (checked on one
                            // model of each), and the store has room for it; without the
                            // assertion macros' cost, since every region passes here.
                            for (int m = 0; m < 3 && k == 0; ++m)
                                if (ShareOf(static_cast<std::int32_t>(count[m]),
                                            static_cast<std::int32_t>(T)) != weight[m])
                                    FAIL() << "shares of " << count[0] << " " << count[1] << " "
                                           << count[2];
                            if (units * weight[k] < count[k])
                                FAIL() << "no room for " << count[0] << " " << count[1] << " "
                                       << count[2];
                            const std::int64_t need =
                                unit * ((count[k] + weight[k] - 1) / weight[k]);
                            if (need > most) {
                                most = need;
                                for (int m = 0; m < 3; ++m)
                                    worst[m] = static_cast<std::int32_t>(count[m]);
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(most, units_of_core) << "the heap is larger than any model needs; the model that "
                                      "needs most: "
                                   << worst[0] << " " << worst[1] << " " << worst[2];
    EXPECT_EQ(worst[1], 7281);
}

struct LimitModel {
    const char* label;
    int points, edges, faces;
};

// The largest model the format can describe, a lopsided one whose edges and faces are each less
// than a twentieth of the total, and the model that needs the whole heap.
const LimitModel kLimitModels[] = {
    {"full", 32767, 32767, 32767},
    {"lopsided", 30000, 600, 40},
    {"needs_most", 32767, 7281, 32767},
    {"few_faces", 1000, 2000, 50},
};

class LimitLoad : public testing::TestWithParam<LimitModel> {};

TEST_P(LimitLoad, LoadsWhole) {
    const LimitModel& m = GetParam();
    const std::string file = WriteModelFile(ModelOf(m.points, m.edges, m.faces));
    StartAndLoad(file.c_str());
    EXPECT_EQ(NumPoints, m.points);
    EXPECT_EQ(NumEdges, m.edges);
    EXPECT_EQ(NumFaces, m.faces);
    for (std::int16_t capacity : {MAXPOINTS, MAXEDGES, MAXFACES}) {
        EXPECT_GE(capacity, 1);
        EXPECT_LE(capacity, 32767);
    }
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Table, LimitLoad, testing::ValuesIn(kLimitModels),
                         [](const testing::TestParamInfo<LimitModel>& param_info) {
                             return std::string(param_info.param.label);
                         });

TEST(MemoryBudget, WithOneByteLessTheModelThatNeedsMostDoesNotFit) {
    const std::string file = WriteModelFile(ModelOf(32767, 7281, 32767));
    void* byte = farcalloc(1, 1);
    ASSERT_NE(byte, nullptr);
    EXPECT_EXIT((MessagesToStderr(), StartAndLoad(file.c_str())), testing::ExitedWithCode(1),
                "^ERROR: You tried to add one edge too many.\nTry freeing up more memory\n$");
    farfree(byte);
    std::filesystem::remove(file);
}

TEST(ModelFile, EdgesWithoutFacesGetNoFaceShare) {
    const std::string file = WriteModelFile(
        "4 6 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n0 1 1\n0 2 2\n0 3 3\n1 2 4\n1 3 5\n2 3 6\n");
    StartAndLoad(file.c_str());
    EXPECT_EQ(NumEdges, 6);
    EXPECT_EQ(MAXFACES, 0);
    EXPECT_EQ(EdgeList[5][1], 3);
}
