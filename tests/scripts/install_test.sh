#!/usr/bin/env bash
# Installs the build into a temporary prefix (and through DESTDIR), then plays the installed
# game with the source tree hidden: it must find its content and assets beside itself.
set -euo pipefail
source "$(dirname "$0")/lib/installed_game.sh" "$@"

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
installed="$prefix/bin/ashen"
[ -x "$installed" ] || fail "no binary in $prefix/bin"
[ -f "$prefix/share/ashen/content/weapons.json" ] || fail "no content in $prefix/share/ashen"
[ -f "$prefix/share/ashen/assets/GameSounds/Sounds/Загрузка.ogg" ] || fail "no assets"
[ -f "$prefix/share/man/man6/ashen.6" ] || fail "no manual page in $prefix/share/man/man6"
# The package's layout is installed only when asked for.
[ ! -e "$prefix/games" ] || fail "the package's layout was installed too"

DESTDIR="$work/stage" cmake --install "$build_dir" --prefix /opt/ashen >/dev/null
[ -x "$work/stage/opt/ashen/bin/ashen" ] || fail "DESTDIR was not honoured"

out="$("$installed" --check-content)" || fail "the installed content does not check: $out"
[ "$out" = "content OK" ] || fail "unexpected check output: $out"
expect_own_assets "$installed" "$prefix/share/ashen/assets"

play_with_source_hidden "$installed"
echo "PASS"
