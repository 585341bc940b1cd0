#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it: exactly the
# expected files, the desktop entry and file type well formed, the installed
# program finding its engine and its manuals from there, and the installed
# vardo drawing a graph with the drawing module installed beside it.
# Usage: check_install.sh BUILD-FOLDER SOURCE-FOLDER
set -euo pipefail
build=$1
src=$2
. "$(dirname "$0")/expected_files.sh"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/vardo-install-XXXXXX")
work=$(mktemp -d "${TMPDIR:-/tmp}/vardo-install-work-XXXXXX")
trap 'rm -rf "$prefix" "$work"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected=$(expected_files "$src" "$build")
if [ "$actual" != "$expected" ]; then
  echo "The installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

for program in bin/vardo2012 bin/vardo; do
  [ -x "$prefix/$program" ] || { echo "$program is not executable"; exit 1; }
done
grep -qx 'Exec=vardo2012 %f' "$prefix/share/applications/vardo2012.desktop" ||
  { echo "the desktop entry does not start vardo2012 with the file"; exit 1; }
grep -qx 'MimeType=application/x-vardo-project;' "$prefix/share/applications/vardo2012.desktop" ||
  { echo "the desktop entry does not claim .vrd files"; exit 1; }
grep -q '<glob pattern="\*.vrd"/>' "$prefix/share/mime/packages/vardo.xml" ||
  { echo "the file type does not name *.vrd"; exit 1; }
if command -v xmllint >/dev/null; then xmllint --noout "$prefix/share/mime/packages/vardo.xml"; fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/vardo2012.desktop"
fi

# The installed programs run from there.
"$prefix/bin/vardo2012" --version | grep -q '^vardo2012 ' ||
  { echo "the installed vardo2012 does not start"; exit 1; }

# The installed command line runs a project and draws one of its graphs: it
# loads vardo_plot.so from its own folder.
cp "$src/examples/clay_sand.vrd" "$work/"
"$prefix/bin/vardo" run -q "$work/clay_sand.vrd"
"$prefix/bin/vardo" plot "$work/clay_sand.vrd" --graph skin --out "$work/skin.png" -q
[ "$(head -c 4 "$work/skin.png" | od -An -tx1 | tr -d ' ')" = 89504e47 ] ||
  { echo "the installed vardo did not draw a PNG graph"; exit 1; }

# The installed window: Help opens the installed manuals, Run finds the
# installed engine beside the program.
VARDO_INSTALLED_PREFIX="$prefix" "$build/bin/gui_tests" \
  --gtest_also_run_disabled_tests --gtest_filter='DISABLED_InstalledProgram.*'
