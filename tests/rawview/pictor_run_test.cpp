// pictor end to end on the emulated PC: the command line, the failures, the colour table in the
// DAC, where the rows land, short files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/api/dos.h"
#include "platform/api/program.h"
#include "platform/machine.h"
#include "rawview/pictor.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kRows = 480;

// The test's own folder, holding its picture files.
fs::path Folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() / (std::string("pictor-") + info->test_suite_name() + "-" +
                                        info->name() + "-" + std::to_string(::getpid()));
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int RunPictor(std::vector<std::string> args) {
    args.insert(args.begin(), "pictor");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return dos_main(static_cast<int>(args.size()), argv.data());
}

// A table whose entry e is (e, 255 - e, 3 * e) and an image whose every row is different.
std::vector<std::uint8_t> Table() {
    std::vector<std::uint8_t> t;
    for (int e = 0; e < 256; ++e) {
        t.insert(t.end(), {static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(255 - e),
                           static_cast<std::uint8_t>(3 * e)});
    }
    return t;
}

std::uint8_t FilePixel(int x, int row) { return static_cast<std::uint8_t>(x + 7 * row); }

std::vector<std::uint8_t> Image() {
    std::vector<std::uint8_t> raw;
    for (int row = 0; row < kRows; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            raw.push_back(FilePixel(x, row));
        }
    }
    return raw;
}

class Pictor : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::reset();
        dir_ = Folder();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        base_ = (dir_ / "pic").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::vector<std::uint8_t>& table, const std::vector<std::uint8_t>& raw) {
        WriteBytes(base_ + ".clt", table);
        WriteBytes(base_ + ".raw", raw);
    }

    // The DAC as the program left it.
    std::vector<int> Dac() {
        static DacPalette256 registers;
        getvgapalette256(&registers);
        std::vector<int> values;
        for (const auto& entry : registers) {
            values.insert(values.end(), {entry[0], entry[1], entry[2]});
        }
        return values;
    }

    pc::ScreenImage Screen() {
        pc::ScreenImage image;
        EXPECT_TRUE(pc::capture_screen(image));
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kRows);
        return image;
    }

    fs::path dir_;
    std::string base_;
};

// --- Ending: usage, failures, the key --------------------------------------------------------

// Runs pictor in a child process that must end through exit status 0, and returns what it
// printed, whether it left text mode on, and what the screen showed.
struct Ending {
    std::string printed;
    bool text_mode;
    bool graphics_used;
    bool screen_blank;
};

fs::path g_report;

void ReportAtExit() {
    std::fflush(stdout);
    pc::ScreenImage image;
    const bool used = pc::capture_screen(image);
    bool blank = true;
    for (std::uint8_t i : image.index) {
        blank = blank && i == 0;
    }
    std::ofstream(g_report.string() + ".state")
        << (pc::screen_mode() == pc::ScreenMode::text) << used << blank;
}

// The heap a case takes away from pictor; held in a global so that the forked run, which ends
// without giving it back, still reaches it.
void* g_taken = nullptr;

Ending EndingOf(const std::vector<std::string>& args, const fs::path& dir) {
    g_report = dir / "report";
    EXPECT_EXIT(
        {
            std::freopen(g_report.string().c_str(), "w", stdout);
            std::atexit(ReportAtExit);
            RunPictor(args);
            std::fprintf(stderr, "pictor returned instead of exiting");
            std::abort();
        },
        ::testing::ExitedWithCode(0), "");
    const std::string state = Slurp(g_report.string() + ".state");
    EXPECT_EQ(state.size(), 3u);
    return {Slurp(g_report), state.substr(0, 1) == "1", state.substr(1, 1) == "1",
            state.substr(2, 1) == "1"};
}

TEST_F(Pictor, WithoutArgumentPrintsUsageAndNeverStartsGraphics) {
    const Ending end = EndingOf({}, dir_);
    EXPECT_EQ(end.printed,
              "format: pictor <filename without extension> [o] [b]\n"
              "o - open: leave graphics mode open and don't use getch\n"
              "b - black: use black background\n");
    EXPECT_TRUE(end.text_mode);
    EXPECT_FALSE(end.graphics_used);
}

// A missing file of either kind (or a folder in its place, which opens for reading here but is
// no file), or no memory for the image: the message after text mode is back, and no image.
TEST_F(Pictor, FailuresEndInTextModeWithTheirMessage) {
    enum File { missing, file, folder };
    struct Case {
        const char* name;
        File table, raw;
        unsigned long heap_taken;  // far heap taken before pictor starts
        const char* message;
    } cases[] = {
        {"no table", missing, file, 0, "problem opening file"},
        {"no raw file", file, missing, 0, "problem opening file"},
        {"neither", missing, missing, 0, "problem opening file"},
        {"table is a folder", folder, file, 0, "problem opening file"},
        {"raw file is a folder", file, folder, 0, "problem opening file"},
        {"no memory", file, file, coreleft() - 307199, "not enuf mem"},
    };
    const auto make = [](const std::string& path, File kind,
                         const std::vector<std::uint8_t>& bytes) {
        fs::remove_all(path);
        if (kind == file) WriteBytes(path, bytes);
        if (kind == folder) fs::create_directory(path);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc::reset();
        make(base_ + ".clt", c.table, Table());
        make(base_ + ".raw", c.raw, Image());
        g_taken = nullptr;
        if (c.heap_taken != 0) {
            g_taken = farcalloc(c.heap_taken, 1);
            ASSERT_NE(g_taken, nullptr);
        }
        const Ending end = EndingOf({base_, "b"}, dir_);
        farfree(g_taken);
        g_taken = nullptr;
        EXPECT_EQ(end.printed, c.message);
        EXPECT_TRUE(end.text_mode);
        EXPECT_TRUE(end.screen_blank);
    }
}

// Without "o" pictor waits for a key and leaves graphics; with it, it ends at once in graphics.
TEST_F(Pictor, OpenOptionSkipsTheKeyAndKeepsGraphics) {
    Write(Table(), Image());
    struct Case {
        const char* option;
        bool ends_in_text;
    } cases[] = {{"x", true}, {"o", false}, {"O", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        pc::reset();
        pc::key_press(' ');
        EXPECT_EQ(RunPictor({base_, c.option}), 0);
        EXPECT_EQ(pc::screen_mode() == pc::ScreenMode::text, c.ends_in_text);
        EXPECT_EQ(pc::key_waiting(), !c.ends_in_text);  // the key is used only by the wait
    }
}

// --- The colour table ------------------------------------------------------------------------

// Each table byte is divided by 4 into the DAC (255 gives 63, 3 gives 0); "b" blackens entry 0.
TEST_F(Pictor, TableGoesIntoTheDacQuartered) {
    std::vector<std::uint8_t> table = Table();
    table[0] = 200, table[1] = 100, table[2] = 43;
    Write(table, Image());
    for (const char* option : {"", "b", "B"}) {
        SCOPED_TRACE(option);
        pc::reset();
        ASSERT_EQ(RunPictor({base_, option, "o"}), 0);
        std::vector<int> expected(table.begin(), table.end());
        for (int& v : expected) {
            v /= 4;
        }
        if (*option != '\0') {
            expected[0] = expected[1] = expected[2] = 0;
        } else {
            EXPECT_EQ((std::vector<int>{expected[0], expected[1], expected[2]}),
                      (std::vector<int>{50, 25, 10}));
        }
        EXPECT_EQ(expected[3 * 1 + 1], 63);    // entry 1 green: 254 / 4
        EXPECT_EQ(expected[3 * 255 + 0], 63);  // 255 -> 63
        EXPECT_EQ(expected[3 * 1 + 2], 0);     // 3 -> 0
        EXPECT_EQ(Dac(), expected);
    }
}

// --- The image -------------------------------------------------------------------------------

// File row 0 is not shown, file row r lands on screen row r - 1, the last screen row stays 0;
// indices of 128 and above come through whole.
TEST_F(Pictor, RowsMoveUpOneAndTheLastStaysClear) {
    Write(Table(), Image());
    ASSERT_EQ(RunPictor({base_, "o"}), 0);
    const pc::ScreenImage screen = Screen();
    ASSERT_EQ(screen.index.size(), std::size_t{kWidth} * kRows);
    int wrong = 0;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int want = y == kRows - 1 ? 0 : FilePixel(x, y + 1);
            if (screen.index[static_cast<std::size_t>(y) * kWidth + x] != want && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is "
                              << int{screen.index[static_cast<std::size_t>(y) * kWidth + x]}
                              << ", want " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Short files show what they hold; the colours and pixels they lack are 0.
TEST_F(Pictor, ShortFilesShowWhatTheyHold) {
    std::vector<std::uint8_t> table = Table();
    table.resize(301);  // entries 0-99 whole, entry 100 red only
    std::vector<std::uint8_t> raw = Image();
    raw.resize(10 * kWidth + 5);  // file rows 0-9 whole, 5 pixels of row 10
    Write(table, raw);
    ASSERT_EQ(RunPictor({base_, "o"}), 0);

    const std::vector<int> dac = Dac();
    for (int i = 0; i < 768; ++i) {
        ASSERT_EQ(dac[i], i < 301 ? table[i] / 4 : 0) << "DAC value " << i;
    }
    const pc::ScreenImage screen = Screen();
    ASSERT_EQ(screen.index.size(), std::size_t{kWidth} * kRows);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool in_file = y < 9 || (y == 9 && x < 5);
            ASSERT_EQ(screen.index[static_cast<std::size_t>(y) * kWidth + x],
                      in_file ? FilePixel(x, y + 1) : 0)
                << "pixel " << x << "," << y;
        }
    }
}

// A base name of any length and with format characters is only a file name.
TEST_F(Pictor, AnyBaseNameIsJustAFileName) {
    const fs::path deep =
        dir_ / std::string(120, 'a') / std::string(120, 'b') / std::string(120, 'c');
    fs::create_directories(deep);
    const std::string odd = (deep / (std::string(200, 'n') + " %s%n%x 'quote'")).string();
    WriteBytes(odd + ".clt", Table());
    WriteBytes(odd + ".raw", Image());
    ASSERT_EQ(RunPictor({odd, "o"}), 0);
    EXPECT_EQ(Screen().index[0], FilePixel(0, 1));
}

}  // namespace
