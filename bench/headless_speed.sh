#!/bin/sh
# Headless speed of the whole game: the fully built first store under the
# autoplay for an hour of simulated time, on one core, three runs each way:
# as shipped, and with --eager-frames (every pose and layout worked out, as
# a drawn frame needs). Prints sim_seconds / wall_seconds of every run (the
# summary's figures) and the user CPU seconds.
#
#   bench/headless_speed.sh [build-dir] [core] [sim-seconds]
#
# The data folders go to /dev/shm when it is there: the saves' fsyncs wait
# on the disk, and on a busy disk that wait, not the game, sets the pace.
set -eu
build=${1:-build}
core=${2:-2}
seconds=${3:-3600}
root=/tmp
[ -d /dev/shm ] && root=/dev/shm
exe="$build/coastique"
[ -x "$exe" ] || { echo "no $exe (build the coastique target first)" >&2; exit 2; }
for mode in shipped eager; do
  for run in 1 2 3; do
    dir=$(mktemp -d "$root/coastique-speed.XXXXXX")
    extra=""
    [ "$mode" = eager ] && extra="--eager-frames"
    cpu=$( { /usr/bin/time -f "%U" taskset -c "$core" "$exe" --headless --stage Stage1 --unlock-all --autoplay \
        --sim-seconds "$seconds" --summary "$dir/s.json" --data-dir "$dir" --log-level warn $extra; } 2>&1 | tail -1)
    python3 -c "import json,sys; s=json.load(open(sys.argv[1])); \
print(f\"{sys.argv[2]:8} run {sys.argv[3]}: {s['sim_seconds']/s['wall_seconds']:7.1f}x real time \
({s['wall_seconds']:.2f} s wall, {sys.argv[4]} s user CPU)\")" "$dir/s.json" "$mode" "$run" "$cpu"
    rm -rf "$dir"
  done
done
