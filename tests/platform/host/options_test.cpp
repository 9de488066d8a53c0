// The shared command line: what the host takes, what the program receives, what is refused.
#include "platform/host/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kValues[] = {"--mode", "--device", nullptr};
const char* const kFlags[] = {"--fast", nullptr};
const ProgramInfo kProgram = {
    "prog", "prog [OPTIONS] [MODEL]", "Does things.", "  --mode M  draw mode\n", kValues, kFlags};

bool parse(std::vector<std::string> words, host::HostOptions& out, std::string& error,
           const ProgramInfo& program = kProgram) {
    std::vector<char*> argv{const_cast<char*>("prog")};
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return host::parse_options(static_cast<int>(argv.size()) - 1, argv.data(), program, out, error);
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& w : v) s += (s.empty() ? "" : " ") + w;
    return s;
}

}  // namespace

TEST(Options, SharedOptionsAreTakenAndTheRestPassesThroughInOrder) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(
        parse({"--headless", "model.sim", "--mode=faces", "--input", "s.txt", "--snapshot=out.png",
               "o", "--device", "6dof", "--record", "frames", "--fast", "-b"},
              o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.input, "s.txt");
    EXPECT_EQ(o.snapshot, "out.png");
    EXPECT_EQ(o.record, "frames");
    EXPECT_EQ(joined(o.program_args), "model.sim --mode faces o --device 6dof --fast -b");
}

TEST(Options, NoOptionsLeaveEverythingToTheProgram) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"picture", "o", "b"}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.input.empty() && o.snapshot.empty() && o.record.empty());
    EXPECT_EQ(joined(o.program_args), "picture o b");
}

TEST(Options, MistakesAreRefusedWithTheOptionNamed) {
    const struct {
        std::vector<std::string> words;
        const char* reason;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--input"}, "option '--input' needs a value"},
        {{"--snapshot="}, "option '--snapshot' needs a value"},
        {{"--mode"}, "option '--mode' needs a value"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--fast=1"}, "option '--fast' takes no value"},
        {{"--snapshot", "a.png", "--snapshot=b.png"},
         "option '--snapshot' is given more than once"},
        {{"--input=a", "m", "--input", "a"}, "option '--input' is given more than once"},
        {{"--mode", "faces", "--mode", "edges"}, "option '--mode' is given more than once"},
    };
    for (const auto& c : cases) {
        host::HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.words, o, error)) << c.words[0];
        EXPECT_EQ(error, c.reason);
    }
}

// "--" ends the options: every word after it is the program's, "--" itself first, so that the
// program knows where its own options end too.
TEST(Options, TwoDashesEndTheOptions) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--", "--snapshot", "x.png", "--headless"}, o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.snapshot.empty());
    EXPECT_EQ(joined(o.program_args), "-- --snapshot x.png --headless");
}

// A program that ignores unknown later arguments (pictor) gets an unknown --word after its first
// argument, with a note; before it, the word is refused as for every program. The host's own
// options stay the host's.
TEST(Options, AnUnknownOptionAfterTheFirstArgumentCanBeLeftToTheProgram) {
    ProgramInfo lenient = kProgram;
    lenient.ignores_unknown_later = true;
    host::HostOptions o;
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(parse({"img", "--foo", "--headless", "--bar=1", "b"}, o, error, lenient)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "prog: ignoring the unknown option '--foo'\n"
              "prog: ignoring the unknown option '--bar'\n");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(joined(o.program_args), "img --foo --bar=1 b");
    EXPECT_FALSE(parse({"--foo", "img"}, o, error, lenient));
    EXPECT_EQ(error, "unknown option '--foo'");
    EXPECT_FALSE(parse({"img", "--foo"}, o, error));
    EXPECT_EQ(error, "unknown option '--foo'");
}

TEST(Options, ShortFormsOfHelpAndVersion) {
    for (const auto& [word, help] : {std::pair{"-h", true}, std::pair{"-V", false}}) {
        host::HostOptions o;
        std::string error;
        ASSERT_TRUE(parse({"model.sim", word}, o, error)) << error;
        EXPECT_EQ(o.help, help) << word;
        EXPECT_EQ(o.version, !help) << word;
        EXPECT_EQ(joined(o.program_args), "model.sim");
    }
}

// The views of a stereo pair belong to a program that draws one: another program neither takes
// nor lists them.
TEST(Options, HelpListsOnlyTheOptionsTheProgramTakes) {
    ProgramInfo stereo = kProgram;
    stereo.stereo_views = true;
    for (const ProgramInfo& program : {kProgram, stereo}) {
        const std::string help = host::help_text(program);
        EXPECT_EQ(help.rfind("usage: prog [OPTIONS] [MODEL]\n", 0), 0u);
        for (const char* option : {"--mode M", "--headless", "--input FILE", "--snapshot FILE.png",
                                   "--record DIR", "-h, --help", "-V, --version"})
            EXPECT_NE(help.find(option), std::string::npos) << option;
        for (std::string option : {"--view", "--snapshot-view"}) {
            EXPECT_EQ(help.find("  " + option + " ") != std::string::npos, program.stereo_views)
                << option;
            std::string value = "v.png";
            if (option == "--view") value = "anaglyph";
            char* argv[] = {const_cast<char*>("prog"), option.data(), value.data(), nullptr};
            host::HostOptions o;
            std::string error;
            EXPECT_EQ(host::parse_options(3, argv, program, o, error), program.stereo_views)
                << option << ": " << error;
        }
    }
}
