// The DOS services and run-time library calls the programs use, as they always used them.
// inportb, which neither program calls, is defined apart, in platform/uncalled/ega.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

// Register pack of a software interrupt request.
struct REGPACK {
    std::uint16_t r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

// Issues software interrupt intno (10h video BIOS, 21h DOS, 33h mouse driver) with the registers
// in regs, which receive the registers after the call.
//   10h: AH=00h mode set (AL 03h text, 10h 640x350 16 colours; bit 7 keeps video memory),
//        AH=05h display page AL, AH=0Fh current mode, AX=1010h/1015h one DAC register,
//        AX=1012h/1017h a block of CX DAC registers from BX at ES:DX (3 bytes each, 0..63).
//   21h: AH=01h/08h read a key (with/without echo), 02h write DL, 0Bh key waiting, 4Ch exit AL.
//   33h: AX=0 reset, 3 position and buttons, 5/6 press/release information of button BX,
//        0Bh motion counters; six-axis extension 0100h (ES:DX the 24-byte event record),
//        0200h (conditions), 0201h (BX the event mask, ES:DX the record).
void intr(int intno, REGPACK* regs);

// Keyboard.
[[nodiscard]] int kbhit();  // non-zero when a key is waiting
int getch();                // waits for a key and returns it

// Time and the PC speaker.
void delay(unsigned ms);
void sound(unsigned hz);
void nosound();

// Interrupt flag: between disable() and enable() no driver writes into program memory; an event
// that arrives meanwhile is written at enable(). Not poll-points: no input arrives in between.
void disable();
void enable();

// Far heap: a fixed pool (coreleft() is FarHeapAtStart of store_budget.h at start); blocks are
// zero-filled, and nullptr when the pool cannot give them.
[[nodiscard]] unsigned long coreleft();
[[nodiscard]] void* farcalloc(unsigned long nunits, unsigned long unitsz);
void farfree(void* block);

// The memory from start on, bytes long, given its pages at once where the system can, rather
// than one fault at a time as it is first written; what it holds does not change.
void ready_memory(void* start, std::size_t bytes);

// Far addresses. A program block handed to a driver or the BIOS in a segment:offset register
// pair is given one with FP_SEG/FP_OFF; the pair stands for the whole object p points at.
// Segment A000h is video memory.
[[nodiscard]] std::uint16_t far_segment_of(const void* p, std::size_t size);
template <class T>
[[nodiscard]] std::uint16_t FP_SEG(T* p) {
    return far_segment_of(p, sizeof(T));
}
template <class T>
[[nodiscard]] std::uint16_t FP_OFF(T*) {
    return 0;
}
// The program memory a segment:offset pair stands for, or nullptr when nothing is mapped there
// with at least size bytes.
[[nodiscard]] void* far_pointer(std::uint16_t seg, std::uint16_t off, std::size_t size);

// Memory (segment A000h is the display adapter's) and I/O ports.
std::uint8_t peekb(std::uint16_t seg, std::uint16_t off);
void pokeb(std::uint16_t seg, std::uint16_t off, std::uint8_t value);
// Stores value into count consecutive bytes (a string store): each byte is written as pokeb would
// write it, with the adapter's latches as they are.
void fmemset(std::uint16_t seg, std::uint16_t off, std::uint8_t value, std::uint16_t count);
// A 16-bit out: the low byte to port, the high byte to port + 1.
void outport(std::uint16_t port, std::uint16_t value);
void outportb(std::uint16_t port, std::uint8_t value);
std::uint8_t inportb(std::uint16_t port);

// Text console: cprintf writes in the text colour, as ANSI colour on a terminal and as the plain
// text when standard output is a file or a pipe.
enum ConsoleColor {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
void textcolor(int color);
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the program with the given status (the DOS exit with return code).
[[noreturn]] void dos_exit(int status);
