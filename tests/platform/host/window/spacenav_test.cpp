// The spacenavd client against a stand-in daemon of our own on a temporary UNIX socket, and the
// conversion of cap displacements into the driver's axis values.
#include "platform/host/window/spacenav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stdlib.h>

#include "tests/support/spnav_standin.h"

namespace {

std::vector<pc::SixAxisEvent> received;
void collect(const pc::SixAxisEvent& e) { received.push_back(e); }

// Each test starts with no events received and leaves the environment as it found it.
class Spacenav : public testing::Test {
  protected:
    void SetUp() override { received.clear(); }
    void TearDown() override {
        host::spacenav_close();
        unsetenv("SPNAV_SOCKET");
        unsetenv("STEREON_6DOF_DIVISOR");
    }
};

}  // namespace

TEST_F(Spacenav, DaemonEventsBecomeSixAxisEvents) {
    StandInDaemon daemon;
    std::string error;
    ASSERT_TRUE(host::spacenav_open(error)) << error;
    daemon.send({{0, 160, 0, 0, 0, 0, 0, 16},  // pushed right
                 {1, 0, 1},                    // button 0 down, still pushed
                 {1, 2, 1},                    // button 2 down
                 {0, 0, 0, 0, 0, 0, 0, 16},    // back at rest
                 {2, 0, 0},                    // button 0 up
                 {1, 40, 1},                   // no bit for button 40: dropped
                 {2, 2, 0}});                  // button 2 up
    spacenav_pump(collect, 6);
    ASSERT_EQ(received.size(), 6u);
    const int want[6][2] = {{10, 0}, {10, 1}, {10, 5}, {0, 5}, {0, 4}, {0, 0}};  // x, buttons
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(received[i].x, want[i][0]) << i;
        EXPECT_EQ(received[i].buttons, want[i][1]) << i;
    }
}

TEST_F(Spacenav, NoDaemonIsOneLineAndStatusTwo) {
    setenv("SPNAV_SOCKET", "/nonexistent/spnav.sock", 1);
    std::string error;
    EXPECT_FALSE(host::spacenav_open(error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EXIT(host::spacenav_start(), testing::ExitedWithCode(2), "^stereon: no six-axis device");
}

TEST_F(Spacenav, MalformedDivisorIsRefused) {
    for (const char* bad : {"0", "1001", "8x", ""}) {
        setenv("STEREON_6DOF_DIVISOR", bad, 1);
        std::string error;
        EXPECT_FALSE(host::spacenav_open(error)) << bad;
        EXPECT_NE(error.find("STEREON_6DOF_DIVISOR"), std::string::npos) << bad;
    }
}

// Each physical push lands on the axis the matching mouse gesture feeds: x ← right, y ← away
// (negative, as mouse motion away is upward), z ← lift, and the turns likewise.
TEST_F(Spacenav, CapAxesFollowTheMouseGestures) {
    struct Case {
        int d[6];
        int want[6];
    };
    const Case cases[] = {
        {{160, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0}},      // push right
        {{0, 0, 160, 0, 0, 0}, {0, -10, 0, 0, 0, 0}},     // push away
        {{0, 160, 0, 0, 0, 0}, {0, 0, 10, 0, 0, 0}},      // lift
        {{0, 0, 0, 160, 0, 0}, {0, 0, 0, -10, 0, 0}},     // tilt away
        {{0, 0, 0, 0, 0, -160}, {0, 0, 0, 0, 10, 0}},     // tilt right
        {{0, 0, 0, 0, 160, 0}, {0, 0, 0, 0, 0, 10}},      // twist clockwise
        {{15, -15, 31, -31, 0, 0}, {0, -1, 0, 1, 0, 0}},  // below one step reads as rest
        {{-2147483647 - 1, 2147483647, 0, 0, 0, 0}, {-32767, 0, 32767, 0, 0, 0}},  // clamped
    };
    for (const Case& c : cases) {
        pc::SixAxisEvent e = host::spacenav_axes(c.d, 3, 16);
        const int got[6] = {e.x, e.y, e.z, e.rx, e.ry, e.rz};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.want[i]) << c.d[0] << " axis " << i;
        EXPECT_EQ(e.buttons, 3);
    }
}
