#!/usr/bin/env bash
# Plays the real binary in a tmux terminal: the start screen shows its language buttons,
# English is chosen by keyboard, the next screen appears in English, a too-small terminal
# says so and recovers, Ctrl+Z suspends and fg resumes, and every way out (the quit prompt, Ctrl+C, SIGTERM, SIGHUP, a
# crash) leaves the terminal as it was found, with and without colours.
set -euo pipefail
binary="$1"

if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is missing (tools/install-deps.sh installs it)"
    exit 1
fi

session=e2e
source "$(dirname "$0")/lib/tmux_session.sh"

# The screen after the start screen: the language buttons gone and English text above the
# key hints on the last row.
wait_for_next_screen() {
    wait_for '!Русский' 30
    local deadline=$((SECONDS + 10))
    until grep -Eq '[A-Za-z]{3}' <<<"$(screen_text | head -n -1)"; do
        ((SECONDS < deadline)) || fail "no English screen after the start screen"
        sleep 0.1
    done
}
pane() { tmux -L "$sock" display-message -p -t e2e "$1"; }

# A plain shell in the pane, so the terminal can be inspected after the game has quit.
tmux -L "$sock" -f /dev/null new-session -d -s e2e -x 100 -y 30 "env -i PATH=$PATH HOME=$work TERM=screen-256color LANG=C.UTF-8 PS1='e2e$ ' HISTFILE=/dev/null bash --norc --noprofile"
wait_for '^e2e\$' 10

start_game() {
    keys "stty -g > $work/before; clear; ${1:-} '$binary' --data-dir '$work/data'; code=\$?; stty -g > $work/after; echo ASHEN-EXIT=\$code" Enter
    wait_for 'English' 30
    [ "$(pane '#{alternate_on}')" = 1 ] || fail "the game did not take the alternate screen"
}

# The terminal is back: main screen, no mouse reporting, cursor shown, same tty settings.
expect_restored() {
    local how="$1" code="$2"
    wait_for "ASHEN-EXIT=$code" 15
    wait_for '^e2e\$' 10
    [ "$(pane '#{alternate_on}')" = 0 ] || fail "$how: still on the alternate screen"
    [ "$(pane '#{mouse_any_flag}')" = 0 ] || fail "$how: mouse reporting left on"
    [ "$(pane '#{mouse_sgr_flag}')" = 0 ] || fail "$how: SGR mouse mode left on"
    [ "$(pane '#{cursor_flag}')" = 1 ] || fail "$how: cursor left hidden"
    cmp -s "$work/before" "$work/after" || fail "$how: terminal settings not restored"
    keys "clear" Enter
    wait_for '!ASHEN-EXIT' 10
}

game_pid() { pgrep -P "$(pane '#{pane_pid}')" -f "$binary" | head -n 1; }

start_game
grep -q 'Русский' <<<"$(screen_text)" || fail "the Russian button is missing"

# Too small a terminal says so, and the game carries on when it grows again.
tmux -L "$sock" resize-window -t e2e -x 24 -y 8
wait_for '[Tt]oo small' 10
tmux -L "$sock" resize-window -t e2e -x 100 -y 30
wait_for 'English' 10

# ? lists the keys, in both languages before one is chosen; Esc closes the list.
keys '?'
wait_for 'Клавиши / Keys' 10
keys Escape
wait_for '!Клавиши' 10

# Focus starts on the first language; one step right is English.
keys Right
keys Enter
wait_for_next_screen

# Once English is chosen, F1 lists the keys in English only.
keys F1
wait_for '│ Keys' 10
grep -q 'Клавиши' <<<"$(screen_text)" && fail "the key list speaks Russian to an English player"
keys Escape
wait_for '!│ Keys' 10

keys F10
wait_for 'Quit Ashen\?|Выйти из игры\?' 10
keys y
expect_restored "quit prompt" 0

start_game
keys C-c
expect_restored "Ctrl+C" 0

# Ctrl+Z gives the shell its terminal back; fg brings the game back, drawn whole. The game
# runs alone here: in a list of commands the shell would go on to the next one.
keys "stty -g > $work/before; clear" Enter
keys "'$binary' --data-dir '$work/data'" Enter
wait_for 'English' 30
keys C-z
wait_for 'Stopped' 10
[ "$(pane '#{alternate_on}')" = 0 ] || fail "Ctrl+Z: still on the alternate screen"
[ "$(pane '#{mouse_any_flag}')" = 0 ] || fail "Ctrl+Z: mouse reporting left on"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "Ctrl+Z: cursor left hidden"
keys "clear; fg" Enter
wait_for 'English' 10
[ "$(pane '#{alternate_on}')" = 1 ] || fail "fg: the game did not take the screen again"
keys F10
wait_for 'Quit Ashen\?|Выйти из игры\?' 10
keys y
wait_for '^e2e\$' 10
# The settings are saved before the exit code shows, so seeing it means they are there.
keys "code=\$?; stty -g > $work/after; echo ASHEN-EXIT=\$code" Enter
expect_restored "Ctrl+Z and fg" 0

# Without colours, as NO_COLOR and TERM=dumb ask, the game still draws and plays.
for plain in "env NO_COLOR=1" "env TERM=dumb"; do
    start_game "$plain"
    keys Tab
    keys Enter
    wait_for_next_screen
    keys F10
    wait_for 'Quit Ashen\?|Выйти из игры\?' 10
    keys y
    expect_restored "$plain" 0
done

for signal in TERM HUP SEGV; do
    start_game
    kill -s "$signal" "$(game_pid)"
    case "$signal" in
        TERM) expect_restored "SIG$signal" 143 ;;
        HUP) expect_restored "SIG$signal" 129 ;;
        *) expect_restored "SIG$signal" '[0-9]+' ;;
    esac
done
echo "PASS: language buttons, the key list, English by keyboard, hero screen, resize, suspend, and every way out restores the terminal"
