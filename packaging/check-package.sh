#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and what it asks for.
# Argument: the build folder.
set -euo pipefail
build=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --build "$build" --target package >/dev/null
deb=$(ls -t "$build"/tallymint_*.deb | head -n1)
[ -f "$deb" ] || { echo "FAIL: no package was made"; exit 1; }

# What the window needs: Qt's widgets (from the libraries it links) and a Japanese font.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || fail "the package does not depend on Qt 6's widgets"
grep -q 'fonts-ipafont-gothic' <<<"$depends" || fail "the package does not depend on a Japanese font"
[ "$(dpkg-deb -f "$deb" Package)" = tallymint ] || fail "the package is not named tallymint"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in ./usr/bin/tallymint ./usr/bin/tallymint-cli ./usr/share/applications/tallymint.desktop \
  ./usr/share/metainfo/org.tallymint.Tallymint.metainfo.xml ./usr/share/mime/packages/tallymint.xml \
  ./usr/share/man/man1/tallymint.1 ./usr/share/man/man1/tallymint-cli.1 \
  ./usr/share/icons/hicolor/scalable/apps/tallymint.svg; do
  grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

# The package's own metainfo, as software centres read it.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --strict \
    "$unpacked/usr/share/metainfo/org.tallymint.Tallymint.metainfo.xml" ||
    fail "appstreamcli does not accept the metainfo"
else
  fail "appstreamcli is not installed (package appstream)"
fi
"$unpacked/usr/bin/tallymint-cli" --version >/dev/null || fail "the packaged tallymint-cli does not run"
exit $failed
