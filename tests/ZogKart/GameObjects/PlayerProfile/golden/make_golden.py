#!/usr/bin/env python3
"""Writes the reference save files that the profile tests compare against.

Written from the file layout alone, without the game's code: every value is
a little-endian 32-bit word, text is a byte count and the bytes padded to a
word, and the file is padded with zeros to a multiple of 512 bytes.

Two profiles, matching the scenarios built in PlayerProfileTest.cpp:
  fresh.savedata  a new profile (music packs 0 and 2 present, no expansion)
  full.savedata   the same with every record changed
Truncated copies go to the fuzz corpus folder given as the second argument.

usage: make_golden.py OUT_FOLDER [FUZZ_CORPUS_FOLDER]
"""
import struct
import sys
from pathlib import Path

SCHEMA = 0x182520EA


def words(*values):
    return b"".join(struct.pack("<i", v) if v < 0x80000000 else struct.pack("<I", v) for v in values)


def text(s):
    raw = s.encode()
    return words(len(raw)) + raw + b"\0" * (-len(raw) % 4)


def pad_file(data):
    return data + b"\0" * (512 - len(data) % 512)


# The unlock states the test settings give (see the settings in the test).
KART_STATES = [0, 0, 0, 1, 3, 4, 5]
TRACK_STATES = [0, 0, 0, 0, 1, 2, 3, 2, 0, 1, 0, 0, 4, 4, 5, 0, 0]


def fresh():
    out = words(SCHEMA)
    out += words(1, 0b101)                       # packs 0 and 2 present
    out += words(2, 0, 0)
    out += words(3, 0, 0, 0, 0)
    out += words(4, 0) + words(0, -1) * 37
    stats = words(1, *[0] * 11) * 17             # item 0: never raced
    stats += words(0, 0) + words(*[0] * 6) + words(*[0] * 7)   # items 1-4
    stats += words(0, 0, 0, 0, 0)                # items 5-9
    stats += words(*[0] * 20)                    # item 10
    stats += words(0, 0, 0, 0, 10, 10, 0)        # items 11-17
    out += words(5) + stats
    out += words(6, 0, 1, 1, 1, 1, 7, *KART_STATES, 17, *TRACK_STATES, 3, 1, 0, 1)
    out += words(7, 0)
    out += words(8, -1)
    for i in range(5):
        out += words(i, 1, 1, 0, 0, 0)
    out += words(9, 0) + text("") + words(0)
    return out


def full():
    out = words(SCHEMA)
    out += words(1, 0b101)
    # 1234 collected, 34 spent, kart 3 (150) and track 4 (100) bought.
    out += words(2, 1234 - 34 - 150 - 100, 1234)
    out += words(3, 0, 1, 0, 1)
    badges = [(0, -1)] * 37
    badges[26] = (1, 0)
    badges[3] = (1, 1)
    badges[9] = (1, 2)
    out += words(4, 3) + b"".join(words(*b) for b in badges)
    tracks = [[1] + [0] * 11 for _ in range(17)]
    tracks[5] = [0, 300000, 90000, 2, 3, 17, 4, 2, 9, 6, 1, 0]
    stats = b"".join(words(*t) for t in tracks)
    stats += words(14745600, 7)                  # items 1, 2
    stats += words(0, 1, 2, 3, 4, 5)             # item 3
    stats += words(1, 2, 3, 4, 5, 6, 7)          # item 4
    stats += words(99, 12, 6, 3, 16)             # items 5-9
    cup_time, cup_time_driver, cup_rank, cup_rank_driver = [0] * 5, [0] * 5, [0] * 5, [0] * 5
    cup_time[2], cup_time_driver[2], cup_rank[2], cup_rank_driver[2] = 500000, 4, 1, 5
    stats += words(*cup_time, *cup_time_driver, *cup_rank, *cup_rank_driver)
    stats += words(123456, 2, 3, 11, 3, 7, 1)    # items 11-17
    out += words(5) + stats
    karts = list(KART_STATES)
    karts[3] = 0
    tracks_u = list(TRACK_STATES)
    tracks_u[4] = 0
    out += words(6, 0, 2, 0, 1, 1, 7, *karts, 17, *tracks_u, 3, 2, 0, 1)
    out += words(7, 0b101)
    out += words(8, 2)
    levels = [[i, 1, 1, 0, 0, 0] for i in range(5)]
    levels[1] = [1, 3, 2, 4, 2, 3]
    levels[4] = [4, 7, 5, 0, 0, 0]
    for e in levels:
        out += words(*e)
    out += words(9, 3) + text("abcdefg") + words(1) + words(4, 2, 1, 1, 9, 1)
    return out


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    f, u = pad_file(fresh()), pad_file(full())
    assert len(fresh()) == 1652 and len(f) == 2048
    (folder / "fresh.savedata").write_bytes(f)
    (folder / "full.savedata").write_bytes(u)
    if len(sys.argv) > 2:
        corpus = Path(sys.argv[2])
        corpus.mkdir(parents=True, exist_ok=True)
        (corpus / "fresh").write_bytes(f)
        (corpus / "full").write_bytes(u)
        for n in (3, 44, 1000, 1380, 1640, 1652):
            (corpus / f"fresh_{n}").write_bytes(f[:n])
        for n in (1648, 1660, 1700):
            (corpus / f"full_{n}").write_bytes(u[:n])


if __name__ == "__main__":
    main()
