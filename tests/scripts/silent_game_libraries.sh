#!/usr/bin/env bash
# A game that plays no sound maps no audio or window library: headless, and the terminal
# with --no-sound.
set -euo pipefail
binary="$1"
session=silent
source "$(dirname "$0")/lib/tmux_session.sh"
audio_or_window='lib(SDL2|asound|pulse|X11|wayland|fluidsynth|jack|glib)'

coproc game { exec "$binary" --headless --memory-store; }
# Bash forgets game_PID once the game has ended, which it may do the moment it reads quit.
game_pid=$game_PID
echo '{"op":"tick","count":1}' >&"${game[1]}"
read -r answer <&"${game[0]}"
[[ "$answer" == *'"ok":true'* ]] || fail "headless did not answer: $answer"
if grep -Eo "$audio_or_window[^/]*" "/proc/$game_pid/maps" | sort -u | grep .; then
    fail "headless loaded the libraries above"
fi
echo '{"op":"quit"}' >&"${game[1]}"
wait "$game_pid" 2>/dev/null || true

tmux -L "$sock" -f /dev/null new-session -d -s "$session" -x 80 -y 24 \
    "exec '$binary' --memory-store --no-sound"
wait_for 'English'
pid=$(tmux -L "$sock" list-panes -t "$session" -F '#{pane_pid}')
if grep -Eo "$audio_or_window[^/]*" "/proc/$pid/maps" | sort -u | grep .; then
    fail "the terminal game with --no-sound loaded the libraries above"
fi
echo PASS
