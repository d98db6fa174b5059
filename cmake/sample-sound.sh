# Makes one sound of the sample title (run by /bin/sh from its build rule):
# runs the shell command COMMAND with ARGS as its $1, $2 ... and the output
# file in $OUT, or copies the file that the same command made before from the
# cache of sounds. A sound is a pure function of its command (espeak-ng and
# sox with their arguments), so the cache is keyed by KEY, which the build
# computes when it is configured from the command, its arguments and the
# versions of espeak-ng and sox; a build in a fresh folder then takes the
# title's several hundred sounds from the cache instead of starting two
# programs for each. The cache lies beside the compiler cache:
# QZK_SOUND_CACHE, else CCACHE_DIR's "qzk-sounds", else that of the home
# folder's .ccache (QZK_SOUND_CACHE= turns it off). A command that fails, or
# that writes no file or an empty one, fails the rule and stores nothing (an
# output left by an earlier build is removed first, so it cannot stand in).
# Usage: sample-sound.sh OUT KEY COMMAND [ARGS...]
set -eu
OUT=$1
key=$2
command=$3
shift 3
export OUT
if [ -n "${QZK_SOUND_CACHE+set}" ]; then
  dir=$QZK_SOUND_CACHE
elif [ -n "${CCACHE_DIR:-}" ]; then
  dir=$CCACHE_DIR/qzk-sounds
elif [ -n "${HOME:-}" ]; then
  dir=$HOME/.ccache/qzk-sounds
else
  dir=
fi
kept=$dir/$key.${OUT##*.}
if [ -n "$dir" ] && [ -s "$kept" ] && cp "$kept" "$OUT"; then
  exit 0
fi
rm -f "$OUT"
sh -c "$command" sh "$@"
if [ ! -s "$OUT" ]; then
  echo "sample-sound.sh: the command made no sound $OUT" >&2
  rm -f "$OUT"
  exit 1
fi
[ -n "$dir" ] || exit 0
# Written under a name of its own, then renamed: builds that share the cache
# never see half a file.
if [ -d "$dir" ] || mkdir -p "$dir" 2>/dev/null; then
  if cp "$OUT" "$kept.$$" 2>/dev/null; then
    mv -f "$kept.$$" "$kept" 2>/dev/null || rm -f "$kept.$$"
  else
    rm -f "$kept.$$"
  fi
fi
exit 0
