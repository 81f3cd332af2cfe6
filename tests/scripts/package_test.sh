#!/usr/bin/env bash
# Makes the Debian package from the built binary, checks its fields, its files and lintian's
# verdict, unpacks it and plays the unpacked game with the source tree hidden; the manual
# page renders cleanly and names every option --help lists.
set -euo pipefail
source "$(dirname "$0")/lib/installed_game.sh" "$@"

if grep -q '^ASHEN_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    echo "SKIP: the package is made from the normal build, not the sanitizers' one"
    exit 0
fi
version="$("$binary" --version | cut -d' ' -f2)"
arch="$(dpkg --print-architecture)"
deb="$(bash "$source_dir/packaging/deb.sh" "$build_dir" "$work/out")"
[ "$deb" = "$work/out/ashen_${version}_${arch}.deb" ] || fail "the package is named $deb"

field() { dpkg-deb --field "$deb" "$1"; }
for expected in "Package=ashen" "Version=$version" "Architecture=$arch" "Section=games"; do
    [ "$(field "${expected%%=*}")" = "${expected#*=}" ] ||
        fail "${expected%%=*} is \"$(field "${expected%%=*}")\", not \"${expected#*=}\""
done
# Depends comes from the libraries the binary links, each with the version it needs.
depends="$(field Depends)"
for library in libc6 libsqlite3-0 libncursesw6 libvorbisfile3; do
    grep -qE "(^|, )$library \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# Sound's library is loaded at run time only when sound is on, so it is recommended.
grep -qE "^libsdl2-mixer-2\.0-0 \(>= [^)]+\)$" <<<"$(field Recommends)" ||
    fail "Recommends is \"$(field Recommends)\", not SDL_mixer"

# Every file is where Debian puts a game's, and nothing else is in it.
files="$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$')"
for wanted in ./usr/games/ashen ./usr/share/man/man6/ashen.6.gz \
    ./usr/share/applications/ashen.desktop ./usr/share/icons/hicolor/scalable/apps/ashen.svg \
    ./usr/share/doc/ashen/copyright ./usr/share/doc/ashen/changelog.gz \
    ./usr/share/games/ashen/content/weapons.json \
    ./usr/share/games/ashen/assets/GameSounds/Sounds/Загрузка.ogg; do
    grep -qxF "$wanted" <<<"$files" || fail "the package lacks $wanted"
done
stray="$(grep -vE '^\./usr/(games/ashen|share/(games/ashen|doc/ashen)/.+|share/man/man6/ashen\.6\.gz|share/applications/ashen\.desktop|share/icons/hicolor/scalable/apps/ashen\.svg)$' <<<"$files" || true)"
[ -z "$stray" ] || fail "files outside the game's places: $stray"

# Errors fail the test; warnings are shown, and were each looked at when the package was made.
verdict="$(lintian --fail-on error "$deb" 2>"$work/lintian.err")" ||
    fail "lintian found errors: $verdict $(cat "$work/lintian.err")"
[ -z "$verdict" ] || echo "lintian: $verdict"

root="$work/root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/ashen"
[ "$("$game" --version)" = "ashen $version" ] || fail "the unpacked game says $("$game" --version)"
expect_own_assets "$game" "$root/usr/share/games/ashen/assets"

# The manual page: no warning from man or groff, the version in its footer, every option.
page="$root/usr/share/man/man6/ashen.6.gz"
warnings="$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >"$work/page.txt")" ||
    fail "man could not render the page: $warnings"
[ -z "$warnings" ] || fail "man warns about the page: $warnings"
grep -qF "Ashen $version" "$work/page.txt" || fail "the page does not say version $version"
for option in $("$game" --help | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qF -- "$option" "$work/page.txt" || fail "the manual page lacks $option"
done

play_with_source_hidden "$game"
echo "PASS"
