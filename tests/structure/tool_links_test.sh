#!/usr/bin/env bash
# ravlo-tool starts without Qt Gui: no library it loads, directly or through another, is Qt Gui,
# Widgets or a display, font or GL library.
# usage: tool_links_test.sh RAVLO_TOOL
set -euo pipefail
tool=$1
libraries=$(ldd "$tool")
printf '%s\n' "$libraries"
if ! grep -q 'libQt6Core' <<<"$libraries"; then
  echo "FAIL: ldd did not list the tool's libraries"
  exit 1
fi
gui=$(grep -E 'libQt6(Gui|Widgets|OpenGL|DBus|XcbQpa)|lib(GL|GLX|EGL|OpenGL|GLdispatch|xkbcommon|fontconfig|freetype|harfbuzz|X11|xcb)[.-]' <<<"$libraries" || true)
if [ -n "$gui" ]; then
  printf 'FAIL: the tool loads\n%s\n' "$gui"
  exit 1
fi
echo "ok"
