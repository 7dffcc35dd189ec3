#!/usr/bin/env bash
# The source package as a distribution builds it: dpkg-buildpackage -us -uc (scripts/source-package.sh)
# from two copies of the tree in two different folders, at two different times, gives the same
# bytes: the .deb, its debug symbols, the .dsc and the source tarball. lintian passes the .changes
# (source and binaries) without an error or a warning. CPack, run in both of those builds, gives
# one and the same package too, holding the same files as the source package's, its documents and
# data byte for byte, with the same control fields.
# usage: source_package_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-buildpackage dh lintian cpack; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 77; }
done
(cd "$source_dir" && dpkg-checkbuilddeps) 2> "$work/builddeps" \
  || fail "$(cat "$work/builddeps"): scripts/setup.sh must install what debian/control builds with"

# The time of the last commit, as scripts/source-package.sh takes it, for CPack as well.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2> /dev/null \
                      || dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)
  export SOURCE_DATE_EPOCH
fi

# Two builds side by side, four jobs in all.
jobs=$(( $(nproc) < 4 ? 1 : 2 ))
first=$work/first
second=$work/second/a-longer-folder
for folder in "$first" "$second"; do
  mkdir -p "$folder"
  DEB_BUILD_OPTIONS=parallel=$jobs bash "$source_dir/scripts/source-package.sh" "$folder" > "$folder.log" 2>&1 &
  sleep 2 # the second copy's files are newer
done
for folder in "$first" "$second"; do
  wait -n || fail "dpkg-buildpackage: $(tail -n 30 "$first.log" "$second.log")"
done

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -SVersion)
changes=$first/ravlo_${version}_$(dpkg --print-architecture).changes
[ -f "$changes" ] || fail "no $(basename "$changes")"
# What the .changes uploads, less the .buildinfo, which records the build itself (its folder, its date).
files=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* [^ ]* [^ ]* //p' "$changes" | grep -v '\.buildinfo$')
for f in $files; do
  cmp -s "$first/$f" "$second/$f" || fail "$f differs between the two builds:
$(diff <(dpkg-deb -c "$first/$f" 2>&1) <(dpkg-deb -c "$second/$f" 2>&1) | head -n 20)"
done
grep -q '\.dsc$' <<< "$files" && grep -q "^ravlo_${version}_.*\.deb$" <<< "$files" && grep -q '^ravlo-dbgsym_' <<< "$files" \
  || fail "the .changes does not list the source, the package and its debug symbols: $files"

lintian --display-info --fail-on error,warning "$changes" > "$work/lintian.out" 2>&1 \
  || fail "lintian: $(cat "$work/lintian.out")"

# CPack in each build folder.
for folder in "$first" "$second"; do
  (cd "$folder"/ravlo-*/obj-* && cpack -G DEB -B "$folder/cpack" > "$folder/cpack.log" 2>&1) || fail "cpack: $(cat "$folder/cpack.log")"
done
cpack_deb=$(ls "$first"/cpack/ravlo_*.deb)
cmp -s "$cpack_deb" "$second/cpack/$(basename "$cpack_deb")" || fail "the CPack packages of the two builds differ"
[ "$(basename "$cpack_deb")" = "ravlo_${version}_$(dpkg --print-architecture).deb" ] || fail "CPack made $(basename "$cpack_deb")"

# The two packagings: the same files, the same documents and data, the same fields.
deb=$first/ravlo_${version}_$(dpkg --print-architecture).deb
dpkg-deb -x "$deb" "$work/dh"
dpkg-deb -x "$cpack_deb" "$work/cpack"
diff -r --exclude=bin "$work/dh" "$work/cpack" || fail "the CPack package's files differ from the source package's"
diff <(cd "$work/dh" && find . | sort) <(cd "$work/cpack" && find . | sort) || fail "the two packages hold different files"
for field in Package Version Maintainer Section Priority Homepage Recommends Description; do
  [ "$(dpkg-deb -f "$deb" "$field")" = "$(dpkg-deb -f "$cpack_deb" "$field")" ] \
    || fail "$field: '$(dpkg-deb -f "$deb" "$field")' in the source package, '$(dpkg-deb -f "$cpack_deb" "$field")' in CPack's"
done
for needed in libqt6widgets6 qt6-qpa-plugins; do
  dpkg-deb -f "$cpack_deb" Depends | grep -q "$needed" || fail "CPack's package does not depend on $needed"
  dpkg-deb -f "$deb" Depends | grep -q "$needed" || fail "the source package does not depend on $needed"
done
echo "source package: OK ($(wc -w <<< "$files") files the same from two folders; CPack's package the same too)"
