// The adapter's processor writes against a reference worked out bit by bit from the hardware's
// rules: the four write modes, the logical function between the new bit and the latch, the data
// rotator, set/reset and its enable, the map mask and the bit mask, with the latches loaded by a
// read of another byte. Everything goes through the programs' own calls (outport, peekb, pokeb),
// and every plane of every byte written is compared.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "tests/support/start_graphics.h"

namespace {

constexpr std::uint16_t kVideo = 0xA000;

using Planes = std::array<std::uint8_t, 4>;  // one byte offset in planes 0 ... 3

// The registers that decide what a processor write does.
struct Registers {
    int write_mode;  // mode register (index 5) bits 0-1
    int read_mode;   // mode register bit 3: 1 compares colours; the read loads the latches anyway
    int function;    // data rotate register (index 3) bits 3-4: replace, AND, OR, XOR
    int rotate;      // data rotate register bits 0-2: the processor byte is turned right
    int set_reset;   // index 0, bit p: the bit that plane p takes from set/reset
    int enable;      // index 1, bit p: in write mode 0 plane p takes set/reset, not the byte
    int map_mask;    // sequencer index 2, bit p: plane p is written at all
};

// One processor write: the bit mask (index 8) set before it, the byte written.
struct Write {
    int bit_mask;
    std::uint8_t data;
};

bool Bit(int value, int i) { return (value >> i) & 1; }

bool Function(int function, bool source, bool latch) {
    switch (function) {
        case 1: return source && latch;
        case 2: return source || latch;
        case 3: return source != latch;
        default: return source;
    }
}

// The reference, one bit at a time: bit i of plane p (the pixel 7 - i of the byte) after the
// processor wrote data over before, with the latches holding latch.
Planes Reference(const Registers& r, const Write& w, const Planes& latch, const Planes& before) {
    Planes after{};
    for (int p = 0; p < 4; ++p) {
        if (!Bit(r.map_mask, p)) {  // a plane the sequencer does not enable keeps its byte
            after[p] = before[p];
            continue;
        }
        for (int i = 0; i < 8; ++i) {
            const bool held = Bit(latch[p], i);
            // Turned right by rotate: bit i of the result is bit i + rotate of the byte.
            const bool rotated = Bit(w.data, (i + r.rotate) % 8);
            const bool selected = Bit(w.bit_mask, i);
            bool bit = held;
            switch (r.write_mode) {
                case 0: {  // the turned byte, or set/reset where enabled, through the function
                    const bool source = Bit(r.enable, p) ? Bit(r.set_reset, p) : rotated;
                    if (selected) bit = Function(r.function, source, held);
                    break;
                }
                case 1: break;  // the latches as they are: neither function nor bit mask
                case 2:  // bit p of the byte is plane p's bit, unturned, through the function
                    if (selected) bit = Function(r.function, Bit(w.data, p), held);
                    break;
                case 3:  // set/reset through the function, where the turned byte and the mask agree
                    if (selected && rotated) bit = Function(r.function, Bit(r.set_reset, p), held);
                    break;
            }
            if (bit) after[p] = static_cast<std::uint8_t>(after[p] | 1 << i);
        }
    }
    return after;
}

void SetGc(int index, int value) { outport(0x3CE, static_cast<std::uint16_t>(value << 8 | index)); }
void SetMapMask(int mask) { outport(0x3C4, static_cast<std::uint16_t>(mask << 8 | 2)); }

// Byte k of each region: where the latches are loaded from, where the write lands, and a copy of
// what the write lands on. Different bytes in every plane, and the target never equal to the
// latch, so that a plane that takes the wrong one shows.
constexpr std::uint16_t kSource = 1000, kTarget = 3000, kPristine = 5000;
Planes SourceBytes(int k) {
    Planes b{};
    for (int p = 0; p < 4; ++p) b[p] = static_cast<std::uint8_t>(0x3C + 0x25 * k + 0x5B * p);
    return b;
}
Planes TargetBytes(int k) {
    Planes b = SourceBytes(k);
    for (int p = 0; p < 4; ++p) b[p] = static_cast<std::uint8_t>(b[p] ^ (0xC6 >> p | 0x11 << p));
    return b;
}

// Plane by plane: write mode 0, replace, one plane enabled at a time.
void Store(std::uint16_t off, const Planes& b) {
    SetGc(0, 0);
    SetGc(1, 0);
    SetGc(3, 0);
    SetGc(5, 0);
    SetGc(8, 0xFF);
    for (int p = 0; p < 4; ++p) {
        SetMapMask(1 << p);
        pokeb(kVideo, off, b[p]);
    }
    SetMapMask(0x0F);
}

std::vector<Planes> LoadAll(std::uint16_t off, int count) {
    std::vector<Planes> out(count);
    SetGc(5, 0);
    for (int p = 0; p < 4; ++p) {
        SetGc(4, p);  // read map select
        for (int k = 0; k < count; ++k)
            out[k][p] = peekb(kVideo, static_cast<std::uint16_t>(off + k));
    }
    return out;
}

std::string Describe(const Registers& r, const Write& w) {
    std::ostringstream s;
    s << std::hex << "write mode " << r.write_mode << ", read mode " << r.read_mode << ", function "
      << r.function << ", rotate " << r.rotate << ", set/reset " << r.set_reset << ", enable "
      << r.enable << ", map mask " << r.map_mask << ", bit mask " << w.bit_mask << ", data "
      << int{w.data};
    return s.str();
}

std::string Show(const Planes& b) {
    std::ostringstream s;
    s << std::hex;
    for (int p = 0; p < 4; ++p) s << (p ? " " : "") << int{b[p]};
    return s.str();
}

class EgaReference : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(start_ega(), grOk); }

    // Prepares the latch sources and the copies of the targets for count writes, and checks that
    // the copies come back whole whatever the other registers say.
    static void Prepare(int count) {
        for (int k = 0; k < count; ++k) {
            Store(static_cast<std::uint16_t>(kSource + k), SourceBytes(k));
            Store(static_cast<std::uint16_t>(kPristine + k), TargetBytes(k));
        }
        SetGc(0, 0x0F);
        SetGc(1, 0x0F);
        SetGc(3, 3 << 3 | 5);  // XOR, turned by 5
        SetGc(8, 0x00);
        Renew(count);
        const auto sources = LoadAll(kSource, count);
        const auto targets = LoadAll(kTarget, count);
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(sources[k], SourceBytes(k)) << "plane by plane stores, byte " << k;
            ASSERT_EQ(targets[k], TargetBytes(k)) << "write mode 1 copies the latches, byte " << k;
        }
    }

    // Fresh targets: write mode 1 stores the latches loaded from the copies.
    static void Renew(int count) {
        SetGc(5, 1);
        SetMapMask(0x0F);
        for (int k = 0; k < count; ++k) {
            peekb(kVideo, static_cast<std::uint16_t>(kPristine + k));
            pokeb(kVideo, static_cast<std::uint16_t>(kTarget + k), 0x5A);
        }
    }

    // Each write k on a fresh copy of target k, with the latches loaded from source k; then
    // every plane of every target against the reference. Counts the mismatches, reports the
    // first few.
    void Check(const Registers& r, const std::vector<Write>& writes) {
        const int count = static_cast<int>(writes.size());
        Renew(count);
        SetGc(0, r.set_reset);
        SetGc(1, r.enable);
        SetGc(3, r.function << 3 | r.rotate);
        SetGc(5, r.write_mode | r.read_mode << 3);
        SetMapMask(r.map_mask);
        for (int k = 0; k < count; ++k) {
            SetGc(8, writes[k].bit_mask);
            peekb(kVideo, static_cast<std::uint16_t>(kSource + k));
            pokeb(kVideo, static_cast<std::uint16_t>(kTarget + k), writes[k].data);
        }
        SetMapMask(0x0F);
        const auto got = LoadAll(kTarget, count);
        for (int k = 0; k < count; ++k) {
            const Write& w = writes[k];
            const Planes want = Reference(r, w, SourceBytes(k), TargetBytes(k));
            if (got[k] == want) continue;
            if (++mismatches_ <= 5)
                ADD_FAILURE() << Describe(r, w) << ": planes " << Show(got[k]) << ", expected "
                              << Show(want);
        }
    }

    int mismatches_ = 0;
};

// All, none, the halves, the pairs and the alternate pixels: every pixel is both selected and
// kept, and any two pixels of a byte are told apart by one of them.
const std::vector<int> kBitMasks = {0xFF, 0x00, 0x0F, 0xF0, 0x33, 0xCC, 0x55, 0xAA};
const std::uint8_t kData[] = {0xB4, 0x1D, 0x6A, 0xC3, 0x58, 0x2F, 0xE1, 0x97};

TEST_F(EgaReference, EveryRegisterSettingWritesAsTheHardwareDoes) {
    ASSERT_NO_FATAL_FAILURE(Prepare(static_cast<int>(kBitMasks.size())));
    std::vector<Write> writes;
    for (std::size_t k = 0; k < kBitMasks.size(); ++k) writes.push_back({kBitMasks[k], kData[k]});
    for (int write_mode = 0; write_mode < 4; ++write_mode)
        for (int function = 0; function < 4; ++function)
            for (int rotate = 0; rotate < 8; ++rotate)
                for (int set_reset = 0; set_reset < 16; ++set_reset)
                    for (int enable = 0; enable < 16; ++enable)
                        for (int map_mask = 0; map_mask < 16; ++map_mask) {
                            // The read that loads the latches alternates between the read modes.
                            const int read_mode = (set_reset ^ enable ^ map_mask) & 1;
                            Check({write_mode, read_mode, function, rotate, set_reset, enable,
                                   map_mask},
                                  writes);
                        }
    EXPECT_EQ(mismatches_, 0);
}

TEST_F(EgaReference, EveryBitMaskWithManyBytesInEveryModeFunctionAndRotation) {
    ASSERT_NO_FATAL_FAILURE(Prepare(256));
    std::vector<Write> writes;
    for (int mask = 0; mask < 256; ++mask)
        writes.push_back({mask, static_cast<std::uint8_t>(mask * 0x9D + 0x35)});
    for (int write_mode = 0; write_mode < 4; ++write_mode)
        for (int function = 0; function < 4; ++function)
            for (int rotate = 0; rotate < 8; ++rotate)
                for (const auto& [set_reset, enable, map_mask] :
                     {std::array{0x0, 0x0, 0xF}, std::array{0xA, 0x6, 0xF},
                      std::array{0x5, 0xF, 0xB}, std::array{0xC, 0x3, 0x6}})
                    Check({write_mode, 0, function, rotate, set_reset, enable, map_mask}, writes);
    EXPECT_EQ(mismatches_, 0);
}

}  // namespace
