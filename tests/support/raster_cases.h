// A table of raster routines, each with the pixels it must paint: every case is drawn on each
// page in turn over a background that differs from pixel to pixel, and must change exactly its
// pixels on the active page and none on the other.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

struct RasterCase {
    const char* what;
    std::function<void()> draw;
    std::vector<PagePixel> painted;
};

inline std::vector<PagePixel> Cat(std::vector<PagePixel> a, const std::vector<PagePixel>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline void ExpectEachPaintsExactlyItsPixels(const std::vector<RasterCase>& cases) {
    for (const RasterCase& c : cases) {
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE(testing::Message() << c.what << ", page " << page);
            StartTwoPageMode();
            PaintBackground();
            ActivePage = static_cast<signed char>(page);
            Color = 15;
            c.draw();
            EXPECT_EQ(Changes(page), c.painted);
            EXPECT_TRUE(Changes(1 - page).empty());
        }
    }
}
