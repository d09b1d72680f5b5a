#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo data directory and starts
# the program on it. On a machine without a display it runs the demo headless
# with zorel-cli and writes what the commands produce into demo-out/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$here/scripts/make-demo.sh" "$here/build" "$here/demo-data"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$here/build/app/zorel" --data "$here/demo-data"
fi

echo "No display: running the demo headless with zorel-cli."
out="$here/demo-out"
"$here/scripts/demo-headless.sh" "$here/build" "$here/demo-data" "$out"
echo "The demo's results are in $out"
