#!/usr/bin/env bash
# What a still screen costs: the game's own CPU time (all its threads, from /proc) over a stretch of
# seconds with no input, on screens where nothing moves, and its resident memory there.
#
#   bench/idle_cpu.sh [--game build/bin/brindlemoor] [--sim build/bin/brindlemoor-sim]
#                     [--seconds 30] [--rounds 1] [--display :N] [--level 5]
#
# Screens: home (dust drifting: not still, for comparison), a level with no input, and the level
# with the pause pop-up open. The player's record (past the tutorials, at --level of the first map)
# is written by the simulator into a fresh data folder. Runs under Xvfb on --display (default :97;
# a server already there is used); needs Xvfb and xdotool. Prints one line per screen and round:
# cores used, resident MB.
set -euo pipefail
cd "$(dirname "$0")/.."

game=build/bin/brindlemoor
sim=build/bin/brindlemoor-sim
seconds=30
rounds=1
display=:97
level=5
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --sim) sim=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --level) level=$2; shift 2 ;;
    *) echo "idle_cpu.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_cpu.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x "$game" ] && [ -x "$sim" ] || { echo "idle_cpu.sh: build $game and $sim first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=$display
# A server already answering on the display is used as it is.
if ! xdotool getmouselocation >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
fi
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
# CPU seconds of every thread of the process so far.
cpu_seconds() {
  awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$1/stat"
}
rss_mb() {
  awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}
measure() {
  local name=$1 before after
  before=$(cpu_seconds "$game_pid")
  sleep "$seconds"
  after=$(cpu_seconds "$game_pid")
  awk -v n="$name" -v a="$before" -v b="$after" -v s="$seconds" -v m="$(rss_mb "$game_pid")" \
    'BEGIN { printf "%-22s %.4f cores  %s MB resident\n", n, (b - a) / s, m }'
}
for round in $(seq "$rounds"); do
  # A player past the tutorials, at the chosen level of the first map.
  home=$work/home-$round
  prefs=$home/Brindlemoor/Brindlemoor
  mkdir -p "$prefs"
  {
    for i in 1 2 3 4; do echo "set HasCompletedTutorial$i true"; done
    echo "set CurrentLevelID $level"
  } | "$sim" --data "$prefs" --start HomeScene >/dev/null

  XDG_DATA_HOME=$home "$game" >/dev/null 2>&1 &
  game_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$game_pid" --onlyvisible 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "idle_cpu.sh: the game window did not open" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # A tap at a place given in fractions of the window (the layouts keep their places as it scales).
  click() {
    xdotool mousemove --window "$window" "$(awk -v f="$1" -v w="$WIDTH" 'BEGIN { print int(f * w) }')" \
      "$(awk -v f="$2" -v h="$HEIGHT" 'BEGIN { print int(f * h) }')" click 1
  }

  # The loading bar runs into home.
  sleep 6
  measure "home (round $round)"
  # The play button.
  click 0.5 0.722
  # The layers slide in and play begins.
  sleep 5
  measure "level (round $round)"
  # The pause button.
  click 0.921 0.043
  sleep 2
  measure "pause (round $round)"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
done
