#!/usr/bin/env bash
# Checks the layers of the code: core/ and decoder/ include no Qt header and link no Qt
# library; no folder includes the headers of a folder above it (core < decoder < platform <
# transfer < the windows). With a build folder, also checks that the Qt-free tools link no Qt.
# Usage: tools/check-layers.sh [build folder]; prints each breach and fails when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-}
failed=0

breach() {
  echo "layer breach: $*"
  failed=1
}

# Lines that include a header matching the pattern, in the sources of the given folders.
includes() {
  local pattern=$1
  shift
  grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$@" 2>/dev/null
}

# Qt headers: <QString>, <QtCore/QString>, "QObject".
qt='Q[A-Za-z0-9_]*(>|"|/)|Qt[A-Za-z0-9_]*/'
while IFS= read -r line; do breach "Qt header in a Qt-free folder: $line"; done < <(includes "$qt" core decoder)

# Qt targets in the build rules of the Qt-free folders.
while IFS= read -r line; do
  breach "Qt library linked by a Qt-free folder: $line"
done < <(grep -nE 'Qt[0-9]*::|qt6keychain|AUTOMOC|qt_add_' core/CMakeLists.txt decoder/CMakeLists.txt 2>/dev/null)

# Headers of the folders above, by folder.
windows='app/|views/|maps/|scheduler/'
check_below() {
  local folder=$1 above=$2
  while IFS= read -r line; do breach "$folder includes a header from above: $line"; done < <(includes "$above" "$folder")
}
check_below core "decoder/|platform/|transfer/|$windows"
check_below decoder "platform/|transfer/|$windows"
check_below platform "transfer/|$windows"
check_below transfer "$windows"
check_below tools "platform/|transfer/|$windows"

# The link lines of the Qt-free tools, as the build runs them.
if [ -n "$build" ] && [ -f "$build/build.ninja" ]; then
  for tool in nimbrix-dump nimbrix-mkdb; do
    commands=$(cd "$build" && ninja -t commands "tools/$tool" 2>/dev/null | tail -n 1)
    if [ -z "$commands" ]; then
      continue
    fi
    if grep -qiE 'libQt[0-9]|qt6keychain' <<<"$commands"; then
      breach "the Qt-free tool $tool links a Qt library"
    fi
  done
fi

if [ "$failed" -eq 0 ]; then
  echo "layers hold"
fi
exit "$failed"
