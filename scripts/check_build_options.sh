#!/usr/bin/env bash
# Checks that the entry scripts' build settings hold whatever ran before: a scratch folder is
# configured as scripts/run.sh leaves it and then as scripts/test.sh configures it, and must then
# hold tests; configured for the game and for the tests once more, the same. Only configures:
# nothing is compiled.   scripts/check_build_options.sh <source folder> <scratch folder>
set -euo pipefail
root=${1:?source folder}
scratch=${2:?scratch build folder}
source "$root/scripts/build_options.sh"
configure() { cmake -S "$root" -B "$scratch" -G Ninja "$@" >/dev/null; }
count_tests() { (cd "$scratch" && ctest -N | sed -n 's/^Total Tests: //p'); }
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT
for round in 1 2; do
  configure "${play_options[@]}"
  configure "${test_options[@]}"
  tests=$(count_tests)
  if [ "${tests:-0}" -eq 0 ]; then
    echo "round $round: after the game's settings, the test settings configure no test"
    exit 1
  fi
done
echo "after the game's settings, the test settings configure $tests tests"
