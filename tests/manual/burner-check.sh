#!/usr/bin/env bash
# Checks the burner on a real drive; run by a person with a burner and a few discs:
#   tests/manual/burner-check.sh [BUILD_DIR] [DRIVE_INDEX]
# It lists the drives, burns a small set (one name long and non-Latin) to a blank disc, ejects
# it, reads it back after you push the tray in and compares, tries to append to it, and erases
# a rewritable disc. Each step says what to do and stops at the first failure; a failed burn or
# erase prints a "sense" line with the drive's sense key, ASC and ASCQ when the drive gave them.
set -euo pipefail
build=${1:-build-tests}
index=${2:-0}
check="$build/bin/tavo-burner-check"
[ -x "$check" ] || { echo "build first: cmake --build $build --target tavo-burner-check"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pause() { read -r -p "$1 Then press Enter. " _; }

echo "== Drives"
"$check" list

pause "Put a blank CD-R, DVD±R or BD-R into drive $index."
mkdir -p "$work/in" "$work/out"
head -c 3000000 /dev/urandom >"$work/in/first clip.avi"
head -c 500000 /dev/urandom >"$work/in/second.mkv"
long="$(printf 'Жизнь %.0s' {1..30})long title.avi"
head -c 100000 /dev/urandom >"$work/in/$long"
"$check" burn "$index" 0 "$work/in"/*

echo "== Eject: the tray must open, no drive may stay held"
"$check" eject "$index"
pause "Take the disc out, put it back and push the tray in (or leave it open)."
"$check" load "$index"
"$check" list

echo "== Read back and compare"
device=$("$check" list | awk -v i="$index" '$1 == i { print $2 }')
7z x -y -sccUTF-8 -o"$work/out" "$device" >/dev/null
for file in "$work/in"/*; do
    name=$(basename "$file")
    found=$(find "$work/out" -type f -name "${name:0:40}*" | head -n 1)
    [ -n "$found" ] || { echo "missing on the disc: $name"; exit 1; }
    cmp "$file" "$found"
    echo "same: $name"
done

echo "== Append a session (a disc that holds data is refused with a message; nothing is lost)"
"$check" burn "$index" 0 "$work/in/second.mkv" || true
"$check" list

pause "Put a rewritable disc (CD-RW, DVD±RW or BD-RE) that holds data into drive $index."
"$check" erase "$index"
"$check" list
"$check" burn "$index" 1 "$work/in/second.mkv"
echo "== All steps done"
