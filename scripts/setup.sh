#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, when any is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # bench/idle_cpu.sh
  xvfb xdotool
)

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"
