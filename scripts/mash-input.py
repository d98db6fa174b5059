#!/usr/bin/env python3
# Writes a seeded "button mash" input script for the desktop host (qzk_host
# --input): the walk of data/sample/race-script.txt from the main menu page
# into a quick race on a chosen track (with moves right on the track page),
# then, from the race's loading on, random buttons and touches as a child
# pressing everything would: short taps of one or a few buttons, touches
# (some dragged) anywhere on the screen, and now and then A held a while
# with a direction or a shoulder. The home button is never pressed (its
# pause menu and quit question would end the race or the game, and the
# play is meant to stay in it). One seed always gives the same script.
# With --developer the walk starts with the cheats of
# data/sample/developer-script.txt (every kart, track and cup unlocked),
# for a title folder holding the marker file "tremlis", so that every track
# can be chosen; without it tracks 0 to 3, open to a new player.
#   mash-input.py --seed N --frames N [--track T] [--developer] [--out FILE]
import argparse
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLE = os.path.join(ROOT, "data", "sample")

# Button masks of the host's script.
UP, DOWN, RIGHT, LEFT, A, B, L, R, HINT = 1, 2, 4, 8, 16, 32, 64, 128, 512
TAPS = [UP, DOWN, RIGHT, LEFT, A, A, B, L, R, HINT]  # A the most pressed
SCREEN_W, SCREEN_H = 320, 240

# The track page's order of the tracks (RaceChoiceTables.h); it skips the
# tracks of the expansion pack, which the sample title does not hold, until
# the developer's cheat unlocks every track.
DISPLAY_ORDER = [0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15]

# The race script's walk (a new player): A on the main menu page's play
# button, on quick race, on the kart page once its first-visit prompt is
# over, on the track page and on the preview, held into the race.
MAIN_MENU_A = 849
TRACK_PAGE_READY = 1205  # the race script's first move right on the track page
# The developer script's walk reaches the main menu page this much later,
# after its cheats and the splash; its last event before the splash.
DEVELOPER_SHIFT = 1232
DEVELOPER_START_GAME = 1264
PREVIEW_WAIT = 300


def script_events(path, last_frame):
    """The button and touch lines of an input script up to last_frame."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) >= 3 and int(words[0]) <= last_frame:
                out.append((int(words[0]), " ".join(words[1:])))
    return out


def expansion_tracks():
    """The tracks whose unlock rule (misc/TrackUnlock) names the expansion pack."""
    rules = []
    with open(os.path.join(SAMPLE, "misc", "TrackUnlock"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                rules.append([w.strip() for w in line.split(",")])
    return {t for t, r in enumerate(rules) if len(r) > 2 and r[2] != "0"}


def moves_to(track, developer):
    """Presses right on the track page from its first track to this one."""
    skipped = set() if developer else expansion_tracks()
    offered = [t for t in DISPLAY_ORDER if t not in skipped]
    return offered.index(track)


def walk(track, developer):
    """The events up to the preview's A, held; returns them and its frame."""
    shift = DEVELOPER_SHIFT if developer else 0
    events = []
    if developer:
        events += script_events(os.path.join(SAMPLE, "developer-script.txt"), DEVELOPER_START_GAME)

    def tap(frame, mask):
        events.append((frame + shift, "button %d" % mask))
        events.append((frame + shift + 4, "button 0"))

    tap(MAIN_MENU_A, A)  # play
    tap(MAIN_MENU_A + 40, A)  # quick race
    tap(MAIN_MENU_A + 340, A)  # the carousel's first kart
    moves = moves_to(track, developer)
    for m in range(moves):
        tap(TRACK_PAGE_READY + 10 * m, RIGHT)
    track_a = max(TRACK_PAGE_READY + 24, TRACK_PAGE_READY + 10 * moves + 20)
    tap(track_a, A)
    start = track_a + PREVIEW_WAIT + shift
    events.append((start, "button %d" % A))  # the preview's A, held into the race
    return events, start


def mash(rng, first, last):
    """Random presses and touches from frame first to before frame last."""
    events = []
    frame = first
    while True:
        frame += rng.choice([1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 11, 12, 20, 40])
        kind = rng.random()
        if kind < 0.68:
            # A tap: one button, now and then two or three together.
            mask = rng.choice(TAPS)
            if rng.random() < 0.15:
                for _ in range(rng.randint(1, 2)):
                    mask |= rng.choice(TAPS)
            hold = rng.randint(1, 4)
            press = [(frame, "button %d" % mask), (frame + hold, "button 0")]
        elif kind < 0.92:
            # A touch anywhere, held a few frames, sometimes dragged.
            x, y = rng.randrange(SCREEN_W), rng.randrange(SCREEN_H)
            hold = rng.randint(2, 9)
            press = [(frame, "touch 1 %d %d" % (x, y))]
            if rng.random() < 0.3:
                x = min(SCREEN_W - 1, max(0, x + rng.randint(-40, 40)))
                y = min(SCREEN_H - 1, max(0, y + rng.randint(-40, 40)))
                press.append((frame + hold // 2, "touch 1 %d %d" % (x, y)))
            press.append((frame + hold, "touch 0 %d %d" % (x, y)))
        else:
            # A held a while (driving), with a direction or a shoulder.
            mask = A | rng.choice([0, 0, LEFT, RIGHT, UP, DOWN, L, R])
            hold = rng.randint(30, 600)
            press = [(frame, "button %d" % mask), (frame + hold, "button 0")]
        if press[-1][0] >= last:
            break
        events += press
        frame = press[-1][0]
    return events


def main():
    parser = argparse.ArgumentParser(description="Writes a seeded button-mash input script for qzk_host.")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--frames", type=int, required=True, help="frames the play runs")
    parser.add_argument("--track", type=int, default=0, help="the track chosen on the track page (moves right)")
    parser.add_argument("--developer", action="store_true", help="unlock everything first (title with 'tremlis')")
    parser.add_argument("--out", help="the script file (default: standard output)")
    args = parser.parse_args()
    if args.track not in DISPLAY_ORDER:
        sys.exit("mash-input.py: --track must be 0 to 15")
    if args.track > 3 and not args.developer:
        sys.exit("mash-input.py: track %d is locked for a new player; add --developer" % args.track)
    events, start = walk(args.track, args.developer)
    # The race's loading screen ends 30 frames after the preview's A.
    events += mash(random.Random(args.seed), start + 30, args.frames)
    lines = [
        "# button mash, seed %d, track %d%s: the walk into the race, then random buttons and touches from frame %d on"
        % (args.seed, args.track, " (developer cheats first)" if args.developer else "", start + 30),
        "# FRAME button MASK (1 up, 2 down, 4 right, 8 left, 16 A, 32 B, 64 L, 128 R, 512 hint; 0 releases)",
        "# FRAME touch STATE X Y (1 touches the screen at X Y, 0 lets go)",
    ]
    lines += ["%d %s" % e for e in events]
    text = "\n".join(lines) + "\n"
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
