// Fitting: the bounding box centred on the origin, the largest extent scaled to the wanted size.
#include <gtest/gtest.h>

#include "tests/support/model_fixture.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

TEST(Fit, CentresTheBoxAndScalesTheLargestExtent) {
    const std::string file = WriteModelFile("3 2 0\n-3 0 1\n5 2 1\n0 1 1\n0 1 15\n1 2 15\n");
    StartAndLoad(file.c_str());
    obj->Position[0] = 123;
    AutoScaleAndCenter(12582912);                            // 12.0
    const QFloat expected[3][3] = {{-6291456, -1572864, 0},  // (−6, −1.5, 0)
                                   {6291456, 1572864, 0},    // (6, 1.5, 0)
                                   {-1572864, 0, 0}};        // (−1.5, 0, 0)
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(QPList[IList[i]][k], expected[i][k]) << i << k;
    EXPECT_EQ(obj->Position[0], 0);
}
