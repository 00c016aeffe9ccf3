#!/usr/bin/env bash
# Installs what is missing, builds Helvor and starts it on an example dial.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHELVOR_TESTS=OFF -DHELVOR_BENCH=OFF
cmake --build build -j"$(nproc)" --target helvor helvor-cli 2>/dev/null || cmake --build build -j"$(nproc)"
example="build/Mes cadrans/Cadran horizontal.hvd"
if [ -x build/helvor ]; then
  if [ -f "$example" ]; then exec build/helvor "$example"; else exec build/helvor; fi
else
  echo "The window comes later; for now the engine is built and tested by tools/test.sh."
fi
