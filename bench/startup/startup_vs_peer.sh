#!/usr/bin/env bash
# Start-up time and memory of cranksmith against the floor of Qt itself (a bare Qt 6 Widgets
# program showing one push button, built here from bench/startup/bare) and against a peer Qt
# calculator (Debian's speedcrunch).
#
#   bench/startup/startup_vs_peer.sh [ROUNDS]          (default 9 rounds)
#
# Environment:
#   CRANKSMITH     path of the program (default build-rel/src/app/cranksmith, then
#                  build/src/app/cranksmith)
#   BARE_BUILD     where the bare program is built (default build-rel/startup-bare)
#   BENCH_DISPLAY  X display to use (default: a free one that Xvfb picks itself)
#
# On a private Xvfb server with the openbox window manager, the three programs start in turns
# (the order rotates from round to round), each run with a fresh, empty HOME. For each run it
# measures the time from launch to the program's main window being mapped and viewable (polled with
# xdotool in a tight loop), then, 1.5 s later, the resident memory (VmRSS) of the process, and then
# ends the program. It also reads the CPU time all threads of the process had used when the window
# was seen (/proc/PID/task/*/schedstat): on a busy machine that stays steady where the time to the
# window swings with the other load. One unmeasured run of each comes first so that all start from
# a warm disk cache. It reports the medians of each program and the medians of the per-round ratios
# to the bare program, with the load average before and after.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
rounds="${1:-9}"
display="${BENCH_DISPLAY:-}"
ours="${CRANKSMITH:-}"
if [ -z "$ours" ]; then
  for c in "$root/build-rel/src/app/cranksmith" "$root/build/src/app/cranksmith"; do
    [ -x "$c" ] && { ours="$c"; break; }
  done
fi
[ -n "$ours" ] && [ -x "$ours" ] || { echo "no cranksmith program; build it or set CRANKSMITH" >&2; exit 1; }
peer="$(command -v speedcrunch || true)"

need=()
[ -z "$peer" ] && need+=(speedcrunch)
for t in Xvfb:xvfb openbox:openbox xdotool:xdotool xdpyinfo:x11-utils xprop:x11-utils cmake:cmake; do
  command -v "${t%%:*}" >/dev/null 2>&1 || need+=("${t#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${need[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  peer="$(command -v speedcrunch)"
fi

# The bare program, built with CMake's plain Release settings.
bare_build="${BARE_BUILD:-$root/build-rel/startup-bare}"
if [ ! -f "$bare_build/build.ninja" ] && [ ! -f "$bare_build/Makefile" ]; then
  generator=(); command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  launcher=(); command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root/bench/startup/bare" -B "$bare_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$bare_build" >/dev/null
bare="$bare_build/bare_qt_button"
[ -x "$bare" ] || { echo "the bare Qt program did not build in $bare_build" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""; wm_pid=""; run_pid=""
cleanup() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "$display" ]; then
  if xdpyinfo -display "$display" >/dev/null 2>&1; then
    echo "display $display is already in use; set BENCH_DISPLAY to a free one or leave it unset" >&2; exit 1
  fi
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
else
  # Xvfb picks a free display number itself and writes it to the descriptor given.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  display=":$(head -n1 "$work/display")"
fi
for _ in $(seq 1 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# CPU time in ms that all threads of process $1 have used so far.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d\n", ns / 1000000 }'; }

# run NAME TITLE PROGRAM: prints "<ms to a viewable window> <VmRSS kB> <CPU ms up to the window>".
run() {
  local title="$2" program="$3" home t0 t1 wid="" rss cpu
  home="$(mktemp -d "$work/home.XXXXXX")"
  t0=$(date +%s%N)
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_DOCUMENTS_DIR \
    HOME="$home" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
  run_pid=$!
  # Poll until a viewable top-level window of this process with the expected title exists.
  while :; do
    wid="$(xdotool search --all --onlyvisible --pid "$run_pid" --name "$title" 2>/dev/null | head -n1 || true)"
    [ -n "$wid" ] && break
    if ! kill -0 "$run_pid" 2>/dev/null; then echo "$1 ended before showing its window" >&2; return 1; fi
    if [ $(( ($(date +%s%N) - t0) / 1000000 )) -gt 30000 ]; then echo "$1: no window after 30 s" >&2; return 1; fi
  done
  t1=$(date +%s%N)
  cpu="$(cpu_ms "$run_pid")"
  sleep 1.5
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$run_pid/status")"
  kill "$run_pid" 2>/dev/null || true
  wait "$run_pid" 2>/dev/null || true
  run_pid=""
  rm -rf "$home"
  echo "$(( (t1 - t0) / 1000000 )) $rss $cpu"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.10g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

names=(cranksmith bare speedcrunch)
titles=('^Cranksmith Calculator$' '^Bare Qt$' '^SpeedCrunch$')
programs=("$ours" "$bare" "$peer")
load_before="$(load)"
echo "cranksmith:  $ours"
echo "bare Qt:     $bare (one QPushButton, Qt $(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo '?'))"
echo "speedcrunch: $peer ($(dpkg-query -W -f='${Version}' speedcrunch 2>/dev/null || echo '?'))"
echo "display $display (Xvfb 1280x1024x24, openbox); $rounds rounds after one warm-up run each"
echo "load average before: $load_before ($(nproc) CPUs)"
for i in 0 1 2; do run "${names[$i]}" "${titles[$i]}" "${programs[$i]}" >/dev/null; done

# results: one line per round, "ms kB cpu-ms" for cranksmith, bare, speedcrunch.
: >"$work/results"
printf '%5s  %8s %8s %8s  %8s %8s %8s  %8s %8s %8s\n' round "ours ms" "bare ms" "peer ms" \
  "ours kB" "bare kB" "peer kB" "ours cpu" "bare cpu" "peer cpu"
for r in $(seq 1 "$rounds"); do
  ms=(0 0 0); kb=(0 0 0); cpu=(0 0 0)
  for k in 0 1 2; do
    i=$(( (r - 1 + k) % 3 ))
    run "${names[$i]}" "${titles[$i]}" "${programs[$i]}" >"$work/one"
    read -r ms[i] kb[i] cpu[i] <"$work/one"
  done
  printf '%5d  %8d %8d %8d  %8d %8d %8d  %8d %8d %8d\n' "$r" "${ms[0]}" "${ms[1]}" "${ms[2]}" \
    "${kb[0]}" "${kb[1]}" "${kb[2]}" "${cpu[0]}" "${cpu[1]}" "${cpu[2]}"
  echo "${ms[0]} ${kb[0]} ${ms[1]} ${kb[1]} ${ms[2]} ${kb[2]} ${cpu[0]} ${cpu[1]} ${cpu[2]}" >>"$work/results"
done

col() { awk -v c="$1" '{ print $c }' "$work/results" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / $b }' "$work/results" | median | awk '{ printf "%.3f", $1 }'; }
echo
echo "load average after: $(load) (before: $load_before)"
echo "median start-up to a viewable window: cranksmith $(col 1) ms, bare Qt $(col 3) ms, speedcrunch $(col 5) ms"
echo "median VmRSS 1.5 s after the window:  cranksmith $(col 2) kB, bare Qt $(col 4) kB, speedcrunch $(col 6) kB"
echo "median CPU time up to the window:      cranksmith $(col 7) ms, bare Qt $(col 8) ms, speedcrunch $(col 9) ms"
echo "median per-round ratio to the bare Qt program:"
printf '  %-12s start-up %s   memory %s   CPU to the window %s\n' cranksmith "$(ratio 1 3)" "$(ratio 2 4)" "$(ratio 7 8)"
printf '  %-12s start-up %s   memory %s   CPU to the window %s\n' speedcrunch "$(ratio 5 3)" "$(ratio 6 4)" "$(ratio 9 8)"
echo "median per-round ratio cranksmith/speedcrunch: start-up $(ratio 1 5), memory $(ratio 2 6)"
echo "goals for cranksmith: start-up <= 1.15x the bare program, memory <= 1.05x it"
