#!/usr/bin/env python3
"""Writes platform/host/text_font.cpp, the glyphs of printable ASCII in 8x16 cells, from a PSF1
console font with a Unicode table (Debian's console-setup-linux ships Terminus Font as
/usr/share/consolefonts/Lat15-Terminus16.psf.gz; SIL Open Font License 1.1, see
platform/host/TERMINUS-OFL.txt).

usage: python3 tools/font/make_font.py FONT.psf.gz OUTPUT.cpp
"""
import gzip
import sys


def read_psf1(path):
    data = gzip.open(path).read() if path.endswith('.gz') else open(path, 'rb').read()
    if data[:2] != b'\x36\x04':
        sys.exit(f'{path}: not a PSF1 font')
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    if not mode & 2:
        sys.exit(f'{path}: the font has no Unicode table')
    table, pos, index, codes = {}, 4 + count * height, 0, []
    while index < count and pos + 1 < len(data):
        code = data[pos] | data[pos + 1] << 8
        pos += 2
        if code == 0xFFFF:
            for c in codes:
                table.setdefault(c, index)
            index, codes = index + 1, []
        elif code == 0xFFFE:
            codes.append(None)  # a sequence follows: not a single code point
        elif None not in codes:
            codes.append(code)
    return height, glyphs, table


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    height, glyphs, table = read_psf1(sys.argv[1])
    if height != 16:
        sys.exit(f'{sys.argv[1]}: glyphs are {height} rows high, not 16')
    lines = []
    for code in range(0x20, 0x7F):
        rows = glyphs[table[code]]
        text = ', '.join(f'0x{b:02X}' for b in rows)
        lines.append(f'    {{{text}}},')
    out = open(sys.argv[2], 'w')
    out.write('// The glyphs of printable ASCII, 8 pixels wide and 16 high, one byte a row, the\n'
              '// leftmost pixel in the high bit. Written by tools/font/make_font.py from Terminus\n'
              '// Font (SIL Open Font License 1.1: platform/host/TERMINUS-OFL.txt).\n'
              '#include "platform/host/text_font.h"\n\n'
              'namespace host {\nnamespace {\n\n'
              '// One glyph a line, as the font draws it.\n// clang-format off\n'
              'constexpr std::uint8_t kGlyphs[95][kGlyphHeight] = {\n')
    out.write('\n'.join(lines) + '\n};\n// clang-format on\n\n}  // namespace\n\n')
    out.write('const std::uint8_t* glyph_rows(char c) {\n'
              '    const unsigned code = static_cast<unsigned char>(c);\n'
              "    // Anything outside printable ASCII shows as a question mark.\n"
              "    return kGlyphs[code >= 0x20 && code < 0x7F ? code - 0x20 : '?' - 0x20];\n"
              '}\n\n}  // namespace host\n')


if __name__ == '__main__':
    try:
        main()
    except OSError as e:
        # A font or a folder that is not there is said in a line, not a traceback.
        sys.exit(f'make_font.py: {e.filename}: {e.strerror}')
