// names' routines that the program never calls: point names deleted, swapped and searched, the
// store emptied, the face normals, and the sort of plain indices.
#include "viewer/names/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/api/dos.h"
#include "platform/machine.h"
#include "tests/support/model_fixture.h"

namespace {

constexpr QFloat kOne = 1048576;

}  // namespace

TEST(PointNames, DeletedNamesAreReusedAndTheLastPointTakesTheGap) {
    StoreWithWeights(5, 9, 5);
    EXPECT_EQ(Insert(0), 0);
    EXPECT_EQ(Insert(kOne), 1);
    EXPECT_EQ(Insert(2 * kOne), 2);
    EXPECT_EQ(DeletePoint(0), 1);
    EXPECT_EQ(NumPoints, 2);
    EXPECT_EQ(IList[0], 2);
    EXPECT_EQ(IList[1], 1);
    EXPECT_EQ(NameValid(0), 0);
    EXPECT_EQ(DeletePoint(0), 0);
    EXPECT_EQ(Insert(3 * kOne), 0);  // the most recently freed name, at the end of the order
    EXPECT_EQ(NList[0], 2);
    EXPECT_EQ(QPList[0][0], 3 * kOne);
    EXPECT_EQ(Insert(4 * kOne), 3);  // then the chain goes on where it left off
}

TEST(PointNames, DeletingTheOnlyPointPutsItsNameAtTheHeadOfTheChain) {
    StoreWithWeights(5, 9, 5);
    Insert(0);
    EXPECT_EQ(DeletePoint(0), 1);
    EXPECT_EQ(NumPoints, 0);
    EXPECT_EQ(NextName, 0);
    EXPECT_EQ(NList[0], 1);
}

TEST(PointNames, SwapsAndOutOfRangeNames) {
    StoreWithWeights(5, 9, 5);
    Insert(0);
    Insert(kOne);
    EXPECT_EQ(SwapIndices(1, 1), 1);
    EXPECT_EQ(IList[1], 1);
    EXPECT_EQ(NList[1], 1);
    EXPECT_EQ(SwapIndices(0, 1), 1);
    EXPECT_EQ(IList[0], 1);
    EXPECT_EQ(NList[0], 1);
    EXPECT_EQ(SwapIndices(0, 2), 0);  // 2 was never handed out
    for (std::int16_t name : {std::int16_t{-1}, MAXPOINTS, std::int16_t{32767}}) {
        EXPECT_EQ(NameValid(name), 0);
        EXPECT_EQ(DeletePoint(name), 0);
        EXPECT_EQ(SwapIndices(0, name), 0);
    }
}

TEST(PointNames, ResetEmptiesTheListsAndRestartsTheNames) {
    StoreWithWeights(5, 9, 5);
    Insert(0);
    Insert(kOne);
    AddEdgeToList(0, 1, 1);
    const Face face = {1, 0, 0, 0, 0, 0, 0, 3, 3, 0};
    AddFaceToList(face);
    EXPECT_EQ(Reset(), 1);
    EXPECT_EQ(NumPoints, 0);
    EXPECT_EQ(NumEdges, 0);
    EXPECT_EQ(NumFaces, 0);
    EXPECT_EQ(Insert(0), 0);
}

TEST(PointSearch, TheLimitItselfIsNotNearEnough) {
    StoreWithWeights(5, 9, 5);
    const QPoint origin = {0, 0, 0};
    EXPECT_EQ(QNearPoint(0, 0, origin), -1);
    Insert(kOne + kOne / 2);        // exactly 1.5 away
    Insert(kOne / 2, kOne / 2, 1);  // 1.0 plus one raw step away
    Insert(kOne / 2, 0, kOne / 2);  // exactly 1.0 away
    EXPECT_EQ(QNearPoint(0, 1, origin), -1);
    EXPECT_EQ(QNearPoint(0, 3, origin), 2);
    EXPECT_EQ(NameWithinEpsilon(0, 2, origin, kOne + 1), -1);
    EXPECT_EQ(NameWithinEpsilon(0, 2, origin, kOne + 2), 1);
    EXPECT_EQ(NameWithinEpsilon(0, 3, origin, kOne), -1);
    Insert(0, kOne / 2, kOne / 2);  // as near as name 2: the lower index wins
    EXPECT_EQ(NameWithinEpsilon(0, 4, origin, kOne + 1), 2);
    EXPECT_EQ(NameWithinEpsilon(3, 1, origin, kOne + 1), 3);
}

TEST(Faces, RepeatedCornerNamesStopTheNormals) {
    StoreWithWeights(5, 9, 5);
    Insert(0);
    Insert(kOne);
    const Face face = {3, 0, 1, 1, 0, 0, 0, 4, 4, 0};
    AddFaceToList(face);
    pc::key_press(' ');  // the key the message waits for
    EXPECT_EXIT((MessagesToStderr(), FindFaceNormals()), testing::ExitedWithCode(1),
                "^Face #: 0, 0 1 1\nTwo input parameters into QMakePNormal are identical!\n$");
}

TEST(SortIndices, AscendingOrder) {
    std::vector<std::int16_t> v = {5, -3, 32767, 0, -32768, 5, 2, 9, 1, 4};
    auto expect = v;
    std::sort(expect.begin(), expect.end());
    SortIndices(static_cast<std::int16_t>(v.size()), v.data());
    EXPECT_EQ(v, expect);
}
