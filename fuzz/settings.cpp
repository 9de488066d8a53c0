// The settings file reader: any bytes as settings.dat give two scale numbers, finite scales and
// two eye viewports on the screen, apart, with the strip between them.
#include <cmath>
#include <cstdlib>

#include "fuzz/harness.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratch();
    unsetenv("STEREON_DRIVE_C");
    unsetenv("STEREON_DRIVE_D");
    int driver = EGA, mode = EGAHI;
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile("settings.dat", data, size);
    FUZZ_CHECK(fuzz::UntilExit(SetConstants) == -1);
    const int maxx = getmaxx(), maxy = getmaxy();
    for (const Box& b : {LScreenMask, RScreenMask}) {
        FUZZ_CHECK(b.top == 0 && b.bottom == maxy && b.left <= b.right);
        FUZZ_CHECK(b.left >= 0 && b.right <= maxx);
    }
    FUZZ_CHECK(LScreenMask.right < xmid && RScreenMask.left > xmid);
    FUZZ_CHECK(std::isfinite(scalex) && std::isfinite(scaley));
    return 0;
}
