#!/usr/bin/env bash
# Builds the game library, the desktop host and the sample title (Release,
# scripts/build-release.sh), then plays the game on the title with the front
# end's input script (data/sample/menu-script.txt, scripts/play.sh) on the
# virtual 60 Hz clock: the loading screen, the splash, the main menu page, a
# few moves, the options page left through the home key's question, the quit
# question answered No and then Yes. The frames it saves as PNG in
# build/run/frames/ are listed at the end. The names the game asked for and
# did not find go to build/run/missing-names.txt; the run fails when that
# report is not empty.
# Extra arguments go to the host (see build/run/qzk_host --help); relative
# paths in them are taken from the folder the script is started in.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/build-release.sh" "$ROOT/build/run"
bash "$ROOT/scripts/play.sh" "$ROOT/build/run" "$@"
