#!/usr/bin/env bash
# Runs every ```console block of README.md and docs/*.md, so the docs cannot drift from the
# game. In a block, "$ " starts a command ("> " lines continue it) and the lines up to the
# next command are what it prints, stdout and stderr together, exactly. The commands of one
# file run in order in one sandbox, as a reader would type them in the source tree: it holds
# build/ashen and build/ashen_assetgen, a copy of content/ and the game's assets/.
set -uo pipefail
binary="$(realpath "$1")"
source_dir="$(realpath "$2")"
build_dir="$(dirname "$binary")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
ran=0

sandbox_for() {
    local sandbox="$work/$1"
    mkdir -p "$sandbox/build" "$sandbox/data"
    ln -s "$binary" "$sandbox/build/ashen"
    ln -s "$build_dir/ashen_assetgen" "$sandbox/build/ashen_assetgen"
    cp -r "$source_dir/content" "$sandbox/content"
    ln -s "$source_dir/assets" "$sandbox/assets"
    echo "$sandbox"
}

# Runs one command where its file's commands run, and holds its output to the expected one.
check() {
    local doc="$1" line="$2" sandbox="$3" command="$4" expected="$5"
    local actual
    actual="$(cd "$sandbox" && XDG_DATA_HOME="$sandbox/data" bash -c "$command" 2>&1)"
    ran=$((ran + 1))
    if [ "$actual" != "$expected" ]; then
        failures=$((failures + 1))
        echo "FAIL: $doc:$line: \$ $command"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed 's/^/    /'
    fi
}

for doc in "$source_dir/README.md" "$source_dir"/docs/*.md; do
    name="$(basename "$doc" .md)"
    sandbox=""
    in_block=0 command="" expected="" has=0 at=0 number=0
    while IFS= read -r text || [ -n "$text" ]; do
        number=$((number + 1))
        if [ "$in_block" = 0 ]; then
            [ "$text" = '```console' ] && in_block=1
            continue
        fi
        if [ "$text" = '```' ] || [ "${text:0:2}" = '$ ' ]; then
            if [ -n "$command" ]; then
                [ -n "$sandbox" ] || sandbox="$(sandbox_for "$name")"
                check "${doc#"$source_dir"/}" "$at" "$sandbox" "$command" "$expected"
            fi
            command="" expected="" has=0
            if [ "$text" = '```' ]; then
                in_block=0
            else
                command="${text:2}" at=$number
            fi
        elif [ "${text:0:2}" = '> ' ] && [ "$has" = 0 ]; then
            command+=$'\n'"${text:2}"
        elif [ "$has" = 1 ]; then
            expected+=$'\n'"$text"
        else
            expected="$text" has=1
        fi
    done <"$doc"
done

# The docs' `make assets CONTENT=DIR`: the mod's files go into DIR/assets, the game's stay.
mod="$work/make-mod"
cp -r "$source_dir/content" "$mod"
sed -i '0,/"items": \[/s//"items": [\n    {"nameRus": "Обрез", "nameEng": "Sawn-off", "types": "wepn", "weight": 3, "price": 90, "maxDamage": 9},/' "$mod/weapons.json"
made="$(make -C "$source_dir" --no-print-directory assets CONTENT="$mod" \
    BUILD="$(realpath --relative-to="$source_dir" "$build_dir")" 2>&1)"
if [ ! -f "$mod/assets/Image/Оружие/Обрез.svg" ] || [ -n "$(git -C "$source_dir" status --porcelain -- assets 2>/dev/null)" ]; then
    failures=$((failures + 1))
    echo "FAIL: make assets CONTENT=$mod did not make the mod's picture alone: $made"
fi

if [ "$ran" = 0 ]; then
    echo "FAIL: no console block was found in the docs"
    exit 1
fi
echo "$ran documented commands ran, $failures differ"
[ "$failures" = 0 ]
