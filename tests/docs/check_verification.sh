#!/usr/bin/env bash
# Regenerates the verification manual from fresh runs of examples/verification/
# into a temporary file and fails when it differs from the committed
# doc/verification-manual.html, or when a number lies outside its tolerance:
# the manual can never drift from the program.
#   check_verification.sh VARDO SOURCE_DIR
set -euo pipefail
vardo=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$src/doc/make_verification.py" "$vardo" "$tmp/verification-manual.html"
if grep -q 'OUTSIDE' "$tmp/verification-manual.html"; then
  echo "A number of the verification manual lies outside its tolerance:" >&2
  grep -B1 'OUTSIDE' "$tmp/verification-manual.html" >&2
  exit 1
fi
if ! diff -u "$src/doc/verification-manual.html" "$tmp/verification-manual.html"; then
  echo "doc/verification-manual.html is not what the program gives today: run ./dev docs" >&2
  exit 1
fi
