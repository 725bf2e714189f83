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
# On a Wayland session without XWayland the window needs Qt's Wayland plugin.
grep -q 'qt6-wayland' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend qt6-wayland"
[ "$(dpkg-deb -f "$deb" Package)" = tallymint ] || fail "the package is not named tallymint"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in ./usr/bin/tallymint ./usr/bin/tallymint-cli ./usr/share/applications/org.tallymint.Tallymint.desktop \
  ./usr/share/metainfo/org.tallymint.Tallymint.metainfo.xml ./usr/share/mime/packages/tallymint.xml \
  ./usr/share/man/man1/tallymint.1.gz ./usr/share/man/man1/tallymint-cli.1.gz \
  ./usr/share/doc/tallymint/copyright ./usr/share/doc/tallymint/changelog.gz \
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
# The licence as the repository has it, in the copyright file's machine-readable form.
copyright=$unpacked/usr/share/doc/tallymint/copyright
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no licence"
diff <(sed -n '/^Permission/,$p' "$(dirname "$0")/../LICENSE") \
  <(sed -n 's/^ \.$//; t line; s/^ //; :line; /^Permission/,$p' "$copyright") >/dev/null ||
  fail "the copyright file's licence text is not LICENSE's"

# What Debian's own check says of the package: no error and no warning (notes may stay).
if command -v lintian >/dev/null; then
  if ! said=$(lintian --fail-on error,warning --info "$deb" 2>&1); then
    fail "lintian finds errors or warnings"
  fi
  grep -v '^running with root' <<<"$said" || true
else
  fail "lintian is not installed (package lintian)"
fi
exit $failed
