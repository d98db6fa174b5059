# Compiler launcher (run by /bin/sh before every compile): compiles through
# ccache with the cache folder named at this moment, CCACHE_DIR or else the
# home folder's .ccache, and with the plain compiler when there is no such
# folder that can be written or made (a read-only, missing or unset home).
# The cache is keyed by the dependency file the compiler writes anyway
# (depend mode): a compile the cache does not hold then runs the compiler
# alone, where ccache would otherwise run the preprocessor first to hash its
# output, some six percent of a cold build's CPU time.
# Usage: ccache-launch.sh CCACHE SOURCE_ROOT COMPILER ARGS...
ccache=$1
root=$2
shift 2
if [ -n "${CCACHE_DIR:-}" ]; then
  dir=$CCACHE_DIR
elif [ -n "${HOME:-}" ]; then
  dir=$HOME/.ccache
else
  exec "$@"
fi
# The folder itself when it exists, else the folder ccache would make it in.
if [ -d "$dir" ]; then probe=$dir; else probe=${dir%/*}; fi
if [ -d "${probe:-/}" ] && [ -w "${probe:-/}" ]; then
  CCACHE_DIR=$dir CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 \
    CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime exec "$ccache" "$@"
fi
exec "$@"
