#!/usr/bin/env bash
# Makes the Debian package from a built tree, reusing its binary: deb.sh BUILD_DIR OUT_DIR.
# Prints the package's path. Needs dpkg-dev (dpkg-shlibdeps).
set -euo pipefail
build="$1"
out="$2"
packaging="$(cd "$(dirname "$0")" && pwd)"
maintainer="The Ashen developers <ashen@example.org>"
# The project's version, as the binary carries it: "ashen 0.1.0".
version="$("$build/ashen" --version | cut -d' ' -f2)"
arch="$(dpkg --print-architecture)"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
root="$stage/root"

DESTDIR="$root" cmake --install "$build" --prefix /usr --component deb >/dev/null
# As Debian's own packages are stripped: no debugging symbols, no compiler notes.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/games/ashen"
find "$root" -type d -exec chmod 0755 {} +
gzip -9n "$root/usr/share/man/man6/ashen.6"
doc="$root/usr/share/doc/ashen"
install -m 0644 "$packaging/copyright" "$doc/copyright"
# A native package's changelog: one entry, dated by the last commit when there is one.
date="$(git -C "$packaging" log -1 --format=%cD 2>/dev/null || date -R)"
printf 'ashen (%s) unstable; urgency=medium\n\n  * Version %s.\n\n -- %s  %s\n' \
    "$version" "$version" "$maintainer" "$date" | gzip -9n >"$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"

# dpkg-shlibdeps names the libraries' packages and versions. It wants a source package
# around, and finds the package's root by its DEBIAN folder.
mkdir "$stage/debian" "$root/DEBIAN"
printf 'Source: ashen\n\nPackage: ashen\nArchitecture: any\n' >"$stage/debian/control"
depends="$(cd "$stage" && dpkg-shlibdeps -O "$root/usr/games/ashen" |
    sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "deb.sh: dpkg-shlibdeps found no dependency" >&2; exit 1; }
# Sound comes from SDL_mixer, loaded only when sound is on; without it the game plays
# silently, so it is recommended, at the version its own shlibs entry asks for.
recommends="$(dpkg-query --control-show libsdl2-mixer-2.0-0 shlibs |
    sed -n 's/^libSDL2_mixer-2\.0 0 //p')"
[ -n "$recommends" ] || { echo "deb.sh: no shlibs entry for libSDL2_mixer" >&2; exit 1; }

cat >"$root/DEBIAN/control" <<CONTROL
Package: ashen
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: $depends
Recommends: $recommends
Section: games
Priority: optional
Description: text-driven survival role-playing game for the terminal
 You make a hero in a ruined post-war country and explore in turns: every
 turn costs energy, food, water and wear, exposes you to radiation and writes
 one outcome into your journal: loot, a fight, a locked box, the way to a new
 place. You fight blow by blow, repair and dismantle your gear, trade, craft,
 level up and travel between eleven places.
 .
 Every text exists in Russian and English. The game plays in any UTF-8
 terminal with the mouse or the keyboard, with sound, and can be driven line
 by line as JSON by bots and tests.
CONTROL
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$out"
deb="$out/ashen_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
