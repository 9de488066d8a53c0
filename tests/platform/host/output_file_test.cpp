// Output files: written whole or not at all over a regular file, in place on a device or a FIFO,
// and an older file kept whenever a write fails (a full file system, a full device, a writer
// that gives up).
#include "platform/host/output_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own for each test: a run cleans a folder's old temporary files once.
        static int test_number = 0;
        dir_ = fs::temp_directory_path() /
               ("output-file-" + std::to_string(::getpid()) + "-" + std::to_string(++test_number));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (mounted_) ::umount2(small_.c_str(), MNT_DETACH);
        fs::remove_all(dir_);
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Writes bytes through write_output_file; false with error as it returned it.
    static bool write(const std::string& target, const std::string& bytes, std::string& error) {
        return host::write_output_file(
            target,
            [&](std::FILE* f, std::string&) {
                return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            },
            error);
    }

    // How many names the folder holds: no temporary file may stay behind.
    std::size_t entries(const fs::path& in) const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(in), fs::directory_iterator()));
    }

    // A file system of 64 KiB in the test's own folder, or the test is skipped (not root).
    bool mount_small() {
        small_ = (dir_ / "small").string();
        fs::create_directories(small_);
        mounted_ = ::mount("tmpfs", small_.c_str(), "tmpfs", 0, "size=64k") == 0;
        return mounted_;
    }

    fs::path dir_;
    std::string small_;
    bool mounted_ = false;
};

TEST_F(OutputFileTest, AFileIsReplacedWholeKeepingItsPermissionsAndTheLinkToIt) {
    const std::string target = path("out.bin"), link = path("link.bin");
    std::ofstream(target) << "older";
    ::chmod(target.c_str(), 0640);
    fs::create_symlink(target, link);
    std::string error;
    ASSERT_TRUE(write(link, "newer", error)) << error;
    EXPECT_EQ(slurp(target), "newer");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(dir_), 2u);
    // A new file gets the permissions any new file would.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(write(path("new.bin"), "x", error)) << error;
    ::umask(mask);
    EXPECT_EQ(fs::status(path("new.bin")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(OutputFileTest, AFailedWriteKeepsTheOlderFileAndLeavesNothingBehind) {
    const std::string target = path("out.bin");
    std::ofstream(target) << "older";
    std::string error;
    EXPECT_FALSE(host::write_output_file(
        target,
        [](std::FILE* f, std::string& why) {
            std::fputs("half", f);
            why = "the picture ran out";
            return false;
        },
        error));
    EXPECT_EQ(error, target + ": cannot write: the picture ran out; the older file is kept");
    EXPECT_EQ(slurp(target), "older");
    EXPECT_EQ(entries(dir_), 1u);
    // Nothing at all is made where the folder is missing.
    EXPECT_FALSE(write(path("no/such/out.bin"), "x", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(write(dir_.string(), "x", error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

TEST_F(OutputFileTest, AFullFileSystemKeepsTheOlderFile) {
    if (!mount_small()) GTEST_SKIP() << "cannot mount a small file system (not root)";
    const std::string target = small_ + "/out.bin";
    std::string error;
    ASSERT_TRUE(write(target, std::string(40 << 10, 'a'), error)) << error;
    EXPECT_FALSE(write(target, std::string(40 << 10, 'b'), error));
    EXPECT_NE(error.find("No space left on device; the older file is kept"), std::string::npos)
        << error;
    EXPECT_EQ(slurp(target), std::string(40 << 10, 'a'));
    EXPECT_EQ(entries(small_), 1u);
}

TEST_F(OutputFileTest, ADeviceIsWrittenInPlaceAndAFullOneIsAnError) {
    if (::geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
    const std::string null = path("null"), full = path("full");
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    std::string error;
    EXPECT_TRUE(write(null, "x", error)) << error;
    EXPECT_FALSE(write(full, "x", error));
    EXPECT_EQ(error, full + ": cannot write: No space left on device");
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(entries(dir_), 2u);
}

TEST_F(OutputFileTest, AFifoIsWrittenInPlaceAndCheckedWithoutWaitingForAReader) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string why;
    EXPECT_TRUE(host::check_output_path(fifo, why)) << why;
    std::string got;
    std::thread reader([&] { got = slurp(fifo); });
    std::string error;
    EXPECT_TRUE(write(fifo, "through the pipe", error)) << error;
    reader.join();
    EXPECT_EQ(got, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A link whose file does not exist yet: the file is made where it leads, through a chain of
// links, relative ones from their own folder; the links stay. A loop of links is an error.
TEST_F(OutputFileTest, ALinkToAFileNotYetMadeMakesItWhereItLeads) {
    fs::create_directories(dir_ / "sub");
    fs::create_symlink("sub/middle.bin", path("link.bin"));
    fs::create_symlink("new.bin", path("sub/middle.bin"));
    std::string error;
    ASSERT_TRUE(host::check_output_path(path("link.bin"), error)) << error;
    ASSERT_TRUE(write(path("link.bin"), "through", error)) << error;
    EXPECT_EQ(slurp(dir_ / "sub" / "new.bin"), "through");
    EXPECT_TRUE(fs::is_symlink(path("link.bin")));
    EXPECT_TRUE(fs::is_symlink(path("sub/middle.bin")));
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    EXPECT_FALSE(host::check_output_path(path("loop-a"), error));
    EXPECT_FALSE(write(path("loop-a"), "x", error));
    EXPECT_TRUE(fs::is_symlink(path("loop-a")));
}

TEST_F(OutputFileTest, SameFileGoesByIdentityNotByName) {
    const std::string a = path("a"), b = path("b");
    std::ofstream(a) << "a";
    std::ofstream(b) << "b";
    fs::create_hard_link(a, path("hard"));
    fs::create_symlink(a, path("soft"));
    EXPECT_TRUE(host::same_file(a, path("hard")));
    EXPECT_TRUE(host::same_file(path("soft"), (dir_ / "." / "a").string()));
    EXPECT_FALSE(host::same_file(a, b));
    EXPECT_FALSE(host::same_file(a, path("missing")));
}

}  // namespace

TEST_F(OutputFileTest, TemporaryFilesOfOursOlderThanADayGoWhenTheFolderIsNextWritten) {
    const struct {
        const char* name;
        int age_hours;
        bool stays;
    } cases[] = {
        {".shot.png.a1B2c3.part", 25, false},  // a killed run's, two days ago
        {".shot.png.d4E5f6.part", 1, true},    // perhaps another run's, still writing
        {".notes.backup", 48, true},           // not of our pattern
        {".shot.png.a1-2c3.part", 48, true},   // not six letters or digits
        {"shot.png.a1B2c3.part", 48, true},    // not hidden
    };
    for (const auto& c : cases) {
        std::ofstream(path(c.name)) << "x";
        const auto when = fs::file_time_type::clock::now() - std::chrono::hours(c.age_hours);
        fs::last_write_time(path(c.name), when);
    }
    std::string error;
    ASSERT_TRUE(write(path("out.png"), "new", error)) << error;
    for (const auto& c : cases) EXPECT_EQ(fs::exists(path(c.name)), c.stays) << c.name;
}
