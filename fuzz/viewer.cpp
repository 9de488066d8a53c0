// The whole viewer headless for up to a few hundred frames of fuzzer-chosen input: the first
// byte chooses the draw mode, the device and the model; then each frame takes 10 bytes (mouse
// motion, buttons, or the six axes and the button word).
#include <string>

#include "fuzz/drive.h"
#include "fuzz/harness.h"

namespace {

const char kSettings[] = "280 280\n";
// Small models: a tetrahedron, a cube and one triangle.
const char* const kModels[] = {
    "4 6 4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n0 1 9\n1 2 10\n2 0 11\n0 3 12\n1 3 13\n2 3 14\n"
    "3 0 2 1 1\n3 0 1 3 2\n3 1 2 3 3\n3 2 0 3 4\n",
    "8 12 6\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
    "0 1 15\n1 2 15\n2 3 15\n3 0 15\n4 5 14\n5 6 14\n6 7 14\n7 4 14\n0 4 13\n1 5 13\n2 6 13\n3 7 "
    "13\n"
    "4 0 3 2 1 1\n4 4 5 6 7 2\n4 0 1 5 4 3\n4 2 3 7 6 4\n4 1 2 6 5 5\n4 3 0 4 7 6\n",
    "3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 2 15\n2 0 15\n3 0 1 2 12\n",
};
constexpr int kMostFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratch();
    fuzz::WriteFile("settings.dat", reinterpret_cast<const std::uint8_t*>(kSettings),
                    sizeof kSettings - 1);
    for (int i = 0; i < 3; ++i) {
        const std::string text = kModels[i];
        fuzz::WriteFile("m" + std::to_string(i) + ".sim",
                        reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t choice = in.Byte();
    const std::string model = "m" + std::to_string((choice >> 3) % 3) + ".sim";
    FUZZ_CHECK(fuzz::StartViewer(model.c_str(), choice % 3, (choice >> 2) & 1));
    for (int frame = 0; frame < kMostFrames && in.left() > 0; ++frame) {
        fuzz::FrameInput f;
        f.dx = static_cast<std::int8_t>(in.Byte());
        f.dy = static_cast<std::int8_t>(in.Byte());
        const std::uint8_t buttons = in.Byte();
        f.left = buttons & 1;
        f.right = buttons & 2;
        f.sixaxis = {static_cast<std::int16_t>(f.dx * 4),
                     static_cast<std::int16_t>(f.dy * 4),
                     static_cast<std::int16_t>(static_cast<std::int8_t>(in.Byte()) * 4),
                     static_cast<std::int16_t>(static_cast<std::int8_t>(in.Byte()) * 4),
                     static_cast<std::int16_t>(static_cast<std::int8_t>(in.Byte()) * 4),
                     static_cast<std::int16_t>(static_cast<std::int8_t>(in.Byte()) * 4),
                     static_cast<std::uint16_t>(buttons >> 2)};
        in.Byte();
        in.Byte();
        in.Byte();
        if (!fuzz::DriveFrame(f)) break;
    }
    return 0;
}
