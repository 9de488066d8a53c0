// The store: the memory budget's capacities, the free chain of names and the lists' limits.
#include <gtest/gtest.h>

#include "platform/api/dos.h"
#include "platform/machine.h"
#include "tests/support/model_fixture.h"
#include "viewer/names/names.h"

namespace {

constexpr QFloat kOne = 1048576;

}  // namespace

TEST(MemoryBudget, CapacitiesFollowTheWeightsAndTheNearLimitsAreSet) {
    // Weights 1, 1, 18: 26 + 12 + 18 × 58 = 1082 bytes a unit.
    const std::uint32_t units = static_cast<std::uint32_t>(coreleft() - 30000) / 1082;
    // The expected units are worked out before this call, because the lists it allocates come out
    // of the same heap that coreleft() measures.
    StoreWithWeights(1, 1, 18);
    EXPECT_EQ(MAXPOINTS, static_cast<std::int16_t>(units));
    EXPECT_EQ(MAXEDGES, static_cast<std::int16_t>(units));
    // units × 18 is past 32767, and its low 16 bits would be a capacity of their own.
    ASSERT_GT(units * 18, 32767u);
    EXPECT_EQ(MAXFACES, 32767);
    // Both limits are fixed point with 20 fraction bits: −16 × 1048576 and −22 × 1048576.
    EXPECT_EQ(QTooClose, -16777216);
    EXPECT_EQ(QFrontClip, -23068672);
    EXPECT_EQ(ClipPoint[2], QTooClose);
    EXPECT_EQ(NumPoints, 0);
    EXPECT_EQ(NextName, 0);
    // The last link of the free chain is MAXPOINTS, one past the last usable name, so the end
    // cannot be mistaken for a name.
    EXPECT_EQ(NList[MAXPOINTS - 1], MAXPOINTS);
}

TEST(MemoryBudget, FacesMayGetNoRoomButPointsAndEdgesMust) {
    StoreWithWeights(10, 5, 0);
    EXPECT_EQ(MAXFACES, 0);
    EXPECT_EQ(FaceList, nullptr);
}

TEST(MemoryBudget, WithoutEdgesNoModelCanBeShown) {
    // The statement runs in a child process, so the exit ends only the child; MessagesToStderr
    // comes first because the pattern is matched against standard error.
    EXPECT_EXIT((MessagesToStderr(), StoreWithWeights(1, 0, 0)), testing::ExitedWithCode(1),
                "^ERROR: not enough memory\n$");
}

TEST(MemoryBudget, AllZeroWeightsEndWithAMessageInsteadOfDividingByZero) {
    // A unit would take 26 × 0 + 12 × 0 + 58 × 0 = 0 bytes, so these weights must be refused
    // before the heap is divided by it.
    EXPECT_EXIT((MessagesToStderr(), StoreWithWeights(0, 0, 0)), testing::ExitedWithCode(1),
                "^ERROR: not enough memory");
}

TEST(MemoryBudget, CabPrintsTheMessageAndALineEnd) {
    EXPECT_EXIT((MessagesToStderr(), cab("")), testing::ExitedWithCode(1), "^\n$");
}

TEST(PointNames, ASecondInitRestartsTheNamesButKeepsEdgesAndFaces) {
    StoreWithWeights(5, 9, 5);
    Insert(0);
    AddEdgeToList(0, 0, 1);
    // Slot 0 is the corner count, slots 1 to 6 the points, and slots 7 and 8 both hold the colour.
    const Face face = {1, 0, 0, 0, 0, 0, 0, 3, 3, 0};
    AddFaceToList(face);
    StoreWithWeights(1, 1, 1);  // weights are read only on the first call
    EXPECT_EQ(NumPoints, 0);
    EXPECT_EQ(NumEdges, 1);
    EXPECT_EQ(NumFaces, 1);
    EXPECT_EQ(Insert(0), 0);
}

TEST(StoreCapacity, TheListsTakeExactlyTheirCapacity) {
    StoreWithWeights(5, 9, 5);
    // One edge repeated is enough to fill the list, since duplicates are kept and counted.
    for (int i = 0; i < MAXEDGES; ++i) AddEdgeToList(0, 0, 1);
    EXPECT_EQ(NumEdges, MAXEDGES);
    EXPECT_EXIT((MessagesToStderr(), AddEdgeToList(0, 0, 1)), testing::ExitedWithCode(1),
                "^ERROR: You tried to add one edge too many.\nTry freeing up more memory\n$");
    for (int i = 0; i < MAXPOINTS; ++i) Insert(0);
    EXPECT_EQ(IList[MAXPOINTS - 1], MAXPOINTS - 1);
    EXPECT_EXIT((MessagesToStderr(), Insert(0)), testing::ExitedWithCode(1),
                "^ERROR: You tried to add one point too many.\nTry freeing up more memory\n$");
}

TEST(StoreCapacity, WithoutRoomForFacesTheFirstFaceIsRefused) {
    StoreWithWeights(10, 5, 0);
    const Face face = {3, 0, 1, 2, 0, 0, 0, 4, 4, 0};
    EXPECT_EXIT((MessagesToStderr(), AddFaceToList(face)), testing::ExitedWithCode(1),
                "^ERROR: You tried to add one face too many.\nTry freeing up more memory\n$");
}

TEST(Faces, ASixCornerFaceKeepsItsColourAndSlotNineStaysZero) {
    StoreWithWeights(5, 9, 5);
    // The 77 in slot nine differs from the stored 0, which shows that the slot is not copied from
    // the caller.
    const Face face = {6, 1, 2, 3, 4, 5, 6, 9, 9, 77};
    EXPECT_EQ(AddFaceToList(face), 0);
    for (int j = 0; j <= 8; ++j) EXPECT_EQ(FaceList[0][j], face[j]) << j;
    EXPECT_EQ(FaceList[0][9], 0);
}
