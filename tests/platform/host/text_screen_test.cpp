// The text screen a window shows for a run's last message: the bytes laid out as the PC's
// terminal lays them out, and drawn one glyph a cell.
#include "platform/host/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/run_messages.h"

namespace {

std::string row_text(const host::TextCells& cells, int row) {
    std::string text(cells[row].begin(), cells[row].end());
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(TextScreen, LaysOutTheBytesAsTheTerminalDoes) {
    struct Case {
        std::string bytes;
        std::string row0, row1;
    };
    const Case cases[] = {
        // The settings message: a beep, then lines ended with a carriage return and a line end.
        {"\a\r\nSorry.\r\nPlease.", "", "Sorry."},
        {"ab\rX", "Xb", ""},
        {"a\tb", "a       b", ""},
        {"ab\b\bc", "cb", ""},
        {"\bx", "x", ""},
        {std::string("a\x01\x1b\x7f") + "b", "ab", ""},
        // A full row goes on in the next; a line end right after it ends only that row.
        {std::string(80, 'a') + "b", std::string(80, 'a'), "b"},
        {std::string(80, 'a') + "\nb", std::string(80, 'a'), "b"},
        {std::string(79, 'a') + "\tb", std::string(79, 'a'), "b"},
    };
    for (const Case& c : cases) {
        const host::TextCells cells = host::lay_out_text(c.bytes);
        EXPECT_EQ(row_text(cells, 0), c.row0) << c.bytes;
        EXPECT_EQ(row_text(cells, 1), c.row1) << c.bytes;
    }
}

TEST(TextScreen, WritingPastTheLastRowKeepsTheLastRowsWritten) {
    std::string bytes;
    for (int line = 0; line < 30; ++line) bytes += "line " + std::to_string(line) + "\n";
    bytes += "end";
    const host::TextCells cells = host::lay_out_text(bytes);
    EXPECT_EQ(row_text(cells, 0), "line 6");
    EXPECT_EQ(row_text(cells, host::kTextRows - 2), "line 29");
    EXPECT_EQ(row_text(cells, host::kTextRows - 1), "end");
}

TEST(TextScreen, EachCellIsItsGlyphInLightGreyOnBlack) {
    const std::vector<std::uint32_t> pixels = host::draw_text_screen(host::lay_out_text("\nxA"));
    ASSERT_EQ(pixels.size(), std::size_t{host::kTextScreenWidth} * host::kTextScreenHeight);
    const std::uint8_t* glyph = host::glyph_rows('A');
    int lit = 0;
    for (int y = 0; y < host::kGlyphHeight; ++y) {
        for (int x = 0; x < host::kGlyphWidth; ++x) {
            // 'A' in the second cell of the second row.
            const std::uint32_t pixel =
                pixels[std::size_t(host::kGlyphHeight + y) * host::kTextScreenWidth +
                       host::kGlyphWidth + x];
            EXPECT_EQ(pixel, (glyph[y] & (0x80 >> x)) ? 0xAAAAAAu : 0u) << x << "," << y;
            lit += pixel != 0;
        }
    }
    EXPECT_GT(lit, 10);
    // The first row was never written: all of it black.
    for (int i = 0; i < host::kTextScreenWidth * host::kGlyphHeight; ++i)
        ASSERT_EQ(pixels[i], 0u) << i;
}

TEST(RunMessages, OnlyReadableTextIsAMessage) {
    EXPECT_FALSE(host::is_message(""));
    EXPECT_FALSE(host::is_message("\n"));  // stereon's normal end
    EXPECT_FALSE(host::is_message(" \t\r\n\a\x7f"));
    EXPECT_TRUE(host::is_message("\nFile not found.\n"));
    EXPECT_TRUE(host::is_message("problem opening file"));
}

}  // namespace
