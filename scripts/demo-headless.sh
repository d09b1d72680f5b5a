#!/usr/bin/env bash
# Runs the road of the demo case headless and writes its results.
#   scripts/demo-headless.sh BUILD_DIR DATA_DIR OUT_DIR
set -euo pipefail
build="$1"
data="$2"
out="$3"
mkdir -p "$out"
cli="$build/cli/zorel-cli"
"$cli" --data "$data" --case 1 --traverse 1 export angle "$out/points-before.csv" | tee "$out/messages.txt"
# Later steps (adjust, compute, plan, reports) are added as they land.
for c in adjust compute; do
  if "$cli" --help | grep -q "^  $c"; then
    "$cli" --data "$data" --case 1 --traverse 1 "$c" | tee -a "$out/messages.txt"
  fi
done
"$cli" --data "$data" export angle "$out/points-after.csv"
