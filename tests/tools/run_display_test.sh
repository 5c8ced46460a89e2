#!/usr/bin/env bash
# Runs run.sh, copied beside stand-ins for the set-up script, cmake and the program, under
# each kind of display: without a usable one it stops at once with the way to run without a
# display, and sets up, builds and starts nothing; with one it goes on to the program.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/tools/setup" "$work/bin"
cp "$script" "$work/tree/run.sh"
cat >"$work/tree/tools/setup/deps.sh" <<'STUB'
#!/bin/sh
echo deps >>"$MARKS"
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo cmake >>"$MARKS"
mkdir -p build-release/program
printf '#!/bin/sh\necho started >>"$MARKS"\n' >build-release/program/Nimbrix
chmod +x build-release/program/Nimbrix
STUB
chmod +x "$work/tree/tools/setup/deps.sh" "$work/bin/cmake"

status=0
# expect: "run" (set up, built, started) or "refused"; then the environment of the run.
check() {
  local expect=$1
  shift
  rm -rf "$work/tree/build-release" "$work/marks"
  local output rc marks
  output=$(env -i PATH="$work/bin:/usr/bin:/bin" MARKS="$work/marks" "$@" bash "$work/tree/run.sh" 2>&1)
  rc=$?
  marks=$(tr "\n" " " 2>/dev/null <"$work/marks")
  if [ "$expect" = run ]; then
    if [ $rc -ne 0 ] || [ "$marks" != "deps cmake cmake started " ]; then
      echo "FAIL [$*]: expected a build and a start, got rc $rc, steps '$marks': $output"
      status=1
    fi
  else
    if [ $rc -eq 0 ] || [ -n "$marks" ] || ! grep -q '^    xvfb-run -a ./run.sh$' <<<"$output"; then
      echo "FAIL [$*]: expected a refusal before the build, got rc $rc, steps '$marks': $output"
      status=1
    fi
  fi
}

check refused
check refused DISPLAY=
check refused QT_QPA_PLATFORM=xcb
check refused QT_QPA_PLATFORM=wayland DISPLAY=:0
check refused "QT_QPA_PLATFORM=wayland;xcb"
check run DISPLAY=:0
check run WAYLAND_DISPLAY=wayland-0
check run QT_QPA_PLATFORM=offscreen
check run QT_QPA_PLATFORM=vnc:size=800x600
check run QT_QPA_PLATFORM=xcb DISPLAY=:99
check run "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=:99
exit $status
