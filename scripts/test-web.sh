#!/usr/bin/env bash
# The browser build's tests: the suites that need no processes, window or sound device under node,
# then the game itself in headless Chromium (tests/web/browser_test.py; the record over reloads and
# tabs in tests/web/record_test.py; on an emulated phone tests/web/pwa_test.py), checked against
# build/bin/brindlemoor-sim. BRINDLEMOOR_SKIP_WEB=1 skips all of it, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${BRINDLEMOOR_SKIP_WEB:-}" = "1" ]; then
  echo "web tests SKIPPED: BRINDLEMOOR_SKIP_WEB=1"
  exit 0
fi
if ! bash scripts/setup-web.sh; then
  echo "web tests SKIPPED: the packages of the browser build could not be installed"
  exit 0
fi
if [ ! -x build/bin/brindlemoor-sim ]; then
  echo "web tests: build/bin/brindlemoor-sim is missing; run scripts/build.sh first" >&2
  exit 1
fi

start=$SECONDS
bash scripts/build-web.sh
echo "web: built in $((SECONDS - start)) s"
jobs=$(nproc 2>/dev/null || echo 2)
(cd build-web && ctest --output-on-failure --parallel "$jobs" --timeout 600)

# Debian's Selenium and Pillow belong to Debian's python, which may not be the first on PATH.
python=python3
for candidate in /usr/bin/python3 python3; do
  if command -v "$candidate" >/dev/null && "$candidate" -c "import selenium, PIL" 2>/dev/null; then
    python=$candidate
    break
  fi
done
"$python" tests/web/browser_test.py build-web/site build/bin/brindlemoor-sim
"$python" tests/web/record_test.py build-web/site build/bin/brindlemoor-sim
"$python" tests/web/pwa_test.py build-web/site build/bin/brindlemoor-sim
