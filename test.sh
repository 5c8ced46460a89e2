#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build, then the Qt-free parts (core, decoder,
# tools) built alone without Qt with their tests. Both runs include the layer check. With four
# cores or more the full suite runs once more, built by clang with ASan and UBSan. Every stage
# runs whatever became of the others; the run ends with one line per stage and fails when any
# stage failed.
set -uo pipefail
cd "$(dirname "$0")"

summary=()
failed=0

# Records the outcome of a stage: its name, its status and what to add.
record() {
  summary+=("$1: $2${3:+ ($3)}")
  [ "$2" = failed ] && failed=1
  return 0
}

# Runs a stage's command and records its outcome.
stage() {
  local name=$1
  shift
  echo "=== $name"
  if "$@"; then
    record "$name" passed
  else
    record "$name" failed
  fi
}

# Configures and builds in `dir` with the cmake options given, then runs its tests with a
# JUnit report, which gives the counts and the reasons of the skipped tests.
build_and_test() {
  local title=$1 dir=$2
  shift 2
  echo "=== $title build"
  if cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_WERROR=ON "$@" &&
    cmake --build "$dir"; then
    record "$title build" passed
  else
    record "$title build" failed
    record "$title tests" skipped "the build failed"
    return
  fi
  echo "=== $title tests"
  rm -f "$dir/junit.xml"
  local status=passed
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --output-junit junit.xml) ||
    status=failed
  record "$title tests" "$status" "$(python3 tools/test-report.py "$dir/junit.xml")"
}

stage setup tools/setup/deps.sh

build_and_test "full" build-test

build_and_test "Qt-free" build-test-noqt -DNIMBRIX_WITH_QT=OFF

# The sanitized build costs about 17 CPU minutes (some 9 minutes on two cores): on fewer than
# four cores it is left to the command in the README, so the run stays well under half an hour.
if [ "$(nproc)" -ge 4 ]; then
  CC=clang CXX=clang++ build_and_test "sanitized" build-test-asan -DNIMBRIX_SANITIZE=ON
else
  record "sanitized build and tests" skipped "fewer than four cores: see README, Sanitized tests"
fi

echo
echo "=== Summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
