#!/usr/bin/env bash
# Builds the whole project with Debian's clang: scripts/build_clang.sh [folder] [extra cmake arguments...]
# The folder (default build-clang) is configured with clang on its first use; a folder configured
# with another compiler is reconfigured from scratch.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-clang}
shift || true
"$root/scripts/build.sh" "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "$@"
