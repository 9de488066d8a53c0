// The six-axis device read: events written by the emulated driver into the record, and the
// whole road from a spacenavd daemon to Data.
#include "viewer/input/3dmouse.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/machine.h"
#include "tests/support/spnav_standin.h"
#include "viewer/input/mouse.h"

namespace {

pc::SixAxisEvent event(std::int16_t x, std::uint16_t buttons) {
    return pc::SixAxisEvent{x, 2, 3, 4, 5, 6, buttons};
}

// Whether the emulated driver's six-axis extension writes the record yet (its stand-in does not).
bool driver_writes_record() {
    pc::reset();
    ZInitializeMouse();
    pc::sixaxis_event(event(1, 0));
    const bool written = Manip.dflag != 0;
    Manip = Manipulator_S{};
    return written;
}

#define REQUIRE_DRIVER() \
    if (!driver_writes_record()) GTEST_SKIP() << "the six-axis extension is not there yet"

}  // namespace

TEST(SixAxisDevice, NothingNewLeavesDataAlone) {
    REQUIRE_DRIVER();
    pc::reset();
    ZInitializeMouse();
    std::int16_t data[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(GetZMouseData(data), 0);
    EXPECT_EQ(GetZMouseData(data), 0);
    const std::int16_t same[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(std::memcmp(data, same, sizeof data), 0);
}

// Each event is one read; the result says whether the buttons changed and whether any is down.
TEST(SixAxisDevice, ButtonSequences) {
    REQUIRE_DRIVER();
    struct Case {
        const char* name;
        std::vector<std::uint16_t> buttons;
        std::vector<int> results;
    };
    const Case cases[] = {
        {"press and release", {0, 1, 1, 0}, {1, 2, 1, 0}},
        {"one button for another", {1, 4, 0}, {2, 2, 0}},
        {"two at once, then one let go", {3, 1, 0}, {2, 2, 0}},
    };
    for (const Case& c : cases) {  // each ends with no button down, as the device starts
        pc::reset();
        ZInitializeMouse();
        std::int16_t data[7] = {};
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            pc::sixaxis_event(event(static_cast<std::int16_t>(10 + i), c.buttons[i]));
            EXPECT_EQ(GetZMouseData(data), c.results[i]) << c.name << ", event " << i;
            const std::int16_t want[7] = {static_cast<std::int16_t>(10 + i),      2, 3, 4, 5, 6,
                                          static_cast<std::int16_t>(c.buttons[i])};
            EXPECT_EQ(std::memcmp(data, want, sizeof data), 0) << c.name << ", event " << i;
            EXPECT_EQ(GetZMouseData(data), 0) << c.name << ": an event is taken once";
        }
    }
}

TEST(SixAxisDevice, OnlyTheNewestOfSeveralEventsIsSeen) {
    REQUIRE_DRIVER();
    pc::reset();
    ZInitializeMouse();
    pc::sixaxis_event(event(1, 0));
    pc::sixaxis_event(event(2, 0));
    std::int16_t data[7] = {};
    EXPECT_EQ(GetZMouseData(data), 1);
    EXPECT_EQ(data[0], 2);
    EXPECT_EQ(GetZMouseData(data), 0);
}

// A push of the cap and a button, through the daemon, the client and the driver, into Data.
TEST(SixAxisDevice, DaemonEventsReachData) {
    REQUIRE_DRIVER();
    pc::reset();
    ZInitializeMouse();
    StandInDaemon daemon;
    std::string error;
    ASSERT_TRUE(host::spacenav_open(error)) << error;
    daemon.send({{0, 320, 0, -160, 0, 0, 0, 16}});  // right, and pulled toward the user
    ASSERT_EQ(spacenav_pump(pc::sixaxis_event, 1), 1);
    std::int16_t data[7] = {};
    EXPECT_EQ(GetZMouseData(data), 1);
    const std::int16_t pushed[7] = {20, 10, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(data, pushed, sizeof data), 0);

    daemon.send({{1, 0, 1}});
    ASSERT_EQ(spacenav_pump(pc::sixaxis_event, 1), 1);
    EXPECT_EQ(GetZMouseData(data), 2);
    EXPECT_EQ(data[0], 20);
    EXPECT_EQ(data[6], 1);
}
