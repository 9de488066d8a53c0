// rawconv: the command line end to end, the placements, and the quality of the colour reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tools/rawconv/placement.h"
#include "tools/rawconv/png_io.h"
#include "tools/rawconv/quantise.h"
#include "tools/rawconv/raw_files.h"

namespace fs = std::filesystem;
using rawconv::Placement;
using rawconv::RgbImage;

namespace {

RgbImage Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        image.rgb.insert(image.rgb.end(), {r, g, b});
    }
    return image;
}

class RawconvCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("rawconv-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void WritePng(const std::string& name, const RgbImage& image) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(rawconv::EncodePng(image, bytes, error)) << error;
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Runs the tool inside the test folder; its messages go to `errors`.
    int Run(const std::string& args) {
        const std::string command =
            "cd '" + dir_.string() + "' && '" TOOL_PATH "' " + args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        errors = Slurp("err.txt");
        output = Slurp("out.txt");
        fs::remove(dir_ / "out.txt");
        fs::remove(dir_ / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    std::string Slurp(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    std::string errors;
    std::string output;
};

// A picture of 240 colours in bands converts to raw and back without losing a pixel.
TEST_F(RawconvCli, PictureOfFewColoursRoundTripsExactly) {
    RgbImage picture = Solid(640, 480, 0, 0, 0);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int band = (x / 40) + 16 * (y / 32);  // 16 x 15 bands
            std::uint8_t* p = &picture.rgb[3 * (static_cast<std::size_t>(y) * 640 + x)];
            p[0] = static_cast<std::uint8_t>(255 - band);
            p[1] = static_cast<std::uint8_t>(band * 37);
            p[2] = static_cast<std::uint8_t>(band * 11 + 3);
        }
    }
    WritePng("in.png", picture);
    ASSERT_EQ(Run("to-raw in.png pic"), 0) << errors;
    EXPECT_EQ(fs::file_size(dir_ / "pic.raw"), 307200u);
    EXPECT_EQ(fs::file_size(dir_ / "pic.clt"), 768u);
    ASSERT_EQ(Run("to-png pic out.png"), 0) << errors;

    RgbImage back;
    std::string error;
    ASSERT_TRUE(rawconv::ReadPng(Path("out.png"), back, error)) << error;
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    EXPECT_TRUE(back.rgb == picture.rgb);

    // Entry 0, the colour of the screen's cleared background, is the darkest (here unused: black).
    rawconv::IndexedImage image;
    ASSERT_TRUE(rawconv::ReadRawImage(Path("pic"), image, error)) << error;
    EXPECT_EQ(image.table[0], (rawconv::Colour{0, 0, 0}));
}

TEST_F(RawconvCli, HelpDescribesBothDirections) {
    EXPECT_EQ(Run("--help"), 0);
    EXPECT_NE(output.find("to-raw"), std::string::npos);
    EXPECT_NE(output.find("to-png"), std::string::npos);
}

// Every failure says what is wrong, exits non-zero and writes nothing.
TEST_F(RawconvCli, FailuresWriteNothing) {
    WritePng("in.png", Solid(8, 8, 10, 20, 30));
    std::ofstream(Path("junk.png")) << "not a picture";
    std::ofstream(Path("short.raw"), std::ios::binary) << std::string(1000, '\1');
    std::ofstream(Path("short.clt"), std::ios::binary) << std::string(768, '\2');
    std::ofstream(Path("notable.raw"), std::ios::binary) << std::string(307200, '\1');
    struct Case {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"", 2, "no command"},
        {"frobnicate", 2, "unknown command"},
        {"to-raw in.png", 2, "needs"},
        {"to-raw --place sideways in.png out", 2, "unknown placement"},
        {"to-raw --bogus in.png out", 2, "unknown option"},
        {"to-raw missing.png out", 1, "missing.png"},
        {"to-raw junk.png out", 1, "junk.png"},
        {"to-raw in.png nodir/out", 1, "nodir/out.raw"},
        {"to-png short out.png", 1, "short.raw: 1000 bytes, expected 307200"},
        {"to-png notable out.png", 1, "notable.clt"},
        {"to-png missing out.png", 1, "missing.raw"},
        // An output that is an input is refused before anything is read.
        {"to-raw short.raw short", 2, "short.raw: is the input short.raw"},
        {"to-png short ./short.clt", 2, "./short.clt: is the input short.clt"},
    };
    const std::set<std::string> before = Files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args), c.status);
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_EQ(Files(), before);
    }
}

// Where the picture lands on the screen: the box of non-black pixels for each placement.
TEST(RawconvPlacement, EachPlacementPutsThePictureWhereItSays) {
    struct Case {
        int w, h;
        Placement placement;
        int left, top, right, bottom;  // inclusive box of the picture on the screen
    } cases[] = {
        {320, 120, Placement::fit, 0, 120, 639, 359},     // doubled; bands above and below
        {120, 240, Placement::fit, 200, 0, 439, 479},     // doubled; bands left and right
        {320, 120, Placement::fill, 0, 0, 639, 479},      // quadrupled; sides cut
        {320, 120, Placement::crop, 160, 180, 479, 299},  // as it is, centred
        {2000, 100, Placement::crop, 0, 190, 639, 289},   // cut left and right
        {10, 30, Placement::stretch, 0, 0, 639, 479},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const RgbImage screen = rawconv::PlaceOnScreen(Solid(c.w, c.h, 200, 200, 200), c.placement);
        ASSERT_EQ(screen.width, 640);
        ASSERT_EQ(screen.height, 480);
        int left = 640, top = 480, right = -1, bottom = -1;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const std::uint8_t* p = &screen.rgb[3 * (static_cast<std::size_t>(y) * 640 + x)];
                if (p[0] != 0) {
                    EXPECT_EQ(p[0], 200) << x << "," << y;  // a flat picture stays flat when scaled
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(bottom, c.bottom);
    }
}

// A smooth picture of far more than 256 colours is reduced with a small error, plain or dithered.
TEST(RawconvQuantise, ManyColoursStayClose) {
    RgbImage picture = Solid(640, 480, 0, 0, 0);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            std::uint8_t* p = &picture.rgb[3 * (static_cast<std::size_t>(y) * 640 + x)];
            p[0] = static_cast<std::uint8_t>(x * 255 / 639);
            p[1] = static_cast<std::uint8_t>(y * 255 / 479);
            p[2] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.02 + y * 0.013));
        }
    }
    const auto luma = [](const rawconv::Colour& c) { return 299 * c[0] + 587 * c[1] + 114 * c[2]; };
    // Mean difference per channel over blocks of block x block pixels.
    const auto error = [&picture](const RgbImage& back, int block) {
        double sum = 0;
        for (int by = 0; by < 480; by += block) {
            for (int bx = 0; bx < 640; bx += block) {
                for (int c = 0; c < 3; ++c) {
                    int d = 0;
                    for (int y = by; y < by + block; ++y) {
                        for (int x = bx; x < bx + block; ++x) {
                            const std::size_t i = 3 * (static_cast<std::size_t>(y) * 640 + x) + c;
                            d += int{back.rgb[i]} - int{picture.rgb[i]};
                        }
                    }
                    sum += std::abs(d);
                }
            }
        }
        return sum / (640.0 * 480.0 * 3.0);
    };
    // A fixed 3-3-2 bit table is off by 9.6 levels a pixel on average here.
    const rawconv::IndexedImage plain = rawconv::Quantise(picture, false);
    EXPECT_LT(error(rawconv::ToRgb(plain), 1), 6.0);
    // Dithering keeps the colour of small patches far better than plain matching does.
    const rawconv::IndexedImage dithered = rawconv::Quantise(picture, true);
    EXPECT_LT(error(rawconv::ToRgb(dithered), 16), error(rawconv::ToRgb(plain), 16) / 2);
    for (int e = 1; e < 256; ++e) {
        EXPECT_LE(luma(plain.table[e - 1]), luma(plain.table[e]));
    }
}

}  // namespace
