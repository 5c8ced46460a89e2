#!/usr/bin/env bash
# Checks the layers of the code: core/ and decoder/ include no Qt header and link no Qt
# library; no folder includes the headers of a folder above it. The order, lowest first:
#   core < decoder < platform < transfer < views/sheets < views/grids < maps < scheduler < app
# (tools/ sits beside decoder: core and decoder only, and nothing includes tools/). Every
# "..." and <...> include of the C++ sources and headers counts for the folder its path reaches
# once normalised: "../x/y.h" from the including file, "core/../views/y.h" as views/y.h. With a
# build folder, also checks that the Qt-free tools link no Qt.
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

# Every include, read in one pass (/usr/bin/python3: a per-user python3 may start slowly).
if ! /usr/bin/python3 - <<'PY'; then failed=1; fi
import os
import re
import sys

# What each folder may include besides itself, lowest first.
order = ["core", "decoder", "platform", "transfer", "views/sheets", "views/grids", "maps",
         "scheduler", "app"]
allowed = {folder: set(order[:index + 1]) for index, folder in enumerate(order)}
allowed["tools"] = {"core", "decoder", "tools"}
allowed["views"] = allowed["views/sheets"]  # a file directly in views/
qt_free = {"core", "decoder"}

sources = (".h", ".hh", ".hpp", ".cpp", ".cc", ".cxx")
include = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
qt_header = re.compile(r'Q[A-Za-z0-9_]*$|Q[A-Za-z0-9_]*/|Qt[A-Za-z0-9_]*/')


def folder_of(path):
    """The layer a path from the source folder lies in, or None outside them."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "views" and len(parts) > 2 and parts[1] in ("sheets", "grids"):
        return "views/" + parts[1]
    return parts[0] if parts[0] in allowed else None


def reached(file, quoted, header):
    """The header as a path from the source folder, climbs and dots taken out."""
    here = os.path.dirname(file)
    if header.startswith(("./", "../")):
        path = os.path.join(here, header)
    elif quoted and os.path.isfile(os.path.join(here, header)):
        path = os.path.join(here, header)
    else:
        path = header
    path = os.path.normpath(path)
    return None if path.startswith("..") or os.path.isabs(path) else path


found = 0
for top in sorted(allowed):
    if "/" in top or not os.path.isdir(top):
        continue
    for directory, subdirs, files in os.walk(top):
        subdirs.sort()
        for name in sorted(files):
            if not name.endswith(sources):
                continue
            file = os.path.join(directory, name)
            own = folder_of(file)
            with open(file, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = include.match(line)
                    if not match:
                        continue
                    quoted, header = match.group(1) == '"', match.group(2).strip()
                    where = f"{file}:{number}:{line.strip()}"
                    if own in qt_free and qt_header.match(header):
                        print(f"layer breach: Qt header in a Qt-free folder: {where}")
                        found = 1
                    path = reached(file, quoted, header)
                    target = folder_of(path) if path else None
                    if target and target not in allowed[own]:
                        print(f"layer breach: {own} includes a header from above ({target}): {where}")
                        found = 1
sys.exit(found)
PY

# Qt targets in the build rules of the Qt-free folders.
while IFS= read -r line; do
  breach "Qt library linked by a Qt-free folder: $line"
done < <(grep -nE 'Qt[0-9]*::|qt6keychain|AUTOMOC|qt_add_' core/CMakeLists.txt decoder/CMakeLists.txt 2>/dev/null)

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
