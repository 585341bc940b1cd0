#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it: the same files as an
# installation under /usr, Qt declared as dependencies and not bundled.
# Usage: check_package.sh BUILD-FOLDER SOURCE-FOLDER
set -euo pipefail
build=$1
src=$2
. "$(dirname "$0")/expected_files.sh"
out=$(mktemp -d "${TMPDIR:-/tmp}/vardo-deb-XXXXXX")
trap 'rm -rf "$out"' EXIT

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null)
package=$(find "$out" -maxdepth 1 -name 'vardo_*.deb')
[ -n "$package" ] || { echo "cpack made no vardo_*.deb"; ls "$out"; exit 1; }

actual=$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./usr/||' |
  LC_ALL=C sort)
expected=$(expected_files "$src" "$build")
if [ "$actual" != "$expected" ]; then
  echo "The package's files differ from the expected ones (< expected, > packaged):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libqt6printsupport6 libstdc++6; do
  [[ ", $depends," == *", $library,"* ]] || { echo "Depends lacks $library: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$package" Package)" = vardo ] || { echo "the package is not named vardo"; exit 1; }
