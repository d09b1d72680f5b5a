#!/usr/bin/env bash
# Runs the road of the demo case headless and writes its results.
#   scripts/demo-headless.sh BUILD_DIR DATA_DIR OUT_DIR
set -euo pipefail
build="$1"
data="$2"
out="$3"
mkdir -p "$out"
cli="$build/cli/zorel-cli"
# Qt wants a private runtime folder for the documents it renders; a bare
# machine often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
fi
run() { "$cli" --data "$data" --case 1 --traverse 1 "$@" | tee -a "$out/messages.txt"; }
: > "$out/messages.txt"
"$cli" --data "$data" export angle "$out/points-before.csv"
# Adjust the traverse and print its description.
run adjust report description "$out/description.pdf"
# Compute the hanging points and the plot, then the plan of established
# boundaries with the report data (the demo plot is about 200 m across: 1:2000
# fits it on an A4 sheet), the summary table and the act.
run set scale=1:2000 compute apply-report-data \
  save-plan "$out/plan.pdf" save-plan "$out/plan.png" save-plan "$out/plan.uch" \
  report summary "$out/summary.pdf" report act "$out/act.pdf"
# The scheme of ties (the traverse is about 900 m long: 1:5000).
run set scale=1:5000 scheme save-plan "$out/scheme.pdf" save-plan "$out/scheme.png"
"$cli" --data "$data" export angle "$out/points-after.csv"
