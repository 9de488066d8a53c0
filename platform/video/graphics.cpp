// The graphics library: start-up with its drivers, pages, pixels, lines, rectangles, filled
// polygons and saved images. In the 16-colour mode it draws into the same planar memory and pages
// as a program writing the adapter directly; in the 256-colour mode into the linear frame buffer.
// Everything is clipped to the screen: nothing is ever written outside video memory.
#include "platform/api/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/video/adapter.h"
#include "platform/video/graphics_state.h"

using namespace graphics_library;

namespace graphics_library {

State g;

bool on_screen(long x, long y) { return x >= 0 && y >= 0 && x <= g.max_x && y <= g.max_y; }

std::uint8_t pixel_at(int x, int y) {
    if (g.screen == Screen::ega16) return adapter::ega_get(active_base(), x, y);
    return adapter::vga.pixel[static_cast<std::size_t>(y) * adapter::kVgaWidth + x];
}

bool drawing() {
    poll_point();
    return g.screen != Screen::none;
}

}  // namespace graphics_library

namespace {

constexpr int kFirstUserDriver = 10;  // installed drivers are numbered from here
constexpr int kMaxUserDrivers = 10;
constexpr int kSvga256Mode640x480 = 2;

int max_colour() { return g.screen == Screen::svga256 ? 255 : 15; }

// One pixel that is known to be on the screen, in the colour's low bits.
void plot(int x, int y, int colour) {
    if (g.screen == Screen::ega16)
        adapter::ega_put(active_base(), x, y, static_cast<std::uint8_t>(colour & 0x0F));
    else
        adapter::vga.pixel[static_cast<std::size_t>(y) * adapter::kVgaWidth + x] =
            static_cast<std::uint8_t>(colour & 0xFF);
}

// After drawing: the host is told at the next poll-point if the drawing is on the shown page.
void drew() {
    if (g.screen == Screen::svga256 || active_base() == adapter::ega.display_start)
        adapter::shown_dirty = true;
}

__extension__ typedef __int128 Wide;  // products of two coordinate spans exceed 64 bits

template <class T>
T floor_div(T a, T b) {  // b > 0
    T q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}
template <class T>
T ceil_div(T a, T b) {
    return -floor_div(-a, b);
}

// The visible steps of a line: the first one's pixel on the longer (M) and shorter (m) axes,
// their directions, and the rounding remainder that moves m on.
struct LineWalk {
    bool x_major;
    long M, m, sM, sm;
    std::int64_t rem, two_d, two_n;
    long count;
};

template <class Put>
void walk(LineWalk w, Put put) {
    for (long i = 0; i < w.count; ++i) {
        if (w.x_major)
            put(static_cast<int>(w.M), static_cast<int>(w.m));
        else
            put(static_cast<int>(w.m), static_cast<int>(w.M));
        w.M += w.sM;
        w.rem += w.two_d;
        if (w.rem >= w.two_n) {
            w.rem -= w.two_n;
            w.m += w.sm;
        }
    }
}

// The same steps into the 16-colour planes, in one colour: the pixels are those ega_put would set
// one by one. A row is 80 bytes and a column a bit; the offsets wrap in the segment as the offset
// of each pixel would.
inline void put_planes(std::uint16_t off, std::uint32_t fill, std::uint32_t each_plane_mask) {
    std::uint32_t& cell = adapter::ega.mem[off];
    cell = (fill & each_plane_mask) | (cell & ~each_plane_mask);
}

// One column to the right or left of the pixel whose bit, the same in each plane's byte of the
// word, is bit at offset off: past the byte's last pixel the bit comes round to the first pixel
// of the next byte.
template <bool Right>
inline void next_column(std::uint32_t& bit, std::uint16_t& off) {
    if (Right) {
        bit = std::rotr(bit, 1);
        off = static_cast<std::uint16_t>(off + (bit >> 31));
    } else {
        bit = std::rotl(bit, 1);
        off = static_cast<std::uint16_t>(off - (bit & 1));
    }
}

// A line one masked store a pixel: one whose longer axis is y (one pixel a row, the column moving
// on by the remainder), or one whose longer axis is x and whose slope is over 1/3 (runs of one to
// three pixels, the row moving on by the remainder). Rows are 80 bytes down or -80 up; the pixel's
// bit is kept as the same bit in each plane's byte of the word, so that it rotates into the next
// byte's bit as a column is crossed.
template <bool XMajor, bool Right, class T>
void walk_pixels(long x, long y, std::uint16_t row, T rem, T two_d, T two_n, long count,
                 std::uint16_t page_base, std::uint32_t fill) {
    auto off = static_cast<std::uint16_t>(page_base + y * adapter::kEgaRowBytes + (x >> 3));
    std::uint32_t bit = (0x80u >> (x & 7)) * adapter::kEachPlane;
    const auto next_row = [&] { off = static_cast<std::uint16_t>(off + row); };
    for (; count > 0; --count) {
        put_planes(off, fill, bit);
        if (XMajor)
            next_column<Right>(bit, off);
        else
            next_row();
        rem += two_d;
        if (rem >= two_n) {
            rem -= two_n;
            if (XMajor)
                next_row();
            else
                next_column<Right>(bit, off);
        }
    }
}

// The pixels lo to hi of one row, whose first byte is at row_off: one masked store a byte.
inline void put_run(std::uint16_t row_off, long lo, long hi, std::uint32_t fill) {
    const long first = lo >> 3, last = hi >> 3;
    const std::uint32_t lo_mask = 0xFFu >> (lo & 7);
    const std::uint32_t hi_mask = (0xFF00u >> ((hi & 7) + 1)) & 0xFFu;
    if (first == last) {
        put_planes(static_cast<std::uint16_t>(row_off + first), fill,
                   (lo_mask & hi_mask) * adapter::kEachPlane);
        return;
    }
    put_planes(static_cast<std::uint16_t>(row_off + first), fill, lo_mask * adapter::kEachPlane);
    for (long b = first + 1; b < last; ++b)
        adapter::ega.mem[static_cast<std::uint16_t>(row_off + b)] = fill;
    put_planes(static_cast<std::uint16_t>(row_off + last), fill, hi_mask * adapter::kEachPlane);
}

// The masks of a run of 1 to 9 pixels from bit b of its first byte (0 the leftmost pixel): the
// first byte's and the next one's, each in every plane's byte.
struct RunMasks {
    std::uint32_t first, next;
};
constexpr auto kRunMasks = [] {
    std::array<std::array<RunMasks, 10>, 8> masks{};
    for (unsigned b = 0; b < 8; ++b)
        for (unsigned run = 1; run <= 9; ++run) {
            const unsigned bits = (0xFFFFu >> b) & ~(0xFFFFu >> (b + run));
            masks[b][run] = {(bits >> 8) * adapter::kEachPlane,
                             (bits & 0xFFu) * adapter::kEachPlane};
        }
    return masks;
}();

// A line whose longer axis is x, from (x, y) to the right (sx 1) or left (sx -1), a row's run of
// pixels at a time. From a pixel with remainder r the row keeps the pixels until r + t 2d reaches
// 2n: t = ceil((2n - r) / 2d). After the first run r is below 2d, and with 2n = q 2d + s each run
// is q pixels, or q + 1 while r is below s. A run of up to 9 pixels is two masked stores, the
// second with no bits when the run ends in its first byte, so that where a run ends costs no
// jump.
template <class T>
void walk_runs(long x, long y, long sx, std::uint16_t row, T rem, T two_d, T two_n, long count,
               std::uint16_t page_base, std::uint32_t fill) {
    auto row_off = static_cast<std::uint16_t>(page_base + y * adapter::kEgaRowBytes);
    const long back = sx < 0 ? -1 : 0;  // all bits set when the runs go left
    if (two_d == 0) {
        const long lo = x + ((1 - count) & back);
        put_run(row_off, lo, lo + count - 1, fill);
        return;
    }
    T t = (two_n - rem + two_d - 1) / two_d;
    rem += t * two_d - two_n;
    const T q = two_n / two_d, s = two_n % two_d;
    for (;;) {
        const long run = t < count ? static_cast<long>(t) : count;
        const long lo = x + ((1 - run) & back);
        if (run <= 9) {
            const RunMasks& m =
                kRunMasks[static_cast<std::size_t>(lo & 7)][static_cast<std::size_t>(run)];
            const auto off = static_cast<std::uint16_t>(row_off + (lo >> 3));
            put_planes(off, fill, m.first);
            put_planes(static_cast<std::uint16_t>(off + 1), fill, m.next);
        } else {
            put_run(row_off, lo, lo + run - 1, fill);
        }
        count -= run;
        if (count == 0) return;
        x += (run ^ back) - back;
        row_off = static_cast<std::uint16_t>(row_off + row);
        const bool longer = rem < s;
        t = q + longer;
        rem += (longer ? two_d : 0) - s;
    }
}

// A long line whose longer axis is x and whose slope is over 1/3: the pixels of one byte are
// gathered into one mask that is stored when the walk leaves the byte, across a column or a row,
// so that no store waits for the one before it in the same byte.
template <bool Right, class T>
void walk_gathered(long x, long y, std::uint16_t row, T rem, T two_d, T two_n, long count,
                   std::uint16_t page_base, std::uint32_t fill) {
    auto off = static_cast<std::uint16_t>(page_base + y * adapter::kEgaRowBytes + (x >> 3));
    unsigned bit = 0x80u >> (x & 7);
    unsigned mask = 0;
    const auto flush = [&] {
        put_planes(off, fill, mask * adapter::kEachPlane);
        mask = 0;
    };
    for (; count > 0; --count) {
        mask |= bit;
        if (Right) {
            bit >>= 1;
            if (bit == 0) {
                flush();
                off = static_cast<std::uint16_t>(off + 1);
                bit = 0x80;
            }
        } else {
            bit <<= 1;
            if (bit == 0x100) {
                flush();
                off = static_cast<std::uint16_t>(off - 1);
                bit = 0x01;
            }
        }
        rem += two_d;
        if (rem >= two_n) {
            rem -= two_n;
            if (mask != 0) flush();
            off = static_cast<std::uint16_t>(off + row);
        }
    }
    if (mask != 0) flush();
}

// The line in the planes, by its longer axis, its slope, its length and its directions. The
// remainders are of type T: int for a line within the screen, 64 bits for the visible part of a
// longer one.
template <class T>
void walk_planes(bool x_major, long x, long y, long sx, long sy, T rem, T two_d, T two_n,
                 long count, std::uint16_t page_base, std::uint32_t fill) {
    constexpr long kLongLine = 64;  // from here a steep line's stores are gathered by byte
    const auto row = static_cast<std::uint16_t>(sy * adapter::kEgaRowBytes);
    if (!x_major) {
        if (sx > 0)
            walk_pixels<false, true>(x, y, row, rem, two_d, two_n, count, page_base, fill);
        else
            walk_pixels<false, false>(x, y, row, rem, two_d, two_n, count, page_base, fill);
    } else if (3 * two_d <= two_n) {
        walk_runs(x, y, sx, row, rem, two_d, two_n, count, page_base, fill);
    } else if (count < kLongLine) {
        if (sx > 0)
            walk_pixels<true, true>(x, y, row, rem, two_d, two_n, count, page_base, fill);
        else
            walk_pixels<true, false>(x, y, row, rem, two_d, two_n, count, page_base, fill);
    } else if (sx > 0) {
        walk_gathered<true>(x, y, row, rem, two_d, two_n, count, page_base, fill);
    } else {
        walk_gathered<false>(x, y, row, rem, two_d, two_n, count, page_base, fill);
    }
}

// The steps of the line whose longer axis runs from M0 (direction sM, n steps) and shorter axis
// from m0 (direction sm, d steps) that land on the screen, in arithmetic of type T, wide enough
// for 2 n d. False when none does.
template <class T>
bool visible_steps(long M0, long m0, long sM, long sm, T n, T d, long hiM, long him, LineWalk& w) {
    const long loM = 0, lom = 0;
    // Steps whose longer coordinate is on the screen.
    T kmin = sM > 0 ? T{loM} - M0 : T{M0} - hiM;
    T kmax = sM > 0 ? T{hiM} - M0 : T{M0} - loM;
    // Steps whose shorter coordinate offset j = floor((2kd + n) / 2n) is in [a, b].
    const T a = sm > 0 ? T{lom} - m0 : T{m0} - him;
    const T b = sm > 0 ? T{him} - m0 : T{m0} - lom;
    if (d == 0) {
        if (a > 0 || b < 0) return false;
    } else {
        kmin = std::max(kmin, ceil_div<T>(2 * n * a - n, 2 * d));
        kmax = std::min(kmax, ceil_div<T>(2 * n * (b + 1) - n, 2 * d) - 1);
    }
    kmin = std::max(kmin, T{0});
    kmax = std::min(kmax, n);
    if (kmin > kmax) return false;
    // Walk the visible steps with the remainder of the rounding, as a Bresenham line does. The
    // visible steps are at most a screen's width, so from here on 64 bits hold every value.
    const T start = 2 * kmin * d + n;
    w.M = M0 + sM * static_cast<long>(kmin);
    w.m = m0 + sm * static_cast<long>(start / (2 * n));
    w.sM = sM;
    w.sm = sm;
    w.rem = static_cast<std::int64_t>(start % (2 * n));
    w.two_d = static_cast<std::int64_t>(2 * d);
    w.two_n = static_cast<std::int64_t>(2 * n);
    w.count = static_cast<long>(kmax - kmin) + 1;
    return true;
}

// The line from (x0, y0) to (x1, y1) when some of it is off the screen: its steps that are on the
// screen, in arithmetic wide enough for its coordinates.
void draw_clipped_line(long x0, long y0, long x1, long y1, int colour) {
    const bool x_major = std::labs(x1 - x0) >= std::labs(y1 - y0);
    const long M0 = x_major ? x0 : y0, M1 = x_major ? x1 : y1;  // the longer axis
    const long m0 = x_major ? y0 : x0, m1 = x_major ? y1 : x1;  // the shorter axis
    const long sM = M1 >= M0 ? 1 : -1, sm = m1 >= m0 ? 1 : -1;
    const long hiM = x_major ? g.max_x : g.max_y;
    const long him = x_major ? g.max_y : g.max_x;
    if (M1 == M0) {
        if (on_screen(x0, y0)) plot(static_cast<int>(x0), static_cast<int>(y0), colour);
        return;
    }
    LineWalk w;
    w.x_major = x_major;
    // With every coordinate below 2^28 in size, 2 n d and the clipping's products stay below
    // 2^62, and 64-bit arithmetic gives the same steps without 128-bit divisions.
    constexpr long kSmall = long{1} << 28;
    const bool small = std::labs(x0) < kSmall && std::labs(y0) < kSmall && std::labs(x1) < kSmall &&
                       std::labs(y1) < kSmall;
    const bool any = small ? visible_steps<std::int64_t>(M0, m0, sM, sm, std::int64_t{M1 - M0} * sM,
                                                         std::int64_t{m1 - m0} * sm, hiM, him, w)
                           : visible_steps<Wide>(M0, m0, sM, sm, static_cast<Wide>(M1 - M0) * sM,
                                                 static_cast<Wide>(m1 - m0) * sm, hiM, him, w);
    if (!any) return;
    if (g.screen == Screen::ega16) {
        walk_planes<std::int64_t>(x_major, x_major ? w.M : w.m, x_major ? w.m : w.M,
                                  x_major ? w.sM : w.sm, x_major ? w.sm : w.sM, w.rem, w.two_d,
                                  w.two_n, w.count, active_base(),
                                  adapter::colour_word(static_cast<unsigned>(colour)));
    } else {
        const auto c = static_cast<std::uint8_t>(colour & 0xFF);
        walk(w, [&](int x, int y) {
            adapter::vga.pixel[static_cast<std::size_t>(y) * adapter::kVgaWidth + x] = c;
        });
    }
}

// The line from (x0, y0) to (x1, y1), both end points included. Step k of n along the longer
// axis lands on the shorter axis at round(k * d / n) (halves rounded up), so the clipped part is
// the same pixels as the whole line, computed only for the steps that are on the screen.
void draw_line(long x0, long y0, long x1, long y1, int colour) {
    if (g.screen != Screen::ega16 || !on_screen(x0, y0) || !on_screen(x1, y1)) {
        draw_clipped_line(x0, y0, x1, y1, colour);
        return;
    }
    // Every step lies between the end points, so on the screen: the walk starts at step 0 with
    // the remainder n, which is what the clipped start's divisions give. A single point is a
    // line of one step along x.
    const int dx = static_cast<int>(x1 - x0), dy = static_cast<int>(y1 - y0);
    const int neg_x = dx >> 31, neg_y = dy >> 31;  // -1 for a negative span, else 0
    const int sx = neg_x | 1, sy = neg_y | 1;
    const int adx = (dx ^ neg_x) - neg_x, ady = (dy ^ neg_y) - neg_y;
    const bool x_major = adx >= ady;
    const int n = x_major ? adx : ady, d = x_major ? ady : adx;
    walk_planes<int>(x_major, x0, y0, sx, sy, n, 2 * d, 2 * n, n + 1, active_base(),
                     adapter::colour_word(static_cast<unsigned>(colour)));
}

void clear_active_page() {
    if (g.screen == Screen::ega16) {
        const std::size_t base = active_base();
        std::fill_n(adapter::ega.mem.data() + base,
                    static_cast<std::size_t>(adapter::kEgaRowBytes) * adapter::kEgaHeight, 0u);
    } else {
        adapter::vga.pixel.fill(0);
    }
    drew();
}

bool same_name(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void enter(Screen screen) {
    // The driver's mode set goes through the BIOS: both pages of video memory are cleared.
    adapter::set_mode(
        screen == Screen::ega16 ? pc::ScreenMode::ega_640x350x16 : pc::ScreenMode::vga_640x480x256,
        false);
    g.screen = screen;
    g.active_page = 0;
    g.max_x = (screen == Screen::ega16 ? adapter::kEgaWidth : adapter::kVgaWidth) - 1;
    g.max_y = (screen == Screen::ega16 ? adapter::kEgaHeight : adapter::kVgaHeight) - 1;
    g.colour = g.fill_colour = max_colour();
    g.fill_pattern = SOLID_FILL;
    g.result = grOk;
}

// The image header: width - 1 and height - 1 as little-endian 16-bit words, then the rows.
constexpr std::size_t kImageHeader = 4;

struct Rect {
    long left, top, width, height;
};

// A rectangle given by two corners in any order.
Rect rect_of(int left, int top, int right, int bottom) {
    const long l = std::min(left, right), r = std::max(left, right);
    const long t = std::min(top, bottom), b = std::max(top, bottom);
    return {l, t, std::min(r - l + 1, 65536l), std::min(b - t + 1, 65536l)};
}

std::size_t ega_row_bytes(long width) { return static_cast<std::size_t>((width + 7) / 8); }

}  // namespace

namespace graphics_library {
void reset() { g = State{}; }
}  // namespace graphics_library

void EGAVGA_driver() {}

int registerbgidriver(void (*driver)()) {
    poll_point();
    if (driver != EGAVGA_driver) {
        g.result = grInvalidDriver;
        return grInvalidDriver;
    }
    g.builtin_registered = true;
    return EGA;
}

int installuserdriver(const char* name, int (*detect)()) {
    poll_point();
    if (!name) return grError;
    for (std::size_t i = 0; i < g.user_drivers.size(); ++i)
        if (same_name(g.user_drivers[i].name, name)) {
            g.user_drivers[i].detect = detect;
            return kFirstUserDriver + static_cast<int>(i);
        }
    if (g.user_drivers.size() >= kMaxUserDrivers) {
        g.result = grError;
        return grError;
    }
    g.user_drivers.push_back({name, detect});
    return kFirstUserDriver + static_cast<int>(g.user_drivers.size()) - 1;
}

void initgraph(int* graphdriver, int* graphmode, const char*) {
    poll_point();
    if (!graphdriver || !graphmode) {
        g.result = grError;
        return;
    }
    auto fail = [&](int code) {
        g.result = code;
        *graphdriver = code;
    };
    int driver = *graphdriver;
    int mode = *graphmode;
    if (driver == DETECT) {
        // Detection asks the installed drivers first; the first one whose callback answers a mode
        // is used with that mode. Without one, the adapter's own detection finds the two-page
        // 16-colour mode.
        driver = EGA;
        mode = EGAHI;
        for (std::size_t i = 0; i < g.user_drivers.size(); ++i) {
            const int answer =
                g.user_drivers[i].detect ? g.user_drivers[i].detect() : grNotDetected;
            if (answer >= 0) {
                driver = kFirstUserDriver + static_cast<int>(i);
                mode = answer;
                break;
            }
        }
    }
    if (driver >= kFirstUserDriver &&
        driver < kFirstUserDriver + static_cast<int>(g.user_drivers.size())) {
        // The one user driver this PC has on disk is the Super VGA 256-colour driver.
        if (!same_name(g.user_drivers[driver - kFirstUserDriver].name, "Svga256"))
            return fail(grFileNotFound);
        if (mode != kSvga256Mode640x480) return fail(grInvalidMode);
        enter(Screen::svga256);
    } else if (driver == EGA || driver == VGA) {
        // The built-in driver is part of the platform, so no driver file is looked for, whether or
        // not the program registered it.
        if (!(driver == EGA && mode == EGAHI) && !(driver == VGA && mode == VGAMED))
            return fail(grInvalidMode);
        enter(Screen::ega16);
    } else {
        return fail(grInvalidDriver);
    }
    *graphdriver = driver;
    *graphmode = mode;
}

void closegraph() {
    poll_point();
    if (g.screen == Screen::none) return;
    adapter::set_mode(pc::ScreenMode::text, false);
    g.screen = Screen::none;
}

int getmaxx() {
    poll_point();
    return g.max_x;
}

int getmaxy() {
    poll_point();
    return g.max_y;
}

int getmaxcolor() {
    poll_point();
    return max_colour();
}

void cleardevice() {
    if (drawing()) clear_active_page();
}

void clearviewport() {
    // The viewport is the whole screen.
    if (drawing()) clear_active_page();
}

void setactivepage(int page) {
    if (!drawing()) return;
    if (g.screen == Screen::ega16 && (page == 0 || page == 1)) g.active_page = page;
}

void setvisualpage(int page) {
    if (!drawing()) return;
    if (g.screen == Screen::ega16 && (page == 0 || page == 1))
        adapter::set_display_start(static_cast<std::uint16_t>(page * adapter::kEgaPageBytes));
}

void setcolor(int color) {
    poll_point();
    g.colour = color;
}

void putpixel(int x, int y, int color) {
    if (!drawing() || !on_screen(x, y)) return;
    plot(x, y, color);
    drew();
}

void line(int x0, int y0, int x1, int y1) {
    if (!drawing()) return;
    draw_line(x0, y0, x1, y1, g.colour);
    drew();
}

void rectangle(int left, int top, int right, int bottom) {
    if (!drawing()) return;
    draw_line(left, top, right, top, g.colour);
    draw_line(right, top, right, bottom, g.colour);
    draw_line(right, bottom, left, bottom, g.colour);
    draw_line(left, bottom, left, top, g.colour);
    drew();
}

void fillpoly(int numpoints, const int* polypoints) {
    if (!drawing() || numpoints < 1 || !polypoints) return;
    const auto px = [&](int i) { return static_cast<long>(polypoints[2 * (i % numpoints)]); };
    const auto py = [&](int i) { return static_cast<long>(polypoints[2 * (i % numpoints) + 1]); };
    if (g.fill_pattern != EMPTY_FILL) {
        long top = py(0), bottom = py(0);
        for (int i = 1; i < numpoints; ++i) {
            top = std::min(top, py(i));
            bottom = std::max(bottom, py(i));
        }
        top = std::max(top, 0l);
        bottom = std::min(bottom, static_cast<long>(g.max_y));
        std::vector<long> xs;
        // Each row is filled between pairs of crossings of the outline (even-odd), an edge counting
        // from its upper end up to but not including its lower end, so that a corner counts once.
        for (long y = top; y <= bottom; ++y) {
            xs.clear();
            for (int i = 0; i < numpoints; ++i) {
                const long ya = py(i), yb = py(i + 1);
                if (ya == yb) continue;
                const long lo = std::min(ya, yb), hi = std::max(ya, yb);
                if (y < lo || y >= hi) continue;
                const long xa = px(i), xb = px(i + 1);
                const Wide num = static_cast<Wide>(xb - xa) * (y - ya);
                const Wide den = yb - ya;
                const Wide q = den > 0 ? floor_div(2 * num + den, 2 * den)
                                       : floor_div(-2 * num - den, -2 * den);
                xs.push_back(static_cast<long>(xa + q));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                const long l = std::max(xs[i], 0l),
                           r = std::min(xs[i + 1], static_cast<long>(g.max_x));
                for (long x = l; x <= r; ++x)
                    plot(static_cast<int>(x), static_cast<int>(y), g.fill_colour);
            }
        }
    }
    // The outline in the drawing colour.
    for (int i = 0; i < numpoints; ++i) draw_line(px(i), py(i), px(i + 1), py(i + 1), g.colour);
    drew();
}

unsigned imagesize(int left, int top, int right, int bottom) {
    poll_point();
    // The true size: an int here has 32 bits, so large areas get their real size rather than
    // the 16-bit library's "too large" answer, and getimage never writes past what was asked for.
    const Rect r = rect_of(left, top, right, bottom);
    const std::size_t rows = static_cast<std::size_t>(r.height);
    if (g.screen == Screen::svga256)
        return static_cast<unsigned>(kImageHeader + rows * static_cast<std::size_t>(r.width));
    return static_cast<unsigned>(kImageHeader + rows * 4 * ega_row_bytes(r.width));
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!drawing() || !bitmap) return;
    const Rect r = rect_of(left, top, right, bottom);
    auto* out = static_cast<std::uint8_t*>(bitmap);
    const auto w1 = static_cast<std::uint16_t>(r.width - 1),
               h1 = static_cast<std::uint16_t>(r.height - 1);
    out[0] = static_cast<std::uint8_t>(w1 & 0xFF);
    out[1] = static_cast<std::uint8_t>(w1 >> 8);
    out[2] = static_cast<std::uint8_t>(h1 & 0xFF);
    out[3] = static_cast<std::uint8_t>(h1 >> 8);
    std::uint8_t* data = out + kImageHeader;
    // Pixels off the screen are saved as colour 0.
    if (g.screen == Screen::svga256) {
        for (long y = 0; y < r.height; ++y)
            for (long x = 0; x < r.width; ++x)
                *data++ = on_screen(r.left + x, r.top + y)
                              ? pixel_at(static_cast<int>(r.left + x), static_cast<int>(r.top + y))
                              : 0;
        return;
    }
    // A row is saved as one run of bytes per plane, leftmost pixel in the top bit.
    const std::size_t bpr = ega_row_bytes(r.width);
    for (long y = 0; y < r.height; ++y, data += 4 * bpr) {
        std::memset(data, 0, 4 * bpr);
        for (long x = 0; x < r.width; ++x) {
            if (!on_screen(r.left + x, r.top + y)) continue;
            const std::uint8_t c =
                pixel_at(static_cast<int>(r.left + x), static_cast<int>(r.top + y));
            const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
            for (int p = 0; p < 4; ++p)
                if ((c >> p) & 1) data[p * bpr + static_cast<std::size_t>(x / 8)] |= bit;
        }
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
    if (!drawing() || !bitmap) return;
    const auto* in = static_cast<const std::uint8_t*>(bitmap);
    const long width = (in[0] | (in[1] << 8)) + 1, height = (in[2] | (in[3] << 8)) + 1;
    const std::uint8_t* data = in + kImageHeader;
    const std::size_t bpr = ega_row_bytes(width);
    const int mask = max_colour();
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            const long sx = left + x, sy = top + y;
            if (!on_screen(sx, sy)) continue;
            int c;
            if (g.screen == Screen::svga256) {
                c = data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)];
            } else {
                const std::uint8_t* row = data + static_cast<std::size_t>(y) * 4 * bpr;
                const int shift = 7 - static_cast<int>(x & 7);
                c = 0;
                for (int p = 0; p < 4; ++p)
                    c |= ((row[p * bpr + static_cast<std::size_t>(x / 8)] >> shift) & 1) << p;
            }
            const int old = pixel_at(static_cast<int>(sx), static_cast<int>(sy));
            switch (op) {
                case XOR_PUT: c ^= old; break;
                case OR_PUT: c |= old; break;
                case AND_PUT: c &= old; break;
                case NOT_PUT: c = ~c & mask; break;
                default: break;  // COPY_PUT
            }
            plot(static_cast<int>(sx), static_cast<int>(sy), c);
        }
    }
    drew();
}
