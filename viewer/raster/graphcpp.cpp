// Spans, vertical lines and byte-aligned rectangles in the planar 640x350 video pages.
//
// A row is 80 bytes; byte k holds pixels 8k ... 8k+7, the leftmost in the top bit, and each byte
// exists in four planes, one bit of the colour index per plane. Every routine paints in write
// mode 2: the byte written is a colour that goes to the pixels whose bit mask bit is set, while
// the others keep what the latches hold, so every masked write follows a read of the same byte.
#include "viewer/raster/graphcpp.h"

#include <cassert>
#include <cstdint>

#include "platform/api/dos.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

namespace {

constexpr std::uint16_t VIDEO_SEGMENT = 0xA000;
constexpr std::uint16_t PAGE1_OFFSET = 0x8000;
constexpr std::uint16_t GC_PORT = 0x3CE;  // graphics controller: index low, value high
constexpr std::uint16_t GC_MODE = 5;
constexpr std::uint16_t GC_BIT_MASK = 8;
constexpr int ROW_BYTES = 80;

void SetGraphicsRegister(std::uint16_t index, std::uint8_t value) {
    outport(GC_PORT, static_cast<std::uint16_t>((value << 8) | index));
}

std::uint16_t PageOffset() { return ActivePage != 0 ? PAGE1_OFFSET : 0; }

// One masked byte: load the latches with what is there, then write the colour through the mask.
// Inline: out of line, the call costs as much as the byte (a span's ends are two of them).
[[gnu::always_inline]] inline void MaskedByte(std::uint16_t address, std::uint8_t mask) {
    SetGraphicsRegister(GC_BIT_MASK, mask);
    (void)peekb(VIDEO_SEGMENT, address);
    pokeb(VIDEO_SEGMENT, address, Color);
}

// Row offsets are formed with shifts and adds: 80 y = 64 y + 16 y.
int RowOffset(int y) { return (y << 6) + (y << 4); }

}  // namespace

void QLineInit() { SetGraphicsRegister(GC_MODE, 0x02); }

void QLineFin() { SetGraphicsRegister(GC_MODE, 0x00); }

int ScanLine(std::int16_t X1, std::int16_t X2, std::int16_t LINEADDRESS) {
    assert(0 <= X1 && X1 <= X2 && X2 <= 640 && LINEADDRESS >= 0);
    const auto address = static_cast<std::uint16_t>(LINEADDRESS + (X1 >> 3) + PageOffset());
    const int firstByte = X1 >> 3;
    const int lastByte = X2 >> 3;
    // Masks of the pixels before X1 and before X2 within their bytes.
    const auto beforeX1 = static_cast<std::uint8_t>(0xFF << (8 - (X1 & 7)));
    const auto beforeX2 = static_cast<std::uint8_t>(0xFF << (8 - (X2 & 7)));
    if (firstByte == lastByte) {
        MaskedByte(address, static_cast<std::uint8_t>(beforeX1 ^ beforeX2));
        return 0;
    }
    MaskedByte(address, static_cast<std::uint8_t>(~beforeX1));
    const int wholeBytes = lastByte - firstByte - 1;
    if (wholeBytes > 0) {
        // The inner bytes are one block store with the mask set once; a single read loads the
        // latches, which do not matter under a full mask.
        SetGraphicsRegister(GC_BIT_MASK, 0xFF);
        const auto inner = static_cast<std::uint16_t>(address + 1);
        (void)peekb(VIDEO_SEGMENT, inner);
        fmemset(VIDEO_SEGMENT, inner, Color, static_cast<std::uint16_t>(wholeBytes));
    }
    // When X2 is a multiple of 8 this is the byte after the span, written with an empty mask.
    MaskedByte(static_cast<std::uint16_t>(address + (lastByte - firstByte)), beforeX2);
    return 0;
}

void QHLine(std::int16_t X1, std::int16_t X2, std::int16_t Y) {
    QLineInit();
    ScanLine(X1, X2, static_cast<std::int16_t>(RowOffset(Y)));
    QLineFin();
}

void QVLine(std::int16_t X, std::int16_t Y1, std::int16_t Y2) {
    // The count of an empty or reversed line would wrap round to 65535 rows and paint far past
    // the page, so such a line paints nothing.
    if (Y2 <= Y1) return;
    assert(0 <= X && X < 640 && 0 <= Y1 && Y2 <= 350);
    QLineInit();
    auto address = static_cast<std::uint16_t>(RowOffset(Y1) + (X >> 3) + PageOffset());
    SetGraphicsRegister(GC_BIT_MASK, static_cast<std::uint8_t>(0x80 >> (X & 7)));
    for (int count = Y2 - Y1; count > 0; --count) {
        (void)peekb(VIDEO_SEGMENT, address);
        pokeb(VIDEO_SEGMENT, address, Color);
        address = static_cast<std::uint16_t>(address + ROW_BYTES);
    }
    QLineFin();
}

void QFillRufRectangle(std::int16_t X0, std::int16_t Y0, std::int16_t X1, std::int16_t Y1) {
    QLineInit();
    const int rowBytes = X1 / 8 - X0 / 8 + 1;
    const int rows = Y1 - Y0 + 1;
    if (rowBytes > 0 && rows > 0) {
        assert(0 <= X0 && X1 < 640 && 0 <= Y0 && Y1 < 350);
        auto address = static_cast<std::uint16_t>(RowOffset(Y0) + X0 / 8 + PageOffset());
        SetGraphicsRegister(GC_BIT_MASK, 0xFF);
        (void)peekb(VIDEO_SEGMENT, address);
        for (int row = 0; row < rows; ++row) {
            fmemset(VIDEO_SEGMENT, address, Color, static_cast<std::uint16_t>(rowBytes));
            address = static_cast<std::uint16_t>(address + ROW_BYTES);
        }
    }
    QLineFin();
}

void QLine(std::int16_t X0, std::int16_t Y0, std::int16_t X1, std::int16_t Y1) {
    if (X0 > X1) {
        std::int16_t t = X0;
        X0 = X1;
        X1 = t;
        t = Y0;
        Y0 = Y1;
        Y1 = t;
    }
    QLineInit();
    if (Y0 == Y1) {
        ScanLine(X0, X1, static_cast<std::int16_t>(RowOffset(Y0)));
    } else {
        // Row j (of the rows Y0 ... Y1 exclusive) runs from X0 + floor(j dx / dy) to where the
        // next row starts, and is at least one pixel long; the remainder of dx / dy is spread
        // by an error term, and the last run ends at X1 (exclusive).
        const int dx = X1 - X0;
        const int step = Y1 > Y0 ? 1 : -1;
        const int dy = (Y1 - Y0) * step;
        const int whole = dx / dy;
        const int remainder = dx % dy;
        int column = X0;
        int error = 0;
        int y = Y0;
        for (int j = 0; j < dy; ++j) {
            int next = column + whole;
            error += remainder;
            if (error >= dy) {
                error -= dy;
                ++next;
            }
            const int end = next > column ? next : column + 1;
            ScanLine(static_cast<std::int16_t>(column), static_cast<std::int16_t>(end),
                     static_cast<std::int16_t>(RowOffset(y)));
            column = next;
            y += step;
        }
    }
    QLineFin();
}

void InitScreen() {
    REGPACK regs{};
    regs.r_ax = 0x0010;  // 640x350 16-colour graphics
    intr(0x10, &regs);
    QLineInit();
    ScanLine(100, 200, 800);  // pixels 100 ... 199 of row 10
    regs = REGPACK{};
    regs.r_ax = 0x0100;  // DOS: read a key, with echo
    intr(0x21, &regs);
    regs = REGPACK{};
    regs.r_ax = 0x0003;  // back to text mode
    intr(0x10, &regs);
    regs = REGPACK{};
    regs.r_ax = 0x4C00;  // DOS: end the program with return code 0
    intr(0x21, &regs);
    dos_exit(0);  // not reached: the DOS exit does not return
}

void QSetVisual() {
    REGPACK regs{};
    regs.r_ax = static_cast<std::uint16_t>(0x0500 | static_cast<std::uint8_t>(ActivePage));
    intr(0x10, &regs);
}

void QSetActive() {}
