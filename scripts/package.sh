#!/usr/bin/env bash
# Builds the Debian package ravlo_<version>_<arch>.deb into build-package/ with CPack (a release
# build with the distribution's hardening flags, without the tests and benchmarks), then checks it
# as tests/install/package_test.sh does (lintian, AppStream, manual pages).
#   scripts/package.sh --source   builds the source package and the binary packages from debian/
#                                 with dpkg-buildpackage -us -uc instead, into build-source/, and
#                                 runs lintian on the .changes
# Either way SOURCE_DATE_EPOCH is the last commit's time (unless it is set), so that the same commit
# gives the same package, byte for byte, wherever it is built.
# Install it with    sudo apt install ./build-package/ravlo_*.deb   (or ./build-source/ravlo_*.deb)
# and remove it with sudo apt remove ravlo
# Other arguments go to CMake; a distributor names themselves as the maintainer with
#   scripts/package.sh -DRAVLO_MAINTAINER="Name <address>"
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-l10n-tools libgl-dev
          libx11-dev libxcb1-dev zlib1g-dev libdeflate-dev libpng-dev pkgconf dpkg-dev debhelper file lintian appstream
          desktop-file-utils groff-base man-db)
. scripts/packages.sh
install_missing "${packages[@]}"

if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir > /dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

if [ "${1:-}" = --source ]; then
  scripts/source-package.sh build-source
  lintian --display-info --fail-on error,warning build-source/ravlo_*.changes
  ls -1 "$PWD"/build-source/*.deb "$PWD"/build-source/*.dsc
  exit
fi

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRAVLO_BUILD_TESTS=OFF -DRAVLO_BUILD_BENCHMARKS=OFF "$@"
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB)
version=$(sed -n 's/^project(ravlo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
bash tests/install/package_test.sh build-package "$version" ON
ls -1 "$PWD"/build-package/ravlo_*.deb
