// QFloat magnitude, square root and the conversion from floats.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/api/dos.h"
#include "viewer/qmath/qmath.h"

QFloat Qabs(QFloat A) { return A > 0 ? A : QWrapNeg(A); }

QFloat QSqrt(QFloat a) {
    if (a < 0) {
        std::fputs("\aCan't take sqrt of a negative number.", stdout);
        std::fflush(stdout);
        dos_exit(255);
    }
    if (a == 0) return 0;
    // Start within a factor of about 2 of the root: halve the bit length above or below 1.0.
    std::int16_t Shift = static_cast<std::int16_t>(RufLog(a) - Unity);
    QFloat x;
    if (Shift > 0) {
        Shift = static_cast<std::int16_t>(Shift >> 1);
        x = a >> Shift;
    } else {
        Shift = static_cast<std::int16_t>((-Shift) >> 1);
        x = static_cast<QFloat>(static_cast<std::uint32_t>(a) << Shift);
    }
    QFloat oldx = 0;
    // Newton's step: x/2 rounded up plus a/(2x), until two steps agree within raw 2.
    while (Qabs(QWrapSub(oldx, x)) > 2) {
        oldx = x;
        x = QWrapAdd(QWrapSub(x, x >> 1),
                     QDiv(a, static_cast<QFloat>(static_cast<std::uint32_t>(x) << 1)));
    }
    return x;
}

QFloat QConFloat(long double v) {
    const long double product = std::trunc(v * 1048576.0L);
    // Beyond 64 bits (or not a number) the old conversion stored its "indefinite" integer
    // 8000000000000000h, whose low 32 bits are 0.
    if (!(product >= -9223372036854775808.0L && product < 9223372036854775808.0L)) return 0;
    return static_cast<QFloat>(static_cast<std::int64_t>(product));
}
