#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop finds there.
# Arguments: build folder, scratch prefix, configuration, data folder, manual folder (the last
# two relative to the prefix, as GNUInstallDirs names them).
set -euo pipefail
build=$1 prefix=$2 config=$3 datadir=$4 mandir=$5
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" ${config:+--config "$config"} >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }
skip() { echo "skipped: $*"; }
need() { [ -f "$prefix/$1" ] || fail "$1 is not installed"; }
# The value of KEY= in the desktop entry's main group.
entry() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

for program in tallymint tallymint-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed as a program"
done
"$prefix/bin/tallymint-cli" --version >/dev/null || fail "the installed tallymint-cli does not run"
# Both programs' --version in the form help2man reads: the package and version for the page's
# title, the copyright and the licence for its COPYRIGHT section.
if command -v help2man >/dev/null; then
  for program in tallymint tallymint-cli; do
    page=$(env -u DISPLAY -u WAYLAND_DISPLAY help2man --no-info "$prefix/bin/$program")
    grep -q "^\.TH ${program^^} \"1\" \"[^\"]*\" \"Tallymint [0-9.]*[a-z]*\"" <<<"$page" ||
      fail "help2man finds no package and version in $program --version"
    grep -A2 '^\.SH COPYRIGHT' <<<"$page" | grep -q 'License MIT' ||
      fail "help2man finds no copyright and licence in $program --version"
  done
else
  skip "help2man is not installed"
fi

icons=$datadir/icons/hicolor
# The metainfo and the desktop entry are named after the AppStream id, and the one launches the
# other.
metainfo=$(ls "$prefix/$datadir"/metainfo/*.metainfo.xml 2>/dev/null | head -n1)
[ -n "$metainfo" ] || { echo "FAIL: no metainfo is installed"; exit 1; }
app_id=$(sed -n 's/^  <id>\(.*\)<\/id>$/\1/p' "$metainfo")
[ "$(basename "$metainfo")" = "$app_id.metainfo.xml" ] ||
  fail "the metainfo $(basename "$metainfo") is not named after its id $app_id"
grep -qx "  <launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
desktop=$prefix/$datadir/applications/$app_id.desktop
mimexml=$prefix/$datadir/mime/packages/tallymint.xml
manpage=$prefix/$mandir/man1/tallymint-cli.1.gz
need "$datadir/applications/$app_id.desktop"
need "$datadir/mime/packages/tallymint.xml"
need "$mandir/man1/tallymint-cli.1.gz"
completion=$prefix/$datadir/bash-completion/completions/tallymint-cli
need "$datadir/bash-completion/completions/tallymint-cli"
[ $failed -eq 0 ] || exit 1

# The names the files give each other must meet: the entry's program, icon and MIME type, and
# the MIME type's icon.
exec_name=$(entry Exec | cut -d' ' -f1)
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
# Opening a preset file from the file manager hands it over.
[ "$(entry Exec)" = "$exec_name %f" ] || fail "Exec=$(entry Exec) takes no file"
# The launcher's busy cursor ends when the window shows (the window test checks its class).
[ "$(entry StartupNotify)" = true ] || fail "StartupNotify=$(entry StartupNotify) is not true"
[ -n "$(entry StartupWMClass)" ] || fail "the desktop entry names no StartupWMClass"
# The window's help needs no display.
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tallymint" --help | grep -q '^Usage: tallymint' ||
  fail "tallymint --help does not answer without a display"
need "$mandir/man1/tallymint.1.gz"
icon=$(entry Icon)
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mimexml")
mime_icon=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$mimexml")
[ "$(entry MimeType)" = "$mime_type;" ] || fail "MimeType=$(entry MimeType) is not $mime_type;"
[ "$mime_icon" = "${mime_type/\//-}" ] || fail "the MIME type's icon $mime_icon is not named after it"
grep -q '<glob pattern="\*\.tlyp"/>' "$mimexml" || fail "the MIME type has no *.tlyp glob"
for pair in "apps/$icon" "mimetypes/$mime_icon"; do
  need "$icons/scalable/$pair.svg"
  for size in 48x48 256x256; do
    png=$icons/$size/$pair.png
    need "$png"
    [ ! -f "$prefix/$png" ] || [ "$(png_size "$prefix/$png")" = "$size" ] ||
      fail "$png is $(png_size "$prefix/$png"), not $size"
  done
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
else
  skip "desktop-file-validate is not installed"
fi
if command -v xmllint >/dev/null; then
  xmllint --noout "$mimexml" "$prefix/$icons/scalable/apps/$icon.svg" || fail "the XML is not well-formed"
else
  skip "xmllint is not installed"
fi
# The MIME database built in the scratch prefix, never the system's, maps *.tlyp to the type.
if command -v update-mime-database >/dev/null; then
  XDG_DATA_DIRS="$prefix/$datadir" update-mime-database "$prefix/$datadir/mime" || fail "update-mime-database refused the MIME type"
  grep -qx "[0-9]*:$mime_type:\*\.tlyp" "$prefix/$datadir/mime/globs2" ||
    fail "the MIME database does not map *.tlyp to $mime_type"
else
  skip "update-mime-database is not installed"
fi

# The manual page names every option the program's help lists, and no other.
listed=$("$prefix/bin/tallymint-cli" --help |
  sed -n 's/^  \(-[a-zA-Z], \)\{0,1\}\(--[a-z0-9-]*\).*/\2/p' | sort -u)
described=$(zcat "$manpage" | sed -n 's/^\.B[IR]\{0,1\} \(\\-\\-[a-z0-9\\-]*\).*/\1/p' | sed 's/\\-/-/g' | sort -u)
[ -n "$listed" ] || fail "tallymint-cli --help lists no options"
for option in $(comm -23 <(echo "$listed") <(echo "$described")); do
  fail "the manual page does not describe $option"
done
for option in $(comm -13 <(echo "$listed") <(echo "$described")); do
  fail "the manual page describes $option, which the help does not list"
done
if command -v groff >/dev/null && command -v preconv >/dev/null; then
  for page in "$manpage" "$prefix/$mandir/man1/tallymint.1.gz"; do
    warnings=$(zcat "$page" | preconv | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page formats with warnings: $warnings"
  done
else
  skip "groff is not installed"
fi

# The completion offers what the options take, as bash would ask for it at the cursor.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  files=$(mktemp -d)
  touch "$files/slots.tlyp" "$files/notes.txt"
  complete_at() {  # the words of the command line; prints the offers, sorted, one a line
    (cd "$files" && PATH="$prefix/bin:$PATH" bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$0"
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
      COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _tallymint_cli tallymint-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort' "$completion" "$@")
  }
  expect_offers() {  # expected offers (one string), then the command line
    local expected=$1 got
    shift
    got=$(complete_at "$@" | tr '\n' ' ')
    [ "$got" = "$expected" ] || fail "completing '$*' offers '$got', not '$expected'"
  }
  expect_offers "--radix= " tallymint-cli --rad
  expect_offers "--no-prefix --no-suffix --no-trailing-tab " tallymint-cli --no-
  expect_offers "10 16 8 " tallymint-cli --radix ""
  expect_offers "10 16 8 " tallymint-cli --sub-radix ""
  expect_offers "none space zero " tallymint-cli --padding ""
  expect_offers "shift_jis sjis " tallymint-cli --encoding s
  expect_offers "crlf lf " tallymint-cli --line-end ""
  expect_offers "slots.tlyp " tallymint-cli --preset ""
  expect_offers "notes.txt slots.tlyp " tallymint-cli --settings ""
  expect_offers "notes.txt slots.tlyp " tallymint-cli --save-settings ""
  rm -rf "$files"
else
  skip "bash-completion is not installed"
fi

exit $failed
