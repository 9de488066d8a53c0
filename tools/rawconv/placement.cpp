// Resampling is separable: rows first, then columns, each with a triangle filter whose width
// follows the scale, so shrinking averages every source pixel and growing interpolates linearly.
#include "tools/rawconv/placement.h"

#include <algorithm>
#include <cmath>

namespace rawconv {

namespace {

// For one axis: the source taps and weights of each destination position.
struct Taps {
    std::vector<int> first;          // first source index of each destination position
    std::vector<int> count;          // number of taps of each destination position
    // The weights of one position add up to 1, apart from float rounding.
    std::vector<float> weight;       // count weights per position, back to back
    std::vector<std::size_t> start;  // where each position's weights begin
};

// Shrinking 4 pixels to 2 gives scale 2 and radius 2. Position 0 has its centre at 0.5 and taps 0
// to 2 with weights 0.75, 0.75 and 0.25, which become 3/7, 3/7 and 1/7 after division by their
// sum.
Taps MakeTaps(int src, int dst) {
    Taps taps;
    const double scale = static_cast<double>(src) / dst;
    // The radius never drops below 1, so growing still reaches the neighbours on both sides of the
    // centre.
    const double radius = std::max(1.0, scale);
    for (int o = 0; o < dst; ++o) {
        // Pixel middles are lined up, not pixel edges. Growing 2 pixels to 4, position 1 falls at
        // 0.25 and mixes source pixels 0 and 1 as 0.75 and 0.25.
        const double centre = (o + 0.5) * scale - 0.5;
        const int lo = std::max(0, static_cast<int>(std::ceil(centre - radius)));
        const int hi = std::min(src - 1, static_cast<int>(std::floor(centre + radius)));
        taps.first.push_back(lo);
        taps.start.push_back(taps.weight.size());
        double sum = 0;
        const std::size_t begin = taps.weight.size();
        for (int s = lo; s <= hi; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(s - centre) / radius);
            taps.weight.push_back(static_cast<float>(w));
            sum += w;
        }
        int n = hi - lo + 1;
        if (sum <= 0) {  // no tap inside the filter: take the nearest source pixel
            // The weights pushed so far are dropped, since start and count must describe exactly
            // the weights that are stored.
            taps.weight.resize(begin);
            taps.first.back() = std::clamp(static_cast<int>(std::lround(centre)), 0, src - 1);
            taps.weight.push_back(1.0f);
            n = 1;
        } else {
            // Taps beyond the picture's edge were left out, so the sum can fall short of 1.
            // Without this division the borders would come out darker.
            for (std::size_t k = begin; k < taps.weight.size(); ++k) {
                taps.weight[k] = static_cast<float>(taps.weight[k] / sum);
            }
        }
        taps.count.push_back(n);
    }
    return taps;
}

}  // namespace

bool PlacementNamed(std::string_view name, Placement& out) {
    if (name == "fit") {
        out = Placement::fit;
    } else if (name == "fill") {
        out = Placement::fill;
    } else if (name == "stretch") {
        out = Placement::stretch;
    } else if (name == "crop") {
        out = Placement::crop;
    } else {
        return false;
    }
    return true;
}

RgbImage Resize(const RgbImage& image, int width, int height) {
    const Taps across = MakeTaps(image.width, width);
    const Taps down = MakeTaps(image.height, height);
    // Rows first: image.height rows of `width` pixels.
    std::vector<float> rows(std::size_t{3} * width * image.height);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* src = &image.rgb[std::size_t{3} * image.width * y];
        float* dst = &rows[std::size_t{3} * width * y];
        for (int x = 0; x < width; ++x) {
            float acc[3] = {0, 0, 0};
            for (int k = 0; k < across.count[x]; ++k) {
                const float w = across.weight[across.start[x] + k];
                const std::uint8_t* p = src + 3 * (across.first[x] + k);
                for (int c = 0; c < 3; ++c) {
                    acc[c] += w * p[c];
                }
            }
            for (int c = 0; c < 3; ++c) {
                // The sums stay unrounded floats between the passes, so each channel is rounded
                // only once, after the column pass.
                dst[3 * x + c] = acc[c];
            }
        }
    }
    RgbImage out;
    out.width = width;
    out.height = height;
    out.rgb.resize(std::size_t{3} * width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float acc[3] = {0, 0, 0};
            for (int k = 0; k < down.count[y]; ++k) {
                const float w = down.weight[down.start[y] + k];
                const float* p = &rows[std::size_t{3} *
                                       (static_cast<std::size_t>(width) * (down.first[y] + k) + x)];
                for (int c = 0; c < 3; ++c) {
                    acc[c] += w * p[c];
                }
            }
            for (int c = 0; c < 3; ++c) {
                // The weights are not negative and add up to about 1, so the clamp only catches
                // float error at the ends of the range.
                out.rgb[std::size_t{3} * (static_cast<std::size_t>(width) * y + x) + c] =
                    static_cast<std::uint8_t>(std::clamp(std::lround(acc[c]), 0l, 255l));
            }
        }
    }
    return out;
}

RgbImage PlaceOnScreen(const RgbImage& image, Placement placement) {
    int width = image.width;
    int height = image.height;
    if (placement == Placement::stretch) {
        width = kScreenWidth;
        height = kScreenHeight;
    } else if (placement != Placement::crop) {
        const double sx = static_cast<double>(kScreenWidth) / image.width;
        const double sy = static_cast<double>(kScreenHeight) / image.height;
        // A 1000x500 picture has sx = 0.64 and sy = 0.96. Fit takes 0.64 and gives 640x320; fill
        // takes 0.96 and gives 960x480.
        const double s = placement == Placement::fit ? std::min(sx, sy) : std::max(sx, sy);
        // A very thin picture could round to nothing: 10000x1 under fit has a height of 0.064,
        // which is raised to 1.
        width = std::max(1, static_cast<int>(std::lround(image.width * s)));
        height = std::max(1, static_cast<int>(std::lround(image.height * s)));
    }
    // Crop always takes the unscaled branch, as its size was left unchanged above.
    const RgbImage sized =
        (width == image.width && height == image.height) ? image : Resize(image, width, height);

    RgbImage screen;
    screen.width = kScreenWidth;
    screen.height = kScreenHeight;
    screen.rgb.assign(std::size_t{3} * kScreenWidth * kScreenHeight, 0);
    // Centred: a positive offset pads, a negative one cuts.
    const int ox = (kScreenWidth - sized.width) / 2;
    // The division truncates toward zero, so an odd spare or surplus row or column falls at the
    // bottom or right.
    const int oy = (kScreenHeight - sized.height) / 2;
    for (int y = std::max(0, oy); y < std::min(kScreenHeight, oy + sized.height); ++y) {
        const int x0 = std::max(0, ox);
        const int x1 = std::min(kScreenWidth, ox + sized.width);
        // x0 - ox turns a screen column into a picture column. For a 960 pixel wide picture ox is
        // -160, so copying starts at picture column 160 and takes 640 pixels.
        const std::uint8_t* src =
            &sized.rgb[std::size_t{3} *
                       (static_cast<std::size_t>(sized.width) * (y - oy) + (x0 - ox))];
        std::copy(src, src + 3 * (x1 - x0),
                  &screen.rgb[std::size_t{3} * (static_cast<std::size_t>(kScreenWidth) * y + x0)]);
    }
    return screen;
}

}  // namespace rawconv
