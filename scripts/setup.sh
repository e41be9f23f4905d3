#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is missing.
#   --game   only what building and running the game itself needs (no tests, tools for them, clang)
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev libssl-dev
)
if [ "${1:-}" != "--game" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    # The package and its validators: dpkg-shlibdeps, appstreamcli, desktop-file-validate.
    dpkg-dev appstream desktop-file-utils
    # bench/idle_cpu.sh
    xvfb xdotool
  )
fi

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
