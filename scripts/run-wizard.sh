#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the wizard on the files given.
# Usage: scripts/run-wizard.sh [-id N] [FILE...]   (device id 10000, a DVD player, by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVO_BUILD:-$root/build}
if [ "${TAVO_SKIP_INSTALL:-0}" != 1 ]; then "$root/scripts/install-deps.sh"; fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
id=10000
if [ "${1:-}" = "-id" ] && [ -n "${2:-}" ]; then id=$2; shift 2; fi
args=(-xfer -id "$id")
# file:// URL of a path, percent-encoding every byte outside the unreserved set.
file_url() {
  local path LC_ALL=C i c out=
  path=$(realpath -m -- "$1")
  for ((i = 0; i < ${#path}; i++)); do
    c=${path:i:1}
    case $c in
      [A-Za-z0-9/._~-]) out+=$c ;;
      *) printf -v c '%%%02X' "'$c"; out+=$c ;;
    esac
  done
  printf 'file://%s' "$out"
}
for f in "$@"; do args+=(-file "$(file_url "$f")"); done
exec "$build/bin/deviceferrio" "${args[@]}"
