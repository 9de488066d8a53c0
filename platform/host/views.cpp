// The views of the stereo pair: pixel maps from the screen to each view, and the chosen view.
#include "platform/host/views.h"

#include <algorithm>
#include <numeric>

namespace host {
namespace {

constexpr const char* kNames[kViewCount] = {
    "screen",     "parallel",        "cross", "anaglyph", "left",         "right", "sbs-half",
    "over-under", "over-under-half", "rows",  "columns",  "checkerboard", "wiggle"};

// Where an eye's picture reaches, relative to its centre, once turned back: u runs along the
// line joining the eyes (left to right, in screen rows), v down the picture (in screen columns).
struct Extent {
    int umin, umax, vmin, vmax;
    bool empty() const { return umin > umax || vmin > vmax; }
};

// The screen is shown at 4:3, so its pixels are not square: a row is 3/height high and a column
// 4/width wide. Turning the picture lays rows along the width: an upright picture keeps one
// column per screen row and one row per screen column, so that every screen pixel stays one
// picture pixel and a line keeps one width, and tells its pixels' shape, 3 * width wide to
// 4 * height high, for whoever shows it to enlarge each axis by its own factor.
struct PixelShape {
    long long w, h;
};
PixelShape upright_pixel(int width, int height) {
    const long long w = 3LL * width, h = 4LL * height, g = std::gcd(w, h);
    return {w / g, h / g};
}

// The shape on the display of a picture of w x h pixels of the shape px, as two numbers small
// enough for any front-end's arithmetic.
void shape_of(long long w, long long h, PixelShape px, int& aspect_w, int& aspect_h) {
    const long long aw = w * px.w, ah = h * px.h, g = std::max(1LL, std::gcd(aw, ah));
    aspect_w = static_cast<int>(aw / g);
    aspect_h = static_cast<int>(ah / g);
}

long long ceil_div(long long a, long long b) { return (a + b - 1) / b; }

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

// A colour's brightness: its strongest component, so that even a dark blue line reads on black.
std::uint32_t strongest(std::uint32_t c) {
    return std::max({(c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu});
}

// An anaglyph mix as two matrices on red, green and blue in thousandths, a row per output
// component: what the left eye's colour and what the right eye's add to the pixel.
struct ColourMix {
    int left[3][3], right[3][3];
};

// Which of red, green and blue each pair of glasses' left filter passes; the right one passes
// the others: red and cyan, green and magenta, amber (red and green) and blue.
constexpr bool kLeftPasses[kGlassesCount][3] = {
    {true, false, false}, {false, true, false}, {true, true, false}};

// The least-squares fits of each pair of glasses' filters to each eye's colour on a liquid-crystal
// display (the well-known method's weights for red/cyan, green/magenta and amber/blue glasses).
constexpr ColourMix kDubois[kGlassesCount] = {{{{437, 449, 164}, {-62, -62, -24}, {-48, -50, -17}},
                                               {{-11, -32, -7}, {377, 761, 9}, {-26, -93, 1234}}},
                                              {{{-62, -158, -39}, {284, 668, 143}, {-15, -27, 21}},
                                               {{529, 705, 24}, {-16, -15, -65}, {9, 75, 937}}},
                                              {{{1062, -205, 299}, {-26, 908, 68}, {-38, -173, 22}},
                                               {{-16, -123, -17}, {6, 62, -17}, {94, 185, 911}}}};
// Brightness as the eye sees it, from red, green and blue.
constexpr int kLumaR = 299, kLumaG = 587, kLumaB = 114;

// Each eye's brightness in the colours its filter passes (grey), or the left eye's brightness
// with the right eye's own colours behind its filter (half colour).
constexpr ColourMix through_filters(int glasses, bool right_in_colour) {
    ColourMix m{};
    for (int c = 0; c < 3; ++c) {
        int(&row)[3] = kLeftPasses[glasses][c] ? m.left[c] : m.right[c];
        row[0] = kLumaR;
        row[1] = kLumaG;
        row[2] = kLumaB;
        if (!kLeftPasses[glasses][c] && right_in_colour) {
            row[0] = row[1] = row[2] = 0;
            row[c] = 1000;
        }
    }
    return m;
}
constexpr ColourMix kHalfColour[kGlassesCount] = {
    through_filters(0, true), through_filters(1, true), through_filters(2, true)};
constexpr ColourMix kGrey[kGlassesCount] = {through_filters(0, false), through_filters(1, false),
                                            through_filters(2, false)};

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

// Each eye's strongest component in the colours its filter passes.
std::uint32_t brightest(int glasses, std::uint32_t left, std::uint32_t right) {
    const std::uint32_t l = strongest(left), r = strongest(right);
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) out = (out << 8) | (kLeftPasses[glasses][c] ? l : r);
    return out;
}

// The anaglyph's methods, in the order of enum class Anaglyph; one mix of colours for each pair of
// glasses.
struct AnaglyphMethod {
    const char* name;
    const ColourMix* mix;  // kGlassesCount of them; null: each eye's strongest component
};
constexpr AnaglyphMethod kAnaglyphs[kAnaglyphCount] = {
    {"dubois", kDubois}, {"half-colour", kHalfColour}, {"grey", kGrey}, {"pure", nullptr}};

StereoLayout g_layout;
bool g_layout_told = false;
View g_view = View::screen;
bool g_swap_eyes = false;
Glasses g_glasses = Glasses::red_cyan;
constexpr const char* kGlassesNames[kGlassesCount] = {"red-cyan", "green-magenta", "amber-blue"};
Anaglyph g_anaglyph = Anaglyph::dubois;
bool g_framing = true;

// The one of the count values of E whose name (name_of) is name, exactly.
template <typename E>
bool parse_named(const std::string& name, int count, const char* (*name_of)(E), E& out) {
    for (int i = 0; i < count; ++i) {
        if (name == name_of(static_cast<E>(i))) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

bool parse_view(const std::string& name, View& out) {
    return parse_named(name, kViewCount, view_name, out);
}

const char* view_name(View view) { return kNames[static_cast<int>(view)]; }

bool parse_glasses(const std::string& name, Glasses& out) {
    return parse_named(name, kGlassesCount, glasses_name, out);
}

const char* glasses_name(Glasses glasses) { return kGlassesNames[static_cast<int>(glasses)]; }

View step_view(View view, int step) {
    const int next = ((static_cast<int>(view) + step) % kViewCount + kViewCount) % kViewCount;
    return static_cast<View>(next);
}

bool parse_anaglyph(const std::string& name, Anaglyph& out) {
    return parse_named(name, kAnaglyphCount, anaglyph_name, out);
}

const char* anaglyph_name(Anaglyph method) { return kAnaglyphs[static_cast<int>(method)].name; }

std::uint32_t anaglyph_pixel(Anaglyph method, Glasses glasses, std::uint32_t left,
                             std::uint32_t right) {
    const int g = static_cast<int>(glasses);
    const ColourMix* mix = kAnaglyphs[static_cast<int>(method)].mix;
    return mix ? mixed(mix[g], left, right) : brightest(g, left, right);
}

void ViewMaker::build(View view, const StereoLayout& layout, int width, int height,
                      const ViewOptions& options) {
    built_ = true;
    view_ = view;
    layout_ = layout;
    const bool swap_eyes = options.swap_eyes;
    swap_eyes_ = swap_eyes;
    fit_w_ = options.fit_w;
    fit_h_ = options.fit_h;
    screen_w_ = width;
    screen_h_ = height;
    passes_screen_ = true;
    mix_ = Mix::one;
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
    const PixelShape px = upright_pixel(width, height);
    // The eye whose picture a view shows as the left eye's: the other one when they are swapped.
    auto drawn = [swap_eyes](int eye) { return swap_eyes ? 1 - eye : eye; };

    // An eye's picture: a part of the turned-back screen, and the picture columns of that part
    // (column 0 at the reference point).
    struct Panel {
        Extent area;
        int omin, omax;
        int w() const { return omax - omin + 1; }
        int h() const { return area.vmax - area.vmin + 1; }
    };
    auto panel_of = [](const Extent& area) { return Panel{area, area.umin, area.umax}; };
    // Fills what the eye shown as eye sees of the panel p into map, whose rows are stride
    // pixels apart, its reference point at column cx of the view.
    auto fill = [&](std::vector<std::int32_t>& map, int stride, const Panel& p, int eye, int cx) {
        const int from = drawn(eye);
        const EyeLayout& e = eyes[from];
        for (int v = p.area.vmin; v <= p.area.vmax; ++v) {
            std::int32_t* row = map.data() + static_cast<std::size_t>(v - p.area.vmin) * stride;
            for (int o = p.omin; o <= p.omax; ++o) {
                int x = 0, y = 0;
                screen_of(refs[from], from == 0, o, v, x, y);
                if (x >= e.left && x <= e.right && y >= e.top && y <= e.bottom)
                    row[cx + o] = y * width + x;
            }
        }
    };
    // Both eyes' pictures on one frame, wide and tall enough for either.
    const Panel both = panel_of(union_of(own[0], own[1]));
    if (both.w() <= 0) return;
    const int frame_w = both.w(), frame_h = both.h();
    // Each eye's picture alone on the common frame, as the anaglyph lays them on one another.
    std::vector<std::int32_t> frames[2];
    auto frame_of = [&](int eye) -> const std::vector<std::int32_t>& {
        if (frames[eye].empty()) {
            frames[eye].assign(static_cast<std::size_t>(frame_w) * frame_h, -1);
            fill(frames[eye], frame_w, both, eye, -both.omin);
        }
        return frames[eye];
    };
    auto at = [&](int eye, int x, int y) -> std::int32_t {
        if (x < 0 || y < 0 || x >= frame_w || y >= frame_h) return -1;
        return frame_of(eye)[static_cast<std::size_t>(y) * frame_w + x];
    };
    auto start_picture = [&](int w, int h, bool two_maps) {
        width_ = w;
        height_ = h;
        first_.assign(static_cast<std::size_t>(w) * h, -1);
        if (two_maps) second_.assign(first_.size(), -1);
    };
    // The 3D television modes: each eye's frame widened (or heightened) with black to 16:9 on
    // the display, the shape of the screen the television splits, so that the window filling
    // that screen puts each half exactly on its half; then squeezed to half its width (height),
    // each picture pixel the brighter of the two it covers, so that a line one pixel thin stays.
    const int tv_w = std::max<int>(frame_w, ceil_div(16LL * frame_h * px.h, 9 * px.w)),
              tv_h = std::max<int>(frame_h, ceil_div(9LL * frame_w * px.w, 16 * px.h));
    const int pad_x = (tv_w - frame_w) / 2, pad_y = (tv_h - frame_h) / 2;

    passes_screen_ = false;
    pair_spacing_ = 0;
    switch (view) {
        case View::parallel:
        case View::cross: {
            // Each eye's whole picture on the common frame, side by side with a narrow gap: left
            // eye first for parallel viewing, right eye first for crossed eyes. The zero points
            // lie one frame and one gap apart: that is the pair spacing.
            const int first = view == View::parallel ? 0 : 1, second = 1 - first;
            pair_spacing_ = frame_w + pair_gap(frame_w);
            start_picture(frame_w + pair_spacing_, frame_h, false);
            fill(first_, width_, both, first, -both.omin);
            fill(first_, width_, both, second, -both.omin + pair_spacing_);
            break;
        }
        case View::anaglyph:
        case View::wiggle: {
            // Both pictures over one another on their zero points: mixed, or in turn.
            start_picture(frame_w, frame_h, true);
            first_ = frame_of(0);
            second_ = frame_of(1);
            mix_ = view == View::anaglyph ? Mix::anaglyph : Mix::alternate;
            break;
        }
        case View::left:
        case View::right: {
            const int eye = view == View::left ? 0 : 1;
            const Panel own_panel = panel_of(own[drawn(eye)]);
            start_picture(own_panel.w(), own_panel.h(), false);
            fill(first_, width_, own_panel, eye, -own_panel.omin);
            break;
        }
        case View::sbs_half: {
            const int half = (tv_w + 1) / 2;
            start_picture(2 * half, tv_h, true);
            for (int eye = 0; eye < 2; ++eye)
                for (int y = 0; y < tv_h; ++y)
                    for (int c = 0; c < half; ++c) {
                        const std::size_t i = static_cast<std::size_t>(y) * width_ + eye * half + c;
                        first_[i] = at(eye, 2 * c - pad_x, y - pad_y);
                        second_[i] = at(eye, 2 * c + 1 - pad_x, y - pad_y);
                    }
            mix_ = Mix::brighter;
            break;
        }
        case View::over_under: {
            // The left eye's picture above the right eye's, each whole.
            start_picture(frame_w, 2 * frame_h, false);
            for (int eye = 0; eye < 2; ++eye)
                std::copy(frame_of(eye).begin(), frame_of(eye).end(),
                          first_.begin() + static_cast<std::ptrdiff_t>(eye) * frame_w * frame_h);
            break;
        }
        case View::over_under_half: {
            const int half = (tv_h + 1) / 2;
            start_picture(tv_w, 2 * half, true);
            for (int eye = 0; eye < 2; ++eye)
                for (int r = 0; r < half; ++r)
                    for (int x = 0; x < tv_w; ++x) {
                        const std::size_t i = static_cast<std::size_t>(eye * half + r) * width_ + x;
                        first_[i] = at(eye, x - pad_x, 2 * r - pad_y);
                        second_[i] = at(eye, x - pad_x, 2 * r + 1 - pad_y);
                    }
            mix_ = Mix::brighter;
            break;
        }
        case View::rows:
        case View::columns:
        case View::checkerboard: {
            // The two pictures laid on one another as in the anaglyph, the left eye's on the even
            // rows, columns or cells, the right eye's on the odd ones; each scaled first to
            // square pixels in the room it is shown in as the window scales any picture, so that
            // the rows of the display alternate. With no room, one display row a screen column.
            int shape_w = 0, shape_h = 0;
            shape_of(frame_w, frame_h, px, shape_w, shape_h);
            PixelRect size;
            square_size(frame_w, frame_h, shape_w, shape_h, size.w, size.h);
            if (options.fit_w > 0 && options.fit_h > 0)
                size =
                    crisp_rect(frame_w, frame_h,
                               shape_rect(shape_w, shape_h, {0, 0, options.fit_w, options.fit_h}));
            width_ = std::max(size.w, 1);
            height_ = std::max(size.h, 1);
            first_ = frame_of(0);
            second_ = frame_of(1);
            frame_w_ = frame_w;
            frame_h_ = frame_h;
            mix_ = Mix::interlaced;
            break;
        }
        case View::screen: break;
    }
    // The TV modes fill a 16:9 screen; the interlaced views are made of display pixels; every
    // other view has a picture pixel a screen pixel.
    if (view == View::sbs_half || view == View::over_under_half) {
        aspect_w_ = 16;
        aspect_h_ = 9;
    } else {
        shape_of(width_, height_, mix_ == Mix::interlaced ? PixelShape{1, 1} : px, aspect_w_,
                 aspect_h_);
    }
    picture_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

void ViewMaker::make(View view, const StereoLayout* layout, const std::uint32_t* screen, int width,
                     int height, ViewPicture& out, const ViewOptions& options) {
    out = ViewPicture{screen, width, height, 4, 3, 0, false};
    out.as_drawn = true;
    if (view == View::screen || !layout || width <= 0 || height <= 0) return;
    // The room matters only to the interlaced views, which scale into it.
    if (!built_ || view != view_ || !(*layout == layout_) || width != screen_w_ ||
        height != screen_h_ || options.swap_eyes != swap_eyes_ ||
        (mix_ == Mix::interlaced && (options.fit_w != fit_w_ || options.fit_h != fit_h_)))
        build(view, *layout, width, height, options);
    if (passes_screen_) return;

    const std::size_t size = picture_.size();
    auto pixel = [screen](std::int32_t s) { return s < 0 ? 0u : screen[s]; };
    switch (mix_) {
        case Mix::anaglyph:
            // Each eye's colour through its filter; black where neither eye sees anything lit.
            for (std::size_t i = 0; i < size; ++i) {
                const std::uint32_t cl = pixel(first_[i]), cr = pixel(second_[i]);
                picture_[i] =
                    (cl | cr) == 0 ? 0 : anaglyph_pixel(options.anaglyph, options.glasses, cl, cr);
            }
            break;
        case Mix::brighter:
            for (std::size_t i = 0; i < size; ++i) {
                const std::uint32_t a = pixel(first_[i]), b = pixel(second_[i]);
                picture_[i] = strongest(b) > strongest(a) ? b : a;
            }
            break;
        case Mix::alternate: {
            const std::vector<std::int32_t>& map = options.wiggle_frame % 2 ? second_ : first_;
            for (std::size_t i = 0; i < size; ++i) picture_[i] = pixel(map[i]);
            break;
        }
        case Mix::one:
            for (std::size_t i = 0; i < size; ++i) picture_[i] = pixel(first_[i]);
            break;
        case Mix::interlaced: {
            const std::size_t frame = static_cast<std::size_t>(frame_w_) * frame_h_;
            for (int eye = 0; eye < 2; ++eye) {
                const std::vector<std::int32_t>& map = eye == 0 ? first_ : second_;
                eye_[eye].resize(frame);
                for (std::size_t i = 0; i < frame; ++i) eye_[eye][i] = pixel(map[i]);
                scaled_[eye].resize(size);
                scaler_.scale(eye_[eye].data(), frame_w_, frame_h_, width_, height_,
                              {0, 0, width_, height_}, scaled_[eye].data(), width_);
            }
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x) {
                    const int eye = view_ == View::rows      ? y % 2
                                    : view_ == View::columns ? x % 2
                                                             : (x + y) % 2;
                    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                    picture_[i] = scaled_[eye][i];
                }
            break;
        }
    }
    out = ViewPicture{picture_.data(), width_, height_, aspect_w_, aspect_h_, pair_spacing_};
    out.interlaced = mix_ == Mix::interlaced;
    if (mix_ == Mix::alternate) out.changes_in_ms = options.wiggle_ms_left;
}

void square_pixels(const ViewPicture& picture, std::vector<std::uint32_t>& out, int& w, int& h) {
    square_size(picture.width, picture.height, picture.aspect_w, picture.aspect_h, w, h);
    out.resize(static_cast<std::size_t>(w) * h);
    if (w == picture.width && h == picture.height) {
        std::copy(picture.pixels, picture.pixels + out.size(), out.begin());
        return;
    }
    PictureScaler scaler;
    scaler.scale(picture.pixels, picture.width, picture.height, w, h, {0, 0, w, h}, out.data(), w);
}

void set_stereo_layout(const StereoLayout& layout) {
    g_layout = layout;
    g_layout_told = true;
}

const StereoLayout* stereo_layout() { return g_layout_told ? &g_layout : nullptr; }

void select_view(View view) { g_view = view; }

View current_view() { return g_view; }

void set_swap_eyes(bool swap) { g_swap_eyes = swap; }

bool swap_eyes() { return g_swap_eyes; }

void set_glasses(Glasses glasses) { g_glasses = glasses; }

ViewOptions view_options_at(std::uint64_t now_ms) {
    ViewOptions options;
    options.swap_eyes = g_swap_eyes;
    options.wiggle_frame = static_cast<int>(now_ms / kWiggleFrameMs % 2);
    options.wiggle_ms_left = static_cast<int>(kWiggleFrameMs - now_ms % kWiggleFrameMs);
    options.glasses = g_glasses;
    options.anaglyph = g_anaglyph;
    return options;
}

void select_framing(bool on) { g_framing = on; }

bool view_frames() { return g_framing && g_view != View::screen; }

void select_anaglyph(Anaglyph method) { g_anaglyph = method; }

}  // namespace host
