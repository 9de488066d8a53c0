// The mesh formats named to people are the ones that are tested and built: simconv's help, its
// man page and the README name the formats that have a fixture converted by ConvertsEachFormat;
// the page offers, in its file picker, its code and the README, the formats whose importers its
// build of simconv has.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/source_text.h"

namespace {

namespace fs = std::filesystem;

using Formats = std::set<std::string>;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string HelpText() {
    std::string text;
    if (FILE* out = popen(TOOL_PATH " --help", "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
            text.append(buffer, n);
        pclose(out);
    }
    return text;
}

// The words of a list, upper case.
Formats Words(const std::string& list) {
    Formats words;
    for (const std::string& w : Matches(list, "([A-Za-z0-9]+)")) words.insert(Upper(w));
    return words;
}

// The formats of the one list "(A, B, C, and whatever else ...)" in the text.
Formats NamedBeforeWhateverElse(const std::string& text, const std::string& where) {
    const auto lists = Matches(text, R"(\(((?:[A-Za-z0-9]+,\s+)+)and\s+whatever\s+else)");
    EXPECT_EQ(lists.size(), 1u) << where << ": one list \"(A, B, and whatever else ...)\"";
    return lists.empty() ? Formats{} : Words(lists[0]);
}

}  // namespace

TEST(FormatLists, SimconvNamesTheFormatsItIsTestedOn) {
    Formats tested;
    for (const auto& entry : fs::directory_iterator(SOURCE_DIR "/tests/tools/simconv/fixtures")) {
        const std::string ending = Upper(entry.path().extension().string().substr(1));
        if (ending != "MTL") tested.insert(ending);  // an OBJ file's materials
    }
    EXPECT_EQ(NamedBeforeWhateverElse(HelpText(), "simconv --help"), tested);
    EXPECT_EQ(NamedBeforeWhateverElse(SourceText("docs/man/simconv.1"), "simconv.1"), tested);
    EXPECT_EQ(NamedBeforeWhateverElse(SourceText("README.md"), "README"), tested);
}

TEST(FormatLists, ThePageOffersTheFormatsItsBuildImports) {
    const Formats built = Words([] {
        std::string names;
        for (const std::string& f :
             Matches(SourceText("platform/host/web/converters/CMakeLists.txt"),
                     "-DASSIMP_BUILD_([A-Z0-9]+)_IMPORTER=ON"))
            names += f + " ";
        return names;
    }());
    ASSERT_FALSE(built.empty()) << "converters/CMakeLists.txt: no importer built";

    const auto code =
        Matches(SourceText("platform/host/web/site/page.js"), R"(meshes = of\(([^)]*)\))");
    ASSERT_EQ(code.size(), 1u) << "page.js: one list of meshes, of(...)";
    EXPECT_EQ(Words(code[0]), built) << "page.js: the meshes it converts";

    const auto accept =
        Matches(SourceText("platform/host/web/site/index.html"), R"re(accept="([^"]*)")re");
    ASSERT_EQ(accept.size(), 1u) << "index.html: one file picker";
    Formats picked = Words(accept[0]);
    // Models, pictures, and an OBJ file's materials, picked with it.
    for (const char* own : {"SIM", "RAW", "CLT", "PNG", "MTL"}) picked.erase(own);
    EXPECT_EQ(picked, built) << "index.html: the file picker's meshes";

    const auto readme = Matches(SourceText("README.md"), R"(\| meshes \(([^)]*)\))");
    ASSERT_EQ(readme.size(), 1u) << "README: one row \"| meshes (...)\" of what works where";
    EXPECT_EQ(Words(readme[0]), built) << "README: the page's meshes";
}
