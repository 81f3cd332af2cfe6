#!/usr/bin/env bash
# Installs the Debian packages the game needs ("game"), or those and what the tests and the
# web build need (no argument); as root through apt, otherwise it says how.
set -euo pipefail
game=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libgtest-dev
      libgmock-dev libbenchmark-dev libncurses-dev ncurses-term libsdl2-mixer-dev
      libvorbis-dev libogg-dev)
# dpkg-dev, lintian, man-db and zip make and check the packages (make package); clang and
# libclang-rt-14-dev build the fuzz targets (make fuzz).
tests=(tmux clang-format clang libclang-rt-14-dev emscripten node-acorn nodejs chromium dpkg-dev
       lintian man-db zip)
packages=("${game[@]}")
if [ "${1:-}" != game ]; then
    packages+=("${tests[@]}")
    # Some machines bring a Node.js with its own npm; Debian's comes apart.
    command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser tests' driver, from the npm registry at the version the lock file names.
web_tests() {
    [ "${1:-}" = game ] && return 0
    [ -d tests/web/node_modules/playwright-core ] && return 0
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
}
cd "$(dirname "$0")/.."
if [ ${#missing[@]} -eq 0 ]; then
    web_tests "${1:-}"
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
    web_tests "${1:-}"
else
    echo "Ashen needs these packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
fi
