// The window's remembered state: where it lives by the desktop's rules, kept whole and read back,
// and a broken file costing only what it remembered.
#include "platform/host/window_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class WindowStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("window-state-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST(WindowStatePath, FollowsTheConfigurationFolderRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/stereon/window"},
        // A relative folder is no configuration folder: the one under HOME serves.
        {"cfg", "/home/u", "/home/u/.config/stereon/window"},
        {"", "/home/u", "/home/u/.config/stereon/window"},
        {nullptr, "/home/u", "/home/u/.config/stereon/window"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(host::window_state_path(), c.expected)
            << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(WindowStateTest, WrittenStateReadsBackWithItsMissingFoldersMade) {
    const std::string file = path("a/b/stereon/window");
    std::string error;
    ASSERT_TRUE(host::write_window_state(file, {host::View::cross, 0.64}, error)) << error;
    host::RememberedWindow back;
    std::string note;
    ASSERT_TRUE(host::read_window_state(file, back, note)) << note;
    EXPECT_EQ(back.view, host::View::cross);
    EXPECT_EQ(back.pair_zoom, 0.64);
    // Written whole: nothing but the file is left in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "a/b/stereon"), fs::directory_iterator()),
              1);
}

TEST_F(WindowStateTest, MissingFileIsNoErrorAndKeepsTheDefaults) {
    host::RememberedWindow state;
    std::string note;
    EXPECT_TRUE(host::read_window_state(path("none/window"), state, note));
    EXPECT_EQ(state.view, host::View::screen);
    EXPECT_EQ(state.pair_zoom, 1.0);
    EXPECT_TRUE(note.empty());
}

TEST_F(WindowStateTest, CommentsBlankLinesAndLaterSettingsArePassedOver) {
    put("window", "# kept\n\nview anaglyph  # the last one\nswap yes\npair-size 2\n");
    host::RememberedWindow state;
    std::string note;
    ASSERT_TRUE(host::read_window_state(path("window"), state, note)) << note;
    EXPECT_EQ(state.view, host::View::anaglyph);
    EXPECT_EQ(state.pair_zoom, 2.0);
}

TEST_F(WindowStateTest, BrokenFileIsNotedAndCostsOnlyWhatItRemembered) {
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"view fish\n", "line 1: 'fish' is no view"},
        {"view parallel\npair-size 0.1\n", "line 2: '0.1' is no pair size"},
        {"pair-size nan\n", "'nan' is no pair size"},
        {"pair-size 1e999\n", "is no pair size"},
        {"pair-size 2x\n", "'2x' is no pair size"},
        {"view\n", "line 1: not a setting and its value"},
        {"view cross left\n", "not a setting and its value"},
        {std::string(5000, 'x'), "too long"},
    };
    for (const Case& c : cases) {
        put("window", c.text);
        host::RememberedWindow state;
        std::string note;
        EXPECT_FALSE(host::read_window_state(path("window"), state, note)) << c.text;
        EXPECT_NE(note.find(path("window") + ": "), std::string::npos) << note;
        EXPECT_NE(note.find(c.why), std::string::npos) << note;
        // Nothing of a broken file is used, not even its good lines.
        EXPECT_EQ(state.view, host::View::screen) << c.text;
        EXPECT_EQ(state.pair_zoom, 1.0) << c.text;
    }
}

TEST_F(WindowStateTest, NoRegularFileIsNeitherReadNorWritten) {
    // A FIFO would hold a read or a write until someone opened its other end.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder");
    for (const char* name : {"fifo", "folder"}) {
        host::RememberedWindow state;
        std::string note, error;
        EXPECT_FALSE(host::read_window_state(path(name), state, note)) << name;
        EXPECT_NE(note.find("not a regular file"), std::string::npos) << note;
        EXPECT_FALSE(host::write_window_state(path(name), {host::View::left, 1.0}, error)) << name;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

TEST_F(WindowStateTest, FolderThatCannotBeMadeIsAnError) {
    put("file", "");
    std::string error;
    EXPECT_FALSE(host::write_window_state(path("file/stereon/window"), {}, error));
    EXPECT_NE(error.find(path("file")), std::string::npos) << error;
}

}  // namespace
