// A skipped test leaves its reason where the end of the ctest run prints it
// (tests/skip_notes.cmake): ctest shows only that a test was skipped, not why. The folder is
// named by STEREON_SKIP_NOTES, which the build sets for every test; without it nothing is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SkipNotes : public ::testing::EmptyTestEventListener {
    // Kept from the test's start: asking for the current test while a result is reported would
    // wait on the lock the report holds.
    void OnTestStart(const ::testing::TestInfo& test) override {
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        for (char& c : name_)
            if (c == '/') c = '_';
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        const char* folder = std::getenv("STEREON_SKIP_NOTES");
        if (!result.skipped() || folder == nullptr || *folder == '\0') return;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::string why = result.message();
        why = why.substr(0, why.find('\n'));
        std::ofstream(std::filesystem::path(folder) / (name_.empty() ? "a test" : name_))
            << (why.empty() ? "(no reason given)" : why) << '\n';
    }

    std::string name_;
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SkipNotes);
    return true;
}();

}  // namespace
