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
# The plan of established boundaries with the report data, and the scheme of
# ties (the demo plot is about 200 m across: 1:2000 fits it on an A4 sheet;
# the traverse is about 900 m long: 1:5000 for the scheme).
if "$cli" --help | grep -q "^  save-plan"; then
  "$cli" --data "$data" --case 1 --traverse 1 set scale=1:2000 compute apply-report-data \
    save-plan "$out/plan.pdf" save-plan "$out/plan.png" save-plan "$out/plan.uch" \
    set scale=1:5000 scheme save-plan "$out/scheme.pdf" save-plan "$out/scheme.png" | tee -a "$out/messages.txt"
fi
