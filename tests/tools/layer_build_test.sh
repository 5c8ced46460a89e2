#!/usr/bin/env bash
# Builds the layer probes of the build folder: each is one source that includes one header,
# compiled with one library's include folders. A probe marked "builds" must compile; one marked
# "fails" must stop at its header, not found.
# Usage: layer_build_test.sh build-folder target:header:builds|fails ...
set -uo pipefail
build=$1
shift
status=0
for probe in "$@"; do
  IFS=: read -r target header expected <<<"$probe"
  output=$(cmake --build "$build" --target "$target" 2>&1)
  result=$?
  if [ "$expected" = builds ]; then
    [ "$result" -eq 0 ] || { echo "FAIL [$target $header]: expected to build, got: $output"; status=1; }
  elif [ "$result" -eq 0 ]; then
    echo "FAIL [$target $header]: expected the build to fail, it built"
    status=1
  elif ! grep -qE "$header'?:? (No such file or directory|file not found)" <<<"$output"; then
    echo "FAIL [$target $header]: expected $header not to be found, got: $output"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "layer probes pass"
exit "$status"
