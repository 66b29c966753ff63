#!/usr/bin/env bash
# `cmake --install` of a build into a temporary prefix: lists the installed
# tree, checks that the programs, the help, the desktop entry and the icon
# are where a desktop expects them, validates the entry, and prints a
# picture with the installed print program.
#   tests/install/install_check.sh <build-dir>
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
echo "installed tree:"
(cd "$prefix" && find . -type f | sort | sed 's/^/  /')

failures=0
for path in bin/orvex-k7 bin/orvex-k7-print bin/orvexio-sim bin/indi_orvex_k7 \
            share/applications/orvex-k7.desktop \
            share/icons/hicolor/scalable/apps/orvex-k7.svg \
            share/icons/hicolor/256x256/apps/orvex-k7.png \
            share/orvex-k7/help/index.html share/indi/indi_orvex_k7.xml; do
  [ -e "$prefix/$path" ] || { echo "missing: $path" >&2; failures=$((failures + 1)); }
done
for program in orvex-k7 orvex-k7-print orvexio-sim indi_orvex_k7; do
  [ -x "$prefix/bin/$program" ] || { echo "not executable: bin/$program" >&2; failures=$((failures + 1)); }
done
# Every page the manual links to is installed with it.
for link in $(grep -oh 'href="[^"#:]*"' "$prefix"/share/orvex-k7/help/*.html | sed 's/href="//; s/"$//' | sort -u); do
  [ -e "$prefix/share/orvex-k7/help/$link" ] || { echo "the manual links to a missing $link" >&2; failures=$((failures + 1)); }
done

desktop-file-validate "$prefix/share/applications/orvex-k7.desktop"
grep -q "^Exec=orvex-k7$" "$prefix/share/applications/orvex-k7.desktop"
grep -q "^Icon=orvex-k7$" "$prefix/share/applications/orvex-k7.desktop"

# The installed print program prints a picture into a PDF file.
printf 'P5\n4 2\n255\n\x00\x40\x80\xc0\x20\x60\xa0\xe0' > "$prefix/picture.pgm"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" \
  "$prefix/bin/orvex-k7-print" PRINT "$prefix/picture.pgm" --pdf "$prefix/picture.pdf"
head -c 5 "$prefix/picture.pdf" | grep -q "%PDF-" || { echo "no PDF printed" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
echo "install check: all in place"
