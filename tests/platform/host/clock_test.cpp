// The headless clock: commands take effect in order when their time has come, a getch with no
// key jumps to the next one, and the run ends with one key press after the last.
#include "platform/host/clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/host.h"

namespace {

struct Applied {
    host::CommandKind kind;
    int line;
    std::uint64_t at_ms;
};
std::vector<Applied> g_applied;

void record(const host::ScriptCommand& c) {
    g_applied.push_back({c.kind, c.line, host::clock_now_ms()});
}

host::Script parse(const char* text) {
    host::Script s;
    std::string error;
    EXPECT_TRUE(host::parse_script(text, "t.txt", s, error)) << error;
    return s;
}

// Each test records from an empty list.
class HeadlessClock : public testing::Test {
  protected:
    void SetUp() override { g_applied.clear(); }
};

}  // namespace

TEST_F(HeadlessClock, AppliesDueCommandsInOrderAndOnlyWhenTheirTimeHasCome) {
    host::clock_start(parse("key a\nwait 3\nmove 1 1\npress left\nwait 2\nkey b\n"), true, record);
    EXPECT_EQ(host::clock_now_ms(), 0u);
    host::clock_apply_due();
    ASSERT_EQ(g_applied.size(), 1u);  // only the command at time 0
    host::clock_advance_ms(2);
    host::clock_apply_due();
    EXPECT_EQ(g_applied.size(), 1u);
    host::clock_advance_ms(1);
    host::clock_apply_due();
    ASSERT_EQ(g_applied.size(), 3u);
    EXPECT_EQ(g_applied[1].line, 3);
    EXPECT_EQ(g_applied[2].line, 4);
    EXPECT_EQ(g_applied[2].at_ms, 3u);
    // A long delay passes several commands' times: they all come, in order, and the final key
    // press after them.
    host::clock_advance_ms(100);
    host::clock_apply_due();
    ASSERT_EQ(g_applied.size(), 5u);
    EXPECT_EQ(g_applied[3].line, 6);
    EXPECT_EQ(g_applied[4].kind, host::CommandKind::key);
    EXPECT_EQ(g_applied[4].line, 0);
    EXPECT_FALSE(host::clock_pending());
}

TEST_F(HeadlessClock, WaitingForAKeyJumpsToTheNextCommandAndEndsWithTheFinalKey) {
    host::clock_start(parse("wait 40\nmove 2 0\nwait 60\n"), true, record);
    ASSERT_TRUE(host::clock_jump_to_next());
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].at_ms, 40u);
    // The final key press comes when the last wait has passed.
    ASSERT_TRUE(host::clock_jump_to_next());
    ASSERT_EQ(g_applied.size(), 2u);
    EXPECT_EQ(g_applied[1].line, 0);
    EXPECT_EQ(g_applied[1].at_ms, 100u);
    EXPECT_FALSE(host::clock_jump_to_next());
}

TEST_F(HeadlessClock, WithoutAScriptTheKeyPressComesAtOnce) {
    host::clock_start(host::Script{}, true, record);
    host::clock_apply_due();
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].kind, host::CommandKind::key);
    EXPECT_EQ(g_applied[0].at_ms, 0u);
}

TEST_F(HeadlessClock, AJumpNeverTurnsTheClockBack) {
    host::clock_start(parse("wait 5\nkey x\n"), true, record);
    host::clock_advance_ms(50);
    ASSERT_TRUE(host::clock_jump_to_next());
    EXPECT_EQ(host::clock_now_ms(), 50u);
    EXPECT_EQ(g_applied.size(), 2u);  // the key and, both due by now, the final key
}

// A stop request (SIGTERM, SIGINT, SIGHUP) is one key press, given at once and before the commands
// due, without moving the clock; it comes once however often it is asked for, and the script ends
// with it: the clock stands still and no command after it is applied.
TEST_F(HeadlessClock, AStopRequestIsOneKeyPressAtOnce) {
    host::clock_start(parse("wait 1000\nmove 1 1\n"), true, record);
    host::clock_advance_ms(10);
    host::clock_request_stop();
    host::clock_request_stop();
    EXPECT_EQ(host::clock_next_due_ms(), 10u);
    // The next move of the clock makes the next platform call poll.
    host::clock_advance_ms(1);
    EXPECT_TRUE(host::detail::poll_due);
    ASSERT_TRUE(host::clock_jump_to_next());
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].kind, host::CommandKind::key);
    EXPECT_EQ(g_applied[0].at_ms, 11u);
    EXPECT_TRUE(host::clock_stopped());
    host::clock_advance_ms(5000);
    host::clock_apply_due();
    EXPECT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(host::clock_now_ms(), 11u);
    EXPECT_FALSE(host::clock_pending());
    EXPECT_FALSE(host::clock_jump_to_next());
}
