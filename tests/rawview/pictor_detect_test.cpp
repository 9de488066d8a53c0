// pictor's detection callback for its own driver, which answers without asking.
#include <gtest/gtest.h>

#include "rawview/pictor.h"

namespace {

TEST(PictorDetect, Vga256AnswersModeTwoSilently) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(DetectVGA256(), 2);
    EXPECT_EQ(DetectVGA256(), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
