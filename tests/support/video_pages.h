// Reading the two 16-colour video pages back in tests: a background that differs from pixel to
// pixel (so a masked write that did not load the latches first shows up in the neighbours), and
// the list of pixels a routine changed.
#pragma once

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/api/graphics.h"
#include "platform/machine.h"

struct PagePixel {
    int x;
    int y;
    int colour;
    bool operator==(const PagePixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PagePixel& p) {
    return os << "(" << p.x << "," << p.y << ":" << p.colour << ")";
}

inline void StartTwoPageMode() {
    pc::reset();
    int driver = EGA;
    int mode = EGAHI;
    initgraph(&driver, &mode, "");
}

// Never colours 14 and 15, the colours the tests paint with.
inline int Background(int x, int y) { return (x * 5 + y * 3) % 14; }

inline void PaintBackground() {
    for (int page = 0; page < 2; ++page) {
        setactivepage(page);
        for (int y = 0; y < 350; ++y) {
            for (int x = 0; x < 640; ++x) putpixel(x, y, Background(x, y));
        }
    }
    setactivepage(0);
}

// Every pixel of the page that no longer shows the background, row by row.
inline std::vector<PagePixel> Changes(int page) {
    std::vector<PagePixel> out;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int c = pc::ega_pixel(page, x, y);
            if (c != Background(x, y)) out.push_back({x, y, c});
        }
    }
    return out;
}

// Every pixel of the page, row by row.
inline std::vector<int> PageContents(int page) {
    std::vector<int> out;
    out.reserve(640 * 350);
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) out.push_back(pc::ega_pixel(page, x, y));
    }
    return out;
}

// The pixels x0 ... x1 of rows y0 ... y1 (both inclusive) in one colour, row by row.
inline std::vector<PagePixel> Block(int x0, int x1, int y0, int y1, int colour) {
    std::vector<PagePixel> out;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) out.push_back({x, y, colour});
    }
    return out;
}

inline std::vector<PagePixel> Sorted(std::vector<PagePixel> v) {
    std::sort(v.begin(), v.end(), [](const PagePixel& a, const PagePixel& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return v;
}
