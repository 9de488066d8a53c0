// The double buffer: the page drawn and the page shown are always the two different pages, and
// the library draws where ActivePage says.
#include <gtest/gtest.h>

#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"

TEST(PageFlip, SwapShowsThePageJustDrawnAndTwoSwapsReturn) {
    StartTwoPageMode();
    ActivePage = 0;  // the start-up state: page 0 drawn, page 1 shown
    setactivepage(0);
    setvisualpage(1);
    const int expected[][2] = {{1, 0}, {0, 1}, {1, 0}};  // ActivePage, shown page
    for (const auto& step : expected) {
        SwapActiveAndVisual();
        EXPECT_EQ(ActivePage, step[0]);
        EXPECT_EQ(pc::shown_page(), step[1]);
        putpixel(5, 5, 15);
        EXPECT_EQ(pc::ega_pixel(step[0], 5, 5), 15);
        EXPECT_EQ(pc::ega_pixel(step[1], 5, 5), 0);
        putpixel(5, 5, 0);
    }
}
