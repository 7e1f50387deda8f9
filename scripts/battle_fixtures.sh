#!/bin/sh
# Refreshes the battle harness fixtures (tests/fixtures/battles) from the current rules and tables.
#   scripts/battle_fixtures.sh [build-folder]            record each battle anew with robots on
#                                                        both sides, check replay and resume, write
#   scripts/battle_fixtures.sh --rehash [build-folder]   keep the stored operations, take the hashes
#                                                        of their replay under the current rules
# The benchmark's crowded battle (bench/data/battles, over the bench tables of bench/data/Config)
# is refreshed with them.
set -e
rehash=
if [ "$1" = "--rehash" ]; then
  rehash=1
  shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target battle-harness
harness="$build/tools/battle-harness/battle-harness"
out="$root/tests/fixtures/battles"
bench="$root/bench/data"
mkdir -p "$out" "$bench/battles"
if [ -n "$rehash" ]; then
  for fixture in "$out"/*.txt; do
    "$harness" --assets "$root/assets" --check-fixture "$fixture" --rehash --write-fixture "$fixture"
  done
  for fixture in "$bench"/battles/*.txt; do
    "$harness" --assets "$root/assets" --overlay "$bench" --check-fixture "$fixture" --rehash --write-fixture "$fixture"
  done
  exit 0
fi
"$harness" --assets "$root/assets" --level 1 --seed 1234 --write-fixture "$out/pvp_level1.txt"
"$harness" --assets "$root/assets" --level 2 --seed 4321 --frames 600 --write-fixture "$out/pve_level2.txt"
# Robots that also convert: a copy taken mid-battle must keep the hand sharing its pool cards.
# A new recording is worth keeping when, without that sharing, its copy at a third of the battle
# drifts from the replay (battle-harness --check-fixture ... --resume-at <a third of the frames>).
"$harness" --assets "$root/assets" --level 2 --seed 37 --conversions --write-fixture "$out/pve_level2_conversions.txt"
# PVE with the human kept alive, so that about 100-150 units walk the map until the time limit.
"$harness" --assets "$root/assets" --overlay "$bench" --level 901 --seed 1901 --invincible-camp 1 \
  --write-fixture "$bench/battles/crowd_pve.txt"
