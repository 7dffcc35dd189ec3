#!/usr/bin/env bash
# The include check on a copy of src/ with one fault of each kind put in: it names each and fails.
# usage: include_graph_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/src" "$work/src"
cd "$work/src"

# Platform code reaching up into imaging (also a cycle: imaging includes platform).
printf '#include "imaging/PictureFormat.h"\n' >> platform/Color.h
# Logic without windows including a widget header and a window header.
printf '#include <QWidget>\n#include "platform/ui/PictureBox.h"\n' >> browser/FolderListing.cpp
# Picture logic reading through Qt Gui.
printf '#include <QImage>\n' >> platform/BmpPicture.cpp
# The editor's windows reaching the browser's logic, which they do not build on.
printf '#include "browser/FolderListing.h"\n' >> editor/ui/frmRayer.cpp
# A project header that is not there.
printf '#include "shell/Missing.h"\n' >> shell/iniRW.cpp

status=0
out=$(python3 "$root/scripts/include-graph.py" "$work/src") || status=$?
printf '%s\n' "$out"
expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "FAIL: the check did not say: $1"
    exit 1
  fi
}
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1"; exit 1; }
expect "platform/Color.h: layer break: ravlo_platform does not build on ravlo_imaging (imaging/PictureFormat.h)"
expect "folder cycle: imaging <-> platform <-> shell"
expect "browser/FolderListing.cpp: code without windows includes the widget header <QWidget>"
expect "browser/FolderListing.cpp: code without windows includes the window header platform/ui/PictureBox.h"
expect "platform/BmpPicture.cpp: code without windows includes the Qt Gui header <QImage>"
expect "editor/ui/frmRayer.cpp: layer break: ravlo_editor_ui does not build on ravlo_browser (browser/FolderListing.h)"
expect "shell/iniRW.cpp: includes shell/Missing.h, which does not exist"
echo "ok"
