// neuter's routines that the program never calls: the overlap of two screen boxes, and the two
// converters: what they write, and input that does not fit their fixed tables refused.
#include "viewer/neuter/neuter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/model_fixture.h"
#include "viewer/names/names.h"

namespace {

// The converters work on fixed names in the current folder: each test gets a folder of its own.
void InFreshFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         (std::string("stereon_convert_") + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    const std::int32_t weights[3] = {5, 9, 5};
    InitNList(weights);
}

std::string Contents(const char* name) {
    std::ostringstream text;
    text << std::ifstream(name).rdbuf();
    return text.str();
}

}  // namespace

TEST(Converters, FixedPointsBecomeFloatsWithTheHalvesJoined) {
    InFreshFolder();
    std::ofstream("qarc3.sim") << "4 1 1\n1048576 0 0\n0 524288 0\n0 0 -1048576\n1 1 1\n0 1\n"
                                  "3 1 2 3 9 9\n";
    EXPECT_EQ(FConObject(), 1);
    EXPECT_EQ(Contents("qarc3.dat"),
              "4 3 1\n"
              "1.000000 0.000000 0.000000 \n0.000000 0.500000 0.000000 \n"
              "0.000000 0.000000 -1.000000 \n0.000001 0.000001 0.000001 \n"
              "0 1 1 \n0 2 2 \n1 3 3 \n"
              "3 0 1 2 \n");
}

TEST(Converters, FloatPointsBecomeRawFixedPoint) {
    InFreshFolder();
    std::ofstream("b.pts") << "2 1 0\n7 0.5 0 -0.3\n8 1 1 1\n1 2\n";
    EXPECT_EQ(QConObject(), 1);
    EXPECT_EQ(Contents("b.dat"),
              "2 2 0\n524288 0 -314572 \n1048576 1048576 1048576 \n0 1 \n0 1 \n");
    EXPECT_FALSE(std::filesystem::exists("a.dat"));  // no a.pts: nothing to convert
}

TEST(Converters, MorePointsThanTheirTablesAreRefused) {
    InFreshFolder();
    std::ofstream("qarc3.sim") << "1001 0 0\n";
    EXPECT_EXIT((MessagesToStderr(), FConObject()), testing::ExitedWithCode(1),
                "^qarc3.sim: line 1: 1001 points do not fit the converter's table of 1000\n$");
    std::ofstream("c.pts") << "101 0 0\n";
    EXPECT_EXIT((MessagesToStderr(), QConObject()), testing::ExitedWithCode(1),
                "^c.pts: line 1: 101 points do not fit the converter's table of 100\n$");
}

TEST(ObjectRecord, IntersectBoxesKeepsTheOverlapAndMayComeOutEmpty) {
    Box out;
    IntersectBoxes(out, Box{0, 349, 0, 307}, Box{10, 400, -50, 100});
    EXPECT_EQ(out.top, 10);
    EXPECT_EQ(out.bottom, 349);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.right, 100);
    IntersectBoxes(out, Box{0, 10, 0, 10}, Box{20, 30, 20, 30});
    EXPECT_GT(out.top, out.bottom);
    EXPECT_GT(out.left, out.right);
}
