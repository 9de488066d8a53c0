// Polygon scan fill: the two boundary chains from the top corner to the bottom corner are walked
// into per-row border tables, then each row is painted as one span between them.
#include "viewer/raster/qlines.h"

#include <cassert>
#include <cstdlib>

#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/graphcpp.h"

std::uint16_t BorderA[SCREENROWS];
std::uint16_t BorderB[SCREENROWS];
std::int16_t StartY;
std::int16_t LineAddress;

namespace {

// The number of rows painted (bottom corner row - StartY). Kept to this file: the settings of
// the viewer own a global of the same name.
std::int16_t DeltaY;

constexpr std::uint8_t NO_PAINT = 254;  // a colour that means "leave this row alone"

int AIndex;  // next row to be written in BorderA
int BIndex;  // next row to be written in BorderB

// Writes the rows of one edge, from the row the chain has reached down to the edge's lower
// corner (exclusive), into Border. Row y0 + j gets x0 + sign(dx) ceil(j |dx| / dy), the column
// rounded toward the lower corner whichever way the edge leans (for dx < 0 the floor of
// j dx / dy), walked with integer increments only. Rows outside the table are walked but not
// stored, so corners off the screen never write past it.
// Inline: a face of the models is a few rows high, and the call would cost as much as its rows.
[[gnu::always_inline]] inline void BuildBorder(std::uint16_t Border[], int& Index,
                                               const Pixel& from, const Pixel& to) {
    const int x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    const int stepX = x1 > x0 ? 1 : -1;
    const int deltaX = std::abs(x1 - x0);
    const int deltaY = y1 - y0;
    int x = x0;
    auto store = [&](int row) {
        if (static_cast<unsigned>(row) < SCREENROWS) Border[row] = static_cast<std::uint16_t>(x);
    };
    // One walk for steep and flat edges alike: each row moves x by the whole columns of dx / dy
    // and by one more whenever the remainders summed so far pass a multiple of dy, which is the
    // ceiling above. (A jump between a steep and a flat walk is as hard to foresee as the edge.)
    // The extra column is masked in by the sign of the running sum, not jumped to; the sum stays
    // within -dy ... dy. An upward or horizontal edge has no rows: the chain has already reached
    // its lower corner, and the divisor is kept from zero only for the division's sake.
    const int divisor = deltaY > 0 ? deltaY : 1;
    const int columns = stepX * (deltaX / divisor);
    const int remainder = deltaX % divisor;
    int owed = 0;  // the multiples of dy passed less the remainders summed so far
    while (Index < y1) {
        store(Index);
        ++Index;
        const int sum = owed - remainder;
        const int extra = sum >> 31;  // all ones when another multiple is passed
        x += columns + (stepX & extra);
        owed = sum < 0 ? sum + divisor : sum;
    }
}

}  // namespace

void BuildBorderA(int OldCounter, int Counter, const Pixel OutPoly[]) {
    BuildBorder(BorderA, AIndex, OutPoly[OldCounter], OutPoly[Counter]);
}

void BuildBorderB(int OldCounter, int Counter, const Pixel OutPoly[]) {
    BuildBorder(BorderB, BIndex, OutPoly[OldCounter], OutPoly[Counter]);
}

// Flattened: the span routine and the adapter's short ways are laid into the row loop, so that
// a row costs its few loads and stores and not the call's saving and restoring of registers.
[[gnu::flatten]] void QFillPoly(std::int16_t NumPoints, const Pixel OutPoly[]) {
    // Without corners the chain walks below would never reach their end.
    if (NumPoints <= 0) return;
    QLineInit();
    int TopPoint = 0;
    int BottomPoint = 0;
    for (int i = 1; i < NumPoints; ++i) {
        if (OutPoly[TopPoint].y > OutPoly[i].y) TopPoint = i;
        if (OutPoly[BottomPoint].y < OutPoly[i].y) BottomPoint = i;
    }
    const int top = OutPoly[TopPoint].y;
    const int rows = OutPoly[BottomPoint].y - top;
    StartY = static_cast<std::int16_t>(top);
    DeltaY = static_cast<std::int16_t>(rows);
    AIndex = BIndex = top;

    int Counter = TopPoint;
    do {
        const int OldCounter = Counter;
        Counter = Counter + 1 == NumPoints ? 0 : Counter + 1;
        BuildBorderA(OldCounter, Counter, OutPoly);
    } while (Counter != BottomPoint);
    Counter = TopPoint;
    do {
        const int OldCounter = Counter;
        Counter = Counter == 0 ? NumPoints - 1 : Counter - 1;
        BuildBorderB(OldCounter, Counter, OutPoly);
    } while (Counter != BottomPoint);

    // Only the rows that lie on the screen are painted; the tables hold no others. The bottom
    // corner's row belongs to nothing and is left alone.
    const int first = top < 0 ? 0 : top;
    const int end = top + rows > SCREENROWS ? SCREENROWS : top + rows;
    for (int y = first; y < end; ++y) {
        LineAddress = static_cast<std::int16_t>((y << 6) + (y << 4));
        const std::uint16_t a = BorderA[y];
        const std::uint16_t b = BorderB[y];
        Color = a < b ? BackColor : FrontColor;
        if (Color == NO_PAINT) continue;
        assert((a < b ? b : a) <= 640);
        if (a < b) {
            ScanLine(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), LineAddress);
        } else {
            ScanLine(static_cast<std::int16_t>(b), static_cast<std::int16_t>(a), LineAddress);
        }
    }
    QLineFin();
}
