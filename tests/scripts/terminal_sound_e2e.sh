#!/usr/bin/env bash
# The terminal game with a sound system that fails loudly (ALSA asked for a device that does
# not exist prints its errors to stderr): the screen stays clean, the game plays on
# silently, and the log says why once, with the sound system's own lines.
set -euo pipefail
binary="$1"
sock="ashen-sound-$$"
work="$(mktemp -d)"
cleanup() {
    tmux -L "$sock" kill-server 2>/dev/null || true
    rm -rf "$work" || true
}
trap cleanup EXIT
screen_text() { tmux -L "$sock" capture-pane -p -t sound; }
fail() {
    echo "FAIL: $1"
    echo "---- screen ----"
    screen_text || true
    exit 1
}
wait_for() {
    local deadline=$((SECONDS + 30))
    until grep -Eq -- "$1" <<<"$(screen_text)"; do
        ((SECONDS < deadline)) || fail "waited for /$1/"
        sleep 0.1
    done
}

tmux -L "$sock" -f /dev/null new-session -d -s sound -x 80 -y 24 \
    "env -i PATH=$PATH HOME=$work TERM=screen-256color LANG=C.UTF-8 SDL_AUDIODRIVER=alsa \
     AUDIODEV=ashen-no-such-device '$binary' --memory-store --log '$work/log'; echo ASHEN-EXIT=\$?; sleep 30"
wait_for 'English'
sleep 0.5
if grep -q 'ALSA' <<<"$(screen_text)"; then fail "the sound system wrote over the screen"; fi
tmux -L "$sock" send-keys -t sound Tab Enter  # English
wait_for 'Begin'
if grep -q 'ALSA' <<<"$(screen_text)"; then fail "the sound system wrote over the screen"; fi
tmux -L "$sock" send-keys -t sound F10  # the quit prompt, whatever has the focus
sleep 0.3
tmux -L "$sock" send-keys -t sound y
wait_for 'ASHEN-EXIT=0'

[ "$(grep -c 'Sound: no audio device' "$work/log")" = 1 ] || fail "the log does not say once: $(cat "$work/log")"
grep -q 'ALSA' "$work/log" || fail "the sound system's own lines were not kept in the log"
echo PASS
