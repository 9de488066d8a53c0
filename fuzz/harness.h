// What every fuzz target shares: the program's exit caught as the end of one run, a scratch
// folder of the process's own for the files a program reads, and taking fields off an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/fuzz_exit.h"

extern "C" std::FILE* __real_fopen(const char* name, const char* mode);
extern "C" int __real_fclose(std::FILE* f);

namespace fuzz {

// Closes the streams a caught exit left open.
void CloseStrayStreams();

// Runs body; the status of a dos_exit inside it, or -1 when it returned.
template <class Body>
int UntilExit(Body&& body) {
    try {
        body();
    } catch (const DosExit& e) {
        CloseStrayStreams();
        return e.status;
    }
    return -1;
}

// A broken invariant is a finding: say which, and abort so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Broken(#cond))

// Makes a folder of this process's own under the temporary folder the current directory.
void EnterScratch();
void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size);
void RemoveFile(const std::string& name);

// The front of an input, taken field by field; past the end every field reads as zero.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return size_ > 0 ? (--size_, *data_++) : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    // Up to n bytes, fewer when the input ends first.
    std::size_t Take(std::size_t n, const std::uint8_t*& out) {
        if (n > size_) n = size_;
        out = data_;
        data_ += n;
        size_ -= n;
        return n;
    }
    const std::uint8_t* rest() const { return data_; }
    std::size_t left() const { return size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace fuzz
