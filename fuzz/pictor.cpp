// pictor's two files. An input is a flag byte (bit 0: the o argument, bit 1: b, bit 2: no colour
// table, bit 3: no image), the table's length (2 bytes, low first), the table, then the image.
// Either pictor shows the picture and returns, or it ends through its one failure exit with 0.
#include "rawview/pictor.h"

#include <cstring>

#include "fuzz/harness.h"
#include "platform/api/dos.h"
#include "platform/machine.h"

int dos_main(int argc, char** argv);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::uint8_t* table = nullptr;
    const std::size_t table_size = in.Take(in.Word(), table);
    fuzz::RemoveFile("img.clt");
    fuzz::RemoveFile("img.raw");
    if (!(flags & 4)) fuzz::WriteFile("img.clt", table, table_size);
    if (!(flags & 8)) fuzz::WriteFile("img.raw", in.rest(), in.left());

    char name[] = "pictor", base[] = "img", o[] = "o", b[] = "b";
    char* argv[5] = {name, base, nullptr, nullptr, nullptr};
    int argc = 2;
    if (flags & 1) argv[argc++] = o;
    if (flags & 2) argv[argc++] = b;
    pc::reset();
    pc::key_press(' ');  // the key pictor waits for at the end
    const int status = fuzz::UntilExit([&] { FUZZ_CHECK(dos_main(argc, argv) == 0); });
    const bool complete = !(flags & 12);
    FUZZ_CHECK(status == -1 ? complete : status == 0);
    // A failure after the buffer was taken leaves it to the exit, which the fuzzer does not do.
    farfree(rawbuffer);
    rawbuffer = nullptr;
    return 0;
}
