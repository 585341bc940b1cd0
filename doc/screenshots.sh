#!/usr/bin/env bash
# Makes the user's manual's pictures of the real program: starts vardo2012 on
# a private X display (Xvfb) with a window manager, works through the first
# project's steps with the keyboard (xdotool) and saves each view, cut to the
# program's window, into doc/images/; the graphs come from `vardo plot` and the
# Python chapter's example study.
#
#   doc/screenshots.sh [BUILD-BIN-FOLDER]     (default: build/bin)
#
# Needs the Debian packages xvfb, openbox, xdotool, x11-utils and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/bin}")
images=$(realpath doc/images)
work=$(mktemp -d "${TMPDIR:-/tmp}/vardo-shots-XXXXXX")
cp examples/clay_sand.vrd "$work/pier.vrd"
export XDG_CONFIG_HOME=$work/config VARDO_QUIET=1

display=:$(( 150 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
export DISPLAY=$display
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & wm=$!
sleep 1
(cd "$work" && exec "$bin/vardo2012" pier.vrd) & app=$!
trap 'kill $app $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "the program's window did not appear" >&2; exit 1; }
xdotool windowsize --sync "$win" 1000 700 windowmove --sync "$win" 40 40
sleep 1

# shot NAME: the program's window (and whatever stands over it) as NAME.png.
shot() {
  sleep 0.8
  # The frame's place on the screen, title bar included; the root window's
  # picture of it also holds the message boxes standing over the program.
  # xwininfo gives the program's own window; the window manager's frame
  # extents (left, right, top, bottom) add the border and the title bar.
  local frame extents
  extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  frame=$(xwininfo -id "$win" | awk -v e="${extents:-0,0,0,0}" '
    BEGIN {split(e, f, ",")}
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print w + f[1] + f[2] "x" h + f[3] + f[4] "+" x - f[1] "+" y - f[3]}')
  # A palette of 128 colours keeps the pictures small without a visible change.
  import -window root -crop "$frame" +repage "$work/shot.png"
  convert "$work/shot.png" -strip +dither -colors 128 -define png:compression-level=9 \
    "$images/$1.png"
  echo "doc/images/$1.png"
}
keys() { xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true; xdotool key --delay 150 "$@"; }

# The data windows are shot one at a time; the layer table, the elevation
# view and a graph then stay open, so that the menus and the main window are
# shown over a project at work rather than over an empty frame.
keys alt+t d; shot shaft-dialog;      keys ctrl+w
keys alt+t l; shot layer-table
keys Tab Tab space; shot soil-table;  keys ctrl+w
keys alt+c v; shot elevation-view
keys alt+c r; shot run-complete;      keys Return
# The combined graph with its soil-layer strip (Plot > Show Soil Layer, the
# first of the two items on S), for the Plot menu.
keys alt+g o alt+p s Return
keys alt+p;   shot plot-menu;         keys Escape
keys alt+t;   shot data-menu;         keys Escape
keys alt+c;   shot computation-menu;  keys Escape
keys alt+g;   shot graphics-menu;     keys Escape
keys alt+h;   shot help-menu;         keys Escape
shot main-window

# The graphs of the manuals, drawn by `vardo plot` from the run's plot data
# as the graph window saves them.
"$bin/vardo" plot -q "$work/pier.vrd" --graph combined --layers --width 6.5 --height 4.5 --ppi 96 \
  --out "$images/combined-graph.png"
echo "doc/images/combined-graph.png"
"$bin/vardo" plot -q "$work/pier.vrd" --graph settlement-combined --width 6.5 --height 4.5 --ppi 96 \
  --out "$images/settlement-graph.png"
echo "doc/images/settlement-graph.png"

# The Python chapter's graph, drawn by its example study with the package the
# build made (build/python beside the build's bin folder), as a user runs it.
PYTHONPATH="$(dirname "$bin")/python" /usr/bin/python3 examples/python/reliability_vs_length.py \
  "$images/reliability-vs-length.png" >/dev/null
echo "doc/images/reliability-vs-length.png"
