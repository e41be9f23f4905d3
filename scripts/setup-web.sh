#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need, when any is missing.
#   --build-only   only what building needs (no browser)
set -euo pipefail

packages=(emscripten dpkg-dev cmake make pkg-config gzip brotli python3-fonttools)
[ "${1:-}" = "--build-only" ] || packages+=(chromium chromium-driver python3-selenium python3-pil)

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
