#!/usr/bin/env bash
# Installs what is missing, builds Helvor and starts it on an example dial.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# Every option is given, so that a tree configured before by tools/test.sh is a plain
# build again.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELVOR_TESTS=OFF -DHELVOR_BENCH=OFF -DHELVOR_QT=ON \
  -DHELVOR_SANITIZE=OFF -DHELVOR_WERROR=OFF
cmake --build build -j"$(nproc)"
exec build/helvor "build/Mes cadrans/Cadran horizontal.hvd"
