// The views of the stereo pair: pixel maps from the screen to each view, and the chosen view.
#include "platform/host/views.h"

#include <algorithm>

namespace host {
namespace {

constexpr const char* kNames[kViewCount] = {"screen",   "parallel", "cross",
                                            "anaglyph", "left",     "right"};

// Where an eye's picture reaches, relative to its centre, once turned back: u runs along the
// line joining the eyes (left to right, in screen rows), v down the picture (in screen columns).
struct Extent {
    int umin, umax, vmin, vmax;
    bool empty() const { return umin > umax || vmin > vmax; }
};

int floor_div(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

// The screen is shown at 4:3, so its pixels are not square: a row is 3/height high and a column
// 4/width wide. Turning the picture lays rows along the width, so the view keeps a column's
// width as its square pixel and spreads the rows out: picture column o shows the row nearest
// to o * 4h / 3w, with exact halves going up so the centre stays where it is.
struct RowScale {
    long long num, den;  // u = o * num / den
    int row_of(int o) const { return floor_div(2 * num * o + den, 2 * den); }
    // The picture columns whose rows lie within [umin, umax].
    void columns(int umin, int umax, int& omin, int& omax) const {
        omin = floor_div(static_cast<long long>(umin) * den, num) - 2;
        while (row_of(omin) < umin) ++omin;
        omax = floor_div(static_cast<long long>(umax) * den, num) + 2;
        while (row_of(omax) > umax) --omax;
    }
};

// The viewport cut to the screen; an eye outside the screen has nothing to show.
EyeLayout on_screen(EyeLayout eye, int width, int height) {
    eye.left = std::max(eye.left, 0);
    eye.top = std::max(eye.top, 0);
    eye.right = std::min(eye.right, width - 1);
    eye.bottom = std::min(eye.bottom, height - 1);
    return eye;
}

// The point of an eye's picture the view puts in place: the image centre for one eye alone (its
// picture is shown as it is), the zero point for the pair and the anaglyph, where the two
// pictures are registered so that it shows without parallax.
struct Reference {
    int x, y;
};
Reference reference_of(const EyeLayout& e, bool zero) {
    return zero ? Reference{e.zero_x, e.zero_y} : Reference{e.centre_x, e.centre_y};
}

// Turning back: the left eye's picture a quarter turn clockwise (its columns ran bottom to top
// along the eyes), the right eye's a quarter turn anticlockwise (they ran top to bottom). Both
// come out upright and the same way round: the eyes' line left to right, model y downward.
Extent extent_of(const EyeLayout& e, Reference c, bool left_eye) {
    if (left_eye) return {c.y - e.bottom, c.y - e.top, e.left - c.x, e.right - c.x};
    return {e.top - c.y, e.bottom - c.y, c.x - e.right, c.x - e.left};
}

void screen_of(Reference c, bool left_eye, int u, int v, int& x, int& y) {
    if (left_eye) {
        x = c.x + v;
        y = c.y - u;
    } else {
        x = c.x - v;
        y = c.y + u;
    }
}

Extent union_of(const Extent& a, const Extent& b) {
    return {std::min(a.umin, b.umin), std::max(a.umax, b.umax), std::min(a.vmin, b.vmin),
            std::max(a.vmax, b.vmax)};
}

// The space between the two pictures of a pair: enough to keep them apart, small enough that
// their centres stay close for free viewing.
int pair_gap(int panel_width) { return std::max(8, panel_width / 16); }

// An anaglyph mix as two matrices on red, green and blue in thousandths, a row per output
// component: what the left eye's colour and what the right eye's add to the pixel.
struct ColourMix {
    int left[3][3], right[3][3];
};

// The least-squares fit of the two glasses' filters to each eye's colour (the red/cyan weights
// of the well-known method).
constexpr ColourMix kDubois = {{{437, 449, 164}, {-62, -62, -24}, {-48, -50, -17}},
                               {{-11, -32, -7}, {377, 761, 9}, {-26, -93, 1234}}};
// Brightness as the eye sees it, from red, green and blue.
constexpr int kLumaR = 299, kLumaG = 587, kLumaB = 114;
constexpr ColourMix kHalfColour = {{{kLumaR, kLumaG, kLumaB}, {0, 0, 0}, {0, 0, 0}},
                                   {{0, 0, 0}, {0, 1000, 0}, {0, 0, 1000}}};
constexpr ColourMix kGrey = {{{kLumaR, kLumaG, kLumaB}, {0, 0, 0}, {0, 0, 0}},
                             {{0, 0, 0}, {kLumaR, kLumaG, kLumaB}, {kLumaR, kLumaG, kLumaB}}};

std::uint32_t mixed(const ColourMix& m, std::uint32_t left, std::uint32_t right) {
    const int l[3] = {static_cast<int>((left >> 16) & 0xFF), static_cast<int>((left >> 8) & 0xFF),
                      static_cast<int>(left & 0xFF)};
    const int r[3] = {static_cast<int>((right >> 16) & 0xFF), static_cast<int>((right >> 8) & 0xFF),
                      static_cast<int>(right & 0xFF)};
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        int sum = 500;
        for (int k = 0; k < 3; ++k) sum += m.left[c][k] * l[k] + m.right[c][k] * r[k];
        out = (out << 8) | static_cast<std::uint32_t>(std::clamp(sum / 1000, 0, 255));
    }
    return out;
}

// Each eye's strongest component, so that even a dark blue line reads on black: the left eye's
// in red, the right eye's in green and blue.
std::uint32_t brightest(std::uint32_t left, std::uint32_t right) {
    auto bright = [](std::uint32_t c) {
        return std::max({(c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu});
    };
    const std::uint32_t r = bright(right);
    return (bright(left) << 16) | (r << 8) | r;
}

// The anaglyph's methods, in the order of enum class Anaglyph; one mix of colours each.
struct AnaglyphMethod {
    const char* name;
    const ColourMix* mix;  // null: each eye's strongest component
};
constexpr AnaglyphMethod kAnaglyphs[kAnaglyphCount] = {
    {"dubois", &kDubois}, {"half-colour", &kHalfColour}, {"grey", &kGrey}, {"pure", nullptr}};

StereoLayout g_layout;
bool g_layout_told = false;
View g_view = View::screen;
Anaglyph g_anaglyph = Anaglyph::dubois;
bool g_framing = true;

}  // namespace

bool parse_view(const std::string& name, View& out) {
    for (int i = 0; i < kViewCount; ++i) {
        if (name == kNames[i]) {
            out = static_cast<View>(i);
            return true;
        }
    }
    return false;
}

const char* view_name(View view) { return kNames[static_cast<int>(view)]; }

std::string listed_view_names() {
    std::string text = kNames[0];
    for (int i = 1; i < kViewCount; ++i)
        text += std::string(i + 1 < kViewCount ? ", " : " or ") + kNames[i];
    return text;
}

View step_view(View view, int step) {
    const int next = ((static_cast<int>(view) + step) % kViewCount + kViewCount) % kViewCount;
    return static_cast<View>(next);
}

bool parse_anaglyph(const std::string& name, Anaglyph& out) {
    for (int i = 0; i < kAnaglyphCount; ++i) {
        if (name == kAnaglyphs[i].name) {
            out = static_cast<Anaglyph>(i);
            return true;
        }
    }
    return false;
}

const char* anaglyph_name(Anaglyph method) { return kAnaglyphs[static_cast<int>(method)].name; }

std::uint32_t anaglyph_pixel(Anaglyph method, std::uint32_t left, std::uint32_t right) {
    const ColourMix* mix = kAnaglyphs[static_cast<int>(method)].mix;
    return mix ? mixed(*mix, left, right) : brightest(left, right);
}

void ViewMaker::build(View view, const StereoLayout& layout, int width, int height) {
    built_ = true;
    view_ = view;
    layout_ = layout;
    screen_w_ = width;
    screen_h_ = height;
    passes_screen_ = true;
    first_.clear();
    second_.clear();

    const EyeLayout eyes[2] = {on_screen(layout.left, width, height),
                               on_screen(layout.right, width, height)};
    // One eye alone keeps its picture on its centre; two are registered on their zero points.
    const bool single = view == View::left || view == View::right;
    const Reference refs[2] = {reference_of(layout.left, !single),
                               reference_of(layout.right, !single)};
    const Extent own[2] = {extent_of(eyes[0], refs[0], true), extent_of(eyes[1], refs[1], false)};
    if (own[0].empty() || own[1].empty()) return;
    const RowScale scale{4LL * height, 3LL * width};

    // An eye's picture: a part of the turned-back screen, and the picture columns of that part
    // (column 0 at the reference point).
    struct Panel {
        Extent area;
        int omin, omax;
        int w() const { return omax - omin + 1; }
    };
    auto panel_of = [&](const Extent& area) {
        Panel p{area, 0, -1};
        scale.columns(area.umin, area.umax, p.omin, p.omax);
        return p;
    };
    // Fills what eye sees of the panel p into map, its reference point at column cx of the view.
    auto fill = [&](std::vector<std::int32_t>& map, const Panel& p, int eye, int cx) {
        const EyeLayout& e = eyes[eye];
        for (int v = p.area.vmin; v <= p.area.vmax; ++v) {
            std::int32_t* row = map.data() + static_cast<std::size_t>(v - p.area.vmin) * width_;
            for (int o = p.omin; o <= p.omax; ++o) {
                int x = 0, y = 0;
                screen_of(refs[eye], eye == 0, scale.row_of(o), v, x, y);
                if (x >= e.left && x <= e.right && y >= e.top && y <= e.bottom)
                    row[cx + o] = y * width + x;
            }
        }
    };
    // Both eyes' pictures on one frame, wide and tall enough for either.
    const Panel both = panel_of(union_of(own[0], own[1]));
    if (both.w() <= 0) return;

    passes_screen_ = false;
    pair_spacing_ = 0;
    switch (view) {
        case View::parallel:
        case View::cross: {
            // Each eye's whole picture on the common frame, side by side with a narrow gap: left
            // eye first for parallel viewing, right eye first for crossed eyes. The zero points
            // lie one frame and one gap apart: that is the pair spacing.
            const int first = view == View::parallel ? 0 : 1, second = 1 - first;
            pair_spacing_ = both.w() + pair_gap(both.w());
            width_ = both.w() + pair_spacing_;
            height_ = both.area.vmax - both.area.vmin + 1;
            first_.assign(static_cast<std::size_t>(width_) * height_, -1);
            fill(first_, both, first, -both.omin);
            fill(first_, both, second, -both.omin + pair_spacing_);
            break;
        }
        case View::anaglyph: {
            // Both pictures over one another on their zero points.
            width_ = both.w();
            height_ = both.area.vmax - both.area.vmin + 1;
            first_.assign(static_cast<std::size_t>(width_) * height_, -1);
            second_.assign(first_.size(), -1);
            fill(first_, both, 0, -both.omin);
            fill(second_, both, 1, -both.omin);
            break;
        }
        case View::left:
        case View::right: {
            const int eye = view == View::left ? 0 : 1;
            const Panel own_panel = panel_of(own[eye]);
            width_ = own_panel.w();
            height_ = own[eye].vmax - own[eye].vmin + 1;
            first_.assign(static_cast<std::size_t>(width_) * height_, -1);
            fill(first_, own_panel, eye, -own_panel.omin);
            break;
        }
        case View::screen: break;
    }
    picture_.assign(first_.size(), 0);
}

void ViewMaker::make(View view, const StereoLayout* layout, const std::uint32_t* screen, int width,
                     int height, ViewPicture& out) {
    out = ViewPicture{screen, width, height, 4, 3, 0};
    if (view == View::screen || !layout || width <= 0 || height <= 0) return;
    if (!built_ || view != view_ || !(*layout == layout_) || width != screen_w_ ||
        height != screen_h_)
        build(view, *layout, width, height);
    if (passes_screen_) return;

    const std::size_t size = picture_.size();
    if (view == View::anaglyph) {
        // Each eye's colour through its glass: the left eye's behind the red one, the right
        // eye's behind the cyan; black where neither eye sees anything lit.
        const Anaglyph method = current_anaglyph();
        for (std::size_t i = 0; i < size; ++i) {
            const std::int32_t l = first_[i], r = second_[i];
            const std::uint32_t cl = l < 0 ? 0 : screen[l], cr = r < 0 ? 0 : screen[r];
            picture_[i] = (cl | cr) == 0 ? 0 : anaglyph_pixel(method, cl, cr);
        }
    } else {
        for (std::size_t i = 0; i < size; ++i) {
            const std::int32_t s = first_[i];
            picture_[i] = s < 0 ? 0 : screen[s];
        }
    }
    out = ViewPicture{picture_.data(), width_, height_, width_, height_, pair_spacing_};
}

void set_stereo_layout(const StereoLayout& layout) {
    g_layout = layout;
    g_layout_told = true;
}

const StereoLayout* stereo_layout() { return g_layout_told ? &g_layout : nullptr; }

void select_view(View view) { g_view = view; }

View current_view() { return g_view; }

void select_framing(bool on) { g_framing = on; }

bool view_frames() { return g_framing && g_view != View::screen; }

void select_anaglyph(Anaglyph method) { g_anaglyph = method; }

Anaglyph current_anaglyph() { return g_anaglyph; }

}  // namespace host
