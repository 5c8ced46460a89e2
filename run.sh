#!/usr/bin/env bash
# Sets up, builds a release build, lays out the program folder and starts Nimbrix.
set -euo pipefail
cd "$(dirname "$0")"

# Whether the windows have somewhere to go: an X11 or Wayland display, or a Qt platform that
# needs none (offscreen, vnc, linuxfb, ...). QT_QPA_PLATFORM may list several to try in turn
# ("wayland;xcb"), each with options ("vnc:size=800x600").
display_usable() {
  local platform="${QT_QPA_PLATFORM:-}"
  if [ -z "$platform" ]; then
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
    return
  fi
  local entry
  local -a entries
  IFS=';' read -ra entries <<<"$platform"
  for entry in "${entries[@]}"; do
    case "${entry%%:*}" in
      "") ;;
      xcb) [ -n "${DISPLAY:-}" ] && return 0 ;;
      wayland*) [ -n "${WAYLAND_DISPLAY:-}" ] && return 0 ;;
      *) return 0 ;;
    esac
  done
  return 1
}

# Without a display Qt ends the program at its start: say so before the long build.
if ! display_usable; then
  {
    if [ -n "${QT_QPA_PLATFORM:-}" ]; then
      echo "Nimbrix opens windows, but QT_QPA_PLATFORM=$QT_QPA_PLATFORM has no display here" \
           "(xcb needs DISPLAY, wayland needs WAYLAND_DISPLAY). Nothing was built."
    else
      echo "Nimbrix opens windows, but there is no display here (neither DISPLAY nor" \
           "WAYLAND_DISPLAY is set). Nothing was built."
    fi
    echo "On a machine without a display, run it on a virtual one:"
    echo "    xvfb-run -a ./run.sh"
    if ! command -v xvfb-run >/dev/null 2>&1; then
      echo "xvfb-run comes with the Debian package xvfb: sudo apt-get install xvfb"
    fi
  } >&2
  exit 1
fi

tools/setup/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_TESTS=OFF
cmake --build build-release
if [ -x build-release/program/Nimbrix ]; then
  exec build-release/program/Nimbrix "$@"
fi
echo "Nimbrix: the main window is not built yet."
