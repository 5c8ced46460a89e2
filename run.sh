#!/usr/bin/env bash
# Sets up, builds a release build, lays out the program folder and starts Nimbrix.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_TESTS=OFF
cmake --build build-release
if [ -x build-release/program/Nimbrix ]; then
  exec build-release/program/Nimbrix "$@"
fi
echo "Nimbrix: the main window is not built yet."
