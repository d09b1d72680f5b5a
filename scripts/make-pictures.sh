#!/usr/bin/env bash
# Draws the program's fixed pictures (the splash, the button bar's glyphs)
# again into app/ui/pictures, after their painting code has changed.
#   scripts/make-pictures.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
cmake --build "$build" --target zorel-pictures
QT_QPA_PLATFORM=offscreen "$build/app/zorel-pictures" "$here/app/ui/pictures"
