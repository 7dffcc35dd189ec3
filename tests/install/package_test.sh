#!/usr/bin/env bash
# The Debian package as a distribution would judge it: lintian finds no error or warning (and, when
# the build took the distribution's flags, no binary left unhardened or carrying needless
# sections), the AppStream metadata and the desktop entry validate and name each other, both
# manual pages render without a warning and name every option the programs' --help names, and the
# copyright, changelogs and description are as Debian wants them and as debian/ has them.
# usage: package_test.sh BUILD_DIR VERSION DISTRIBUTION_FLAGS(ON|OFF)
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
hardened=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb lintian appstreamcli groff man desktop-file-validate; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 77; }
done

(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log") || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/ravlo_"$version"*_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/ravlo

# lintian: no error or warning; the only overrides are the places of method.txt and its English.
lintian --display-info --show-overrides --fail-on error,warning "$deb" > "$work/lintian.out" 2>&1 \
  || fail "lintian: $(cat "$work/lintian.out")"
overrides=$(grep -v '^#' "$root/usr/share/lintian/overrides/ravlo" | grep .)
[ "$overrides" = "ravlo: package-contains-documentation-outside-usr-share-doc [usr/share/ravlo/method.txt]
ravlo: package-contains-documentation-outside-usr-share-doc [usr/share/ravlo/method_en.txt]" ] \
  || fail "lintian overrides beyond the help files' places: $overrides"
if [ "$hardened" = ON ]; then
  ! grep -E 'hardening-no-(bindnow|relro|pie|stackprotector)|binary-has-unneeded-section' "$work/lintian.out" \
    || fail "the programs are not hardened and stripped as a distribution builds them"
  for program in ravlo ravlo-tool; do
    readelf -d "$root/usr/bin/$program" | grep -q 'FLAGS_1.*NOW.*PIE' || fail "$program is not PIE with BIND_NOW"
    ! readelf -S "$root/usr/bin/$program" | grep -qE '\.(debug_info|symtab|comment) ' || fail "$program is not stripped"
  done
fi

# The package's control fields.
description=$(dpkg-deb -f "$deb" Description)
long=$(awk 'length > 80' <<< "$description")
[ -z "$long" ] || fail "description lines longer than 80 columns: $long"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[a-z]+>$' <<< "$maintainer" || fail "maintainer '$maintainer'"
! grep -qiE '@(localhost|example)' <<< "$maintainer" || fail "maintainer on a local host: $maintainer"

# Copyright: machine-readable, the MIT text word for word.
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" \
  || fail "copyright is not in the machine-readable format"
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright does not name the MIT (Expat) licence"
words() { tr -s ' \n.' '\n\n\n' | grep .; }
diff <(sed -n '/^Permission/,$p' "$source_dir/LICENSE" | words) \
     <(sed -n '/^ Permission/,$p' "$doc/copyright" | words) > /dev/null || fail "copyright's licence text differs from LICENSE"
grep -qx 'Copyright: 2026 the ravlo authors' "$doc/copyright" || fail "copyright holder"

# Changelogs: compressed; the package is native, so changelog.gz is the Debian one, starting at
# this package's version, with the program's own CHANGELOG.md beside it.
for log in changelog.gz CHANGELOG.md.gz; do
  [ -f "$doc/$log" ] || fail "$log is missing"
  gzip -t "$doc/$log" || fail "$log is not gzip"
done
zcat "$doc/CHANGELOG.md.gz" | grep -q "^## $version " || fail "CHANGELOG.md.gz has no entry for $version"
package_version=$(dpkg-deb -f "$deb" Version)
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^ravlo ($package_version) " \
  || fail "changelog.gz does not start at $package_version"
zcat "$doc/changelog.gz" | grep -qE '^ -- [^<>]+ <[^<>@ ]+@[^<>@ ]+\.[a-z]+>  ' || fail "changelog.gz is not signed"

# The copyright, the changelog and the override are debian/'s, as the source package has them.
cmp "$doc/copyright" "$source_dir/debian/copyright" || fail "copyright is not debian/copyright"
zcat "$doc/changelog.gz" | cmp - "$source_dir/debian/changelog" || fail "changelog.gz is not debian/changelog"
cmp "$root/usr/share/lintian/overrides/ravlo" "$source_dir/debian/ravlo.lintian-overrides" \
  || fail "the lintian override is not debian/ravlo.lintian-overrides"

# The desktop entry and the AppStream metadata: one id, both valid; the entry claims no folders.
id=org.ravlo.ravlo
entry=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -q '^MimeType=.*image/bmp;' "$entry" && grep -q '^MimeType=.*image/png;' "$entry" || fail "the entry does not open BMP and PNG"
! grep -q 'inode/directory' "$entry" || fail "the desktop entry claims folders"
appstreamcli validate --no-net --pedantic --explain "$metainfo" > "$work/appstream.out" 2>&1 \
  || fail "appstreamcli: $(cat "$work/appstream.out")"
! grep -qE '^[EWI]:' "$work/appstream.out" || fail "appstreamcli: $(cat "$work/appstream.out")"
# The metainfo beside the desktop entry and the icons it names, as a software centre reads them.
appstreamcli validate-tree --no-net --pedantic "$root" > "$work/appstream-tree.out" 2>&1 \
  || fail "appstreamcli validate-tree: $(cat "$work/appstream-tree.out")"
grep -q "<id>$id</id>" "$metainfo" && grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not name the desktop entry $id.desktop"
for lang in '' ' xml:lang="ja"'; do
  for element in summary caption p; do
    grep -q "<$element$lang>" "$metainfo" || fail "the metainfo has no <$element$lang>"
  done
done

# Manual pages: one for each program, compressed, rendering without a warning, for this version,
# naming every option the program's --help names.
for program in ravlo ravlo-tool; do
  page=$root/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page for $program"
  zcat "$page" > "$work/$program.1"
  warnings=$(groff -ww -z -man "$work/$program.1" 2>&1)
  [ -z "$warnings" ] || fail "groff on $program(1): $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$work/$program.1" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man on $program(1): $warnings"
  grep -q "^\.TH .* \"ravlo $version\"" "$work/$program.1" || fail "$program(1) is not the page of ravlo $version"
  sed 's/\\-/-/g' "$work/$program.1" > "$work/$program.roff" # the options as a reader sees them
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' EXAMPLES; do
    grep -qx "\.SH $section" "$work/$program.roff" || fail "$program(1) has no $section section"
  done
  options=$(env -u DISPLAY "$build/bin/$program" --help | grep -oE '(^|[][ ,|])--?[a-zA-Z0-9][a-zA-Z0-9-]*' \
              | sed 's/^[][ ,|]//' | grep -vxE -- '-[0-9]{2,}' | sort -u)
  [ -n "$options" ] || fail "$program --help names no option"
  for option in $options; do
    grep -qE -- "(^|[^a-zA-Z0-9-])$option([^a-zA-Z0-9-]|\$)" "$work/$program.roff" \
      || fail "$program(1) does not document $option"
  done
done
grep -qx '\.SH FILES' "$work/ravlo.roff" && grep -q '\.config/ravlo/ravlo\.ini' "$work/ravlo.roff" \
  || fail "ravlo(1) does not say where the settings file is"
for command in list convert info; do
  grep -qE "^\.BI? $command( |\$)" "$work/ravlo-tool.roff" || fail "ravlo-tool(1) does not describe the command $command"
done
echo "package: OK ($(basename "$deb"))"
