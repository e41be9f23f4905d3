#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. Under CI the build uses the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
sanitize=OFF
[ "${CI:-}" = "true" ] && sanitize=ON
bash scripts/build.sh -DBRINDLEMOOR_SANITIZE="$sanitize" -DBRINDLEMOOR_TESTS=ON -DBRINDLEMOOR_BENCH=ON
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries (D-Bus, when SDL looks for a display) are not ours to free.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 300)
# Each fuzz target over its seed corpus and a fixed number of new inputs: seconds, and repeatable.
bash scripts/fuzz.sh --runs 2000
# The same game in the browser: its build, the headless suites under node, and a level in Chromium.
bash scripts/test-web.sh
