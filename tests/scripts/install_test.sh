#!/usr/bin/env bash
# Installs the build into a temporary prefix (and through DESTDIR), then plays the installed
# game with the source tree hidden: it must find its content and assets beside itself.
set -euo pipefail
binary="$1"
source_dir="$2"
build_dir="$(dirname "$binary")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
installed="$prefix/bin/ashen"
[ -x "$installed" ] || fail "no binary in $prefix/bin"
[ -f "$prefix/share/ashen/content/weapons.json" ] || fail "no content in $prefix/share/ashen"
[ -f "$prefix/share/ashen/assets/GameSounds/Sounds/Загрузка.ogg" ] || fail "no assets"

DESTDIR="$work/stage" cmake --install "$build_dir" --prefix /opt/ashen >/dev/null
[ -x "$work/stage/opt/ashen/bin/ashen" ] || fail "DESTDIR was not honoured"

out="$("$installed" --check-content)" || fail "the installed content does not check: $out"
[ "$out" = "content OK" ] || fail "unexpected check output: $out"
# The installed copy is the one in use, not the source tree's: a file taken from it is missed.
mv "$prefix/share/ashen/assets/GameSounds/Sounds/Кнопка0.ogg" "$work/"
out="$("$installed" --check-content || true)"
grep -qF "$prefix/share/ashen/assets/GameSounds/Sounds/Кнопка0: (asset): missing" <<<"$out" ||
    fail "the installed game did not look beside itself: $out"
mv "$work/Кнопка0.ogg" "$prefix/share/ashen/assets/GameSounds/Sounds/"

# Hide the source tree behind an empty folder in a mount namespace of our own.
# Private propagation (the default, said outright) keeps the mount from reaching the host.
if [ "$(id -u)" -eq 0 ]; then hide=(unshare -m); else hide=(unshare -rm); fi
hide+=(--propagation private)
if ! "${hide[@]}" true 2>/dev/null; then
    echo "SKIP: cannot make a mount namespace here to hide the source tree"
    exit 0
fi
session='{"op":"click","path":"StartScene/Languages/English"}
{"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"}
{"op":"click","path":"HeroScene/Choices/Begin"}
{"op":"tick","count":5}
{"op":"sounds"}
{"op":"quit"}'
# Inside the namespace: every content file and asset checks out from beside the binary, and
# a short game plays with its sounds found there.
answers="$("${hide[@]}" sh -c 'mount -t tmpfs tmpfs "$1" && [ ! -e "$1/content" ] &&
    "$2" --check-content && exec "$2" --headless --memory-store' sh "$source_dir" "$installed" \
    <<<"$session")" ||
    fail "the installed game did not play with the source tree hidden: ${answers:0:2000}"
grep -qx 'content OK' <<<"$answers" || fail "the hidden-tree check failed: ${answers:0:2000}"
grep -q '"scene":"MainScene"' <<<"$answers" || fail "no main screen: ${answers:0:2000}"
grep -q '"clip":"GameSounds/Sounds/Загрузка"' <<<"$answers" ||
    fail "the start screen's sound was not found: ${answers:0:2000}"
echo "PASS"
