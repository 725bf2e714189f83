#!/usr/bin/env bash
# Runs the Linux and the Windows tallymint-cli (under Wine) on a table of settings and files and
# fails when their standard output, standard error, exit status or written files differ in a
# single byte. Each row may name the locale Wine runs in: the Windows program must not depend
# on the system's code page.
# Arguments: Linux program, Windows program, Wine prefix, scratch folder.
set -uo pipefail
linux=$(realpath -m "$1") windows=$(realpath -m "$2") prefix=$(realpath -m "$3") work=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../scripts/wine-run
corpus=$here/../fuzz/corpus
if [ ! -x "$linux" ]; then
  echo "skipped: no Linux build at $linux (bash scripts/build makes it)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/linux/prog" "$work/windows/prog"
# Copies of the programs, so that the setting.dat they remember lies beside them, in here.
cp "$linux" "$work/linux/prog/tallymint-cli" && cp "$windows" "$work/windows/prog/tallymint-cli.exe"
linux=$work/linux/prog/tallymint-cli windows=$work/windows/prog/tallymint-cli.exe
cp "$corpus/preset/factory.tlyp" "$corpus/preset/exact_texts.tlyp" "$corpus/setting/exact_texts.dat" \
  "$work/linux/" && cp "$work/linux/"*.* "$work/windows/"

# Wine takes the Windows code page from the host's locale: an English and a Japanese one, made
# once in the scratch folder's parent (no system locale needs to be installed).
locales=$(dirname "$work")/locales
for locale in en_US ja_JP; do
  mkdir -p "$locales"
  [ -d "$locales/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8" ||
    { echo "cannot make the locale $locale.UTF-8"; exit 1; }
done
export LOCPATH=$locales

# One case a line: the locale for Wine (- for C.UTF-8), then the arguments, separated by '|'.
cases=$(cat <<'TABLE'
-
-|--count|100|--sub-addresses|16|--sub-padding|--padding|zero
-|--radix|16|--start|0A|--count|12|--prefix|0x|--padding|zero|--digits|2|--wrap|4|--by-column
-|--count|3|--sub-addresses|4|--tab|--only-top|--suffix|s|--no-suffix
-|--radix|8|--start|17|--count|20|--padding|space|--digits|5|--wrap|7|--increment|-3
-|--count|5|--sub-addresses|3|--sub-radix|16|--delimiter|-|--suffix|h|--wrap|2|--by-column
-|--count|3|--no-prefix|--start|2147483646|--increment|1073741824
en_US.UTF-8|--prefix|番号|--count|3
ja_JP.UTF-8|--prefix|番号|--count|3
-|--prefix|番号|--suffix|～|--count|3|--encoding|cp932
-|--prefix|〜‖−|--suffix|¢£¬—|--count|2|--encoding|cp932
ja_JP.UTF-8|--prefix|〜|--delimiter|−|--sub-addresses|2|--count|1
ja_JP.UTF-8|--prefix|ｱ①ⅰ－|--count|2|--encoding|cp932
-|--prefix|番号|--delimiter|、|--sub-addresses|2|--count|2
-|--prefix|a "b\|--suffix| \\|--count|2
-|--count|101|--no-prefix|--padding|zero|--digits|2
-|--count|101|--no-prefix|--padding|zero|--digits|2|--fix-width
-|--count|101|--no-prefix|--padding|zero|--digits|2|--keep-width
-|--count|0
-|--start|1.5
-|--start|
-|--count|2147483648
-|--prefix|😀
-|--prefix|¥
-|--count|99999|--sub-addresses|99999
-|--colour
-|--count
-|--help
-|--version
en_US.UTF-8|--count|7|--prefix|番|--save-settings|設定.dat
en_US.UTF-8|--settings|設定.dat|--wrap|3
-|--settings|exact_texts.dat
-|--preset|exact_texts.tlyp|--slot|2
-|--preset|factory.tlyp|--summary
-|--preset|factory.tlyp|--summary|--encoding|cp932
-|--settings|missing.dat
-|--slot|11
-|--count|20000|--sub-addresses|50|--sub-padding|--wrap|1000|--by-column
-|--count|3|--bom
-|--count|3|--sub-addresses|2|--tab|--line-end|lf
-|--count|3|--sub-addresses|2|--tab|--no-trailing-tab|--wrap|2
-|--count|3|--plain|--prefix|番号|--encoding|cp932
-|--count=3|--cou|2|--line-end=crlf|--|extra
-|-V
-|-h
-|--line-end|cr
en_US.UTF-8|--count|4|--prefix|記|--save-remembered
ja_JP.UTF-8|--remembered|--wrap|2
TABLE
)

failed=0 count=0
while IFS= read -r line; do
  [ -n "$line" ] || continue
  IFS='|' read -r -a fields <<<"$line"
  locale=${fields[0]}
  args=("${fields[@]:1}")
  count=$((count + 1))
  (cd "$work/linux" && "$linux" "${args[@]}" </dev/null >"../$count.linux.out" 2>"../$count.linux.err")
  linux_status=$?
  [ "$locale" = - ] && locale=C.UTF-8
  (cd "$work/windows" && env "LANG=$locale" "LC_ALL=$locale" "$wine_run" "$prefix" "$windows" "${args[@]}" \
    </dev/null >"../$count.windows.out" 2>"../$count.windows.err")
  windows_status=$?
  what="[$locale] ${args[*]}"
  if [ "$linux_status" != "$windows_status" ]; then
    echo "DIFFERS, exit status $linux_status and $windows_status: $what"
    failed=1
  fi
  for stream in out err; do
    if ! cmp -s "$work/$count.linux.$stream" "$work/$count.windows.$stream"; then
      echo "DIFFERS on standard $stream: $what"
      for side in linux windows; do
        echo "  $side:"
        head -c 400 "$work/$count.$side.$stream" | cat -v | head -n 4 | sed 's/^/    /'
      done
      failed=1
    fi
  done
done <<<"$cases"

# The files the programs wrote.
for file in "$work/linux/"*.* "$work/linux/prog/setting.dat"; do
  name=${file#"$work/linux/"}
  cmp -s "$file" "$work/windows/$name" || { echo "DIFFERS: the written file $name"; failed=1; }
done

# Every option of the help is in the table above.
for option in $("$linux" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "|$option\([|=]\|\$\)" <<<"$cases" || { echo "not compared: $option"; failed=1; }
done
[ $failed -eq 0 ] && echo "$count cases: the same bytes and exit status from both programs"
exit $failed
