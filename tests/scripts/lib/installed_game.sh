# What the install and package scripts share: an installed game must take its content and
# assets from beside itself, never from the source tree it was built from.
# Source it with the script's arguments: the built binary and the source tree.
binary="$1"
source_dir="$2"
build_dir="$(dirname "$binary")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

# The installed copy is the one in use, not the source tree's: a file taken from it is missed.
# expect_own_assets INSTALLED_BINARY ASSETS_DIR
expect_own_assets() {
    local installed="$1" assets="$2" aside out
    aside="$(mktemp -d)"
    mv "$assets/GameSounds/Sounds/Кнопка0.ogg" "$aside/"
    out="$("$installed" --check-content || true)"
    mv "$aside/Кнопка0.ogg" "$assets/GameSounds/Sounds/"
    rmdir "$aside"
    grep -qF "$assets/GameSounds/Sounds/Кнопка0: (asset): missing" <<<"$out" ||
        fail "the installed game did not look beside itself: $out"
}

# Hides the source tree behind an empty folder in a mount namespace of our own, checks the
# content and plays a short game there, with the start screen's sound found. Where no
# namespace can be made, the script ends there and says so.
# play_with_source_hidden INSTALLED_BINARY
play_with_source_hidden() {
    local installed="$1" hide answers
    # Private propagation (the default, said outright) keeps the mount from reaching the host.
    if [ "$(id -u)" -eq 0 ]; then hide=(unshare -m); else hide=(unshare -rm); fi
    hide+=(--propagation private)
    if ! "${hide[@]}" true 2>/dev/null; then
        echo "SKIP: cannot make a mount namespace here to hide the source tree"
        exit 0
    fi
    local session='{"op":"click","path":"StartScene/Languages/English"}
{"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"}
{"op":"click","path":"HeroScene/Choices/Begin"}
{"op":"tick","count":5}
{"op":"sounds"}
{"op":"quit"}'
    answers="$("${hide[@]}" sh -c 'mount -t tmpfs tmpfs "$1" && [ ! -e "$1/content" ] &&
        "$2" --check-content && exec "$2" --headless --memory-store' sh "$source_dir" "$installed" \
        <<<"$session")" ||
        fail "the installed game did not play with the source tree hidden: ${answers:0:2000}"
    grep -qx 'content OK' <<<"$answers" || fail "the hidden-tree check failed: ${answers:0:2000}"
    grep -q '"scene":"MainScene"' <<<"$answers" || fail "no main screen: ${answers:0:2000}"
    grep -q '"clip":"GameSounds/Sounds/Загрузка"' <<<"$answers" ||
        fail "the start screen's sound was not found: ${answers:0:2000}"
}
