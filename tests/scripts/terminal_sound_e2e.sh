#!/usr/bin/env bash
# The terminal game with a sound system that fails loudly (ALSA with a configuration that
# defines no device prints its errors to stderr): the screen stays clean, the game plays on
# silently, and the log says why once, with the sound system's own lines.
set -euo pipefail
binary="$1"
session=sound
source "$(dirname "$0")/lib/tmux_session.sh"

: >"$work/no-device.conf"
tmux -L "$sock" -f /dev/null new-session -d -s sound -x 80 -y 24 \
    "env -i PATH=$PATH HOME=$work TERM=screen-256color LANG=C.UTF-8 \
     ALSA_CONFIG_PATH='$work/no-device.conf' '$binary' --memory-store --log '$work/log'; echo ASHEN-EXIT=\$?; sleep 30"
wait_for 'English'
sleep 0.5
if grep -q 'ALSA' <<<"$(screen_text)"; then fail "the sound system wrote over the screen"; fi
keys Tab Enter  # English
wait_for 'Begin'
if grep -q 'ALSA' <<<"$(screen_text)"; then fail "the sound system wrote over the screen"; fi
keys F10  # the quit prompt, whatever has the focus
sleep 0.3
keys y
wait_for 'ASHEN-EXIT=0'

[ "$(grep -c 'Sound: no audio device' "$work/log")" = 1 ] || fail "the log does not say once: $(cat "$work/log")"
grep -q 'ALSA' "$work/log" || fail "the sound system's own lines were not kept in the log"
echo PASS
