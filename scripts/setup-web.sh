#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need, when any is missing.
#   --build-only   only what building needs (no browser)
set -euo pipefail

packages=(emscripten dpkg-dev cmake make pkg-config)
[ "${1:-}" = "--build-only" ] || packages+=(chromium chromium-driver python3-selenium python3-pil)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
