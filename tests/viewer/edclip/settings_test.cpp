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

// Read as "%d%d": a number that is not there keeps 280, and what follows the second is ignored.
// Numbers no user can mean: zero or less keeps 280, more than 1000 is taken as 1000.
TEST_F(SettingsFile, ReadsTwoNumbersAndKeepsThemSane) {
    struct Case {
        const char* text;
        int dx, dy;
    } const cases[] = {
        {"300", 300, 280},
        {"  300 \n\n 220 9 junk", 300, 220},
        {"abc 300", 280, 280},
        {"300 x 220", 300, 280},
        {"+300\t-", 300, 280},
        {"0 -5", 280, 280},
        {"5000 99999999999999", 1000, 1000},
        {"1 1000", 1, 1000},
    };
    for (const Case& c : cases) {
        Write("cwd/settings.dat", c.text);
        SetScalars();
        EXPECT_EQ(DeltaX, c.dx) << '"' << c.text << '"';
        EXPECT_EQ(DeltaY, c.dy) << '"' << c.text << '"';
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
    Write("root/tesser/settings.dat", "301");
    Write("c/tesser/settings.dat", "303");
    unsetenv("STEREON_ROOT");
    SetScalars();
    EXPECT_EQ(DeltaX, 303);
    setenv("STEREON_ROOT", (top_ / "root").c_str(), 1);
    fs::remove(top_ / "root/tesser/settings.dat");
    fs::create_directory(top_ / "root/tesser/settings.dat");
    Write("cwd/SETTINGS.DAT", "302");
    SetScalars();
    EXPECT_EQ(DeltaX, 302);
}

TEST_F(SettingsFile, MissingEverywhereEndsWithStatus255AndTheMessage) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SetScalars();
        },
        testing::ExitedWithCode(255),
        "\a\r\nSorry, could not find SETTINGS\\.DAT\\.  Please put a copy\r\nof SETTINGS\\.DAT in "
        "current directory\\.");
}

}  // namespace
