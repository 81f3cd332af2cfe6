#!/usr/bin/env bash
# Installs the Debian packages (and npm packages, from the lock files) for one use of the
# repo: "game" to build and play, "web" for that and the web page (make web, make serve),
# "speed" for that and the page's measurement (make web-speed), and "tests" — the default —
# for everything make test runs. As root through apt, otherwise it says how.
set -euo pipefail
use="${1:-tests}"
game=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libgtest-dev
      libgmock-dev libbenchmark-dev libncurses-dev ncurses-term libsdl2-mixer-dev
      libvorbis-dev libogg-dev)
web=(emscripten node-acorn nodejs)
browser=(chromium)
# dpkg-dev, lintian, man-db and zip make and check the packages (make package); clang and
# libclang-rt-14-dev build the fuzz targets (make fuzz).
tests=(tmux clang-format clang libclang-rt-14-dev dpkg-dev lintian man-db zip)
case "$use" in
    game) packages=("${game[@]}") ;;
    web) packages=("${game[@]}" "${web[@]}") ;;
    speed) packages=("${game[@]}" "${web[@]}" "${browser[@]}") ;;
    tests) packages=("${game[@]}" "${web[@]}" "${browser[@]}" "${tests[@]}") ;;
    *) echo "usage: $0 [game|web|speed|tests]" >&2; exit 2 ;;
esac
# Some machines bring a Node.js with its own npm; Debian's comes apart.
if [ "$use" = speed ] || [ "$use" = tests ]; then
    command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# From the npm registry at the versions the lock files name: the browser tests' driver, and
# Lighthouse for the measurement. A copy of the lock file is kept beside what it installed:
# a lock file changed since (a package added, another version) installs again.
npm_packages() {
    local folder
    case "$use" in
        tests) folder=tests/web
            [ -d $folder/node_modules/playwright-core ] && [ -d $folder/node_modules/axe-core ] &&
                cmp -s $folder/package-lock.json $folder/node_modules/.package-lock.json.ashen &&
                return 0 ;;
        speed) folder=frontends/web/tools; [ -d $folder/node_modules/lighthouse ] && return 0 ;;
        *) return 0 ;;
    esac
    npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error &&
        cp "$folder/package-lock.json" "$folder/node_modules/.package-lock.json.ashen"
}
cd "$(dirname "$0")/.."
if [ ${#missing[@]} -eq 0 ]; then
    npm_packages
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
    npm_packages
else
    echo "Ashen needs these packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
fi
