// Spans and byte-aligned rectangles in the planar 640x350 video pages.
//
// A row is 80 bytes; byte k holds pixels 8k ... 8k+7, the leftmost in the top bit, and each byte
// exists in four planes, one bit of the colour index per plane. Every routine paints in write
// mode 2: the byte written is a colour that goes to the pixels whose bit mask bit is set, while
// the others keep what the latches hold, so every masked write follows a read of the same byte.
#include "viewer/raster/graphcpp.h"

#include <cassert>
#include <cstdint>

#include "platform/api/dos.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/video_page.h"

using namespace graphcpp_detail;

namespace {

// One masked byte: load the latches with what is there, then write the colour through the mask.
// Inline: out of line, the call costs as much as the byte (a span's ends are two of them).
[[gnu::always_inline]] inline void MaskedByte(std::uint16_t address, std::uint8_t mask) {
    SetGraphicsRegister(GC_BIT_MASK, mask);
    (void)peekb(VIDEO_SEGMENT, address);
    pokeb(VIDEO_SEGMENT, address, Color);
}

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
