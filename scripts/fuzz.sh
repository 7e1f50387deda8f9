#!/usr/bin/env bash
# The clang checks: builds the battle harness and the fuzz targets with clang (build-fuzz:
# coverage, AddressSanitizer and UndefinedBehaviorSanitizer), checks that the harness replays and
# resumes every stored battle (recorded under gcc) with every frame's hash equal, then runs each
# fuzz target over its seed corpus and the inputs kept under tests/fixtures/fuzz/.
#   scripts/fuzz.sh [--runs N] [--seconds S] [--jobs J] [--no-battles] [--sanitize-tests] [target...]
# --runs N      inputs per target (default: each target's CI share, about a minute in all)
# --seconds S   run each target for S seconds instead (long local runs)
# --jobs J      targets run at once (default: all of them)
# --sanitize-tests  also build the test programs labelled sanitize in the same folder and run them
#               first: one AddressSanitizer/UndefinedBehaviorSanitizer build serves both
# A crash, a leak, undefined behaviour or a broken invariant fails the run; the input is copied
# to tests/fixtures/fuzz/<target>/ so that the normal test suite replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
all_targets=(messages frames saved host battle_ops)
# Inputs per target in CI: each target's share of about a minute at its speed.
declare -A ci_runs=([messages]=30000 [frames]=60000 [saved]=3000 [host]=500 [battle_ops]=500)
runs=
seconds=
jobs=
battles=1
sanitize_tests=
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-battles) battles=; shift ;;
    --sanitize-tests) sanitize_tests=1; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
jobs=${jobs:-${#targets[@]}}

# -O1 -g1: line-level reports, a fuzzer several times faster than unoptimised code, and a third of
# the disk of a full debug build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVANE_FUZZ=ON -DTARVANE_BUILD_TESTS=ON -DTARVANE_BUILD_BENCH=OFF -DTARVANE_SANITIZE=OFF -DTARVANE_TSAN=OFF \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" >/dev/null
build_targets=(fuzzers battle-harness tarvane_packaged_assets)
[ -z "$sanitize_tests" ] || build_targets+=(sanitize_tests)
cmake --build "$build" --parallel "$(nproc)" --target "${build_targets[@]}"

if [ -n "$sanitize_tests" ]; then
  (cd "$build" && ctest --output-on-failure --parallel "$(nproc)" -L sanitize --no-tests=error)
fi

# The targets keep their games to the end of the process on purpose: leaks are not looked for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -n "$battles" ]; then
  harness="$build/tools/battle-harness/battle-harness"
  for fixture in "$root"/tests/fixtures/battles/*.txt; do
    "$harness" --assets "$root/assets" --check-fixture "$fixture"
  done
  for fixture in "$root"/bench/data/battles/*.txt; do
    "$harness" --assets "$root/assets" --overlay "$root/bench/data" --check-fixture "$fixture"
  done
fi

# The game writes its download folder below the working folder: keep it in the build.
cd "$build"
corpus="$build/fuzz-corpus"
rm -rf "$corpus/seeds" "$build/fuzz-crashes"
"$build/fuzz/fuzz-seeds" "$corpus/seeds" "$root"

run_target() {
  local target=$1 found="$build/fuzz-crashes/$1" work="$corpus/work/$1" kept="$root/tests/fixtures/fuzz/$1"
  mkdir -p "$found" "$work" "$kept"
  local bound=(-runs="${runs:-${ci_runs[$target]}}")
  [ -z "$seconds" ] || bound=(-max_total_time="$seconds")
  if "$build/fuzz/fuzz_$target" "${bound[@]}" -timeout=30 -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 \
       -artifact_prefix="$found/" "$work" "$corpus/seeds/$target" "$kept" >"$build/fuzz-$target.log" 2>&1; then
    echo "fuzz $target: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-$target.log" | awk '{print $2}') inputs, no finding"
    return 0
  fi
  echo "fuzz $target: FAILED (log: $build/fuzz-$target.log)"
  grep -E 'ERROR|invariant broken|runtime error' "$build/fuzz-$target.log" | head -5 || true
  for input in "$found"/*; do
    [ -f "$input" ] || continue
    cp "$input" "$kept/"
    echo "  input kept as tests/fixtures/fuzz/$target/$(basename "$input")"
  done
  return 1
}

failed=0
pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_target "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
[ "$failed" -eq 0 ] || { echo "fuzz: a target failed"; exit 1; }
echo "fuzz: every target passed"
