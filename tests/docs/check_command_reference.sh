#!/usr/bin/env bash
# Fails when an option that `vardo --help` or `vardo COMMAND --help` shows is
# missing from the command reference of the user's manual, or when a command
# the top-level help lists has no section there.
#   check_command_reference.sh VARDO SOURCE_DIR
set -euo pipefail
vardo=$1 manual=$2/doc/users-manual.html
# The reference: the chapter with id="commands", up to the next chapter.
reference=$(sed -n '/<h2 id="commands"/,/<h2 /p' "$manual")
[ -n "$reference" ] || { echo "users-manual.html has no chapter id=\"commands\"" >&2; exit 1; }
missing=0
commands=$("$vardo" --help | awk '/^[A-Za-z]/ { section = $0 } section ~ /^(SUBCOMMANDS|Subcommands)/ && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || { echo "vardo --help lists no command" >&2; exit 1; }
for cmd in "" $commands; do
  # Every option word of the help text: -x and --long-name.
  for opt in $("$vardo" $cmd --help | grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[ ,]*//' | sort -u); do
    if ! grep -qF -- "<code>$opt" <<<"$reference" && ! grep -qF -- "$opt</code>" <<<"$reference"; then
      echo "vardo ${cmd:+$cmd }--help shows $opt, the command reference does not" >&2
      missing=1
    fi
  done
  if [ -n "$cmd" ] && ! grep -q "id=\"cmd-$cmd\"" <<<"$reference"; then
    echo "the command reference has no section id=\"cmd-$cmd\" for vardo $cmd" >&2
    missing=1
  fi
done
exit $missing
