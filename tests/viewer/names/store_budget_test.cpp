// The memory budget on the machine's own far heap: every share mix the start-up can produce gets
// capacities the 16-bit names and indices can address, and the shares decide what loads.
#include <gtest/gtest.h>

#include <string>

#include "platform/api/dos.h"
#include "tests/support/model_fixture.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

// Every weight mix the start-up shares can produce (each 0 … 20, at most 20 in all) must give
// capacities that the 16-bit names and indices can address.
TEST(MemoryBudget, EveryShareMixStaysWithinSixteenBits) {
    const std::uint32_t core = static_cast<std::uint32_t>(coreleft() - 30000);
    for (std::uint32_t p = 0; p <= 20; ++p)
        for (std::uint32_t e = 0; p + e <= 20; ++e)
            for (std::uint32_t f = 0; p + e + f <= 20; ++f) {
                const std::uint32_t ratio = 26 * p + 12 * e + 58 * f;
                if (ratio == 0) continue;
                const std::uint32_t n = core / ratio;
                for (std::uint32_t w : {p, e, f}) {
                    ASSERT_LE(n * w, 32767u) << p << " " << e << " " << f;
                    if (w > 0) {
                        ASSERT_GE(n * w, 1u) << p << " " << e << " " << f;
                    }
                }
            }
}

TEST(ModelFile, EdgesWithoutFacesGetNoFaceShare) {
    const std::string file = WriteModelFile(
        "4 6 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n0 1 1\n0 2 2\n0 3 3\n1 2 4\n1 3 5\n2 3 6\n");
    StartAndLoad(file.c_str());
    EXPECT_EQ(NumEdges, 6);
    EXPECT_EQ(MAXFACES, 0);
    EXPECT_EQ(EdgeList[5][1], 3);
}

TEST(StartUpShares, AModelWithTooFewFacesForAShareStopsAtItsFirstFace) {
    std::string text = "1000 2000 50\n";
    for (int p = 0; p < 1000; ++p)
        text += std::to_string(p % 10) + " " + std::to_string(p / 10) + " 0\n";
    for (int e = 0; e < 2000; ++e)
        text += std::to_string(e % 1000) + " " + std::to_string((e + 1) % 1000) + " 1\n";
    for (int f = 0; f < 50; ++f) text += "3 0 1 2 4\n";
    const std::string file = WriteModelFile(text);
    EXPECT_EXIT((MessagesToStderr(), StartAndLoad(file.c_str())), testing::ExitedWithCode(1),
                "^ERROR: You tried to add one face too many.\nTry freeing up more memory\n$");
}
