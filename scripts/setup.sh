#!/usr/bin/env bash
# Installs what ravlo needs on Debian 12 (as root, or through sudo) and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-qpa-plugins libgl-dev
          libx11-dev libxcb1-dev zlib1g-dev libdeflate-dev libpng-dev pkgconf
          libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk qt6-translations-l10n xvfb xauth
          desktop-file-utils dpkg-dev debhelper file lintian appstream groff-base man-db python3)
. scripts/packages.sh
install_missing "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
