#!/usr/bin/env bash
# Writes the tests' small title folder from the sample title's sources
# (data/sample) with the project's tools: the same settings, pictures,
# loading animation, pages, resource tree, configuration, curriculum, word
# list and particle script, but one font for the whole font table and silent
# tips (start-up then takes no time of the device's clock) and no sounds, so
# that it is made in a moment. The full sample title is built by the CMake target
# sample_title. Usage: fixture-title.sh TOOLDIR TITLEDIR
set -euo pipefail
TOOLS="$1"
TITLE="$2"
SAMPLE="$(cd "$(dirname "$0")/../data/sample" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$TITLE/Data/Sound" "$TITLE/Data/Curriculum" "$WORK"/{splash,ui,fonts,main}

# Settings, resource tree, engine data, visibility sets.
misc=()
for f in "$SAMPLE"/misc/*; do [ "${f##*/}" = LoadingConfig ] || misc+=(--entry "${f##*/}=$f"); done
sed '/^#/!s/\^.*$//' "$SAMPLE/misc/LoadingConfig" > "$WORK/LoadingConfig"
misc+=(--entry "LoadingConfig=$WORK/LoadingConfig")
"$TOOLS/qzk_waf" pack "$TITLE/Data/misc.waf" "${misc[@]}"
"$TOOLS/qzk_waf" pack "$TITLE/Data/pvs.waf" "$SAMPLE/pvs"
"$TOOLS/qzk_rdfc" "$SAMPLE/main/tree.xml" "$WORK/main" >/dev/null
"$TOOLS/qzk_gda" pack "$WORK/main" "$SAMPLE/main/engine" >/dev/null
"$TOOLS/qzk_waf" pack "$TITLE/Data/main.waf" "$WORK/main"

# Pictures: loading screens and tips; the loading animation, page pictures and pages.
# (Names cut by the shell, not by a program started for each: this script
# runs once in every test program that uses the folder.)
for p in "$SAMPLE"/splash/*.png; do
  name=${p##*/}
  "$TOOLS/qzk_picture" "$p" "$WORK/splash/${name%.png}.tga"
done
"$TOOLS/qzk_waf" pack "$TITLE/Data/splash.waf" "$WORK/splash"
"$TOOLS/qzk_spritegen" "$SAMPLE/ui/LoadingAnim/sprite.txt" "$WORK/ui/UIAnimation/LoadingAnim" >/dev/null
mkdir -p "$WORK/ui/UITexture" "$WORK/ui/Page"
for p in "$SAMPLE"/ui/UITexture/*.png; do
  name=${p##*/}
  "$TOOLS/qzk_picture" "$p" "$WORK/ui/UITexture/${name%.png}.tga"
done
cp "$SAMPLE"/ui/Page/* "$WORK/ui/Page/"
"$TOOLS/qzk_waf" pack "$TITLE/Data/ui.waf" "$WORK/ui"

# One font shared by every row of the font table.
FONT=$(bash "$(dirname "$0")/find-font.sh")
"$TOOLS/qzk_fontgen" --font "$FONT" --size 10 --page-width 128 \
  --bin "$WORK/fonts/QuorinboyTT1_30.bin" --page "$WORK/fonts/QuorinboyTT1_30.tga" >/dev/null
# Every glyph table and page of the sample's font rows ("GLYPHS|FONT|SIZE|OPTIONS|PAGES"),
# copies written by one tee each.
tables=()
pages=()
while IFS='|' read -r glyphs _ _ _ row_pages; do
  [ "$glyphs" = QuorinboyTT1_30 ] || tables+=("$WORK/fonts/$glyphs.bin")
  for page in $row_pages; do
    [ "$page" = QuorinboyTT1_30 ] || pages+=("$WORK/fonts/$page.tga")
  done
done < <(sed -n 's/^ *"\([^"|]*|[^"]*\)"$/\1/p' "$SAMPLE/Title.cmake")
tee "${tables[@]}" <"$WORK/fonts/QuorinboyTT1_30.bin" >/dev/null
tee "${pages[@]}" <"$WORK/fonts/QuorinboyTT1_30.tga" >/dev/null
"$TOOLS/qzk_waf" pack "$TITLE/Data/fonts.waf" "$WORK/fonts"

# Configuration, curriculum, word list and particle script as they are.
cp "$SAMPLE/GameConfig.xml" "$TITLE/Data/GameConfig.xml"
cp "$SAMPLE/Curriculum/QLM_MDD.xml" "$SAMPLE/Curriculum/BadWordList.xml" "$TITLE/Data/Curriculum/"
mkdir -p "$TITLE/Data/Particle/particles"
cp "$SAMPLE/particle/particles.particle" "$TITLE/Data/Particle/particles/"

# An empty sound project.
echo '<SoundProject><Group Volume="100"></Group></SoundProject>' > "$TITLE/Data/Sound/QuorinZogKart.soundproject"
