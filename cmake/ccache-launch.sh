# Compiler launcher (run by /bin/sh before every compile): compiles through
# ccache with the cache folder named at this moment, CCACHE_DIR or else the
# home folder's .ccache, and with the plain compiler when that folder cannot
# be made or written (a read-only or missing home folder).
# Usage: ccache-launch.sh CCACHE SOURCE_ROOT COMPILER ARGS...
ccache=$1
root=$2
shift 2
dir=${CCACHE_DIR:-${HOME:-/nonexistent}/.ccache}
if { [ -d "$dir" ] || mkdir -p "$dir" 2>/dev/null; } && [ -w "$dir" ]; then
  CCACHE_DIR=$dir CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1 \
    CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime exec "$ccache" "$@"
fi
exec "$@"
