#!/usr/bin/env bash
# The browser tests on a machine that cannot run them: each way of skipping says so in one line, and
# exits 0 (77 when the browser is required).
#   skip_test.sh PROJECT_DIR
set -u
project=$1
cd "$project" || exit 2
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3)
failed=0

# expect RC PATTERN COMMAND...: runs COMMAND, checks its exit status and that its output matches.
expect() {
  local rc=$1 pattern=$2
  shift 2
  local out status
  out=$("$@" 2>&1)
  status=$?
  if [ "$status" -ne "$rc" ] || ! grep -Eq "$pattern" <<<"$out"; then
    echo "FAILED: $* (exit $status, wanted $rc and /$pattern/):"
    sed 's/^/  | /' <<<"$out"
    failed=1
  else
    echo "ok: $* -> $(grep -E "$pattern" <<<"$out" | head -1)"
  fi
}

# Without Selenium the reason is that; with it, the missing browser.
no_browser="browser test SKIPPED: (no Selenium|BRINDLEMOOR_CHROMIUM=/nonexistent/chromium is not a program)"
no_path="browser test SKIPPED: (no Selenium|none of chromium, chromium-browser, google-chrome on PATH)"
missing=/nonexistent/chromium

expect 0 "^web tests SKIPPED: BRINDLEMOOR_SKIP_WEB=1$" \
  env BRINDLEMOOR_SKIP_WEB=1 bash scripts/test-web.sh
expect 0 "^$no_browser" \
  env BRINDLEMOOR_CHROMIUM=$missing "$python" tests/web/browser_test.py build-web/bin build/bin/brindlemoor-sim
expect 77 "^$no_browser" \
  env BRINDLEMOOR_CHROMIUM=$missing BRINDLEMOOR_REQUIRE_BROWSER=1 "$python" tests/web/browser_test.py web sim
expect 0 "^$no_path" \
  env -u BRINDLEMOOR_CHROMIUM PATH=/nonexistent "$python" tests/web/browser_test.py web sim
expect 0 "^$no_browser" \
  env BRINDLEMOOR_CHROMIUM=$missing "$python" tests/web/record_test.py build-web/bin build/bin/brindlemoor-sim
expect 0 "^$no_browser" \
  env BRINDLEMOOR_CHROMIUM=$missing "$python" tests/web/pwa_test.py web sim
# -S leaves out the system's packages, Selenium among them.
expect 0 "^browser test SKIPPED: no Selenium for " \
  "$python" -S tests/web/browser_test.py web sim
exit $failed
