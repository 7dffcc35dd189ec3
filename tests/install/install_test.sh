#!/usr/bin/env bash
# The install and the Debian package as a user gets them: installs the build into a temporary
# prefix, runs the installed ravlo-tool and the installed program (offscreen) from there, checks
# the desktop entry, and compares the package's files with the install's.
# usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
expected_version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
# Its list of files, kept before cpack's own staging install writes the build's list anew.
cp "$build/install_manifest.txt" "$work/install_manifest.txt"

desktop_entry=share/applications/org.ravlo.ravlo.desktop

# What the install holds.
for f in bin/ravlo bin/ravlo-tool share/ravlo/method.txt share/ravlo/method_en.txt $desktop_entry \
         share/icons/hicolor/16x16/apps/ravlo.png share/icons/hicolor/48x48/apps/ravlo.png \
         share/icons/hicolor/256x256/apps/ravlo.png share/icons/hicolor/scalable/apps/ravlo.svg \
         share/bash-completion/completions/ravlo share/bash-completion/completions/ravlo-tool; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/ravlo" ] && [ -x "$prefix/bin/ravlo-tool" ] || fail "the programs are not executable"

# The desktop entry.
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/$desktop_entry" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is missing (package desktop-file-utils): the entry is not validated"
  exit 77
fi
grep -qx 'Exec=ravlo %f' "$prefix/$desktop_entry" || fail "Exec line"

# The installed tool, on the installed sample pictures.
samples=$("$prefix/bin/ravlo-tool" list "$prefix/share/ravlo" | wc -l)
[ "$samples" -ge 18 ] || fail "the installed samples list $samples pictures"
first=$("$prefix/bin/ravlo-tool" list "$prefix/share/ravlo" | head -n 1)
"$prefix/bin/ravlo-tool" convert --colors 8 "$prefix/share/ravlo/$first" "$work/out.bmp" > "$work/convert.out"
grep -q ': 8-bit BMP, [0-9]* colours$' "$work/convert.out" || fail "convert said: $(cat "$work/convert.out")"
"$prefix/bin/ravlo-tool" info "$work/out.bmp" | grep -q '74 x 94, BMP, 8-bit' || fail "info of the converted picture"
mkdir "$work/batch"
"$prefix/bin/ravlo-tool" convert --to png "$prefix/share/ravlo" "$work/batch" | tail -n 1 \
  | grep -qx "$samples converted, 0 failed" || fail "the batch convert of the samples"

# The installed program: --version without a display, then a start and a closing (offscreen) that
# opens the installed samples and keeps its settings in the user's config folder.
version=$(env -u DISPLAY "$prefix/bin/ravlo" --version)
[ "$version" = "ravlo $expected_version" ] || fail "ravlo --version says '$version'"
env -u DISPLAY "$prefix/bin/ravlo" --help | grep -q 'ravlo \[options\] \[FOLDER | PICTURE\]' || fail "ravlo --help"
status=0
QT_QPA_PLATFORM=offscreen "$prefix/bin/ravlo" one two 2> /dev/null || status=$?
[ "$status" -eq 2 ] || fail "ravlo with two paths exits $status, not 2"
config=$work/config
XDG_CONFIG_HOME=$config HOME=$work QT_QPA_PLATFORM=offscreen "$prefix/bin/ravlo" 2> "$work/ravlo.err" &
pid=$!
sleep 3
kill -0 "$pid" 2> /dev/null || fail "the installed program ended by itself: $(cat "$work/ravlo.err")"
kill -TERM "$pid"
wait "$pid" || fail "the installed program did not close cleanly"
ini=$config/ravlo/ravlo.ini
[ -f "$ini" ] || fail "no settings in the user's config folder"
grep -qx "MofPath=$prefix/share/ravlo" "$ini" || fail "the program did not open share/ravlo: $(cat "$ini")"
[ ! -e "$prefix/bin/ravlo.ini" ] && [ ! -e "$prefix/share/ravlo/ravlo.ini" ] || fail "settings written into the install"

# The package holds what the install holds, under /usr, and declares what the program needs.
command -v cpack > /dev/null && command -v dpkg-deb > /dev/null || { echo "cpack or dpkg-deb missing"; exit 77; }
(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log") || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/ravlo_"$expected_version"*_*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort > "$work/package.files"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) > "$work/install.files"
diff "$work/install.files" "$work/package.files" || fail "the package's files differ from the install's"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins; do
  grep -q "$needed" <<< "$depends" || fail "the package does not depend on $needed: $depends"
done
# What the program runs without is recommended, not required.
recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in fonts-noto-cjk qt6-translations-l10n; do
  grep -q "$wanted" <<< "$recommends" || fail "the package does not recommend $wanted: $recommends"
  ! grep -q "$wanted" <<< "$depends" || fail "the package depends on $wanted, which it only needs to recommend"
done

# The install's manifest removes all of it again, as the README says.
! grep -v "^$prefix/" "$work/install_manifest.txt" || fail "install_manifest.txt names files outside the prefix"
xargs -d '\n' rm -f -- < "$work/install_manifest.txt"
left=$(cd "$prefix" && find . ! -type d)
[ -z "$left" ] || fail "removing the files of install_manifest.txt leaves: $left"
echo "install and package: OK ($samples sample pictures)"
