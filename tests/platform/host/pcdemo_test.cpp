// Whole headless runs of the test program: its output shows when each scripted input arrived on
// the virtual clock, and its snapshot and record show the pages it drew and flipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/api/graphics.h"
#include "platform/host/snapshot.h"
#include "platform/machine.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kEgaColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour index the test program draws at (x, y) of each page.
int columns_page(int x, int y) { return y < 175 ? x / 40 : 15 - x / 40; }
int rows_page(int, int y) { return 1 + y / 25; }

struct RunResult {
    int status = -1;
    std::string out, err;
};

class PcDemo : public ::testing::Test {
  protected:
    // The pictures of a run mean something only once the emulated PC answers initgraph.
    static bool pc_shows_graphics() {
        int driver = EGA, mode = EGAHI;
        initgraph(&driver, &mode, "");
        const bool graphics = pc::screen_mode() != pc::ScreenMode::text;
        closegraph();
        return graphics;
    }

    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pcdemo-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
    }

    RunResult run(const std::string& args, const char* script = nullptr) {
        std::string command = std::string(BUILD_DIR) + "/pcdemo --headless " + args;
        if (script) {
            std::ofstream(dir_ / "s.txt") << script;
            command += " --input " + (dir_ / "s.txt").string();
        }
        command += " >" + (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
        RunResult r;
        const int status = std::system(command.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir_ / "out.txt");
        r.err = slurp(dir_ / "err.txt");
        return r;
    }

    static std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Counts the pixels of the PNG at path that differ from the page drawn by expected.
    static long wrong_pixels(const fs::path& path, int (*expected)(int, int)) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        std::string error;
        if (!host::read_png_rgb(path.string(), w, h, rgb, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        if (w != 640 || h != 350) {
            ADD_FAILURE() << path << " is " << w << "x" << h;
            return -1;
        }
        long wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                const std::uint32_t got = (std::uint32_t{p[0]} << 16) | (p[1] << 8) | p[2];
                wrong += got != kEgaColours[expected(x, y)];
            }
        return wrong;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(PcDemo, WithoutAScriptTheRunEndsAtOnceAndTheSnapshotShowsTheShownPage) {
    if (!pc_shows_graphics()) GTEST_SKIP() << "the emulated PC shows no graphics yet";
    const RunResult r = run("--snapshot " + (dir_ / "shot.png").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0 ready\n0 key 32\nmickeys 0 0 presses 0 0\n");
    EXPECT_EQ(wrong_pixels(dir_ / "shot.png", columns_page), 0) << dir_ / "shot.png";
}

// A stopped run that reads no key again is ended by the host within a second, as a key would have
// ended it (pcdemo's status 0), its snapshot written; timeout's signal, which it sends to the run
// and then to the run's process group, counts once.
TEST_F(PcDemo, AStoppedRunThatReadsNoMoreKeysIsEndedByTheHostWithinASecond) {
    if (!pc_shows_graphics()) GTEST_SKIP() << "the emulated PC shows no graphics yet";
    std::ofstream(dir_ / "h.txt") << "wait 5\nkey h\n";
    const std::string command = "timeout --preserve-status -s TERM 0.5 " + std::string(BUILD_DIR) +
                                "/pcdemo --headless --input " + (dir_ / "h.txt").string() +
                                " --snapshot " + (dir_ / "shot.png").string() + " >" +
                                (dir_ / "out.txt").string() + " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(dir_ / "out.txt");
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    EXPECT_EQ(slurp(dir_ / "out.txt"), "0 ready\n5 key 104\n");
    EXPECT_EQ(wrong_pixels(dir_ / "shot.png", columns_page), 0) << dir_ / "shot.png";
}

TEST_F(PcDemo, ScriptedInputArrivesOnTheVirtualClockInOrder) {
    if (!pc_shows_graphics()) GTEST_SKIP() << "the emulated PC shows no graphics yet";
    const RunResult r = run(
        "--snapshot " + (dir_ / "shot.png").string() + " --record " + (dir_ / "frames").string(),
        "wait 5\nkey a\nwait 10\nkey f\nmove 30 -20\npress left\nrelease left\n"
        "wait 5\nkey d\nwait 1\nkey q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Each empty kbhit() moves the clock 1 ms, so keys are seen exactly when due; the delay of
    // 100 ms after d carries the clock past q's time, which is applied at the next call.
    EXPECT_EQ(r.out,
              "0 ready\n5 key 97\n15 key 102\n20 key 100\n120 key 113\n"
              "mickeys 30 -20 presses 1 0\n");
    // The snapshot is the screen as last shown in graphics mode: page 1, shown by the f.
    EXPECT_EQ(wrong_pixels(dir_ / "shot.png", rows_page), 0);

    // The record: page 0 when it is first shown, page 1 after the flip, page 1 at the end.
    std::vector<fs::path> frames;
    for (int i = 1;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", i);
        if (!fs::exists(dir_ / "frames" / name)) break;
        frames.push_back(dir_ / "frames" / name);
    }
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "frames"), fs::directory_iterator()),
              static_cast<long>(frames.size()));
    EXPECT_EQ(wrong_pixels(frames[frames.size() - 1], rows_page), 0);
    EXPECT_EQ(wrong_pixels(frames[frames.size() - 2], rows_page), 0);
    EXPECT_EQ(wrong_pixels(frames[frames.size() - 3], columns_page), 0);
}

TEST_F(PcDemo, BadInputStopsTheRunBeforeGraphicsWithStatus2) {
    const struct {
        std::string args;
        const char* script;
        const char* names;
    } cases[] = {
        {"", "wait 5\nkey a\nmove 1\n", "s.txt:3: move needs"},
        {"--snapshot /no/such/folder/x.png", nullptr, "/no/such/folder/x.png"},
        {"--record /proc/no-frames", nullptr, "/proc/no-frames"},
        {"--what", nullptr, "usage: pcdemo"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.args, c.script);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;  // the program never started
        EXPECT_NE(r.err.find(c.names), std::string::npos) << c.args << ": " << r.err;
    }
}
