#!/usr/bin/env bash
# Checks that the C++ lines changed on this branch follow .clang-format: the
# lines changed since the merge-base with main (the local branch, else
# origin/main), or, on main itself or in a clone without it, since the
# previous commit; uncommitted changes count too. Skips, saying why, outside a
# git work tree or when there is no commit to compare with. Lines left as
# they were are not checked, so older code need not be reformatted first.
# Usage: check-format.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v git-clang-format >/dev/null || { echo "check-format.sh: git-clang-format not found (run scripts/setup.sh test)" >&2; exit 1; }
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format.sh: not a git work tree; nothing to compare with, skipped"
  exit 0
fi
base=${1:-}
if [ -z "$base" ]; then
  head=$(git rev-parse HEAD)
  for ref in main origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
      mb=$(git merge-base HEAD "$ref" || true)
      if [ -n "$mb" ] && [ "$mb" != "$head" ]; then base=$mb; fi
      break
    fi
  done
  if [ -z "$base" ] && git rev-parse -q --verify "HEAD~1^{commit}" >/dev/null; then base=HEAD~1; fi
fi
if [ -z "$base" ]; then
  echo "check-format.sh: no earlier commit to compare with; skipped"
  exit 0
fi
echo "checking the C++ lines changed since $(git rev-parse --short "$base")"
out=$(git clang-format --diff --extensions cpp,h,hpp,cc,cxx "$base" --)
case "$out" in
  "" | "no modified files to format"* | "clang-format did not modify any files"*) echo "formatted"; exit 0 ;;
esac
echo "$out"
echo "check-format.sh: the lines above differ from .clang-format; \"git clang-format $base\" formats them" >&2
exit 1
