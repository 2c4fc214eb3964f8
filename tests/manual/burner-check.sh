#!/usr/bin/env bash
# Checks the burner on a real drive; run by a person with a burner and a few discs:
#   tests/manual/burner-check.sh [BUILD_DIR] [DRIVE_INDEX]
# It lists the drives, burns a small set (one name long and non-Latin) to a blank disc, ejects
# it, reads it back after you push the tray in and compares, tries to append to it, and erases
# a rewritable disc, then burns an audio CD of two short tones through the storage console and
# reads its table of contents back. Each step says what to do and stops at the first failure; a
# failed burn or erase prints a "sense" line with the drive's sense key, ASC and ASCQ when the
# drive gave them.
set -euo pipefail
build=${1:-build-tests}
index=${2:-0}
check="$build/bin/tavo-burner-check"
console="$build/bin/tavo-storage-console"
[ -x "$check" ] || { echo "build first: cmake --build $build --target tavo-burner-check"; exit 2; }
[ -x "$console" ] || { echo "build first: cmake --build $build --target tavo-storage-console"; exit 2; }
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

pause "Put a blank CD-R into drive $index."
echo "== Audio CD: two tracks from WAV files"
for tone in 440 660; do
    ffmpeg -v error -y -f lavfi -i "sine=frequency=$tone:duration=6" -ac 2 -ar 44100 -c:a pcm_s16le \
        "$work/in/tone $tone.wav"
done
# The console's own menus: the drive by its path, exclusive access, a volume of "10 - Audio"
# with the files added from streams, a flush without verify, and the volume closed.
printf '%s\n' 3 "$device" 5 1 11 12 1 10 1 \
    17 "$work/in/tone 440.wav" "/tone 440.wav" 0 17 "$work/in/tone 660.wav" "/tone 660.wav" 0 \
    33 n 0 34 99 | "$console" | tee "$work/console.log"
grep -qx "Done Flush volume" "$work/console.log" || { echo "the audio flush failed"; exit 1; }
"$check" eject "$index"
pause "Push the tray in again."
"$check" load "$index"
toc=$(xorriso -outdev "$device" -toc 2>&1)
echo "$toc"
echo "The table of contents above must list one session of two tracks (of 6 s each)."
if command -v cdparanoia >/dev/null; then
    mkdir -p "$work/rip"
    (cd "$work/rip" && cdparanoia -q -d "$device" -B)
    ls -l "$work/rip"
    [ "$(find "$work/rip" -name '*.wav' | wc -l)" -eq 2 ] || { echo "cdparanoia found no two tracks"; exit 1; }
fi
echo "== All steps done"
