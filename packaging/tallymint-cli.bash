# Bash completion for tallymint-cli: option names, the values of the options that take a choice,
# and file names for the file options (preset files for --preset).
_tallymint_cli() {
  local cur prev words cword split
  _init_completion -s || return

  case $prev in
    --radix | --sub-radix)
      COMPREPLY=($(compgen -W '8 10 16' -- "$cur"))
      return ;;
    --padding)
      COMPREPLY=($(compgen -W 'none space zero' -- "$cur"))
      return ;;
    --encoding)
      COMPREPLY=($(compgen -W 'utf-8 utf8 cp932 ms932 windows-31j shift_jis sjis' -- "$cur"))
      return ;;
    --line-end)
      COMPREPLY=($(compgen -W 'crlf lf' -- "$cur"))
      return ;;
    --settings | --save-settings)
      _filedir
      return ;;
    --preset)
      _filedir tlyp
      return ;;
    --start | --count | --increment | --prefix | --suffix | --digits | --sub-addresses | \
      --delimiter | --wrap | --slot)
      return ;;
  esac
  $split && return

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '$(_parse_help "$1")' -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace 2>/dev/null
  fi
} &&
  complete -F _tallymint_cli tallymint-cli
