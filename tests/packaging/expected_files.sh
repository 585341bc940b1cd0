# The files an installation holds, relative to its prefix, sorted: the
# programs, the engine and the graph drawing module beside them, the manuals
# as the sources hold them (HTML and PDF), the example projects, the desktop
# entry, the icon and the file type, and the Python package vardo (its sources
# and the compiled module the build made) where the build has it. Sourced by
# the checks.
expected_files() {
  local src=$1 build=$2
  {
    if [ -d "$build/python/vardo" ]; then
      (cd "$src/python/vardo" && ls *.py; cd "$build/python/vardo" && ls _vardo*.so) |
        sed 's|^|lib/python3/dist-packages/vardo/|'
    fi
    printf '%s\n' bin/vardo2012 bin/vardo bin/Vardo2012_DLL.so bin/vardo_plot.so \
      share/applications/vardo2012.desktop share/mime/packages/vardo.xml \
      share/icons/hicolor/scalable/apps/vardo2012.svg
    for size in 16 24 32 48 64 128 256; do
      echo "share/icons/hicolor/${size}x${size}/apps/vardo2012.png"
    done
    (cd "$src/doc" && find . -type f \( -name '*.html' -o -name '*.css' -o -name '*.png' -o -name '*.svg' \
      -o -name '*.pdf' \) | sed 's|^\./|share/doc/vardo/|')
    (cd "$src/examples" && find . -type f \( -name '*.vrd' -o -name '*.md' \) | sed 's|^\./|share/vardo/examples/|')
  } | LC_ALL=C sort
}
