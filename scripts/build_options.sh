# shellcheck shell=bash
# The settings of the entry scripts' builds, sourced by scripts/run.sh and scripts/test.sh. The two
# share the build folder, and CMake keeps an option's last value in its cache: each script gives
# every option that decides what is built, so running the game and running the tests work in
# either order (a folder left without tests by a run would otherwise make the test script build
# no test, or run test programs older than the code).
# shellcheck disable=SC2034  # the arrays are used by the scripts that source this file
common_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVANE_SANITIZE=OFF -DTARVANE_TSAN=OFF -DTARVANE_FUZZ=OFF)
play_options=("${common_options[@]}" -DTARVANE_BUILD_TESTS=OFF -DTARVANE_BUILD_BENCH=OFF)
test_options=("${common_options[@]}" -DTARVANE_BUILD_TESTS=ON -DTARVANE_BUILD_BENCH=ON)
