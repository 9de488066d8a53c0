// The planar adapter as the raster routines drive it: one 16-bit out per graphics-controller
// register, a read to load the latches, a write of the colour through the bit mask.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "platform/video/planar.h"
#include "tests/support/start_graphics.h"

namespace {

constexpr std::uint16_t kVideo = 0xA000;

void set_gc(std::uint8_t index, std::uint8_t value) {
    outport(0x3CE, static_cast<std::uint16_t>(value << 8 | index));
}

class Adapter : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(start_ega(), grOk); }
    // Pixels 0..7 of row y on page 0 get colours 1..8 through the library.
    static void paint_byte(int y) {
        for (int x = 0; x < 8; ++x) putpixel(x, y, x + 1);
    }
};

TEST_F(Adapter, WriteMode2ChangesOnlyMaskedPixelsForEveryMaskAndColour) {
    set_gc(5, 0x02);
    for (int mask = 0; mask < 256; ++mask) {
        for (int colour = 0; colour < 16; ++colour) {
            const int y = 3;
            paint_byte(y);
            set_gc(8, static_cast<std::uint8_t>(mask));
            const std::uint16_t off = static_cast<std::uint16_t>(80 * y);
            peekb(kVideo, off);  // loads the latches with the byte's pixels
            pokeb(kVideo, off, static_cast<std::uint8_t>(colour | 0xF0));  // high bits play no part
            for (int x = 0; x < 8; ++x) {
                const bool masked = (mask >> (7 - x)) & 1;
                ASSERT_EQ(pc::ega_pixel(0, x, y), masked ? colour : x + 1)
                    << "mask " << mask << " x " << x;
            }
            ASSERT_EQ(pc::ega_pixel(0, 8, y), 0);
        }
    }
}

TEST_F(Adapter, UnmaskedPixelsTakeTheLatchesNotTheByteWritten) {
    paint_byte(0);  // byte 0 of row 0: colours 1..8
    set_gc(5, 0x02);
    set_gc(8, 0x0F);
    peekb(kVideo, 0);       // latches from row 0
    pokeb(kVideo, 80, 12);  // row 1, which was never read
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pc::ega_pixel(0, x, 1), x + 1) << x;  // copied from the latches
    for (int x = 4; x < 8; ++x) EXPECT_EQ(pc::ega_pixel(0, x, 1), 12) << x;
}

// A 16-bit out to the graphics controller sets its register as the index and the data written
// one byte after the other do: what a read then returns and what a write then leaves, for every
// register the adapter decodes and one it does not have.
TEST_F(Adapter, WordOutToTheGraphicsControllerActsAsItsTwoByteOuts) {
    const std::array<std::uint8_t, 2> cases[] = {{0, 0x0A}, {1, 0x0F}, {2, 0x05},   {3, 0x13},
                                                 {4, 0x02}, {5, 0x02}, {5, 0x03},   {5, 0x0B},
                                                 {7, 0x06}, {8, 0x3C}, {0x0F, 0xFF}};
    for (const auto& [index, value] : cases) {
        SCOPED_TRACE(testing::Message() << "index " << int{index} << " value " << int{value});
        std::array<std::array<int, 8>, 2> pixels{};
        std::array<std::uint8_t, 2> read{};
        for (int way = 0; way < 2; ++way) {
            pc::reset();
            ASSERT_EQ(start_ega(), grOk);
            paint_byte(0);
            set_gc(8, 0xF0);  // some pixels keep the latches whatever the register does
            if (way == 0) {
                outportb(0x3CE, index);
                outportb(0x3CF, value);
            } else {
                outport(0x3CE, static_cast<std::uint16_t>(value << 8 | index));
            }
            read[way] = peekb(kVideo, 0);
            pokeb(kVideo, 0, 0x5C);
            for (int x = 0; x < 8; ++x) pixels[way][x] = pc::ega_pixel(0, x, 0);
        }
        EXPECT_EQ(read[1], read[0]);
        EXPECT_EQ(pixels[1], pixels[0]);
    }
}

TEST_F(Adapter, WriteMode0WithFullMaskStoresTheByteInEveryPlane) {
    set_gc(5, 0x00);
    set_gc(8, 0xFF);
    pokeb(kVideo, 0, 0xA5);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pc::ega_pixel(0, x, 0), (0xA5 >> (7 - x)) & 1 ? 15 : 0) << x;
}

TEST_F(Adapter, BlockStoreKeepsTheLatchesOfOneRead) {
    // A span's middle: mask FFh, one read, then a string store of the colour.
    set_gc(5, 0x02);
    set_gc(8, 0xFF);
    peekb(kVideo, 81);
    fmemset(kVideo, 81, 6, 3);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(pc::ega_pixel(0, x, 1), x >= 8 && x < 32 ? 6 : 0) << x;
}

// A string store loads no latches, so each of its bytes must come out as a lone write of the
// same byte would: every write mode and function, a plane switched off, a run that wraps round
// the end of the segment, and runs shorter than a word, of whole words and of words and a part.
TEST_F(Adapter, StringStoreWritesEveryByteAsOneStoreWould) {
    struct Case {
        std::uint8_t mode, function_rotate, mask, map_mask;
    };
    const Case cases[] = {{0x00, 0x00, 0xFF, 0x0F}, {0x00, 0x1B, 0x5A, 0x0B},
                          {0x01, 0x00, 0xFF, 0x0F}, {0x02, 0x08, 0x3C, 0x0D},
                          {0x02, 0x18, 0xFF, 0x0F}, {0x03, 0x12, 0xC3, 0x07},
                          {0x02, 0x00, 0x3C, 0x0F}, {0x02, 0x00, 0xFF, 0x0F}};
    const std::uint16_t starts[] = {81, 0xFFF0};
    for (const Case& c : cases) {
        for (std::uint16_t start : starts) {
            for (std::uint16_t count : {1, 2, 3, 4, 5, 8, 13, 40}) {
                std::array<std::array<std::uint8_t, 40>, 4> expected{}, actual{};
                for (int pass = 0; pass < 2; ++pass) {
                    pc::reset();
                    ASSERT_EQ(start_ega(), grOk);
                    // A different pattern in every plane and byte, then latches from another byte.
                    for (int i = 0; i < 40; ++i) {
                        for (int p = 0; p < 4; ++p) {
                            outport(0x3C4, static_cast<std::uint16_t>((1 << p) << 8 | 2));
                            set_gc(5, 0x00);
                            set_gc(8, 0xFF);
                            pokeb(kVideo, static_cast<std::uint16_t>(start + i),
                                  static_cast<std::uint8_t>(i * 37 + p * 91));
                        }
                    }
                    outport(0x3C4, 0x0F02);
                    pokeb(kVideo, 200, 0x96);
                    peekb(kVideo, 200);
                    set_gc(0, 0x0A);
                    set_gc(1, 0x06);
                    set_gc(3, c.function_rotate);
                    set_gc(5, c.mode);
                    set_gc(8, c.mask);
                    outport(0x3C4, static_cast<std::uint16_t>(c.map_mask << 8 | 2));
                    if (pass == 0) {
                        for (int i = 0; i < count; ++i)
                            pokeb(kVideo, static_cast<std::uint16_t>(start + i), 0x6D);
                    } else {
                        fmemset(kVideo, start, 0x6D, count);
                    }
                    auto& into = pass == 0 ? expected : actual;
                    set_gc(5, 0x00);
                    for (int p = 0; p < 4; ++p) {
                        set_gc(4, static_cast<std::uint8_t>(p));
                        for (int i = 0; i < 40; ++i)
                            into[p][i] = peekb(kVideo, static_cast<std::uint16_t>(start + i));
                    }
                }
                EXPECT_EQ(actual, expected)
                    << "mode " << int(c.mode) << " start " << start << " count " << count;
            }
        }
    }
}

// The window's fast conversion against the captured colour indices, every pixel of a page
// that holds each pair of neighbouring colours.
TEST_F(Adapter, ShownPictureAsRgbMatchesTheCapturedPictureEverywhere) {
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) putpixel(x, y, (x % 2 ? x / 2 + y : x / 2 + 3 * y) % 16);
    pc::ScreenImage shot;
    ASSERT_TRUE(pc::capture_screen(shot));
    std::vector<std::uint32_t> rgb(640 * 350);
    int w = 0, h = 0;
    ASSERT_TRUE(pc::shown_rgb32(rgb.data(), w, h));
    for (int i = 0; i < 640 * 350; ++i) {
        const auto& c = shot.rgb[shot.index[i]];
        ASSERT_EQ(rgb[i], static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2])) << i;
    }
}

TEST_F(Adapter, PagesAreKeptApartAndTheDisplayStartChoosesTheShownOne) {
    set_gc(5, 0x02);
    set_gc(8, 0xFF);
    pokeb(kVideo, 0x8000 + 80 * 349 + 79, 7);  // last byte of page 1
    pokeb(kVideo, 0, 3);                       // first byte of page 0
    EXPECT_EQ(pc::ega_pixel(1, 639, 349), 7);
    EXPECT_EQ(pc::ega_pixel(0, 639, 349), 0);
    EXPECT_EQ(pc::ega_pixel(0, 0, 0), 3);
    EXPECT_EQ(pc::ega_pixel(1, 0, 0), 0);

    pc::ScreenImage shot;
    EXPECT_EQ(pc::shown_page(), 0);
    ASSERT_TRUE(pc::capture_screen(shot));
    EXPECT_EQ(shot.index[0], 3);
    const auto before = pc::screen_generation();
    setvisualpage(1);
    EXPECT_EQ(pc::shown_page(), 1);
    EXPECT_NE(pc::screen_generation(), before);
    ASSERT_TRUE(pc::capture_screen(shot));
    EXPECT_EQ(shot.index[0], 0);
    EXPECT_EQ(shot.index[349 * 640 + 639], 7);
    // The CRT controller's start address shows the same page.
    outport(0x3D4, 0x000C);
    EXPECT_EQ(pc::shown_page(), 0);
}

TEST_F(Adapter, ShownPictureAsRgbUsesTheDefaultColours) {
    putpixel(0, 0, 6);
    putpixel(639, 349, 9);
    std::vector<std::uint32_t> rgb(640 * 480);
    int w = 0, h = 0;
    ASSERT_TRUE(pc::shown_rgb32(rgb.data(), w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 350);
    EXPECT_EQ(rgb[0], 0xAA5500u);
    EXPECT_EQ(rgb[349 * 640 + 639], 0x5555FFu);
    EXPECT_EQ(rgb[1], 0u);
}

TEST_F(Adapter, TextModeKeepsThePictureLastShown) {
    putpixel(5, 5, 14);
    closegraph();
    EXPECT_EQ(pc::screen_mode(), pc::ScreenMode::text);
    pc::ScreenImage shot;
    ASSERT_TRUE(pc::capture_screen(shot));
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.index[5 * 640 + 5], 14);
    EXPECT_EQ(shot.rgb[14], (std::array<std::uint8_t, 3>{0xFF, 0xFF, 0x55}));
    // At the end of the run the same picture is handed over once, and is gone then.
    pc::ScreenImage taken;
    ASSERT_TRUE(pc::take_screen(taken));
    EXPECT_EQ(taken.index, shot.index);
    EXPECT_EQ(taken.rgb, shot.rgb);
    EXPECT_FALSE(pc::take_screen(taken));
    EXPECT_FALSE(pc::capture_screen(taken));
}

// After a mode set the colour don't care register selects every plane, so read mode 1 finds the
// pixels of exactly the colour compared with.
TEST_F(Adapter, AfterAModeSetReadMode1ComparesTheWholeColour) {
    set_gc(7, 0x00);  // a program left it comparing nothing
    REGPACK regs{};
    regs.r_ax = 0x0010;
    intr(0x10, &regs);
    outportb(0x3CE, 7);
    EXPECT_EQ(inportb(0x3CF), 0x0F);
    paint_byte(0);                      // colours 1..8
    set_gc(2, 5);                       // colour compare
    set_gc(5, 0x08);                    // read mode 1
    EXPECT_EQ(peekb(kVideo, 0), 0x08);  // only pixel 4 has colour 5
    set_gc(5, 0x00);
}

// Every byte of every plane, through read mode 0 (each plane chosen by the read map select).
bool AllVideoMemoryIs(std::uint8_t value) {
    bool all = true;
    for (int plane = 0; plane < 4; ++plane) {
        set_gc(4, static_cast<std::uint8_t>(plane));
        for (unsigned off = 0; off <= 0xFFFF; ++off)
            all = all && peekb(kVideo, static_cast<std::uint16_t>(off)) == value;
    }
    set_gc(4, 0);
    return all;
}

TEST(AdapterPowerOn, AModeSetAndAResetClearEveryByteWritten) {
    for (const bool reset : {false, true}) {
        ASSERT_EQ(start_ega(), grOk);
        fmemset(kVideo, 0, 0x5A, 0xFFFF);  // write mode 0, all planes, every bit
        pokeb(kVideo, 0xFFFF, 0x5A);
        ASSERT_TRUE(AllVideoMemoryIs(0x5A));
        closegraph();
        if (reset) pc::reset();
        int driver = EGA, mode = EGAHI;
        initgraph(&driver, &mode, "");
        EXPECT_TRUE(AllVideoMemoryIs(0)) << (reset ? "after a reset" : "after a mode set");
    }
}

// The registers a program finds when it starts are those a reset gives: the colour don't care
// 0Fh (read mode 1 compares all four planes), the bit mask FFh, the map mask 0Fh.
TEST(AdapterPowerOn, AnAdapterSwitchedOnHasTheRegistersOfAReset) {
    const auto fresh = std::make_unique<adapter::Planar>();
    pc::reset();
    const adapter::Planar& reset = adapter::ega;
    EXPECT_EQ(fresh->gc, reset.gc);
    EXPECT_EQ(fresh->gc[7], 0x0F);
    EXPECT_EQ(fresh->latch, reset.latch);
    EXPECT_EQ(fresh->gc_index, reset.gc_index);
    EXPECT_EQ(fresh->seq_index, reset.seq_index);
    EXPECT_EQ(fresh->map_mask, reset.map_mask);
    EXPECT_EQ(fresh->crtc_index, reset.crtc_index);
    EXPECT_EQ(fresh->display_start, reset.display_start);
    EXPECT_EQ(fresh->write_mode, reset.write_mode);
    EXPECT_EQ(fresh->read_mode, reset.read_mode);
    EXPECT_EQ(fresh->rotate, reset.rotate);
    EXPECT_EQ(fresh->function, reset.function);
    EXPECT_EQ(fresh->read_plane, reset.read_plane);
    EXPECT_EQ(fresh->set_reset, reset.set_reset);
    EXPECT_EQ(fresh->enable_set_reset, reset.enable_set_reset);
    EXPECT_EQ(fresh->enabled_planes, reset.enabled_planes);
}

TEST(AdapterPowerOn, NoPictureBeforeGraphics) {
    pc::reset();
    pc::ScreenImage shot;
    EXPECT_FALSE(pc::capture_screen(shot));
}

}  // namespace
