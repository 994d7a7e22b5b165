#!/usr/bin/env bash
# Frame benchmark: starts the real game under Xvfb (a 640 x 480 window on an 800 x 600 screen)
# and, in the same seconds, reference windows of its own (tools/benchwindow.cpp): "bare" only
# clears and swaps, "quad" draws one window-filling linearly filtered picture, "picture" one
# unfiltered picture of the window's size texel for pixel (what the still layer makes of a still
# screen). Each runs twice: paced as the game paces itself (the rest of the display's period is
# waited out after each swap, 60 Hz here) and spinning (as fast as it can). Every program runs
# on an X server of its own with Mesa's software renderer; a preloaded counter
# (tools/swapcounter.cpp) counts its swaps, the frames it drew and sent. It prints, in the main
# menu with the pointer outside the window and resting over it, paused, in Arcade and in a 64x
# replay, each program's frames sent, frames per second, processor time per frame and cores
# used, and the game's figures as ratios to the windows; then launch to the first frame (a
# ratio to the bare window's) and to the first lit frame, the first that is not all black (a
# ratio to the picture window's). README.md says what each column means.
#
#   bash tools/bench.sh [--seconds N] [--launches N] [--baseline GAME] [--shots DIR] [--no-spin]
#
#   --seconds N      length of each measured phase (default 5; the replay gets at most 3)
#   --launches N     launches timed to the first frame (default 3; the median is shown)
#   --baseline GAME  another build's brimvale, measured in the same seconds as "today"
#   --shots DIR      keeps a screenshot (F10) of every phase of every game in DIR
#   --no-spin        leaves the spinning windows out (they take cores the others then lack)
#   --no-build       measures build/test as it stands
#
# Other programs on the machine slow all of them alike, so compare the ratios, not the
# absolute figures, from one run to the next.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=5
launches=3
baseline=""
shots=""
rebuild=1
spin=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --launches) launches=$2; shift 2 ;;
    --baseline) baseline=$(realpath "$2"); shift 2 ;;
    --shots) mkdir -p "$2"; shots=$(realpath "$2"); shift 2 ;;
    --no-spin) spin=0; shift ;;
    --no-build) rebuild=0; shift ;;
    *) sed -n '2,26p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
  esac
done

missing=()
for p in xvfb xdotool; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${missing[@]}" \
    || { "${as_root[@]}" apt-get update && DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${missing[@]}"; }
fi

build="$root/build/test"
if [ "$rebuild" = 1 ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBRIMVALE_TESTS=ON
  cmake --build "$build" -j "$(nproc)" --target brimvale brimvale_benchwindow brimvale_swapcounter >/dev/null
fi
game="$build/brimvale"
window="$build/tools/brimvale_benchwindow"
counter="$build/tools/libbrimvale_swapcounter.so"

export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ALSOFT_DRIVERS=null
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- X servers ---------------------------------------------------------------------------

# The screen is larger than the game's window, which the game centres on it, so that the pointer
# can rest outside the window as well as over it.
screen_width=800
screen_height=600
declare -A display server_pid
next_display=${BENCH_FIRST_DISPLAY:-290}
start_server() {   # name: an X server of its own, on the first display number nobody holds
  while :; do
    while [ -e "/tmp/.X${next_display}-lock" ] || [ -e "/tmp/.X11-unix/X${next_display}" ]; do
      next_display=$((next_display + 1))
    done
    # -noreset: a server that regenerates when its last client leaves refuses the next one.
    Xvfb ":$next_display" -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    local pid=$!
    # Answering, and ours: another program may have taken the number at the same moment.
    for _ in $(seq 200); do
      kill -0 "$pid" 2>/dev/null || break
      if DISPLAY=":$next_display" xdotool getdisplaygeometry >/dev/null 2>&1; then
        pids+=("$pid")
        display[$1]=$next_display
        server_pid[$1]=$pid
        next_display=$((next_display + 1))
        return 0
      fi
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    next_display=$((next_display + 1))
  done
}

# --- programs ----------------------------------------------------------------------------

declare -A pid_of launched_ns
now_ns() { date +%s%N; }

# A game's own settings store and working folder: windowed, no help before a game, one
# Arcade score whose replay is a recorded game of 27543 steps.
prepare_game() {   # name
  local home="$work/$1"
  mkdir -p "$home/config/Quandrix" "$home/run"
  cat >"$home/config/Quandrix/Brimvale.conf" <<'CONF'
[General]
fullscreen=0
arcadehelp=0
racehelp=0
puzzlehelp=0

[Arcade]
score%201\name=bench
score%201\time=275430
score%201\score=4254
score%201\balls=89
score%201\level=5
CONF
  base64 -d "$root/tests/support/recordedgames/arcade-level5.b64" >"$home/run/Arcade Replay - 0.rep"
}

# The games, and the reference windows: the paced ones always, the spinning ones unless left
# out. Each name is one program on one X server.
games=(game)
[ -n "$baseline" ] && games+=(today)
paced=(bare quad picture)
spinning=()
[ "$spin" = 1 ] && spinning=(bare-spin quad-spin picture-spin)
references=("${paced[@]}" "${spinning[@]}")
declare -A program_of=([game]="$game" [today]="$baseline")
for name in "${references[@]}"; do
  case "$name" in
    *-spin) program_of[$name]="$window ${name%-spin} spin" ;;
    *) program_of[$name]="$window $name paced" ;;
  esac
done

launch() {   # name [variable=value ...]: starts the name's program, with those in its environment
  local name=$1
  shift
  local home="$work/$name"
  mkdir -p "$home/run"
  rm -f "$work/$name.swaps"
  launched_ns[$name]=$(now_ns)
  # The program named is split into words: a reference window gets its drawing and pacing.
  (cd "$home/run" && exec env DISPLAY=":${display[$name]}" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$home" BRIMVALE_SWAP_FILE="$work/$name.swaps" LD_PRELOAD="$counter" "$@" \
    ${program_of[$name]} >"$home/output.txt" 2>&1) &
  pid_of[$name]=$!
  pids+=($!)
}

stop() {   # name
  kill "${pid_of[$1]}" 2>/dev/null || true
  wait "${pid_of[$1]}" 2>/dev/null || true
}

swaps() {   # name -> "count first latest lit lit-swap" (times in nanoseconds, lit 0 until one)
  if [ -s "$work/$1.swaps" ]; then
    od -An -v -t u8 -w40 "$work/$1.swaps" | awk '{print $1, $2, $3, $4, $5}'
  else
    echo "0 0 0 0 0"
  fi
}

wait_swaps() {   # name field what: until the swap file's field (1 swaps, 4 the lit swap) is set
  for _ in $(seq 600); do
    [ "$(swaps "$1" | cut -d' ' -f"$2")" -gt 0 ] && return 0
    kill -0 "${pid_of[$1]}" 2>/dev/null || break
    sleep 0.05
  done
  echo "error: $1 drew no $3; its output:" >&2
  cat "$work/$1/output.txt" >&2
  exit 1
}

cpu_ticks() {   # name -> user + system clock ticks of all its program's threads
  local stat="/proc/${pid_of[$1]}/stat"
  [ -r "$stat" ] || { echo "error: $1 ended before the phase's end; its output:" >&2; cat "$work/$1/output.txt" >&2; exit 1; }
  awk '{print $14 + $15}' "$stat"
}

# --- measuring ---------------------------------------------------------------------------

ticks_per_second=$(getconf CLK_TCK)
declare -A before_swaps before_ticks
before_ns=0
sample_start() {
  before_ns=$(now_ns)
  for name in "$@"; do
    before_swaps[$name]=$(swaps "$name" | cut -d' ' -f1)
    before_ticks[$name]=$(cpu_ticks "$name")
  done
}
declare -A frames fps cores cpu_ms
sample_end() {
  local after_ns
  after_ns=$(now_ns)
  for name in "$@"; do
    local ticks
    frames[$name]=$(( $(swaps "$name" | cut -d' ' -f1) - before_swaps[$name] ))
    ticks=$(( $(cpu_ticks "$name") - before_ticks[$name] ))
    read -r fps[$name] cores[$name] cpu_ms[$name] < <(awk -v f="${frames[$name]}" -v t="$ticks" \
      -v hz="$ticks_per_second" -v ns="$((after_ns - before_ns))" 'BEGIN {
        s = ns / 1e9; cpu = t / hz
        # Kept unrounded: the ratios divide by the few ticks of a still game. A program that
        # sent no frame has no time per frame: its cores say what it cost.
        if (f > 0) printf "%.1f %.6f %.6f\n", f / s, cpu / s, cpu * 1000 / f
        else printf "%.1f %.6f -\n", 0, cpu / s }')
  done
}

decimals() {   # value places: "-" stays "-"
  awk -v v="$1" -v d="$2" 'BEGIN { if (v == "-") print "-"; else printf("%." d "f", v) }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "-" && b > 0) printf "%.2f", a / b; else printf "-" }'; }
ratios() {   # figure name reference...: " x<ratio> <reference>", the name's figure to each's
  local -n figure=$1
  local name=$2
  shift 2
  for ref in "$@"; do
    printf " x%s %s" "$(ratio "${figure[$name]}" "${figure[$ref]}")" "${ref%-spin}"
  done
}

report_header() {
  printf "%-8s %-12s %6s %6s %8s %6s   %s\n" phase program frames fps "ms/frame" cores \
    "the game's per frame and cores as ratios to the paced windows, to the spinning ones, to today's build"
}

report() {   # phase
  local phase=$1
  for name in "${games[@]}" "${references[@]}"; do
    local line
    line=$(printf "%-8s %-12s %6s %6s %8s %6s" "$phase" "$name" \
      "${frames[$name]}" "${fps[$name]}" "$(decimals "${cpu_ms[$name]}" 2)" "$(decimals "${cores[$name]}" 3)")
    case "$name" in
      game|today)
        # Per frame compares like with like only where the game sent as many frames as the
        # paced windows: a phase of frames skipped on purpose spreads its idle ticks over the
        # few it sent, or has none to spread them over.
        local full=$(( frames[$name] * 10 >= frames[picture] * 9 ))
        if [ "$full" = 1 ]; then
          line+="   per frame$(ratios cpu_ms "$name" "${paced[@]}")"
        else
          line+="   per frame: - (${frames[$name]} of ${frames[picture]} frames sent)"
        fi
        line+="   cores$(ratios cores "$name" "${paced[@]}")"
        if [ ${#spinning[@]} -gt 0 ] && [ "$full" = 1 ]; then
          line+="   spinning: per frame$(ratios cpu_ms "$name" quad-spin picture-spin)"
        fi
        if [ "$name" = game ] && [ -n "$baseline" ]; then
          line+=$(printf "   cores x%s today" "$(ratio "${cores[game]}" "${cores[today]}")")
        fi
        ;;
    esac
    echo "$line"
  done
}

measure() {   # phase seconds
  sample_start "${games[@]}" "${references[@]}"
  sleep "$2"
  sample_end "${games[@]}" "${references[@]}"
  report "$1"
  if [ -n "$shots" ]; then
    for name in "${games[@]}"; do
      DISPLAY=":${display[$name]}" xdotool key F10
    done
    for name in "${games[@]}"; do
      # A loaded machine may take a while to write it; one left behind would pass for the next.
      for _ in $(seq 60); do
        compgen -G "$work/$name/run/shot*.jpg" >/dev/null && break
        sleep 0.05
      done
      sleep 0.1
      local kept=0
      for f in "$work/$name/run"/shot*.jpg; do
        if [ -e "$f" ]; then mv "$f" "$shots/$name-$1.jpg"; kept=1; fi
      done
      # The pause overlay takes every key but Space, F10 too.
      [ "$kept" = 1 ] || echo "note: $name saved no screenshot in $1" >&2
    done
  fi
}

# Input as a player gives it: the X server's own pointer and keyboard (XTEST).
declare -A window_of
each_game() {
  for name in "${games[@]}"; do
    DISPLAY=":${display[$name]}" xdotool "$@"
  done
}
# The pointer at a point of the virtual 4000 x 3000 screen, in the game's 640 x 480 window.
move_virtual() {   # x y [xdotool command...]
  local x=$(( $1 * 640 / 4000 )) y=$(( $2 * 480 / 3000 ))
  shift 2
  for name in "${games[@]}"; do
    DISPLAY=":${display[$name]}" xdotool mousemove --window "${window_of[$name]}" "$x" "$y" "$@"
  done
}
click_virtual() {   # x y
  move_virtual "$1" "$2" click 1
}

# --- launch to the first frame and to the first lit one ---------------------------------

for name in "${games[@]}" "${references[@]}"; do start_server "$name"; done
for name in "${games[@]}"; do prepare_game "$name"; done

timed=("${games[@]}" bare picture)
declare -A first_ms lit_ms lit_swap
for round in $(seq "$launches"); do
  for name in "${timed[@]}"; do launch "$name" BRIMVALE_SWAP_LIT=1; done
  for name in "${timed[@]}"; do wait_swaps "$name" 1 frame; done
  for name in "${games[@]}" picture; do wait_swaps "$name" 4 "lit frame"; done
  for name in "${timed[@]}"; do
    read -r _ first _ lit at < <(swaps "$name")
    first_ms[$name]+="$(( (first - launched_ns[$name]) / 1000000 )) "
    if [ "$lit" -gt 0 ]; then
      lit_ms[$name]+="$(( (lit - launched_ns[$name]) / 1000000 )) "
      lit_swap[$name]+="$at "
    fi
    stop "$name"
  done
  # Each launch starts from the same store: the game writes it when it ends.
  for name in "${games[@]}"; do rm -rf "$work/$name"; prepare_game "$name"; done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# --- the phases --------------------------------------------------------------------------

for name in "${games[@]}" "${references[@]}"; do launch "$name"; done
for name in "${games[@]}" "${references[@]}"; do wait_swaps "$name" 1 frame; done
for name in "${games[@]}"; do
  window_of[$name]=$(DISPLAY=":${display[$name]}" xdotool search --sync --onlyvisible --name '^Brimvale$' | head -n 1)
  DISPLAY=":${display[$name]}" xdotool windowfocus "${window_of[$name]}" >/dev/null 2>&1 || true
done

replay_seconds=$(( seconds < 3 ? seconds : 3 ))
echo "Brimvale frame benchmark: ${seconds} s a phase (the replay ${replay_seconds} s), 640 x 480, Mesa software rendering, $(nproc) cores"
report_header
# The pointer in the screen's corner, outside the window: no cursor is drawn. The splash takes
# 4.5 s; the main menu then stands still.
each_game mousemove 0 0
sleep 7
measure menu "$seconds"

move_virtual 3600 600     # over the menu's background, away from every button: the cursor
sleep 1
# A still game sends nothing, as a stuck one would: the cursor the pointer brings shows it alive.
for name in "${games[@]}"; do
  if [ "$(swaps "$name" | cut -d' ' -f1)" -le $(( before_swaps[$name] + frames[$name] )) ]; then
    echo "error: $name sent no frame when the pointer came over its window" >&2
    exit 1
  fi
done
measure menu+ptr "$seconds"

click_virtual 1970 1900   # Arcade
sleep 1.5
measure arcade "$seconds"

each_game key space       # the pause overlay
sleep 0.5
measure paused "$seconds"

each_game key space       # on, then the pause menu's "main menu", the scores, row 1's replay
sleep 0.3
each_game key Escape
sleep 0.5
click_virtual 2000 2200
sleep 0.7
click_virtual 1970 2650
sleep 0.7
click_virtual 3280 685
sleep 0.5
for _ in $(seq 11); do each_game key plus; sleep 0.02; done   # 1.5^11 > 64: the top speed
sleep 0.2
measure replay "$replay_seconds"

echo
for name in "${timed[@]}"; do
  ms=$(echo "${first_ms[$name]}" | median)
  line=$(printf "launch   %-8s %6s ms to the first frame (median of %s: %s)" "$name" "$ms" \
    "$launches" "${first_ms[$name]% }")
  if [ "$name" != bare ]; then
    line+=$(printf "   x%s bare" "$(ratio "$ms" "$(echo "${first_ms[bare]}" | median)")")
  fi
  if [ "$name" = game ] && [ -n "$baseline" ]; then
    line+=$(printf "   x%s today" "$(ratio "$ms" "$(echo "${first_ms[today]}" | median)")")
  fi
  echo "$line"
done
for name in "${games[@]}" picture; do
  ms=$(echo "${lit_ms[$name]}" | median)
  line=$(printf "launch   %-8s %6s ms to the first lit frame (median of %s: %s; at swaps %s)" "$name" \
    "$ms" "$launches" "${lit_ms[$name]% }" "${lit_swap[$name]% }")
  if [ "$name" != picture ]; then
    line+=$(printf "   x%s picture" "$(ratio "$ms" "$(echo "${lit_ms[picture]}" | median)")")
  fi
  # The splash is dark for its first second by design: today's build is the yardstick here.
  if [ "$name" = game ] && [ -n "$baseline" ]; then
    line+=$(printf "   x%s today" "$(ratio "$ms" "$(echo "${lit_ms[today]}" | median)")")
  fi
  echo "$line"
done
