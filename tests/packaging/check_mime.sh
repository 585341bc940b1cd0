#!/usr/bin/env bash
# The shared-MIME entry of VARDO project files: well-formed XML, and a
# freedesktop MIME database built from it alone maps "*.vrd" to the project
# type and gives that type the program's icon.
#   check_mime.sh XML
set -euo pipefail
xml=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

xmllint --noout "$xml"
mkdir -p "$tmp/packages"
cp "$xml" "$tmp/packages/"
# It notes on stderr that the folder is not on the desktop's search path.
update-mime-database "$tmp" 2>/dev/null
fail=0
grep -qx '50:application/x-vardo-project:\*\.vrd' "$tmp/globs2" ||
  { echo "$xml: *.vrd is not mapped to application/x-vardo-project"; fail=1; }
grep -qx 'application/x-vardo-project:vardo2012' "$tmp/icons" ||
  { echo "$xml: application/x-vardo-project has not the icon vardo2012"; fail=1; }
exit $fail
