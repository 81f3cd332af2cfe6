#!/usr/bin/env bash
# Time to the terminal game's first frame, its resident memory and its shared libraries,
# over RUNS launches on an 80x24 pseudo-terminal; ARGUMENTS go to the game (a memory store
# is always used, so no save is touched).
#   tools/first-frame/measure.sh [BINARY] [RUNS] [ARGUMENTS...]
set -euo pipefail
binary=$(realpath "${1:-build/ashen}")
runs=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -o "$work/first_frame" "$(dirname "$0")/first_frame.cpp" -lutil
"$work/first_frame" "$runs" "$binary" --memory-store "$@"
