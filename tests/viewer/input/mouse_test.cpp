// The ordinary mouse read against the emulated mouse driver: sequences of mouse events, each
// followed by one read, with the read's result and the axes it fills.
#include "viewer/input/mouse.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/api/dos.h"
#include "platform/machine.h"

namespace {

using pc::MouseButton;

// What happens before one read: motion, then button changes in order.
struct Step {
    // A step with both counts zero sends no motion event at all, so the read finds the mouse at
    // rest.
    int dx = 0, dy = 0;
    // Each pair is a button and whether it goes down (true) or up (false); a button left down
    // stays down for the later steps of its sequence.
    std::vector<std::pair<MouseButton, bool>> buttons{};
    // In the table 0 goes with nothing new, 1 with a change in motion and 2 with a double click.
    int result;
    // Slots 0 to 2 take moves and 3 to 5 turns, in x, y, z order; slot 6 adds 4 for a left double
    // click and 2 for a right one, so both give 6. With left held, motion (7, 2) puts 2 in slot 3
    // and 7 in slot 4.
    std::array<int, 7> data;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

constexpr auto L = MouseButton::left;
constexpr auto R = MouseButton::right;
const std::array<int, 7> none{};

const Sequence sequences[] = {
    {"the stop: one more read of all zero, then nothing",
     {{5, -3, {}, 1, {5, -3, 0, 0, 0, 0, 0}}, {0, 0, {}, 1, none}, {0, 0, {}, 0, none}}},
    {"steady motion: equal counts twice read as nothing new",
     {{4, 1, {}, 1, {4, 1, 0, 0, 0, 0, 0}},
      {4, 1, {}, 0, none},
      {6, 1, {}, 1, {6, 1, 0, 0, 0, 0, 0}}}},
    {"left held turns, released moves again",
     {{0, 0, {{L, true}}, 0, none},
      {7, 2, {}, 1, {0, 0, 0, 2, 7, 0, 0}},
      {0, 0, {{L, false}}, 1, none},
      {3, 0, {}, 1, {3, 0, 0, 0, 0, 0, 0}}}},
    {"right held moves in z with vertical motion",
     {{0, 0, {{R, true}}, 0, none}, {2, 9, {}, 1, {2, 0, 9, 0, 0, 0, 0}}}},
    {"both held: horizontal motion turns about z, reversed",
     {{0, 0, {{L, true}, {R, true}}, 0, none},
      {10, 0, {}, 1, {0, 0, 0, 0, 0, -10, 0}},
      {0, 4, {}, 1, {0, 0, 0, 4, 0, 0, 0}}}},
    {"a second left press before the read is a double click",
     {{0, 0, {{L, true}, {L, false}, {L, true}}, 2, {0, 0, 0, 0, 0, 0, 4}},
      {0, 0, {{L, false}}, 0, none}}},
    {"double presses of both buttons together",
     {{0,
       0,
       {{L, true}, {L, false}, {L, true}, {R, true}, {R, false}, {R, true}},
       2,
       {0, 0, 0, 0, 0, 0, 6}}}},
    {"a double right click with motion still moves",
     {{3, 1, {{R, true}, {R, false}, {R, true}}, 2, {3, 1, 0, 0, 0, 0, 2}}}},
    {"presses begun and ended between reads are not seen",
     {{0, 0, {{L, true}, {L, false}}, 0, none}}},
};

// Whether the emulated mouse driver counts motion yet (its stand-in does nothing).
bool driver_counts_motion() {
    pc::reset();
    pc::mouse_motion(1, 0);
    REGPACK regs{};
    // Function 0x0B of interrupt 0x33 returns the horizontal count in CX. The registers start at
    // zero, so a handler that does nothing leaves CX at 0 and the probe answers false.
    regs.r_ax = 0x0B;
    intr(0x33, &regs);
    return regs.r_cx == 1;
}

}  // namespace

TEST(OrdinaryMouse, ReadsFollowTheDriver) {
    if (!driver_counts_motion()) GTEST_SKIP() << "the emulated mouse driver is not there yet";
    for (const Sequence& seq : sequences) {
        pc::reset();
        SInitializeMouse();
        SInitMouseFunctions();
        // Module state as at start-up.
        LButStat = RButStat = LeftHeld = RightHeld = 0;
        // These globals outlive a sequence, and some sequences end with a button still down, which
        // would otherwise leak into the next.
        CMouse = MouseRegType{};
        int n = 0;
        for (const Step& step : seq.steps) {
            if (step.dx != 0 || step.dy != 0) pc::mouse_motion(step.dx, step.dy);
            for (const auto& [button, down] : step.buttons) pc::mouse_button(button, down);
            // Nonzero filler shows up a slot the read leaves unwritten where zero is expected,
            // also when the result is 0.
            std::int16_t data[7] = {9, 9, 9, 9, 9, 9, 9};
            EXPECT_EQ(GetSMouseData(data), step.result) << seq.name << ", read " << n;
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(data[i], step.data[i])
                    << seq.name << ", read " << n << ", Data[" << i << "]";
            ++n;
        }
    }
}
