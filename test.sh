#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build, then the Qt-free parts (core, decoder,
# tools) built alone without Qt with their tests. Both runs include the layer check. With four
# cores or more the full suite runs once more, built by clang with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_WERROR=ON
cmake --build build-test
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-test-noqt -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_WERROR=ON -DNIMBRIX_WITH_QT=OFF
cmake --build build-test-noqt
(cd build-test-noqt && ctest --output-on-failure -j "$(nproc)")

# The sanitized build costs about 17 CPU minutes (some 9 minutes on two cores): on fewer than
# four cores it is left to the command in the README, so the run stays well under half an hour.
if [ "$(nproc)" -ge 4 ]; then
  CC=clang CXX=clang++ cmake -S . -B build-test-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_WERROR=ON \
    -DNIMBRIX_SANITIZE=ON
  cmake --build build-test-asan
  (cd build-test-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
else
  echo "Fewer than four cores: the sanitized tests are skipped (see README, Sanitized tests)"
fi
