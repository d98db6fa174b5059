#!/usr/bin/env python3
"""Draws the sample title's source pictures (PNG) from a text description.

Authoring aid: the PNGs it writes are committed next to the title's other
sources, so building the title needs no Python. Usage:
    draw.py DESCRIPTION.txt OUTFOLDER

One statement per line ('#' starts a comment); colours are RRGGBB or RRGGBBAA:
    picture NAME W H COLOUR        start NAME.png filled with COLOUR
    gradient TOP BOTTOM            fill top to bottom with a vertical blend
    rect X Y W H COLOUR            filled rectangle
    disc CX CY R COLOUR            filled circle
    ring CX CY R WIDTH COLOUR      circle outline
    text X Y SCALE COLOUR TEXT     5x7 block letters, each pixel SCALE wide
    ctext Y SCALE COLOUR TEXT      the same, centred across the picture
"""
import struct
import sys
import zlib

# 5 x 7 block letters: seven rows of five characters per glyph, '/' between rows.
GLYPHS = {
    "A": " ### /#   #/#   #/#####/#   #/#   #/#   #", "B": "#### /#   #/#   #/#### /#   #/#   #/#### ",
    "C": " ### /#   #/#    /#    /#    /#   #/ ### ", "D": "#### /#   #/#   #/#   #/#   #/#   #/#### ",
    "E": "#####/#    /#    /#### /#    /#    /#####", "F": "#####/#    /#    /#### /#    /#    /#    ",
    "G": " ### /#   #/#    /# ###/#   #/#   #/ ####", "H": "#   #/#   #/#   #/#####/#   #/#   #/#   #",
    "I": " ### /  #  /  #  /  #  /  #  /  #  / ### ", "J": "  ###/   # /   # /   # /   # /#  # / ##  ",
    "K": "#   #/#  # /# #  /##   /# #  /#  # /#   #", "L": "#    /#    /#    /#    /#    /#    /#####",
    "M": "#   #/## ##/# # #/#   #/#   #/#   #/#   #", "N": "#   #/##  #/# # #/#  ##/#   #/#   #/#   #",
    "O": " ### /#   #/#   #/#   #/#   #/#   #/ ### ", "P": "#### /#   #/#   #/#### /#    /#    /#    ",
    "Q": " ### /#   #/#   #/#   #/# # #/#  # / ## #", "R": "#### /#   #/#   #/#### /# #  /#  # /#   #",
    "S": " ####/#    /#    / ### /    #/    #/#### ", "T": "#####/  #  /  #  /  #  /  #  /  #  /  #  ",
    "U": "#   #/#   #/#   #/#   #/#   #/#   #/ ### ", "V": "#   #/#   #/#   #/#   #/#   #/ # # /  #  ",
    "W": "#   #/#   #/#   #/# # #/# # #/# # #/ # # ", "X": "#   #/#   #/ # # /  #  / # # /#   #/#   #",
    "Y": "#   #/#   #/ # # /  #  /  #  /  #  /  #  ", "Z": "#####/    #/   # /  #  / #   /#    /#####",
    "0": " ### /#   #/#  ##/# # #/##  #/#   #/ ### ", "1": "  #  / ##  /  #  /  #  /  #  /  #  / ### ",
    "2": " ### /#   #/    #/   # /  #  / #   /#####", "3": "#####/   # /  #  /   # /    #/#   #/ ### ",
    "4": "   # /  ## / # # /#  # /#####/   # /   # ", "5": "#####/#    /#### /    #/    #/#   #/ ### ",
    "6": "  ## / #   /#    /#### /#   #/#   #/ ### ", "7": "#####/    #/   # /  #  / #   / #   / #   ",
    "8": " ### /#   #/#   #/ ### /#   #/#   #/ ### ", "9": " ### /#   #/#   #/ ####/    #/   # / ##  ",
    "!": "  #  /  #  /  #  /  #  /  #  /     /  #  ", "?": " ### /#   #/    #/   # /  #  /     /  #  ",
    ".": "     /     /     /     /     / ##  / ##  ", ",": "     /     /     /     / ##  /  #  / #   ",
    "'": "  #  /  #  / #   /     /     /     /     ", "-": "     /     /     / ### /     /     /     ",
    ":": "     / ##  / ##  /     / ##  / ##  /     ", " ": "     /     /     /     /     /     /     ",
}


def colour(text):
    v = bytes.fromhex(text)
    return tuple(v) + ((255,) if len(v) == 3 else ())


class Picture:
    def __init__(self, name, w, h, c):
        self.name, self.w, self.h = name, w, h
        self.px = [list(c) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            # "source over" blending, so that see-through colours on a
            # see-through background keep their own colour.
            p = self.px[y * self.w + x]
            a, da = c[3] / 255.0, p[3] / 255.0
            out = a + da * (1 - a)
            if out > 0:
                for i in range(3):
                    p[i] = round((c[i] * a + p[i] * da * (1 - a)) / out)
            p[3] = round(out * 255)

    def write(self, folder):
        rows = b"".join(b"\0" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                        for y in range(self.h))
        chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
        with open(f"{folder}/{self.name}.png", "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def text(pic, x, y, scale, c, s):
    for ch in s.upper():
        g = GLYPHS.get(ch, GLYPHS["?"]).replace("/", "")
        for r in range(7):
            for k in range(5):
                if g[r * 5 + k] == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            pic.put(x + k * scale + dx, y + r * scale + dy, c)
        x += 6 * scale


def main(description, folder):
    pic = None
    for line in open(description, encoding="utf-8"):
        line = line.split("#", 1)[0].rstrip("\n") if not line.lstrip().startswith(("text", "ctext")) else line.rstrip("\n")
        words = line.split(None, 5)
        if not words:
            continue
        op, a = words[0], words[1:]
        if op == "picture":
            if pic:
                pic.write(folder)
            pic = Picture(a[0], int(a[1]), int(a[2]), colour(a[3]))
        elif op == "gradient":
            top, bottom = colour(a[0]), colour(a[1])
            for y in range(pic.h):
                t = y / max(1, pic.h - 1)
                c = tuple(round(top[i] * (1 - t) + bottom[i] * t) for i in range(4))
                for x in range(pic.w):
                    pic.px[y * pic.w + x] = list(c)
        elif op == "rect":
            x, y, w, h = map(int, a[:4])
            for yy in range(y, y + h):
                for xx in range(x, x + w):
                    pic.put(xx, yy, colour(a[4]))
        elif op in ("disc", "ring"):
            cx, cy, r = map(int, a[:3])
            width = int(a[3]) if op == "ring" else r + 1
            c = colour(a[4] if op == "ring" else a[3])
            for yy in range(cy - r, cy + r + 1):
                for xx in range(cx - r, cx + r + 1):
                    d2 = (xx - cx) ** 2 + (yy - cy) ** 2
                    if d2 <= r * r and d2 >= (r - width) ** 2 * (r - width > 0):
                        pic.put(xx, yy, c)
        elif op == "text":
            x, y, scale = map(int, a[:3])
            rest = line.split(None, 5)[5]
            text(pic, x, y, scale, colour(a[3]), rest)
        elif op == "ctext":
            y, scale = int(a[0]), int(a[1])
            rest = line.split(None, 4)[4]
            text(pic, (pic.w - (len(rest) * 6 - 1) * scale) // 2, y, scale, colour(a[2]), rest)
        else:
            sys.exit(f"{description}: unknown statement {op}")
    if pic:
        pic.write(folder)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
