#!/usr/bin/env bash
# Idle CPU of the terminal game on its main screen next to a bare 50 Hz waker, both over
# the same seconds, as a share of one core.
#   tools/idle-cpu/measure.sh [BINARY] [SECONDS] [KEY]
# KEY, when given, is pressed once on the main screen: I for the inventory tab, say.
set -euo pipefail
binary=$(realpath "${1:-build/ashen}")
seconds=${2:-60}
key=${3:-}
work=$(mktemp -d)
socket="idle-cpu-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# Nanoseconds of CPU a process has used, from the scheduler's own count.
cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }
share() {  # NANOSECONDS
    awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.3f %% of a core\n", ns / (s * 1e7) }'
}

c++ -O2 -o "$work/waker" "$(dirname "$0")/waker.cpp"

tmux -L "$socket" new-session -d -x 80 -y 24 \
    "$binary --data-dir $work/data --seed 1; sleep 600"
sleep 1
# Start screen: English; new hero: a name (a hero needs one), then Begin (two back from the
# name field). Then the main screen idles.
tmux -L "$socket" send-keys Tab Enter
sleep 1
tmux -L "$socket" send-keys -l Vera
tmux -L "$socket" send-keys BTab BTab Enter  # from the name field back to Begin
sleep 1
[ -n "$key" ] && tmux -L "$socket" send-keys "$key"
sleep 3
if ! tmux -L "$socket" capture-pane -p | grep -q "Health 100/100"; then
    echo "the main screen did not show:" >&2
    tmux -L "$socket" capture-pane -p >&2
    exit 1
fi
game=$(tmux -L "$socket" list-panes -F '#{pane_pid}')
game=$(pgrep -P "$game" -f "^$binary" || echo "$game")
"$work/waker" &
waker=$!
# Both over the same seconds, so both see the same load on the machine.
sleep 1
game_before=$(cpu_ns "$game")
waker_before=$(cpu_ns "$waker")
sleep "$seconds"
game_after=$(cpu_ns "$game")
waker_after=$(cpu_ns "$waker")
kill "$waker"
echo "game on the main screen: $(share $((game_after - game_before)))"
echo "bare 50 Hz waker:        $(share $((waker_after - waker_before)))"
