#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build_options.sh"
"$root/scripts/setup.sh"
"$root/scripts/layer_check.sh"
"$root/scripts/build.sh" build "${test_options[@]}"
# Every stage fails when it finds no test: a folder without test programs must not pass.
(cd "$root/build" && ctest --output-on-failure --parallel "$(nproc)" --no-tests=error)
# The transport tests (real sockets, several threads) again under ThreadSanitizer.
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DTARVANE_TSAN=ON -DTARVANE_BUILD_TESTS=ON -DTARVANE_BUILD_BENCH=OFF \
  -DTARVANE_SANITIZE=OFF -DTARVANE_FUZZ=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-tsan" --parallel "$(nproc)" --target tsan_tests
(cd "$root/build-tsan" && ctest --output-on-failure --parallel "$(nproc)" -L tsan --no-tests=error)
# Under clang, one build with AddressSanitizer and UndefinedBehaviorSanitizer: the parsers, the
# simulation harness, the lobby flow and the monkey run (random taps through the whole game; it prints
# its seed, and TARVANE_MONKEY_SEED=<seed> replays it) run again; the harness replays and resumes the
# gcc-recorded battles hash for hash; and each fuzz target runs a bounded number of inputs (a finding
# is kept under tests/fixtures/fuzz/).
"$root/scripts/fuzz.sh" --sanitize-tests
"$root/build/app/tarvane" --headless --frames 120 >/dev/null
echo "all tests passed"
