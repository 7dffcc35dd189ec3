#!/usr/bin/env bash
# Builds the source package and the binary packages from debian/ with dpkg-buildpackage, in a copy
# of the source tree (its tracked files) at FOLDER/ravlo-<version>, so that the packages, the
# .dsc and the .changes land in FOLDER and the tree itself stays as it is. SOURCE_DATE_EPOCH is
# the last commit's time unless it is set: the same commit gives the same packages, wherever built.
# usage: source-package.sh FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
folder=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -SVersion)
tree=$folder/ravlo-${version%-*}

checkout=$([ "$(git -C "$source_dir" rev-parse --show-toplevel 2> /dev/null)" = "$source_dir" ] && echo yes || true)
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && [ -n "$checkout" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

rm -rf "$tree"
mkdir -p "$tree"
# The copy's files get the time of copying, as a fresh checkout's do.
if [ -n "$checkout" ]; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard \
     | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done \
     | tar --null -T - -cf -) | tar -xmf - -C "$tree"
else
  tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -xmf - -C "$tree"
fi
cd "$tree"
DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}" dpkg-buildpackage -us -uc
