#!/usr/bin/env bash
# What a packager builds: Release, warnings as errors, with GCC and with clang, each into its own
# folder (build-release-gcc/, build-release-clang/), without tests or benchmarks; then one start of
# each simulator through a level, so a build that links but cannot run is caught too.
#   BRINDLEMOOR_JOBS   parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${BRINDLEMOOR_JOBS:-$(nproc 2>/dev/null || echo 2)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
for compiler in g++ clang++; do
  name=${compiler%++}
  [ "$name" = g ] && name=gcc
  dir=build-release-$name
  start=$SECONDS
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" -DBRINDLEMOOR_WERROR=ON \
    -DBRINDLEMOOR_TESTS=OFF -DBRINDLEMOOR_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
  answer=$(printf 'set HasCompletedTutorial1 true\nplay 1 2\nwait 2\n' | "$dir/bin/brindlemoor-sim" | tail -1)
  if ! grep -q '"numberOfTiles":[1-9]' <<<"$answer"; then
    echo "release build ($compiler): the simulator did not play a level: $answer" >&2
    exit 1
  fi
  echo "release build ($compiler): built and played a level in $((SECONDS - start)) s"
done
