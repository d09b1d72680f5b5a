#!/usr/bin/env bash
# Takes a picture of the main window with the demo case, on a virtual X
# display, into docs/screenshot-main.png.
#   scripts/screenshot.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
if [ ! -x "$build/app/zorel" ] || [ ! -x "$build/cli/zorel-cli" ]; then
  echo "build zorel and zorel-cli first (scripts/build.sh $build)" >&2
  exit 2
fi
"$here/scripts/make-demo.sh" "$build" "$data" >/dev/null
# Show the demo traverse adjusted, with its coordinates.
"$build/cli/zorel-cli" --data "$data" --case 1 --traverse 1 adjust >/dev/null
mkdir -p "$here/docs"
out="$here/docs/screenshot-main.png"
# A screen of 1280x800; the window grabs itself after it has been shown.
LANG=ru_RU.UTF-8 LC_NUMERIC=ru_RU.UTF-8 XDG_CONFIG_HOME="$data/config" \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/app/zorel" --data "$data" --screenshot "$out"
echo "$out"
