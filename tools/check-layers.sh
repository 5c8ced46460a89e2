#!/usr/bin/env bash
# Checks the layers of the code: core/ and decoder/ include no Qt header and link no Qt
# library; no folder includes the headers of a folder above it. The order, lowest first:
#   core < decoder < platform < transfer < views < maps < scheduler < app
# (tools/ sits beside decoder: core and decoder only). Relative includes ("../x/y.h") count
# for the folder they reach. With a build folder, also checks that the Qt-free tools link no Qt.
# Usage: tools/check-layers.sh [--root source folder] [build folder]; prints each breach and
# fails when there is one.
set -uo pipefail
root="$(dirname "$0")/.."
if [ "${1:-}" = "--root" ]; then
  root=$2
  shift 2
fi
cd "$root" || exit 2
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

# Every quoted include of the given folders as "file:line:header", the header as a path from
# the source folder: "../views/grids/GridField.h" in decoder/x.cpp gives views/grids/GridField.h.
resolved_includes() {
  local file number header
  while IFS=: read -r file number header; do
    case $header in
      ./* | ../*) header=$(realpath -m --relative-to=. "$(dirname "$file")/$header") ;;
    esac
    echo "$file:$number:$header"
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" 2>/dev/null |
    sed -E 's/^([^:]*:[0-9]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/')
}

# Qt headers: <QString>, <QtCore/QString>, "QObject".
qt='Q[A-Za-z0-9_]*(>|"|/)|Qt[A-Za-z0-9_]*/'
while IFS= read -r line; do breach "Qt header in a Qt-free folder: $line"; done < <(includes "$qt" core decoder)

# Qt targets in the build rules of the Qt-free folders.
while IFS= read -r line; do
  breach "Qt library linked by a Qt-free folder: $line"
done < <(grep -nE 'Qt[0-9]*::|qt6keychain|AUTOMOC|qt_add_' core/CMakeLists.txt decoder/CMakeLists.txt 2>/dev/null)

# Headers of the folders above, by folder.
check_below() {
  local folder=$1 above=$2 line header
  [ -d "$folder" ] || return 0
  while IFS= read -r line; do
    header=${line#*:*:}
    if grep -qE "^($above)" <<<"$header"; then
      breach "$folder includes a header from above: $line"
    fi
  done < <(resolved_includes "$folder")
}
check_below core "decoder/|tools/|platform/|transfer/|views/|maps/|scheduler/|app/"
check_below decoder "tools/|platform/|transfer/|views/|maps/|scheduler/|app/"
check_below tools "platform/|transfer/|views/|maps/|scheduler/|app/"
check_below platform "transfer/|views/|maps/|scheduler/|app/"
check_below transfer "views/|maps/|scheduler/|app/"
check_below views "maps/|scheduler/|app/"
check_below maps "scheduler/|app/"
check_below scheduler "app/"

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
