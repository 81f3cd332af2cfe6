# The harness the terminal scripts share: a private tmux server with one session named
# $session, a work folder removed on exit, and ways to read and wait on the screen.
# Source it after setting `session`.
sock="ashen-$session-$$"
work="$(mktemp -d)"
cleanup() {
    tmux -L "$sock" kill-server 2>/dev/null || true
    rm -rf "$work" || true
}
trap cleanup EXIT

screen_text() { tmux -L "$sock" capture-pane -p -t "$session"; }
fail() {
    echo "FAIL: $1"
    echo "---- screen ----"
    screen_text || true
    exit 1
}
# Waits until the screen matches (or, with "!", stops matching) an extended regex.
wait_for() {
    local pattern="$1" seconds="${2:-30}" negate=0
    if [ "${pattern:0:1}" = "!" ]; then negate=1; pattern="${pattern:1}"; fi
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        local text
        text="$(screen_text)"
        if grep -Eq -- "$pattern" <<<"$text"; then
            [ $negate -eq 0 ] && return 0
        else
            [ $negate -eq 1 ] && return 0
        fi
        sleep 0.1
    done
    fail "waited ${seconds}s for $([ $negate -eq 1 ] && echo 'the end of ')/$pattern/"
}
keys() { tmux -L "$sock" send-keys -t "$session" "$@"; }
