// The list of globals the tests put back (tests/support/fresh_viewer.cpp) against the globals the
// viewer library defines: a global added to the program without a place in the list would carry
// one test's state into the next when a test program runs whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/fresh_viewer.h"

TEST(FreshStart, EveryGlobalOfTheProgramIsKept) {
    const std::string command =
        "nm --defined-only --format=posix " BUILD_DIR "/viewer/libviewer.a 2>/dev/null";
    FILE* nm = ::popen(command.c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> defined;
    char line[512];
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        // "NAME TYPE VALUE SIZE": data (D, d) and zero-filled data (B, b) of the program's own
        // names, not the compiler's (which hold a dot or start with an underscore).
        std::istringstream fields(line);
        std::string name, type;
        fields >> name >> type;
        if ((type == "B" || type == "D") && name.find('.') == std::string::npos && name[0] != '_')
            defined.insert(name);
    }
    const int status = ::pclose(nm);
    if (defined.empty() || status != 0) GTEST_SKIP() << "nm cannot read the viewer library";
    const auto kept = KeptGlobalNames();
    const std::set<std::string> listed(kept.begin(), kept.end());
    for (const std::string& name : defined)
        EXPECT_TRUE(listed.count(name)) << name << " is not put back before each test";
}
