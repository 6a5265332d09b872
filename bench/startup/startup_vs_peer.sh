#!/usr/bin/env bash
# Start-up time and memory of cranksmith against a peer Qt calculator (Debian's speedcrunch).
#
#   bench/startup/startup_vs_peer.sh [ROUNDS]          (default 7 rounds)
#
# Environment: CRANKSMITH=path of the program (default build-rel/src/app/cranksmith, then
# build/src/app/cranksmith); BENCH_DISPLAY=X display to use (default :31).
#
# On a private Xvfb server with the openbox window manager, the two programs start in turns
# (A B A B ...), each run with a fresh, empty HOME. For each run it measures the time from launch
# to the program's main window being mapped and viewable (polled with xdotool in a tight loop),
# then, 1.5 s later, the resident memory (VmRSS) of the process, and then ends the program. One
# unmeasured run of each comes first so that both start from a warm disk cache. It reports the
# medians of each program and the medians of the per-round ratios (cranksmith / peer).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
rounds="${1:-7}"
display="${BENCH_DISPLAY:-:31}"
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
for t in Xvfb:xvfb openbox:openbox xdotool:xdotool xdpyinfo:x11-utils; do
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

work="$(mktemp -d)"
xvfb_pid=""; wm_pid=""; run_pid=""
cleanup() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if xdpyinfo -display "$display" >/dev/null 2>&1; then
  echo "display $display is already in use; set BENCH_DISPLAY" >&2; exit 1
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# run NAME TITLE PROGRAM: prints "<milliseconds to a viewable window> <VmRSS kB>".
run() {
  local title="$2" program="$3" home t0 t1 wid="" rss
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
  sleep 1.5
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$run_pid/status")"
  kill "$run_pid" 2>/dev/null || true
  wait "$run_pid" 2>/dev/null || true
  run_pid=""
  rm -rf "$home"
  echo "$(( (t1 - t0) / 1000000 )) $rss"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours_title='^Cranksmith Calculator$'
peer_title='^SpeedCrunch$'
echo "cranksmith: $ours"
echo "peer:       $peer ($(dpkg-query -W -f='${Version}' speedcrunch 2>/dev/null || echo '?'))"
echo "display $display (Xvfb 1280x1024x24, openbox); $rounds rounds after one warm-up run each"
run cranksmith "$ours_title" "$ours" >/dev/null
run speedcrunch "$peer_title" "$peer" >/dev/null

: >"$work/results"
printf '%5s  %12s %12s  %12s %12s\n' round "ours ms" "peer ms" "ours kB" "peer kB"
for r in $(seq 1 "$rounds"); do
  run cranksmith "$ours_title" "$ours" >"$work/one"; read -r a_ms a_kb <"$work/one"
  run speedcrunch "$peer_title" "$peer" >"$work/one"; read -r b_ms b_kb <"$work/one"
  printf '%5d  %12d %12d  %12d %12d\n' "$r" "$a_ms" "$b_ms" "$a_kb" "$b_kb"
  echo "$a_ms $b_ms $a_kb $b_kb" >>"$work/results"
done

col() { awk -v c="$1" '{ print $c }' "$work/results" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / $b }' "$work/results" | median; }
echo
echo "median start-up to a viewable window: cranksmith $(col 1) ms, speedcrunch $(col 2) ms"
echo "median VmRSS 1.5 s after the window:  cranksmith $(col 3) kB, speedcrunch $(col 4) kB"
echo "median per-round ratio cranksmith/speedcrunch: start-up $(ratio 1 2), memory $(ratio 3 4)"
echo "goals: start-up <= 0.5, memory <= 0.6"
