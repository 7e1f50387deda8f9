#!/usr/bin/env bash
# Sets up, builds and runs the game (single mode needs no network). Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_options.sh"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build "${play_options[@]}"
exec "$root/build/app/tarvane" "$@"
