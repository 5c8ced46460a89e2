#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build, then the Qt-free parts (core, decoder,
# tools) built alone without Qt with their tests. Both runs include the layer check.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_WERROR=ON
cmake --build build-test
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-test-noqt -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_WERROR=ON -DNIMBRIX_WITH_QT=OFF
cmake --build build-test-noqt
(cd build-test-noqt && ctest --output-on-failure -j "$(nproc)")
