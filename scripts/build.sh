#!/usr/bin/env bash
# Configures (once) and builds into build/, warnings as errors. Pass extra CMake options as arguments;
# `--target NAME` (first) builds only that program and what it needs.
#   BRINDLEMOOR_JOBS   parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
target=()
if [ "${1:-}" = "--target" ]; then
  target=(--target "${2:?--target needs a name}")
  shift 2
fi
jobs=${BRINDLEMOOR_JOBS:-$(nproc 2>/dev/null || echo 2)}
launcher=()
# ccache, when the machine has it, makes rebuilds in several checkouts cheap; it is not required.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEMOOR_WERROR=ON "${launcher[@]}" "$@" >/dev/null
cmake --build build --parallel "$jobs" "${target[@]}"
