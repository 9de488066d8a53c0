// The settings file: where it is looked for, how its numbers are read, and the screen constants
// and eye viewports derived from them on the 640×350 screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

namespace {

namespace fs = std::filesystem;

// A scratch tree: the current directory, the root of the current drive and the drives c: and d:
// as four folders, with the variables that name them set.
class SettingsFile : public testing::Test {
  protected:
    void SetUp() override {
        top_ = fs::temp_directory_path() / ("stereon-settings-" + std::to_string(getpid()));
        fs::remove_all(top_);
        for (const char* d : {"cwd", "root/tesser", "c/tesser", "d/tesser"})
            fs::create_directories(top_ / d);
        setenv("STEREON_ROOT", (top_ / "root").c_str(), 1);
        setenv("STEREON_DRIVE_C", (top_ / "c").c_str(), 1);
        setenv("STEREON_DRIVE_D", (top_ / "d").c_str(), 1);
        fs::current_path(top_ / "cwd");
        int driver = EGA, mode = EGAHI;
        registerbgidriver(EGAVGA_driver);
        initgraph(&driver, &mode, "");
    }
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(top_);
    }
    void Write(const std::string& where, const std::string& text) {
        std::ofstream(top_ / where) << text;
    }
    fs::path top_;
};

TEST_F(SettingsFile, DefaultsOnTheEgaScreen) {
    Write("cwd/settings.dat", "");
    SetScalars();
    EXPECT_EQ(DeltaX, 280);
    EXPECT_EQ(DeltaY, 280);
    EXPECT_EQ(scalex, 27.95625f);
    EXPECT_EQ(scaley, 20.358334f);
    EXPECT_EQ(xmid, 319);
    EXPECT_EQ(ymid, 174);
    EXPECT_EQ(yinf, 237);
    EXPECT_EQ(xmidl, 109);
    EXPECT_EQ(xmidr, 528);
    const Box l = LScreenMask, r = RScreenMask;
    EXPECT_EQ((std::array{l.top, l.bottom, l.left, l.right}),
              (std::array<std::int16_t, 4>{0, 349, 0, 307}));
    EXPECT_EQ((std::array{r.top, r.bottom, r.left, r.right}),
              (std::array<std::int16_t, 4>{0, 349, 331, 639}));
}

TEST_F(SettingsFile, OtherScaleNumbers) {
    Write("cwd/settings.dat", "300\n220\n");
    SetScalars();
    EXPECT_EQ(scalex, 29.953125f);
    EXPECT_EQ(scaley, 15.995833f);
    EXPECT_EQ(yinf, 223);
    EXPECT_EQ(xmidl, 94);
    EXPECT_EQ(xmidr, 543);
    EXPECT_EQ(LScreenMask.right, 307);
    EXPECT_EQ(RScreenMask.left, 331);
}

// Read as "%d%d": a number that is not there keeps 280, reading stops at the first that cannot
// be read, the character ending a number is left for the next, and what follows the second is
// ignored. Any number that fits an int is taken as it is; one that does not keeps 280.
TEST_F(SettingsFile, ReadsTwoNumbersAsPercentDPercentD) {
    struct Case {
        const char* text;
        int dx, dy;
        bool overflow;  // a line on standard error
    } const cases[] = {
        {"300", 300, 280, false},
        {"  300 \n\n 220 9 junk", 300, 220, false},
        {"abc 300", 280, 280, false},
        {"300 x 220", 300, 280, false},
        {"+300\t-", 300, 280, false},
        {"280x220", 280, 280, false},
        {"280.5 300", 280, 280, false},
        {"300e2 500", 300, 280, false},
        {"0x12C 0xDC", 0, 280, false},
        {"300-20", 300, -20, false},
        {"0 -5", 0, -5, false},
        {"5000 1000000", 5000, 1000000, false},
        {"2147483647 -2147483648", 2147483647, -2147483647 - 1, false},
        {"2147483648 7", 280, 7, true},
        {"300 -99999999999999999999999", 300, 280, true},
        // An editor's byte-order mark before the numbers is skipped; a byte 0xEF alone stops.
        {"\xEF\xBB\xBF"
         "300 220",
         300, 220, false},
        {"\xEF 300 220", 280, 280, false},
    };
    for (const Case& c : cases) {
        Write("cwd/settings.dat", c.text);
        testing::internal::CaptureStderr();
        SetScalars();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(DeltaX, c.dx) << '"' << c.text << '"';
        EXPECT_EQ(DeltaY, c.dy) << '"' << c.text << '"';
        EXPECT_EQ(err.find("does not fit an int; using 280") != std::string::npos, c.overflow)
            << '"' << c.text << "\": " << err;
    }
}

// Zero, negative and large scale numbers go into the same formulas: a collapsed, a mirrored or
// a huge picture, as the numbers say.
TEST_F(SettingsFile, EveryScaleNumberGoesIntoTheFormulas) {
    struct Case {
        const char* text;
        float scalex;
        int xmidl, xmidr, yinf;
    } const cases[] = {
        {"0 0", 0.0f, 319, 319, 174},
        {"-280 280", -27.95625f, 528, 109, 237},
        {"280 -280", 27.95625f, 109, 528, 111},
        {"2000 2000", 199.6875f, -1178, 1816, 624},
    };
    for (const Case& c : cases) {
        Write("cwd/settings.dat", c.text);
        SetScalars();
        EXPECT_EQ(scalex, c.scalex) << c.text;
        EXPECT_EQ(xmidl, c.xmidl) << c.text;
        EXPECT_EQ(xmidr, c.xmidr) << c.text;
        EXPECT_EQ(yinf, c.yinf) << c.text;
        EXPECT_EQ(LScreenMask.right, 307) << c.text;
        EXPECT_EQ(RScreenMask.left, 331) << c.text;
    }
}

// Each place holds a file with its own first number; the first place that has one wins.
TEST_F(SettingsFile, SearchOrder) {
    struct Case {
        bool root, cwd, c, d;
        int used;
    } const cases[] = {
        {true, true, true, true, 301},
        {false, true, true, true, 302},
        {false, false, true, true, 303},
        {false, false, false, true, 304},
    };
    for (const Case& c : cases) {
        const std::pair<bool, const char*> files[] = {{c.root, "root/tesser/settings.dat"},
                                                      {c.cwd, "cwd/settings.dat"},
                                                      {c.c, "c/tesser/settings.dat"},
                                                      {c.d, "d/tesser/settings.dat"}};
        int n = 301;
        for (auto [present, where] : files) {
            fs::remove(top_ / where);
            if (present) Write(where, std::to_string(n));
            ++n;
        }
        SetScalars();
        EXPECT_EQ(DeltaX, c.used);
    }
}

// A drive with no folder set is skipped; a folder named settings.dat is no settings file; the
// name is found whatever its case, as on DOS.
TEST_F(SettingsFile, UnsetDrivesFoldersAndCase) {
    Write("d/tesser/settings.dat", "304");
    unsetenv("STEREON_DRIVE_C");
    Write("c/tesser/settings.dat", "303");
    SetScalars();
    EXPECT_EQ(DeltaX, 304);
    fs::create_directory(top_ / "root/tesser/settings.dat");
    Write("cwd/SETTINGS.DAT", "302");
    SetScalars();
    EXPECT_EQ(DeltaX, 302);
}

// Without a root set, the program's own folder at the root is its data folder, here the source
// tree's models/, and comes before every other place.
TEST_F(SettingsFile, WithoutARootTheDataFolderComesFirst) {
    int shipped = 0;
    std::ifstream(SOURCE_DIR "/models/settings.dat") >> shipped;
    ASSERT_GT(shipped, 0);
    Write("cwd/settings.dat", std::to_string(shipped + 1));
    Write("c/tesser/settings.dat", std::to_string(shipped + 2));
    unsetenv("STEREON_ROOT");
    SetScalars();
    EXPECT_EQ(DeltaX, shipped);
    setenv("STEREON_ROOT", "", 1);
    SetScalars();
    EXPECT_EQ(DeltaX, shipped);
}

TEST_F(SettingsFile, MissingEverywhereEndsWithStatus255AndTheMessage) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SetScalars();
        },
        testing::ExitedWithCode(255),
        "stereon: settings\\.dat: not found \\(looked for [^,]*/root/tesser/settings\\.dat, "
        "settings\\.dat, [^,]*/c/tesser/settings\\.dat, [^,]*/d/tesser/settings\\.dat\\)\n"
        "\a\r\nSorry, could not find SETTINGS\\.DAT\\.  Please put a copy\r\nof SETTINGS\\.DAT in "
        "current directory\\.");
}

}  // namespace
