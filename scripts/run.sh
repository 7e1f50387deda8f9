#!/usr/bin/env bash
# Sets up, builds and runs the game (single mode needs no network). Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build -DTARVANE_BUILD_TESTS=OFF -DTARVANE_BUILD_BENCH=OFF
exec "$root/build/app/tarvane" "$@"
