#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, or says how to.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libgtest-dev
          libgmock-dev libbenchmark-dev libncurses-dev ncurses-term tmux clang-format
          emscripten node-acorn nodejs chromium)
# Some machines bring a Node.js with its own npm; Debian's comes apart.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The browser tests' driver, from the npm registry at the version the lock file names.
web_tests() {
    [ -d tests/web/node_modules/playwright-core ] && return 0
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
}
cd "$(dirname "$0")/.."
if [ ${#missing[@]} -eq 0 ]; then
    web_tests
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
    web_tests
else
    echo "Ashen needs these packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
fi
