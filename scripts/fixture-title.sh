#!/usr/bin/env bash
# Writes a small title folder with the project's tools, enough for the game
# to start: the archives (loading-screen configuration and pictures, one
# font shared by the font table, unlock settings, the resource tree) and an
# empty sound project. Usage: fixture-title.sh TOOLDIR TITLEDIR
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
"$TOOLS/qzk_picture" --size 64x64 --colour 1e3c78ff --rect 8,24,48,16,f0c828ff "$SRC/splash/splash0.tga"
"$TOOLS/qzk_picture" --size 64x64 --colour 14501eff "$SRC/splash/splash1.tga"
"$TOOLS/qzk_picture" --size 96x24 --colour f0f0f0ff --rect 4,4,88,16,c83228ff "$SRC/splash/tip0.tga"

"$TOOLS/qzk_fontgen" --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --size 12 \
  --bin "$SRC/fonts/QuorinboyTT1_30.bin" --page "$SRC/fonts/QuorinboyTT1_30.tga" >/dev/null
for f in XJCurry_20 QuorinboyTT1_18 QuorinboyTT1_40_Number XJCurry_25 XJCurry_25_1 QuorinboyTT1_22 XJCurry_15 \
         XJCurry_18 QuorinboyTT1_18_B_3 QuorinboyTT1_22_B_3 XJCurry_20_B_3 XJCurry_20_B_2_1 XJCurry_15_B_1 \
         XJCurry_18_B_1 XJCurry_18_B_2_2 XJCurry_20_B_2_2 XJCurry_15_B_2; do
  cp "$SRC/fonts/QuorinboyTT1_30.bin" "$SRC/fonts/$f.bin"
  cp "$SRC/fonts/QuorinboyTT1_30.tga" "$SRC/fonts/${f}_00.tga"
done
echo "user interface pages" > "$SRC/ui/README"
echo "visibility sets" > "$SRC/pvs/README"

cat > "$SRC/tree.xml" <<'XML'
<resource>
  <int32 name="version">1</int32>
</resource>
XML
"$TOOLS/qzk_rdfc" "$SRC/tree.xml" "$SRC/main"

for a in misc splash fonts ui pvs main; do "$TOOLS/qzk_waf" pack "$TITLE/Data/$a.waf" "$SRC/$a"; done
echo '<SoundProject><Group Volume="100"></Group></SoundProject>' > "$TITLE/Data/Sound/QuorinZogKart.soundproject"
