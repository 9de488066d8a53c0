#!/usr/bin/env python3
"""Writes each fuzz target's seed corpus: the shipped models and files, and the bad inputs of the
tests' tables (read out of the test sources, so a case added there seeds the fuzzer too).

usage: seeds.py SOURCE_DIR OUT_DIR   (OUT_DIR/<target>/<seed>)
"""
import pathlib
import re
import struct
import sys
import zlib

src = pathlib.Path(sys.argv[1])
out = pathlib.Path(sys.argv[2])
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def unescape(text):
    return text.encode().decode("unicode_escape").encode("latin-1")


def table_strings(path, column=0, least=1):
    """One string literal of each `{"...", ...}` row (of at least `least` strings) of the tables
    in a test source."""
    rows = []
    if not (src / path).exists():
        return rows
    for line in (src / path).read_text().splitlines():
        for row in re.findall(r'\{\s*(".*?)\}', line):
            found = STRING.findall(row)
            if len(found) >= max(least, column + 1):
                rows.append(unescape(found[column]))
    return rows


def put(target, name, data):
    d = out / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)


def png(width, height, colour_type, pixels):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + pixels[y] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


models = src / "models"
for i, sim in enumerate(sorted(models.glob("*.sim"))):
    put("model", sim.name, sim.read_bytes())
    put("viewer", sim.name, bytes(64 * [i]))   # the model by its place in the list, some input
for i, text in enumerate(table_strings("tests/viewer/neuter/model_test.cpp", column=1, least=3)):
    put("model", f"table-{i}", text)
put("settings", "settings.dat", (models / "settings.dat").read_bytes())
for i, text in enumerate(table_strings("tests/viewer/edclip/settings_test.cpp")):
    put("settings", f"table-{i}", text)

for i, line in enumerate(table_strings("tests/platform/host/script_test.cpp")):
    put("script", f"table-{i}", b"wait 5\n\n" + line + b"\nkey\n")
put("script", "all-commands",
    b"# comment\nwait 10\nmove 5 -3\npress left\nwait 0\nrelease left\nkey q\n6dof 1 2 3 4 5 6 7\nkey\n")
# Lines at the length limit and past it, and bytes that are not text, across the reader's pieces.
put("script", "long-lines", b"wait 1\n#" + b"x" * 4095 + b"\nkey\n#" + b"y" * 4096 + b"\n")
put("script", "nul", b"wait 1\nkey\n" + b"\0" * 5000)

clt = (models / "coffee.clt").read_bytes()
raw = (models / "coffee.raw").read_bytes()
for flags in (0, 1, 2, 3, 4, 8):
    put("pictor", f"coffee-{flags}", bytes([flags]) + struct.pack("<H", len(clt)) + clt + raw)
put("pictor", "short", bytes([1]) + struct.pack("<H", 100) + clt[:100] + raw[:1000])

put("rawconv", "coffee", b"\x01" + clt + raw)
put("rawconv", "short", b"\x01" + clt + raw[:1000])
put("rawconv", "notable", b"\x01" + clt[:10])
grey = png(4, 3, 0, [bytes([0, 85, 170, 255])] * 3)
rgb = png(3, 2, 2, [bytes(range(9)), bytes(range(100, 109))])
for mode in (0, 2, 4, 6, 8, 24):
    put("rawconv", f"grey-{mode}", bytes([mode]) + grey)
    put("rawconv", f"rgb-{mode}", bytes([mode]) + rgb)
put("rawconv", "junk", b"\x00not a png")

fixtures = src / "tests/tools/simconv/fixtures"
formats = {".obj": 0, ".off": 1}
for f in sorted(fixtures.glob("*")) if fixtures.is_dir() else []:
    if f.suffix in formats:
        for extra in (0, 4, 8, 16):
            put("simconv", f"{f.stem}-{extra}", bytes([formats[f.suffix] | extra]) + f.read_bytes())
