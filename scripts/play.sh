#!/usr/bin/env bash
# Sets up, builds the game alone (no tests, tools or benchmarks) and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target brindlemoor -DBRINDLEMOOR_SANITIZE=OFF
exec build/bin/brindlemoor "$@"
