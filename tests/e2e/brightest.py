#!/usr/bin/env python3
# Prints "x y" of the brightest pixel of an 8-bit bottom-up bitmap written
# by the program (the display or guider bitmap), at least `margin` pixels
# from its edges: where an end-to-end script clicks to pick a star.
#   brightest.py <bitmap> [margin]
import struct
import sys

data = open(sys.argv[1], "rb").read()
margin = int(sys.argv[2]) if len(sys.argv) > 2 else 20
offset, = struct.unpack_from("<I", data, 10)
width, height = struct.unpack_from("<ii", data, 18)
stride = (width + 3) // 4 * 4
best = (-1, 0, 0)
for row in range(margin, height - margin):
    line = data[offset + (height - 1 - row) * stride: offset + (height - 1 - row) * stride + width]
    for x in range(margin, width - margin):
        if line[x] > best[0]:
            best = (line[x], x, row)
print(best[1], best[2])
