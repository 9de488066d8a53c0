// The adapter's registers read back through inportb, which neither program does: each index
// register and the register it selects, and the DAC's components in order from the read index.
#include <gtest/gtest.h>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "tests/support/start_graphics.h"

TEST(PortReads, EachRegisterReadsBackAsWritten) {
    ASSERT_EQ(start_ega(), grOk);
    struct Case {
        std::uint16_t index_port;
        std::uint8_t index, value, read;  // read: what the data port gives back
    };
    const Case cases[] = {
        {0x3CE, 8, 0x5A, 0x5A},     // graphics controller: bit mask
        {0x3CE, 5, 0x02, 0x02},     // mode
        {0x3CE, 9, 0x11, 0xFF},     // no such register
        {0x3C4, 2, 0xF3, 0x03},     // sequencer: the map mask keeps its four bits
        {0x3C4, 1, 0x20, 0xFF},     // only the map mask is there
        {0x3D4, 0x0C, 0x80, 0x80},  // CRT controller: display start, high byte
        {0x3D4, 0x0D, 0x00, 0x00},  // low byte
        {0x3D4, 0x0E, 0x12, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.index_port << " " << int{c.index});
        outportb(c.index_port, c.index);
        outportb(static_cast<std::uint16_t>(c.index_port + 1), c.value);
        EXPECT_EQ(inportb(c.index_port), c.index);
        EXPECT_EQ(inportb(static_cast<std::uint16_t>(c.index_port + 1)), c.read);
    }
    EXPECT_EQ(inportb(0x60), 0xFF);  // no device on that port
}

TEST(PortReads, DacComponentsFromTheReadIndexOn) {
    ASSERT_EQ(start_ega(), grOk);
    outportb(0x3C8, 254);
    for (std::uint8_t v : {1, 2, 3, 4, 5, 70}) outportb(0x3C9, v);  // 70: 6 bits kept
    EXPECT_EQ(inportb(0x3C8), 0);  // the write index moved on past 255
    outportb(0x3C7, 254);
    for (std::uint8_t v : {1, 2, 3, 4, 5, 70 & 63}) EXPECT_EQ(inportb(0x3C9), v);
}
