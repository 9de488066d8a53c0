// Median cut: the colour space is split box by box, always the box whose colours stray most from
// their mean, across its widest channel at the pixel-weighted median. A few k-means rounds then
// move each table colour to the mean of the pixels nearest to it.
#include "tools/rawconv/quantise.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace rawconv {

namespace {

// The number of rounds is fixed and Refine has no convergence test, so its cost grows only with
// distinct colours times table size.
constexpr int kRefineRounds = 4;

struct Entry {
    Colour colour;
    std::uint32_t count;  // pixels of this colour
};

// A half-open range into the one shared entries vector. Boxes do not overlap, so sorting inside
// one leaves the others' ranges valid.
struct Box {
    std::size_t begin, end;  // entries of the box
    double spread;           // pixel-weighted sum of squared distances from the mean
    int axis;                // channel of greatest variance
};

// Red lands in the highest byte, so comparing packed values orders colours by red, then green,
// then blue: {1, 2, 3} gives 0x010203. The binary search in Quantise depends on this order.
std::uint32_t Pack(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// The distinct colours of the picture with their pixel counts, in packed order.
std::vector<Entry> Histogram(const RgbImage& image) {
    std::vector<std::uint32_t> packed(image.rgb.size() / 3);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        packed[i] = Pack(&image.rgb[3 * i]);
    }
    std::sort(packed.begin(), packed.end());
    std::vector<Entry> entries;
    // Equal values are adjacent after the sort, so each run i..j is one colour and its length the
    // pixel count: 5, 5, 9 gives counts 2 and 1.
    for (std::size_t i = 0; i < packed.size();) {
        std::size_t j = i;
        while (j < packed.size() && packed[j] == packed[i]) {
            ++j;
        }
        const std::uint32_t v = packed[i];
        entries.push_back({{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                            static_cast<std::uint8_t>(v)},
                           static_cast<std::uint32_t>(j - i)});
        i = j;
    }
    return entries;
}

// Gathers weighted sums in one pass, then derives spread and axis from them. The range must hold
// at least one entry, since the variance divides by n.
Box MakeBox(const std::vector<Entry>& entries, std::size_t begin, std::size_t end) {
    double n = 0, sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        const double w = entries[i].count;
        n += w;
        for (int c = 0; c < 3; ++c) {
            const double v = entries[i].colour[c];
            sum[c] += w * v;
            sq[c] += w * v * v;
        }
    }
    Box box{begin, end, 0, 0};
    double widest = -1;
    for (int c = 0; c < 3; ++c) {
        // Equals the weighted sum of squared distances from the mean without a second pass. Value
        // 0 three times and 4 once give sum 4 and sq 16, so 16 - 16/4 = 12, the same as 3*1 + 1*9
        // about the mean 1.
        const double var = sq[c] - sum[c] * sum[c] / n;
        box.spread += var;
        // The strict comparison keeps the earlier channel on a tie; starting from -1 lets a
        // variance of 0 still choose an axis.
        if (var > widest) {
            widest = var;
            box.axis = c;
        }
    }
    return box;
}

Colour MeanOf(const std::vector<Entry>& entries, std::size_t begin, std::size_t end) {
    double n = 0, sum[3] = {0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        n += entries[i].count;
        for (int c = 0; c < 3; ++c) {
            sum[c] += static_cast<double>(entries[i].count) * entries[i].colour[c];
        }
    }
    Colour mean{};
    for (int c = 0; c < 3; ++c) {
        // The cast truncates, so adding 0.5 rounds to nearest: 127.5 becomes 128.
        mean[c] = static_cast<std::uint8_t>(std::clamp(sum[c] / n + 0.5, 0.0, 255.0));
    }
    return mean;
}

// Sorts parts of entries in place, so the caller's packed order is lost; Quantise restores it
// before its lookup. Entries must not be empty.
std::vector<Colour> MedianCut(std::vector<Entry>& entries) {
    std::vector<Box> boxes{MakeBox(entries, 0, entries.size())};
    while (boxes.size() < kColours) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.spread < b.spread;
        });
        if (widest->end - widest->begin < 2 || widest->spread <= 0) {
            break;  // every box holds a single colour
        }
        // Taken as a copy because *widest is overwritten by the left half before box.end is needed
        // for the right half.
        const Box box = *widest;
        const int axis = box.axis;
        std::sort(
            entries.begin() + static_cast<std::ptrdiff_t>(box.begin),
            entries.begin() + static_cast<std::ptrdiff_t>(box.end),
            [axis](const Entry& a, const Entry& b) { return a.colour[axis] < b.colour[axis]; });
        std::uint64_t total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            total += entries[i].count;
        }
        // Cut where half of the box's pixels lie below, leaving at least one colour each side.
        std::uint64_t below = 0;
        std::size_t cut = box.begin;
        // Counts 1, 1, 2 total 4: the first two entries pass (2 <= 4, then 4 <= 4), so the cut
        // falls before the third with two pixels on each side. Stopping at box.end - 1 keeps the
        // right half from being empty.
        while (cut < box.end - 1 && (below + entries[cut].count) * 2 <= total) {
            below += entries[cut].count;
            ++cut;
        }
        // If the first colour alone holds more than half the pixels, the loop does not move; this
        // still gives that colour to the left half.
        cut = std::max(cut, box.begin + 1);
        *widest = MakeBox(entries, box.begin, cut);
        // The push may reallocate boxes, so widest must not be used after it.
        boxes.push_back(MakeBox(entries, cut, box.end));
    }
    std::vector<Colour> table;
    for (const Box& box : boxes) {
        table.push_back(MeanOf(entries, box.begin, box.end));
    }
    return table;
}

// Squared distance is enough for comparing and stays in integers; the largest between two byte
// colours is 3 * 255 * 255 = 195075.
int Distance(const int* a, const Colour& b) {
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// The lowest index wins a tie, and an exact match ends the search early. The table must have at
// least one colour.
int Nearest(const int* colour, const std::vector<Colour>& table) {
    int best = 0;
    int best_distance = Distance(colour, table[0]);
    for (std::size_t i = 1; i < table.size() && best_distance > 0; ++i) {
        const int d = Distance(colour, table[i]);
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int Nearest(const Colour& c, const std::vector<Colour>& table) {
    const int v[3] = {c[0], c[1], c[2]};
    return Nearest(v, table);
}

void Refine(const std::vector<Entry>& entries, std::vector<Colour>& table) {
    for (int round = 0; round < kRefineRounds; ++round) {
        // Four values per table colour: the weighted channel sums, then the pixel count. The table
        // changes only after all entries are assigned, so each round matches against one
        // consistent table.
        std::vector<double> sum(table.size() * 4, 0.0);
        for (const Entry& e : entries) {
            double* s = &sum[4 * static_cast<std::size_t>(Nearest(e.colour, table))];
            for (int c = 0; c < 3; ++c) {
                s[c] += static_cast<double>(e.count) * e.colour[c];
            }
            s[3] += e.count;
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            const double* s = &sum[4 * i];
            // A colour that no entry chose keeps its value; its mean would be a division by zero.
            if (s[3] > 0) {
                for (int c = 0; c < 3; ++c) {
                    table[i][c] =
                        static_cast<std::uint8_t>(std::clamp(s[c] / s[3] + 0.5, 0.0, 255.0));
                }
            }
        }
    }
}

// Weights add up to 1000, so brightness is compared exactly in integers, with white at 255000.
int Luma(const Colour& c) { return 299 * c[0] + 587 * c[1] + 114 * c[2]; }

}  // namespace

// The rgb data must hold three bytes for each of width * height pixels, as both paths read it by
// pixel number.
IndexedImage Quantise(const RgbImage& image, bool dither) {
    std::vector<Entry> entries = Histogram(image);
    std::vector<Colour> table;
    // An empty picture also takes this branch, so MedianCut and Refine are not run without
    // entries.
    if (entries.size() <= kColours) {
        for (const Entry& e : entries) {
            table.push_back(e.colour);
        }
    } else {
        table = MedianCut(entries);
        Refine(entries, table);
    }
    // Darkest first; unused entries are black and so sort to the front.
    while (table.size() < kColours) {
        table.push_back({0, 0, 0});
    }
    // Must come before any matching, because the indices written to the output are positions in
    // the sorted table.
    std::stable_sort(table.begin(), table.end(),
                     [](const Colour& a, const Colour& b) { return Luma(a) < Luma(b); });

    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    std::copy(table.begin(), table.end(), out.table.begin());
    out.index.resize(static_cast<std::size_t>(image.width) * image.height);
    if (!dither) {
        // Each distinct colour is matched once; pixels look theirs up.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return Pack(a.colour.data()) < Pack(b.colour.data());
        });
        std::vector<std::uint32_t> keys(entries.size());
        std::vector<std::uint8_t> match(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            keys[i] = Pack(entries[i].colour.data());
            match[i] = static_cast<std::uint8_t>(Nearest(entries[i].colour, table));
        }
        for (std::size_t p = 0; p < out.index.size(); ++p) {
            // The histogram came from this same picture, so every pixel's colour is among the keys
            // and the search lands on an exact match.
            const auto it = std::lower_bound(keys.begin(), keys.end(), Pack(&image.rgb[3 * p]));
            out.index[p] = match[static_cast<std::size_t>(it - keys.begin())];
        }
        return out;
    }
    // Floyd-Steinberg: 7/16 right, 3/16 below left, 5/16 below, 1/16 below right.
    const int w = image.width;
    // Pixel x keeps its incoming error in slot x + 1. The spare slot at each end takes what would
    // fall outside the row, so the edges need no special case.
    std::vector<float> here(std::size_t{3} * (w + 2), 0), next(std::size_t{3} * (w + 2), 0);
    for (int y = 0; y < image.height; ++y) {
        // After the swap this buffer still holds the errors of the row just finished, which must
        // not leak into the row below.
        std::fill(next.begin(), next.end(), 0.0f);
        for (int x = 0; x < w; ++x) {
            const std::size_t p = static_cast<std::size_t>(w) * y + x;
            float want[3];
            int rounded[3];
            for (int c = 0; c < 3; ++c) {
                // Limits the carried error to what a channel can show: 250 plus an error of 20 is
                // treated as 255, and the excess 5 is dropped.
                want[c] = std::clamp(image.rgb[3 * p + c] + here[3 * (x + 1) + c], 0.0f, 255.0f);
                rounded[c] = static_cast<int>(want[c] + 0.5f);
            }
            const int i = Nearest(rounded, table);
            out.index[p] = static_cast<std::uint8_t>(i);
            for (int c = 0; c < 3; ++c) {
                // Measured from the unrounded value, so fractions are carried on too. Wanting 100
                // and getting 84 makes err 1, and the neighbours receive 7, 3, 5 and 1, together
                // the full 16.
                const float err = (want[c] - table[i][c]) / 16.0f;
                here[3 * (x + 2) + c] += err * 7;
                next[3 * x + c] += err * 3;
                next[3 * (x + 1) + c] += err * 5;
                next[3 * (x + 2) + c] += err;
            }
        }
        // The errors gathered for the row below become the current ones.
        std::swap(here, next);
    }
    return out;
}

}  // namespace rawconv
