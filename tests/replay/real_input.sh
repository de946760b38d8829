#!/usr/bin/env bash
# The game's real window under Xvfb, driven by X input: a mouse drag on the
# joystick walks the player while the run is recorded; the window is then
# closed, and the recording replayed headless must end in the same state
# (state_hash) with the player where the window left it, away from where
# the replay finds it before the drag.
# Usage: real_input.sh EXE ASSETS WORK. Exits 77 (skipped) without Xvfb or
# xdotool.
set -euo pipefail
exe=$1 assets=$2 work=$3

for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (tools/install-deps.sh installs it)"
    exit 77
  fi
done

if [ -z "${REAL_INPUT_INNER:-}" ]; then
  rm -rf "$work" && mkdir -p "$work/window" "$work/replay" "$work/before"
  export REAL_INPUT_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x1280x24" "$0" "$@"
fi

summary_key() {  # file key
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"
}

# The GL driver and the desktop bus keep a little memory to the end, which
# the leak check of a sanitizer build would take for the game's.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 \
  "$exe" --assets "$assets" --data-dir "$work/window" --stage Stage1 --seed 4 --no-vsync \
  --record "$work/run.rec" --summary "$work/window.json" --log-file "$work/window.log" 2>"$work/window.err" &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT

window=$(timeout 60 xdotool search --sync --name '^Coastique$' | head -n1) || {
  echo "the game's window did not open"; cat "$work/window.log" || true; exit 1; }
# The store plays from 1.5 s after its start; give a slow software renderer
# time to get there (the log reaches stderr at once, its file later).
ready=0
for _ in $(seq 1 120); do
  if grep -q "OnGameStart" "$work/window.err" 2>/dev/null; then ready=1; break; fi
  sleep 0.5
done
[ "$ready" = 1 ] || { echo "the store did not start in the window"; tail -20 "$work/window.err"; exit 1; }
sleep 3

# A drag from the lower middle upwards: the joystick appears where the
# finger lands and the player walks away from the camera.
xdotool mousemove --window "$window" 270 760
xdotool mousedown 1
for step in $(seq 1 20); do
  xdotool mousemove --window "$window" $((270 + step)) $((760 - step * 6))
  sleep 0.05
done
sleep 2
xdotool mouseup 1
sleep 1

kill -TERM $game
wait $game || { echo "the windowed run failed"; tail -20 "$work/window.err"; exit 1; }
trap - EXIT

grep -q " down " "$work/run.rec" || { echo "the recording holds no pointer press"; exit 1; }
tail -n1 "$work/run.rec" | grep -q " end$" || { echo "the recording has no end"; exit 1; }

"$exe" --headless --assets "$assets" --data-dir "$work/replay" --replay "$work/run.rec" \
  --summary "$work/replay.json" --log-file "$work/replay.log" 2>"$work/replay.err"
if grep -q -- "--replay:" "$work/replay.err"; then
  echo "the replay reported differences:"; grep -- "--replay:" "$work/replay.err"; exit 1
fi
first_down=$(awk '$2 == "down" { print $1; exit }' "$work/run.rec")
"$exe" --headless --assets "$assets" --data-dir "$work/before" --replay "$work/run.rec" --frames "$first_down" \
  --summary "$work/before.json" --log-file "$work/before.log" 2>/dev/null

for key in frames state_hash player_x player_z; do
  a=$(summary_key "$work/window.json" $key)
  b=$(summary_key "$work/replay.json" $key)
  if [ "$a" != "$b" ]; then
    echo "$key: the window's run ended with $a, its replay with $b"
    exit 1
  fi
done
python3 - "$work/before.json" "$work/replay.json" <<'PY'
import json, math, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
d = math.hypot(b["player_x"] - a["player_x"], b["player_z"] - a["player_z"])
print(f"the drag walked the player {d:.2f} units; state_hash {b['state_hash']}")
if d < 1.0:
    sys.exit("the drag on the joystick did not walk the player")
PY
