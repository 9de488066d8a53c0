// The video BIOS's DAC calls, the mouse driver with its six-axis extension, the far heap and the
// far-address table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/store_budget.h"
#include "platform/machine.h"

namespace {

REGPACK call(int intno, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
             std::uint16_t dx = 0, std::uint16_t es = 0) {
    REGPACK r{};
    r.r_ax = ax;
    r.r_bx = bx;
    r.r_cx = cx;
    r.r_dx = dx;
    r.r_es = es;
    intr(intno, &r);
    return r;
}

void enter_svga() {
    installuserdriver("Svga256", [] { return 2; });
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

TEST(VideoBios, DacBlockWriteAndReadEveryLevel) {
    pc::reset();
    enter_svga();
    std::uint8_t block[256][3];
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) block[i][c] = static_cast<std::uint8_t>((i + 21 * c) % 64);
    call(0x10, 0x1012, 0, 256, FP_OFF(&block), FP_SEG(&block));
    for (int i = 0; i < 256; ++i) putpixel(i, 0, i);

    pc::ScreenImage shot;
    ASSERT_TRUE(pc::capture_screen(shot));
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) {
            const int v = block[i][c];
            ASSERT_EQ(shot.rgb[i][c], (v << 2) | (v >> 4)) << i;
        }
    EXPECT_EQ(shot.rgb[63 * 1][0], 0xFF);  // level 63 is full intensity

    std::uint8_t back[16][3] = {};
    call(0x10, 0x1017, 100, 16, FP_OFF(&back), FP_SEG(&back));
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(back[i][c], block[100 + i][c]);
}

TEST(VideoBios, BadBlockAddressesAreIgnored) {
    pc::reset();
    enter_svga();
    std::uint8_t small[4][3] = {};
    const std::uint16_t seg = FP_SEG(&small);
    call(0x10, 0x1017, 0, 256, 0, seg);   // larger than the block: nothing written
    call(0x10, 0x1017, 0, 1, 0, 0x2345);  // a segment nobody registered
    for (auto& e : small)
        for (auto v : e) EXPECT_EQ(v, 0);
    call(0x10, 0x1010, 255, 0x0203, 0x0100);  // register 255 = (1, 2, 3)
    small[2][0] = small[3][0] = 0x55;
    call(0x10, 0x1017, 254, 4, 0, seg);  // registers past 255 are not read
    EXPECT_EQ(small[1][0], 1);
    EXPECT_EQ(small[1][1], 2);
    EXPECT_EQ(small[1][2], 3);
    EXPECT_EQ(small[2][0], 0x55);
    EXPECT_EQ(small[3][0], 0x55);
}

TEST(VideoBios, ModeSetClearsBothPagesAndDisplaysPages) {
    pc::reset();
    call(0x10, 0x0010);
    EXPECT_EQ(pc::screen_mode(), pc::ScreenMode::ega_640x350x16);
    pokeb(0xA000, 0, 0xFF);
    pokeb(0xA000, 0x8000, 0xFF);
    call(0x10, 0x0510);  // AL = 10h: no such page, nothing changes
    EXPECT_EQ(pc::shown_page(), 0);
    call(0x10, 0x0501);
    EXPECT_EQ(pc::shown_page(), 1);
    call(0x10, 0x0010);
    EXPECT_EQ(pc::shown_page(), 0);
    EXPECT_EQ(pc::ega_pixel(0, 0, 0), 0);
    EXPECT_EQ(pc::ega_pixel(1, 0, 0), 0);
    call(0x10, 0x0003);
    EXPECT_EQ(pc::screen_mode(), pc::ScreenMode::text);
}

TEST(MouseDriver, PressCountsAndMotionAreClearedByTheCallsThatReportThem) {
    pc::reset();
    EXPECT_EQ(call(0x33, 0).r_ax, 0xFFFF);
    pc::mouse_button(pc::MouseButton::left, true);
    pc::mouse_button(pc::MouseButton::left, false);
    pc::mouse_button(pc::MouseButton::left, true);
    pc::mouse_button(pc::MouseButton::right, true);
    pc::mouse_motion(10, -3);
    pc::mouse_motion(-4, 1);

    REGPACK r = call(0x33, 5, 0);
    EXPECT_EQ(r.r_ax, 3);  // both down now
    EXPECT_EQ(r.r_bx, 2);  // two left presses
    EXPECT_EQ(call(0x33, 5, 0).r_bx, 0);
    EXPECT_EQ(call(0x33, 5, 1).r_bx, 1);
    EXPECT_EQ(call(0x33, 5, 1).r_bx, 0);

    r = call(0x33, 0x0B);
    EXPECT_EQ(static_cast<std::int16_t>(r.r_cx), 6);
    EXPECT_EQ(static_cast<std::int16_t>(r.r_dx), -2);
    r = call(0x33, 0x0B);
    EXPECT_EQ(r.r_cx, 0);
    EXPECT_EQ(r.r_dx, 0);

    // A reset clears counts and counters, not the buttons held down.
    pc::mouse_button(pc::MouseButton::left, false);
    pc::mouse_button(pc::MouseButton::left, true);
    pc::mouse_motion(7, 7);
    call(0x33, 0);
    r = call(0x33, 5, 0);
    EXPECT_EQ(r.r_ax, 3);
    EXPECT_EQ(r.r_bx, 0);
    EXPECT_EQ(call(0x33, 0x0B).r_cx, 0);
}

// The pointer's virtual screen has the rows of the mode: 200 in text mode, 350 in mode 10h,
// 480 in the 256-colour mode; a mode set or a reset puts the pointer in its middle.
TEST(MouseDriver, ThePointerRangeFollowsTheVideoMode) {
    struct Case {
        const char* what;
        void (*enter)();
        std::uint16_t rows;
    };
    const Case cases[] = {
        {"text mode", [] {}, 200},
        {"mode 10h", [] { call(0x10, 0x0010); }, 350},
        {"the 256-colour mode", enter_svga, 480},
    };
    for (const Case& c : cases) {
        pc::reset();
        c.enter();
        call(0x33, 0);
        REGPACK r = call(0x33, 3);
        EXPECT_EQ(r.r_cx, 320) << c.what;
        EXPECT_EQ(r.r_dx, c.rows / 2) << c.what;
        pc::mouse_motion(1000, 2 * c.rows);  // 16 vertical mickeys are 8 rows
        r = call(0x33, 3);
        EXPECT_EQ(r.r_cx, 639) << c.what;
        EXPECT_EQ(r.r_dx, c.rows - 1) << c.what;
        pc::mouse_motion(-2000, -4 * c.rows);
        r = call(0x33, 3);
        EXPECT_EQ(r.r_cx, 0) << c.what;
        EXPECT_EQ(r.r_dx, 0) << c.what;
    }
    // Back in text mode the rows are 200 again.
    call(0x10, 0x0003);
    pc::mouse_motion(0, 1000);
    EXPECT_EQ(call(0x33, 3).r_dx, 199);
}

// Sixteen vertical mickeys are eight rows however they come: an odd count's half mickey is kept
// for the next motion, in either direction.
TEST(MouseDriver, VerticalMickeysMoveHalfARowEachWhateverTheirSplit) {
    struct Case {
        std::vector<int> moves;
        int rows;
    };
    const Case cases[] = {
        {{1, 1, 1}, 1},     {{3}, 1},        {{1, 1, 1, 1}, 2},
        {{-1, -1, -1}, -1}, {{5, -2, 1}, 2}, {{1, -1, 1, -1, 1}, 0},
        {{-3, -3}, -3},
    };
    for (const Case& c : cases) {
        pc::reset();
        call(0x33, 0);
        for (int dy : c.moves) pc::mouse_motion(0, dy);
        EXPECT_EQ(call(0x33, 3).r_dx, 100 + c.rows) << testing::PrintToString(c.moves);
    }
}

struct Manip {
    std::uint16_t dflag, button_state, button_accumulate, cond_mask;
    std::int16_t rstatus, x, y, z, mrx, mry, mrz, mrzb;
};
static_assert(sizeof(Manip) == 24);

void enable_sixaxis(Manip& m) {
    call(0x33, 0x0100, 0x001D, 0, FP_OFF(&m), FP_SEG(&m));
    call(0x33, 0x0200, 0x0007, 0);
    call(0x33, 0x0200, 0x0007, 1);
    call(0x33, 0x0201, 0x0080, 0, FP_OFF(&m), FP_SEG(&m));
}

TEST(SixAxis, EventsAreWrittenIntoTheRecordAndFlagged) {
    pc::reset();
    Manip m{};
    pc::sixaxis_event({1, 2, 3, 4, 5, 6, 1});  // before the extension is on: dropped
    EXPECT_EQ(m.dflag, 0);
    enable_sixaxis(m);
    pc::sixaxis_event({-1, 2, -300, 4, 5, 32767, 5});
    EXPECT_NE(m.dflag, 0);
    EXPECT_EQ(m.button_state, 5);
    EXPECT_EQ(m.x, -1);
    EXPECT_EQ(m.y, 2);
    EXPECT_EQ(m.z, -300);
    EXPECT_EQ(m.mrx, 4);
    EXPECT_EQ(m.mry, 5);
    EXPECT_EQ(m.mrz, 32767);

    // With interrupts disabled nothing reaches the record; the newest event comes at enable().
    m.dflag = 0;
    disable();
    pc::sixaxis_event({9, 9, 9, 9, 9, 9, 0});
    pc::sixaxis_event({7, 7, 7, 7, 7, 7, 2});
    EXPECT_EQ(m.dflag, 0);
    EXPECT_EQ(m.x, -1);
    enable();
    EXPECT_NE(m.dflag, 0);
    EXPECT_EQ(m.x, 7);
    EXPECT_EQ(m.button_state, 2);

    // A reset turns the extension off.
    m.dflag = 0;
    call(0x33, 0);
    pc::sixaxis_event({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(m.dflag, 0);
}

TEST(SixAxis, ABadRecordAddressIsNeverWritten) {
    pc::reset();
    std::uint8_t small[8] = {};
    call(0x33, 0x0100, 0x001D, 0, 0, FP_SEG(&small));  // 8 bytes: too small for the record
    call(0x33, 0x0201, 0x0080, 0, 0, 0x3000);
    pc::sixaxis_event({1, 1, 1, 1, 1, 1, 1});
    for (auto b : small) EXPECT_EQ(b, 0);
}

TEST(SixAxis, ACopyWithInterruptsDisabledNeverSeesAHalfWrittenEvent) {
    pc::reset();
    Manip m{};
    enable_sixaxis(m);
    std::atomic<bool> stop{false};
    std::thread device([&] {
        for (std::int16_t k = 1; !stop; k = static_cast<std::int16_t>(k % 30000 + 1))
            pc::sixaxis_event({k, k, k, k, k, k, static_cast<std::uint16_t>(k)});
    });
    int taken = 0;
    // Until enough events were taken while the device thread keeps writing; without a new one
    // the reader gives its core away, so that on a busy machine the device thread still runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (taken < 2000 && std::chrono::steady_clock::now() < deadline) {
        disable();
        const Manip copy = m;
        m.dflag = 0;
        enable();
        if (!copy.dflag) {
            std::this_thread::yield();
            continue;
        }
        ++taken;
        ASSERT_EQ(copy.y, copy.x);
        ASSERT_EQ(copy.mrz, copy.x);
        ASSERT_EQ(copy.button_state, static_cast<std::uint16_t>(copy.x));
    }
    stop = true;
    device.join();
    EXPECT_EQ(taken, 2000);
}

TEST(FarHeap, FixedPoolCountedAndExhausted) {
    pc::reset();
    EXPECT_EQ(coreleft(), FarHeapAtStart);
    auto* a = static_cast<std::uint8_t*>(farcalloc(1000, 12));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a[11999], 0);
    EXPECT_EQ(coreleft(), FarHeapAtStart - 12000);
    EXPECT_EQ(farcalloc(coreleft() + 1, 1), nullptr);
    EXPECT_EQ(farcalloc(~0ul, 16), nullptr);  // the product overflows: refused
    void* rest = farcalloc(coreleft(), 1);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(coreleft(), 0ul);
    farfree(a);
    EXPECT_EQ(coreleft(), 12000ul);
    farfree(rest);
}

TEST(FarAddresses, MapBackInsideTheRegisteredBlockOnly) {
    pc::reset();
    std::uint32_t words[4] = {};
    const std::uint16_t seg = FP_SEG(&words);
    EXPECT_EQ(FP_SEG(&words), seg);
    EXPECT_EQ(far_pointer(seg, 0, 16), &words);
    EXPECT_EQ(far_pointer(seg, 4, 12), &words[1]);
    EXPECT_EQ(far_pointer(seg, 4, 13), nullptr);
    EXPECT_EQ(far_pointer(0xA000, 0, 1), nullptr);
    EXPECT_EQ(far_pointer(0, 0, 1), nullptr);
    int other = 0;
    EXPECT_NE(FP_SEG(&other), seg);
}

}  // namespace
