// The front-ends' pacing: a change waits for the next display frame, a wait ends in time for it,
// and a stroke of small scrolls steps one view.
#include "platform/host/present_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using host::PresentPacing;
using host::ViewStepPause;

TEST(PresentPacing, AChangeIsPresentedOnceAFrameHasPassedSinceTheLastPresent) {
    PresentPacing pacing;
    pacing.set_frame_interval(20);
    EXPECT_TRUE(pacing.stale(0)) << "nothing presented yet";
    pacing.presented(7, 1000);
    struct Case {
        const char* what;
        bool changed;  // changed() called
        std::uint64_t generation, now_ms;
        bool due;
    };
    const Case cases[] = {
        {"the same screen, long after", false, 7, 5000, false},
        {"a new generation within the frame", false, 8, 1019, false},
        {"a new generation a frame later", false, 8, 1020, true},
        {"the front-end's own change within the frame", true, 7, 1010, false},
        {"the front-end's own change a frame later", true, 7, 1020, true},
    };
    for (const Case& c : cases) {
        PresentPacing p = pacing;
        if (c.changed) p.changed();
        EXPECT_EQ(p.due(c.generation, c.now_ms), c.due) << c.what;
    }
    pacing.changed();
    pacing.presented(8, 1030);
    EXPECT_FALSE(pacing.due(8, 2000)) << "a present takes the change with it";
}

TEST(PresentPacing, AWaitEndsInTimeForAPresentAndNeverLastsOverASecond) {
    PresentPacing pacing;
    pacing.set_frame_interval(16);
    pacing.presented(3, 0);
    EXPECT_EQ(pacing.wait_ms(200, 3), 200u) << "nothing pending";
    EXPECT_EQ(pacing.wait_ms(60'000, 3), 1000u);
    EXPECT_EQ(pacing.wait_ms(200, 4), 16u) << "a new generation pending";
    EXPECT_EQ(pacing.wait_ms(5, 4), 5u);
    EXPECT_EQ(pacing.wait_ms(0, 4), 0u);
    pacing.changed();
    EXPECT_EQ(pacing.wait_ms(200, 3), 16u) << "the front-end's own change pending";
}

TEST(ViewStepPause, OneStepAStrokeAndTheFirstAtOnce) {
    ViewStepPause pause;
    EXPECT_TRUE(pause.take(0)) << "the first step, at the start";
    EXPECT_FALSE(pause.take(1));
    EXPECT_FALSE(pause.take(299));
    EXPECT_TRUE(pause.take(300));
    EXPECT_FALSE(pause.take(450)) << "counted from the step taken, not from the last asked";
    EXPECT_TRUE(pause.take(600));
}

}  // namespace
