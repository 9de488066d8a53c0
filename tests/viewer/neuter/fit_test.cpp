// Fitting: the bounding box centred on the origin, the largest extent scaled to the wanted size.
#include <gtest/gtest.h>

#include "tests/support/model_fixture.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {

// Three points whose box is 8 units long along one axis and 2 along the others: scaled by 1.5.
struct FitCase {
    const char* axis;
    const char* model;
    QFloat expected[3][3];
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << "largest along " << c.axis; }

class Fit : public testing::TestWithParam<FitCase> {};

constexpr QFloat k6 = 6291456, k1h = 1572864;  // 6.0, 1.5

const FitCase kFitCases[] = {
    {"x",
     "3 2 0\n-3 0 1\n5 2 1\n0 1 1\n0 1 15\n1 2 15\n",
     {{-k6, -k1h, 0}, {k6, k1h, 0}, {-k1h, 0, 0}}},
    {"y",
     "3 2 0\n1 -3 0\n1 5 2\n1 0 1\n0 1 15\n1 2 15\n",
     {{0, -k6, -k1h}, {0, k6, k1h}, {0, -k1h, 0}}},
    {"z",
     "3 2 0\n0 1 -3\n2 1 5\n1 1 0\n0 1 15\n1 2 15\n",
     {{-k1h, 0, -k6}, {k1h, 0, k6}, {0, 0, -k1h}}},
};

}  // namespace

TEST_P(Fit, CentresTheBoxAndScalesTheLargestExtent) {
    const FitCase& c = GetParam();
    const std::string file = WriteModelFile(c.model);
    StartAndLoad(file.c_str());
    obj->Position[0] = 123;
    AutoScaleAndCenter(12582912);  // 12.0
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(QPList[IList[i]][k], c.expected[i][k]) << "point " << i << ", axis " << k;
    EXPECT_EQ(obj->Position[0], 0);
}

INSTANTIATE_TEST_SUITE_P(LargestAlongEachAxis, Fit, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& param) {
                             return std::string(param.param.axis);
                         });
