#!/usr/bin/env bash
# Builds the demo data directory from the CSV files in demo/ with zorel-cli.
#   scripts/make-demo.sh BUILD_DIR DATA_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
cp "$here/demo/od.ini" "$data/od.ini"
"$build/cli/zorel-cli" --data "$data" \
  import kroki "$here/demo/kroki.csv" \
  import angle_2 "$here/demo/angle_2.csv" \
  import angle "$here/demo/angle.csv"
