// The point list: the near limit of the projection and the turn of the face normals.
#include <gtest/gtest.h>

#include "tests/support/model_fixture.h"
#include "viewer/names/names.h"
#include "viewer/qmath/qmath.h"

namespace {
void SmallStore() {
    const std::int32_t weights[3] = {5, 9, 5};
    InitNList(weights);
}
}  // namespace

TEST(PointPipeline, APointAtTheNearLimitIsFlaggedAndKeepsItsPixels) {
    SmallStore();
    const QPoint at_limit = {0, 0, -23068672};         // z exactly −22.0
    const QPoint just_beyond = {0, 0, -23068672 + 1};  // one raw step farther
    InsertPoint(at_limit);
    InsertPoint(just_beyond);
    LeftPixelList[0] = {-7, -7};
    NameTooClose[1] = 1;
    ProjectPList(0, 2);
    EXPECT_EQ(NameTooClose[0], 1);
    EXPECT_EQ(LeftPixelList[0].x, -7);
    EXPECT_EQ(LeftPixelList[0].y, -7);
    EXPECT_EQ(NameTooClose[1], 0);
}

TEST(PointPipeline, TurningAnEmptyRangeStillTurnsEveryNormal) {
    SmallStore();
    const QPoint p = {1048576, 0, 0};
    InsertPoint(p);
    const Face face = {1, 0, 0, 0, 0, 0, 0, 1, 1, 0};
    AddFaceToList(face);
    NormList[0][2] = 1048576;
    QPMIdentity();
    QRescalePM(2097152);  // 2.0
    const QPoint pivot = {0, 0, 0};
    TransfPList(0, 0, pivot);
    EXPECT_EQ(QPList[0][0], 1048576);
    EXPECT_EQ(NormList[0][2], 2097152);
    const QPoint around = {1048576 / 2, 0, 0};
    TransfPList(0, 1, around);  // about x = 0.5, the point at 1.0 moves to 1.5
    EXPECT_EQ(QPList[0][0], 1572864);
}
