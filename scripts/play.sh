#!/usr/bin/env bash
# Sets up, builds the game alone (no tests, tools or benchmarks) and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --game
# Without the tests and benchmarks their libraries need not be installed either.
bash scripts/build.sh --target brindlemoor -DBRINDLEMOOR_SANITIZE=OFF -DBRINDLEMOOR_TESTS=OFF -DBRINDLEMOOR_BENCH=OFF
exec build/bin/brindlemoor "$@"
