"""Reading the picture files the page and the native programs write, as far as the checks need:
PNG and animated PNG, GIF, and the multi-picture JPEG file's index, with no library beyond
Python's own."""

import struct
import zlib


def read_png_rgb(path):
    """(width, height, RGB bytes) of the PNG file at path (see png_rgb)."""
    with open(path, "rb") as f:
        return png_rgb(f.read(), path)


def png_chunks(data, name="the file"):
    """The chunks of a PNG: (kind, body) in order."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", name + ": not a PNG"
    pos, chunks = 8, []
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        chunks.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    return chunks


def png_rgb(data, name="the file"):
    """(width, height, RGB bytes) of an 8-bit RGB or RGBA (its alpha dropped) or an 8- or 4-bit
    palette PNG without interlacing."""
    idat, palette = b"", None
    for kind, body in png_chunks(data, name):
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            depth, colour, interlace = body[8], body[9], body[12]
            assert (depth == 8 and colour in (2, 3, 6) or depth == 4 and colour == 3) and \
                interlace == 0, name + ": unexpected kind"
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    bpp = {2: 3, 6: 4}.get(colour, 1)
    stride = width * bpp if depth == 8 else (width + 1) // 2
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if depth == 4:
            rows.append(bytes(b >> 4 - 4 * (x % 2) & 15 for x, b in
                              ((x, row[x // 2]) for x in range(width))))
        else:
            rows.append(bytes(row))
        previous = row
    pixels = b"".join(rows)
    if colour == 6:
        pixels = b"".join(pixels[i:i + 3] for i in range(0, len(pixels), 4))
    if colour == 3:
        pixels = b"".join(palette[3 * i:3 * i + 3] for i in pixels)
    return width, height, pixels


def apng_frames(data):
    """An animated PNG whose frames are whole: ([(width, height, RGB bytes)...], [delay in ms
    ...], plays (0: for ever)). Each frame is read as a PNG of its own."""
    chunks = png_chunks(data)
    header = next(body for kind, body in chunks if kind == b"IHDR")
    control = next(body for kind, body in chunks if kind == b"acTL")
    count, plays = struct.unpack(">II", control)
    frames, delays, parts = [], [], None

    def end_frame():
        if parts is not None:
            frames.append(png_rgb(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                                  chunk(b"IDAT", b"".join(parts)) + chunk(b"IEND", b"")))
    for kind, body in chunks:
        if kind == b"fcTL":
            end_frame()
            _, w, h, x, y, numerator, denominator = struct.unpack(">IIIIIHH", body[:24])
            assert (w, h, x, y) == struct.unpack(">II", header[:8]) + (0, 0), "a part frame"
            delays.append(1000 * numerator // (denominator or 100))
            parts = []
        elif kind == b"IDAT" and parts is not None:
            parts.append(body)
        elif kind == b"fdAT":
            parts.append(body[4:])  # after its sequence number
    end_frame()
    assert len(frames) == count, "acTL says %d frames, the file has %d" % (count, len(frames))
    return frames, delays, plays


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def gif_frames(data):
    """A GIF's frames, each whole and not interlaced: ([(width, height, RGB bytes)...], [delay in
    ms...], loops (the NETSCAPE2.0 block's count, 0: for ever; None: no such block))."""
    assert data[:6] in (b"GIF87a", b"GIF89a"), "not a GIF"
    width, height, flags = struct.unpack("<HHB", data[6:11])
    pos = 13
    palette = b""
    if flags & 0x80:
        palette = data[pos:pos + 3 * (2 << (flags & 7))]
        pos += len(palette)
    frames, delays, loops, delay = [], [], None, 0

    def blocks():
        nonlocal pos
        out = b""
        while data[pos]:
            out += data[pos + 1:pos + 1 + data[pos]]
            pos += 1 + data[pos]
        pos += 1
        return out
    while data[pos] != 0x3B:
        if data[pos] == 0x21:
            label = data[pos + 1]
            pos += 2
            body = blocks()
            if label == 0xF9:
                delay = 10 * struct.unpack("<H", body[1:3])[0]
            elif label == 0xFF and body[:11] == b"NETSCAPE2.0":
                loops = struct.unpack("<H", body[12:14])[0]
            continue
        assert data[pos] == 0x2C, "unexpected block %#x" % data[pos]
        x, y, w, h, image_flags = struct.unpack("<HHHHB", data[pos + 1:pos + 10])
        pos += 10
        assert (x, y, w, h) == (0, 0, width, height) and not image_flags & 0x40, "a part frame"
        colours = palette
        if image_flags & 0x80:
            colours = data[pos:pos + 3 * (2 << (image_flags & 7))]
            pos += len(colours)
        minimum = data[pos]
        pos += 1
        indices = lzw(blocks(), minimum)[:w * h]
        assert len(indices) == w * h, "a frame is short"
        frames.append((w, h, b"".join(colours[3 * i:3 * i + 3] for i in indices)))
        delays.append(delay)
    return frames, delays, loops


def lzw(packed, minimum):
    """The indices a GIF's LZW stream holds."""
    clear, end = 1 << minimum, (1 << minimum) + 1
    size, table, previous, out = minimum + 1, None, None, bytearray()
    bits = int.from_bytes(packed, "little")
    at, total = 0, len(packed) * 8
    while at + size <= total:
        code = bits >> at & ((1 << size) - 1)
        at += size
        if code == clear:
            table = [bytes([i]) for i in range(clear)] + [b"", b""]
            size, previous = minimum + 1, None
            continue
        if code == end:
            break
        if previous is None:
            entry = table[code]
        else:
            entry = table[code] if code < len(table) else previous + previous[:1]
            table.append(previous + entry[:1])
            if len(table) == 1 << size and size < 12:
                size += 1
        out += entry
        previous = entry
    return bytes(out)


def mpo_pictures(data):
    """The JPEG pictures of a multi-picture file, found through the index after the first
    picture's "MPF" name: [(attribute, JPEG bytes)...], each checked to be a whole JPEG."""
    at = data.index(b"\xff\xe2")
    assert data[at + 4:at + 8] == b"MPF\0", "no multi-picture index"
    origin = at + 8
    assert data[origin:origin + 4] == b"MM\0\x2a", "the index is not big-endian TIFF"
    (ifd,) = struct.unpack(">I", data[origin + 4:origin + 8])
    (n,) = struct.unpack(">H", data[origin + ifd:origin + ifd + 2])
    fields = {}
    for i in range(n):
        tag, _, count, value = struct.unpack(">HHII", data[origin + ifd + 2 + 12 * i:][:12])
        fields[tag] = (count, value)
    pictures = []
    for i in range(fields[0xB001][1]):
        attribute, size, offset, _, _ = struct.unpack(
            ">IIIHH", data[origin + fields[0xB002][1] + 16 * i:][:16])
        start = 0 if i == 0 else origin + offset
        part = data[start:start + size]
        assert part[:2] == b"\xff\xd8" and part[-2:] == b"\xff\xd9", "picture %d is no JPEG" % i
        pictures.append((attribute, part))
    return pictures


def jpeg_size(data):
    """(width, height) from a JPEG's frame header."""
    pos = 2
    while pos < len(data):
        marker, length = data[pos + 1], struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    raise AssertionError("a JPEG without a frame header")
