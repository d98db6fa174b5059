#!/usr/bin/env bash
# The run command: builds the game library, the desktop host and the sample
# title (Release, scripts/build-release.sh, into build/run) and opens the
# game in the host's window (--window: the splash, then the main menu
# page), with its sound, until the window is closed or
# the game is quit. The player's save goes to build/run/title/Profiles/
# unless --profile-dir says otherwise. Extra arguments go to the host (see
# build/run/qzk_host --help for them and the keys), e.g. --record play.txt;
# relative paths in them are taken from the folder the script is started in.
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set, and no video
# driver chosen through SDL_VIDEODRIVER) no window can open: the script says
# so and plays the title's input scripts headless instead (scripts/play.sh),
# saving their frames as PNG pictures in build/run/frames/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/run"
bash "$ROOT/scripts/build-release.sh" "$BUILD"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  cat >&2 <<MSG
run.sh: no display here (DISPLAY and WAYLAND_DISPLAY are not set), so the game's
window cannot open. Playing the sample title's input scripts headless instead
(scripts/play.sh); their frames are saved in $BUILD/frames/.
To play, run this command in a desktop session (or choose SDL's video driver
with SDL_VIDEODRIVER).
MSG
  exec bash "$ROOT/scripts/play.sh" "$BUILD" "$@"
fi
echo "run.sh: opening the game's window (keys: $BUILD/qzk_host --help)"
exec "$BUILD/qzk_host" --title "$BUILD/title" --window "$@"
