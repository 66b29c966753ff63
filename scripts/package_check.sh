#!/usr/bin/env bash
# Checks a built Debian package: the files it installs (dpkg-deb -c) and its
# control fields (dpkg-deb -I).
#   scripts/package_check.sh <file>.deb
set -euo pipefail
deb="$1"
failures=0
fail() { echo "package check: $*" >&2; failures=$((failures + 1)); }

contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/orvex-k7 ./usr/bin/orvex-k7-print ./usr/bin/orvexio-sim \
            ./usr/share/applications/orvex-k7.desktop \
            ./usr/share/icons/hicolor/scalable/apps/orvex-k7.svg \
            ./usr/share/icons/hicolor/256x256/apps/orvex-k7.png \
            ./usr/share/orvex-k7/help/index.html ./usr/share/orvex-k7/help/style.css \
            ./usr/bin/indi_orvex_k7 ./usr/share/indi/indi_orvex_k7.xml; do
  grep -q " $path\$" <<<"$contents" || fail "$path is not in the package"
done
# Only the program's own files: nothing from the build or the tests.
if grep -E "(/tests?/|gtest|benchmark|\.a\$|/include/)" <<<"$contents"; then
  fail "the package holds build or test files"
fi
# The programs can be run by everyone.
for program in orvex-k7 indi_orvex_k7; do
  grep -E " \./usr/bin/$program\$" <<<"$contents" | grep -q "^-rwxr-xr-x" || fail "$program is not executable"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "orvex-k7" ] || fail "Package is '$(field Package)'"
[ -n "$(field Version)" ] || fail "no Version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = "science" ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends="$(field Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins libindidriver1; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

if [ "$failures" -ne 0 ]; then
  dpkg-deb -I "$deb" >&2
  exit 1
fi
echo "package check: $(basename "$deb") holds $(wc -l <<<"$contents") entries; Depends: $depends"
