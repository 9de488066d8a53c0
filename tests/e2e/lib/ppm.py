"""Reads the binary PPM screenshots of the window tests: read(path) gives the width, the height,
the file's bytes and the offset of the first pixel (three bytes a pixel, row by row)."""

import sys


def read(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[3] != b'255':
        sys.exit('the screenshot is not 8 bits a channel')
    return int(fields[1]), int(fields[2]), data, pos + 1
