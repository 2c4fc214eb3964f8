#!/usr/bin/env bash
# Extracts every translatable text of the sources and forms into the eight catalogues under
# wizard/i18n. New texts come in unfinished, texts gone from the sources are dropped; run it after
# changing a text, then translate what is unfinished.
# With a folder argument the catalogues are copied there and updated there, the sources untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
out=${1:-wizard/i18n}
if [ "$out" != wizard/i18n ]; then
  mkdir -p "$out"
  cp wizard/i18n/lang-*.ts "$out"/
fi
# The sources the wizard's process runs (the tests, the benchmarks and the build are left out).
sources=(app engine foundation widgets wizard burning online devices platform)
options=(-silent -I . -extensions cpp,h,ui -no-obsolete -locations none -source-language en)
for lang in fr de ja es it ko ru; do
  "$lupdate" "${options[@]}" -target-language "$lang" "${sources[@]}" -ts "$out/lang-$lang.ts"
done
# English is the source language: only plural forms need an entry.
"$lupdate" "${options[@]}" -target-language en -pluralonly "${sources[@]}" -ts "$out/lang-en.ts"
