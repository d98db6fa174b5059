#!/usr/bin/env bash
# Prints the file of a font face as fontconfig finds it (default "DejaVu
# Sans", Debian's fonts-dejavu-core), wherever it is installed. Fails, with a
# message, when fontconfig offers only another family in its place.
# Usage: find-font.sh ["FAMILY[:style=STYLE]"]
set -euo pipefail
pattern=${1:-DejaVu Sans}
family=${pattern%%:*}
command -v fc-match >/dev/null || { echo "find-font.sh: fc-match not found (run scripts/setup.sh)" >&2; exit 1; }
families="" file=""
{ IFS= read -r families && IFS= read -r file; } < <(fc-match -f '%{family}\n%{file}\n' "$pattern") || true
case ",$families," in
  *",$family,"*) ;;
  *) echo "find-font.sh: no font of the family \"$family\" (fontconfig offers \"$families\"; run scripts/setup.sh)" >&2
     exit 1 ;;
esac
[ -f "$file" ] || { echo "find-font.sh: fontconfig names $file, which does not exist" >&2; exit 1; }
echo "$file"
