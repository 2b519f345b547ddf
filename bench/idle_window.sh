#!/usr/bin/env bash
# CPU share of the game idling in a window, measured side by side with the plain SDL reference
# (bench/idle_window_reference.cpp) drawing the same level's sprites in full 60 times a second:
# a level (Level_1, its hint pulsing) and the garage menu, against the reference with SDL's
# default renderer and with its software renderer. All four run at once in one X server, so
# that the machine's load weighs on each alike; the figures are % of one core for each process
# (user + system time), and the game's as a ratio to each reference.
#
#   bench/idle_window.sh [DISPLAY] [SECONDS]     (defaults :85 and 10; release build in
#                                                 build/bench, as scripts/bench makes it)
# Goals: the level at most 25% of a core, the menu under 5%.
set -euo pipefail
cd "$(dirname "$0")/.."
display=${1:-:85}
seconds=${2:-10}
build=${GLOSSMEND_BENCH_BUILD:-build/bench}
for b in "$build/glossmend" "$build/bench/idle_window_reference"; do
  [[ -x $b ]] || { echo "missing $b: build the benchmarks first (scripts/bench)" >&2; exit 1; }
done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

pids=()
xvfb=""
data=$(mktemp -d)
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  sleep 0.5
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

# An X server of our own when none answers on the display: wide enough for four windows.
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 2200x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
fi

names=("level" "menu" "reference (SDL default renderer)" "reference (SDL software renderer)")
"$build/glossmend" --scene-file scenes/Level_1.json --data-dir "$data/level" >/dev/null 2>&1 &
pids+=($!)
"$build/glossmend" --scene-file scenes/Level_Selection.json --data-dir "$data/menu" >/dev/null 2>&1 &
pids+=($!)
"$build/bench/idle_window_reference" --renderer default >"$data/ref-default.txt" 2>/dev/null &
pids+=($!)
"$build/bench/idle_window_reference" --renderer software >"$data/ref-software.txt" 2>/dev/null &
pids+=($!)

# Side by side, none covering another.
sleep 3
for i in "${!pids[@]}"; do
  for w in $(xdotool search --pid "${pids[$i]}" 2>/dev/null); do xdotool windowmove "$w" $((i * 545)) 0 || true; done
done
sleep 2

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=()
for p in "${pids[@]}"; do before+=("$(ticks "$p")"); done
sleep "$seconds"
hz=$(getconf CLK_TCK)
share=()
for i in "${!pids[@]}"; do
  share+=("$(awk -v a="${before[$i]}" -v b="$(ticks "${pids[$i]}")" -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.1f", (b - a) * 100 / (hz * s) }')")
done

echo "CPU share over ${seconds} s on ${display} ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
echo "  $(head -1 "$data/ref-default.txt"); $(sed -n 2p "$data/ref-default.txt")"
for i in "${!pids[@]}"; do printf "  %-36s %6s%% of a core\n" "${names[$i]}" "${share[$i]}"; done
for i in 0 1; do
  awk -v n="${names[$i]}" -v g="${share[$i]}" -v d="${share[2]}" -v s="${share[3]}" \
    'BEGIN { printf "  %-6s / reference: %.3f (default renderer), %.3f (software renderer)\n", n, g / d, g / s }'
done
