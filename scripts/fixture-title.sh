#!/usr/bin/env bash
# Writes the tests' small title folder with the project's tools, enough for
# the game to start quickly: the archives (loading-screen configuration and
# pictures, one font shared by the font table, unlock settings, the badge
# popup page, the resource tree) and an empty sound project. The full sample
# title is built from data/sample by the CMake target sample_title. Usage: fixture-title.sh TOOLDIR TITLEDIR
set -euo pipefail
TOOLS="$1"
TITLE="$2"
SRC="$(mktemp -d)"
trap 'rm -rf "$SRC"' EXIT
mkdir -p "$TITLE/Data/Sound" "$SRC"/{misc,splash,fonts,ui,pvs,main}

{
  echo "# loading screens by kind of load"
  echo "splash0"
  echo "tip0@[20,30]"
  echo
  for b in 1 2 3 4 5 6 7 8; do echo "splash1"; echo; done
} > "$SRC/misc/LoadingConfig"
echo "# every kart open" > "$SRC/misc/KartUnlock"
echo "# every track open" > "$SRC/misc/TrackUnlock"
# A W x H PNG filled with one colour and a rectangle of another.
png() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
out, w, h, fill, rx, ry, rw, rh, rect = sys.argv[1], *map(int, sys.argv[2:4]), sys.argv[4], *map(int, sys.argv[5:9]), sys.argv[9]
px = lambda c: bytes.fromhex(c)
rows = b"".join(b"\0" + b"".join(px(rect) if rx <= x < rx + rw and ry <= y < ry + rh else px(fill)
                                   for x in range(w)) for y in range(h))
chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
with open(out, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
}
png "$SRC/splash0.png" 64 64 1e3c78ff 8 24 48 16 f0c828ff
png "$SRC/splash1.png" 64 64 14501eff 0 0 0 0 14501eff
png "$SRC/tip0.png" 96 24 f0f0f0ff 4 4 88 16 c83228ff
for p in splash0 splash1 tip0; do "$TOOLS/qzk_picture" "$SRC/$p.png" "$SRC/splash/$p.tga"; done

"$TOOLS/qzk_fontgen" --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 10 --page-width 128 \
  --bin "$SRC/fonts/QuorinboyTT1_30.bin" --page "$SRC/fonts/QuorinboyTT1_30.tga" >/dev/null
for f in XJCurry_20 QuorinboyTT1_18 QuorinboyTT1_40_Number XJCurry_25 XJCurry_25_1 QuorinboyTT1_22 XJCurry_15 \
         XJCurry_18 QuorinboyTT1_18_B_3 QuorinboyTT1_22_B_3 XJCurry_20_B_3 XJCurry_20_B_2_1 XJCurry_15_B_1 \
         XJCurry_18_B_1 XJCurry_18_B_2_2 XJCurry_20_B_2_2 XJCurry_15_B_2; do
  cp "$SRC/fonts/QuorinboyTT1_30.bin" "$SRC/fonts/$f.bin"
  cp "$SRC/fonts/QuorinboyTT1_30.tga" "$SRC/fonts/${f}_00.tga"
done
echo "user interface pages" > "$SRC/ui/README"
# The badge popup's page: its label, which "in" shows for 0.5 s.
mkdir -p "$SRC/ui/Page"
echo '<Page><Label Name="Instruction" Id="0" x="60" y="100" Width="200" Height="40" Content="" AnimSetNum="1"><AnimationSet Name="in" KeyFrameNum="2"><KeyFrame Time="0" Opacity="1"/><KeyFrame Time="0.5" Opacity="1"/></AnimationSet></Label></Page>' > "$SRC/ui/Page/menu_badges_popup.xml"
# The main menu page, empty: the front end lands on it after the splash.
echo "<Page></Page>" > "$SRC/ui/Page/menu_main_menu_copy_02.xml"
echo "visibility sets" > "$SRC/pvs/README"

cat > "$SRC/tree.xml" <<'XML'
<resource>
  <int32 name="version">1</int32>
</resource>
XML
"$TOOLS/qzk_rdfc" "$SRC/tree.xml" "$SRC/main"

for a in misc splash fonts ui pvs main; do "$TOOLS/qzk_waf" pack "$TITLE/Data/$a.waf" "$SRC/$a"; done
# A curriculum of five gadgets of four levels, one letter sub-level each, and
# an empty word filter: start-up stops on a broken curriculum.
mkdir -p "$TITLE/Data/Curriculum"
{
  printf '<Curriculum>'
  for g in 1 2 3 4 5; do
    printf '<Gadget ID="%d" Type="0">' "$g"
    for l in 1 2 3 4; do
      printf '<Level ID="%d" Type="0"><Sublevel DisplayMsg="" TutorialType="0" TutorialContent="">' "$l"
      printf '<AnswerSet ID="1" IsCorrect="True" Type="2" ChoicePart="0">'
      printf '<Answer ID="1" Content="a" Type="0"/><Answer ID="2" Content="b" Type="0"/></AnswerSet></Sublevel></Level>'
    done
    printf '</Gadget>'
  done
  printf '</Curriculum>\n'
} > "$TITLE/Data/Curriculum/QLM_MDD.xml"
echo '<BadWordList></BadWordList>' > "$TITLE/Data/Curriculum/BadWordList.xml"
echo '<SoundProject><Group Volume="100"></Group></SoundProject>' > "$TITLE/Data/Sound/QuorinZogKart.soundproject"
