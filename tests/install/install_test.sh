#!/usr/bin/env bash
# The game as a packager and a player get it: the desktop entry and the AppStream file pass their
# validators; `cmake --install` into a scratch prefix and the .deb unpacked into a scratch root both
# start, the game headless on SDL's dummy driver and the simulator through a level, and find their
# files with the checkout out of sight (a private mount namespace hides it where the kernel allows).
#
#   bash tests/install/install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "install test: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
desktop=$(ls "$build_dir"/dist/*.desktop)
metainfo=$(ls "$build_dir"/dist/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"

# Runs a command with the source tree hidden behind an empty folder, when the kernel lets us. It
# takes the place of the shell it runs in, so call it in a subshell (a pipe, $(...), or with &).
mkdir -p "$scratch/empty"
hide=false
if unshare -rm true 2>/dev/null; then
  hide=true
else
  echo "install test: no user namespaces here, so the checkout stays in sight (the programs run anyway)"
fi
away() {
  if $hide; then
    exec unshare -rm bash -c 'mount --bind "$0" "$1" && shift && exec "$@"' "$scratch/empty" "$source_dir" "$@"
  else
    exec "$@"
  fi
}

# Checks the programs under PREFIX: their files are the installed ones, the game starts and keeps a
# record, the simulator plays a level.
check_prefix() {
  local prefix=$1 what=$2
  local home="$scratch/home-$what"
  mkdir -p "$home"
  [ -x "$prefix/bin/brindlemoor" ] || fail "$what: no $prefix/bin/brindlemoor"
  for icon in 16 32 48 64 128 256 512; do
    [ -f "$prefix/share/icons/hicolor/${icon}x$icon/apps/$(basename "$desktop" .desktop).png" ] ||
      fail "$what: no ${icon} px icon"
  done
  [ -f "$prefix/share/applications/$(basename "$desktop")" ] || fail "$what: no desktop entry"
  [ -f "$prefix/share/metainfo/$(basename "$metainfo")" ] || fail "$what: no AppStream file"

  local help
  help=$(away "$prefix/bin/brindlemoor" --help)
  grep -qxF "Game files: $prefix/share/brindlemoor" <<<"$help" ||
    fail "$what: the game does not read its installed files: $(grep 'Game files' <<<"$help")"
  away "$prefix/bin/brindlemoor" --version | grep -q '^brindlemoor [0-9]' || fail "$what: no --version"

  # The game itself, a second and a half on the dummy driver, then closed as a window is.
  (
    export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    away "$prefix/bin/brindlemoor" >"$scratch/$what.out" 2>"$scratch/$what.err" &
    pid=$!
    sleep 1.5
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid"
  ) || fail "$what: the game failed: $(cat "$scratch/$what.err")"
  [ -s "$home/data/Brindlemoor/Brindlemoor/PlayerPrefs.xml" ] || fail "$what: the game kept no record"
  [ ! -s "$scratch/$what.err" ] || fail "$what: the game complained: $(cat "$scratch/$what.err")"

  # The simulator through the first lesson's level, from the installed levels and layouts.
  local state
  state=$(printf 'wait 2\nstate\nscene HomeScene\nwait 0.5\n' | away "$prefix/bin/brindlemoor-sim" | tail -1)
  grep -q '"scene":"HomeScene"' <<<"$state" || fail "$what: the simulator did not reach home: $state"
  grep -q '"StartPlayGame"' <<<"$state" || fail "$what: the home screen has no Play button: $state"
  printf 'wait 2\n' | away "$prefix/bin/brindlemoor-sim" | grep -q '"numberOfTiles":[1-9]' ||
    fail "$what: the simulator loaded no level"
  echo "install test: $what starts and finds its files in $prefix/share/brindlemoor"
}

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
check_prefix "$scratch/prefix" install

(cd "$scratch" && cpack -G DEB -B "$scratch/package" --config "$build_dir/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1) ||
  fail "cpack failed: $(tail -20 "$scratch/cpack.log")"
deb=$(ls "$scratch"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libsdl2-2.0-0' <<<"$depends" || fail "the package does not depend on SDL: $depends"
echo "install test: $(basename "$deb") depends on $depends"
dpkg-deb -x "$deb" "$scratch/root"
check_prefix "$scratch/root/usr" deb
