#!/usr/bin/env bash
# compress-pack.sh DIR [JOBS]: recompresses the pack's PNGs losslessly with optipng (the
# same pixels, as libpng decodes them; flat pictures of few colours become palette PNGs),
# so the desktop and the page ship one smaller pack. Without optipng the pack stays as drawn.
set -euo pipefail
dir="$1"
jobs="${2:-$(nproc)}"
if ! command -v optipng >/dev/null; then
  echo "compress-pack: no optipng; the pack's PNGs stay as drawn"
  exit 0
fi
before=$(find "$dir" -name '*.png' -printf '%s\n' | awk '{s += $1} END {print s + 0}')
find "$dir" -name '*.png' -print0 | xargs -0 -r -n 24 -P "$jobs" optipng -quiet -o2 -strip all
after=$(find "$dir" -name '*.png' -printf '%s\n' | awk '{s += $1} END {print s + 0}')
echo "compress-pack: PNGs $before -> $after bytes"
