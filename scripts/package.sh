#!/usr/bin/env bash
# Builds the Debian package ravlo_<version>_<arch>.deb into build-package/ (a release build without
# the tests and benchmarks). Install it with   sudo apt install ./build-package/ravlo_*.deb
# and remove it with                          sudo apt remove ravlo
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libgl-dev dpkg-dev file)
. scripts/packages.sh
install_missing "${packages[@]}"

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRAVLO_BUILD_TESTS=OFF -DRAVLO_BUILD_BENCHMARKS=OFF
cmake --build build-package --parallel "$(nproc)"
(cd build-package && cpack -G DEB)
ls -1 "$PWD"/build-package/ravlo_*.deb
