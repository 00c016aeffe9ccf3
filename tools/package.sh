#!/usr/bin/env bash
# Builds the Debian package build-package/helvor_<version>_<arch>.deb: the programs in
# /usr/bin (stripped), their files in /usr/share/helvor, the launcher, the icon, the dial
# file types, the manual pages, the licence and the changelog; then checks it with lintian.
# It builds in a folder of its own, so that a tree configured for the tests stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
# Every option is given, so that a folder configured before by hand packages a plain build.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELVOR_TESTS=OFF -DHELVOR_BENCH=OFF -DHELVOR_QT=ON \
  -DHELVOR_SANITIZE=OFF -DHELVOR_WERROR=OFF
cmake --build build-package -j"$(nproc)"
rm -f build-package/helvor_*.deb
(cd build-package && cpack -G DEB)
deb=$(ls build-package/helvor_*.deb)
echo "$deb"
# What a user's system gets (stripped programs, licence, changelog, manual pages, control
# fields), and lintian: errors fail the package, warnings are shown.
tests/install/package_test.sh build-package
