#!/usr/bin/env bash
# make package: the Debian package, the built page as a zip and the committed source as a
# tarball, each named with the version: package.sh BUILD_DIR SITE_DIR OUT_DIR.
set -euo pipefail
build="$1"
site="$2"
out="$(mkdir -p "$3" && cd "$3" && pwd)"
packaging="$(cd "$(dirname "$0")" && pwd)"
version="$("$build/ashen" --version | cut -d' ' -f2)"

bash "$packaging/deb.sh" "$build" "$out" >/dev/null

# The page's files at the zip's root, as a static host wants them; whatever the build put in
# the site folder, its precompressed copies too.
zip="$out/ashen-web-$version.zip"
rm -f "$zip"
(cd "$site" && zip -q -r -9 -X "$zip" .)

# What is committed, not what the working tree holds.
if git -C "$packaging/.." rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$packaging/.." archive --format=tar.gz --prefix="ashen-$version/" \
        -o "$out/ashen-$version.tar.gz" HEAD
else
    echo "package.sh: not a git checkout, so no source tarball" >&2
fi
ls -l "$out"
