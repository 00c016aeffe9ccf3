#!/usr/bin/env python3
# Prints the decoded pixels of a PNG file as one line: its width, height and the SHA-256 of
# its pixels as 8-bit RGBA rows, so that two PNG files of the same picture compare equal
# whatever their colour type (indexed, grey or true colour), bit depth or compression.
# Handles every non-interlaced PNG of 1 to 8 bits per sample; exits 1 on any other file.
#   tools/png_pixels.py FILE
import hashlib
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfiltered_rows(raw, height, stride, bpp):
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, corner)) & 0xFF
        yield row
        previous = row


def samples(row, depth, count):
    if depth == 8:
        return row[:count]
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    return [(row[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & mask for i in range(count)]


def rgba_pixels(data):
    header = palette = transparency = None
    compressed = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if interlace or depth > 8:
        raise ValueError("interlaced or 16-bit PNG")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    stride = (width * channels * depth + 7) // 8
    bpp = max(1, channels * depth // 8)
    out = bytearray()
    scale = 255 // ((1 << depth) - 1)
    for row in unfiltered_rows(zlib.decompress(compressed), height, stride, bpp):
        values = samples(row, depth, width * channels)
        for x in range(width):
            if colour == 3:
                i = values[x]
                alpha = transparency[i] if transparency and i < len(transparency) else 255
                out += palette[3 * i:3 * i + 3] + bytes([alpha])
            elif colour == 0:
                g = values[x] * scale
                out += bytes([g, g, g, 255])
            elif colour == 4:
                out += bytes([values[2 * x]] * 3 + [values[2 * x + 1]])
            elif colour == 2:
                out += bytes(values[3 * x:3 * x + 3]) + b"\xff"
            else:
                out += bytes(values[4 * x:4 * x + 4])
    return width, height, out


try:
    with open(sys.argv[1], "rb") as f:
        w, h, pixels = rgba_pixels(f.read())
except (OSError, ValueError, KeyError, TypeError, IndexError, zlib.error, struct.error) as error:
    print(f"png_pixels: {sys.argv[1]}: {error}", file=sys.stderr)
    sys.exit(1)
print(f"{w}x{h} {hashlib.sha256(bytes(pixels)).hexdigest()}")
