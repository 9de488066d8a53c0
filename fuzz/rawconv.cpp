// The image converter's inputs. The first byte chooses: bit 0 clear, the input is a PNG read,
// placed on the screen (bits 1-2: the placement) and, when bit 3 is set, reduced to 256 colours
// (bit 4: dithered); bit 0 set, the input is a colour table of 768 bytes and an image read back
// and encoded as a PNG.
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "tools/rawconv/placement.h"
#include "tools/rawconv/png_io.h"
#include "tools/rawconv/quantise.h"
#include "tools/rawconv/raw_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.Byte();
    std::string error;
    if (!(mode & 1)) {
        fuzz::WriteFile("in.png", in.rest(), in.left());
        rawconv::RgbImage picture;
        if (!rawconv::ReadPng("in.png", picture, error)) {
            FUZZ_CHECK(!error.empty());
            return 0;
        }
        const rawconv::Placement placements[] = {rawconv::Placement::fit, rawconv::Placement::fill,
                                                 rawconv::Placement::stretch,
                                                 rawconv::Placement::crop};
        const rawconv::RgbImage screen =
            rawconv::PlaceOnScreen(picture, placements[(mode >> 1) & 3]);
        FUZZ_CHECK(screen.width == 640 && screen.height == 480);
        if (mode & 8) {
            const rawconv::IndexedImage image = rawconv::Quantise(screen, (mode & 16) != 0);
            FUZZ_CHECK(rawconv::RawBytes(image).size() == 640u * 480u);
            FUZZ_CHECK(rawconv::TableBytes(image).size() == 768u);
        }
        return 0;
    }
    const std::uint8_t* table = nullptr;
    const std::size_t table_size = in.Take(768, table);
    fuzz::WriteFile("img.clt", table, table_size);
    fuzz::WriteFile("img.raw", in.rest(), in.left());
    rawconv::IndexedImage image;
    if (!rawconv::ReadRawImage("img", image, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    std::vector<std::uint8_t> png;
    FUZZ_CHECK(rawconv::EncodePng(rawconv::ToRgb(image), png, error));
    return 0;
}
