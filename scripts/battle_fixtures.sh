#!/bin/sh
# Refreshes the battle harness fixtures (tests/fixtures/battles) from the current rules and tables:
# each battle is recorded with robots on both sides, checked by replay and resume, then written.
#   scripts/battle_fixtures.sh [build-folder]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target battle-harness
harness="$build/tools/battle-harness/battle-harness"
out="$root/tests/fixtures/battles"
mkdir -p "$out"
"$harness" --assets "$root/assets" --level 1 --seed 1234 --write-fixture "$out/pvp_level1.txt"
"$harness" --assets "$root/assets" --level 2 --seed 4321 --frames 600 --write-fixture "$out/pve_level2.txt"
