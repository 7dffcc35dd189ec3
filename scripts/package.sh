#!/usr/bin/env bash
# Builds the Debian package ravlo_<version>-<revision>_<arch>.deb into build-package/ (a release
# build with the distribution's hardening flags, without the tests and benchmarks), then checks it
# as tests/install/package_test.sh does (lintian, AppStream, manual pages).
# Install it with    sudo apt install ./build-package/ravlo_*.deb
# and remove it with sudo apt remove ravlo
# Arguments go to CMake; a distributor names themselves as the maintainer with
#   scripts/package.sh -DRAVLO_MAINTAINER="Name <address>"
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-l10n-tools libgl-dev dpkg-dev file
          lintian appstream desktop-file-utils groff-base man-db)
. scripts/packages.sh
install_missing "${packages[@]}"

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRAVLO_BUILD_TESTS=OFF -DRAVLO_BUILD_BENCHMARKS=OFF "$@"
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB)
version=$(sed -n 's/^project(ravlo VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
bash tests/install/package_test.sh build-package "$version" ON
ls -1 "$PWD"/build-package/ravlo_*.deb
