#!/usr/bin/env bash
# Builds the Debian package build/helvor_<version>_<arch>.deb: the programs in /usr/bin,
# their files in /usr/share/helvor, the launcher, the icon and the dial file types.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
# Every option is given, so that a tree configured before (by tools/test.sh with warnings
# as errors, or by hand with sanitizers) packages a plain build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELVOR_TESTS=OFF -DHELVOR_BENCH=OFF -DHELVOR_QT=ON \
  -DHELVOR_SANITIZE=OFF -DHELVOR_WERROR=OFF
cmake --build build -j"$(nproc)"
(cd build && cpack -G DEB)
ls build/helvor_*.deb
