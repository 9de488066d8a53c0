// The tree's own files read as text, for the tests that hold lists kept in several places (docs,
// the page, help texts) to the one the code keeps.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The file at path in the source tree, whole; a file that cannot be read fails the test.
inline std::string SourceText(const std::string& path) {
    std::ifstream in(std::string(SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(in) << path << " cannot be read";
    return text.str();
}

// The first group of each match of the pattern, in order.
inline std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}
