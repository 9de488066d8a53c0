// The views are the host's (views.cpp); every other place that names them is held to its list
// here, so that a view added or renamed there is added or renamed everywhere a person meets it:
// the help text, the page's View list (whose order is the views' numbers the page sends), the
// man page and the README's tables.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/program.h"
#include "platform/host/options.h"
#include "platform/host/views.h"
#include "tests/support/source_text.h"

namespace {

std::vector<std::string> HostViews() {
    std::vector<std::string> names;
    for (int i = 0; i < host::kViewCount; ++i)
        names.emplace_back(host::view_name(static_cast<host::View>(i)));
    return names;
}

// The text of the first line starting with `start`, up to the first line after it that starts
// with `end` or is empty (excluded); empty when there is no such line.
std::string Paragraph(const std::string& text, const std::string& start, const std::string& end) {
    std::istringstream in(text);
    std::string line, out;
    bool inside = false;
    while (std::getline(in, line)) {
        if (inside && (line.empty() || line.rfind(end, 0) == 0)) break;
        if (!inside && line.rfind(start, 0) == 0) inside = true;
        if (inside) out += line + "\n";
    }
    return out;
}

std::set<std::string> AsSet(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

// Every host view is a word of the text (a name is lower case letters, digits and hyphens).
void ExpectEveryViewNamed(const std::string& text, const std::string& where) {
    ASSERT_FALSE(text.empty()) << where << ": not found";
    for (const std::string& name : HostViews())
        EXPECT_TRUE(std::regex_search(text, std::regex("(^|[^a-z0-9-])" + name + "($|[^a-z0-9-])")))
            << where << " does not name the view '" << name << "'";
}

}  // namespace

TEST(ViewLists, TheHelpAndTheViewOptionsMessageNameEveryView) {
    const ProgramInfo stereo = {
        "stereon", "stereon [OPTIONS] [MODEL]", "", "", nullptr, nullptr, false, true};
    ExpectEveryViewNamed(Paragraph(host::help_text(stereo), "  --view VIEW", "  --"),
                         "--help's --view");
    std::vector<std::string> words = {"stereon", "--view", "3d"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    host::HostOptions options;
    std::string message;
    EXPECT_FALSE(
        host::parse_options(static_cast<int>(argv.size()), argv.data(), stereo, options, message));
    ExpectEveryViewNamed(message, "the --view message");
}

TEST(ViewLists, ThePagesViewListHoldsEveryViewInTheHostsOrder) {
    const std::vector<std::string> list = Matches(SourceText("platform/host/web/site/index.html"),
                                                  R"re(<select id="view">([\s\S]*?)</select>)re");
    ASSERT_EQ(list.size(), 1u) << "index.html: one <select id=\"view\">";
    EXPECT_EQ(Matches(list[0], R"re(<option value="([^"]*)")re"), HostViews())
        << "index.html's View list, whose positions are the numbers the page sends";
}

TEST(ViewLists, TheManPageNamesExactlyTheViews) {
    std::string view = Paragraph(SourceText("docs/man/stereon.1"), R"(.BI \-\-view )", ".TP");
    ASSERT_FALSE(view.empty()) << "stereon.1: no --view paragraph";
    view = std::regex_replace(view, std::regex(R"(\\-)"), "-");  // a hyphen is written \-
    EXPECT_EQ(AsSet(Matches(view, R"((?:^|\n)\.BR? ([a-z][a-z0-9-]*))")), AsSet(HostViews()))
        << "stereon.1's --view paragraph";
}

TEST(ViewLists, TheReadmesTablesNameExactlyTheViews) {
    const std::string readme = SourceText("README.md");
    // The table of views: the names in the first column of the rows after its header.
    const std::string table = Paragraph(readme, "| view |", "#");
    std::vector<std::string> rows;
    for (const std::string& row : Matches(table, R"((?:^|\n)(\| `[^|]*)\|)"))
        for (const std::string& name : Matches(row, "`([^`]*)`")) rows.push_back(name);
    EXPECT_EQ(AsSet(rows), AsSet(HostViews())) << "README: the table of views (| view | ...)";
    // The option's row and the page's address parameter.
    const std::vector<std::string> option = Matches(readme, R"((\| `--view VIEW` \|.*))");
    ASSERT_EQ(option.size(), 1u) << "README: one row of the options for --view";
    EXPECT_EQ(AsSet(Matches(option[0], "`([a-z][a-z0-9-]*)`")), AsSet(HostViews()))
        << "README: the --view row of the options";
    const std::vector<std::string> address = Matches(readme, R"(\| `view=([^`]*)`)");
    ASSERT_EQ(address.size(), 1u) << "README: one row of the page's address for view=";
    EXPECT_EQ(AsSet(Matches(address[0], R"(([a-z][a-z0-9-]*))")), AsSet(HostViews()))
        << "README: the page's view= parameter";
}
