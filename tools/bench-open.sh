#!/bin/sh
# Opens big SYNOP and METAR bulletins through the progress window under Xvfb with a window
# manager and prints program and X server CPU next to the headless decode of the same files,
# and (with valgrind installed) the instructions of opening 32,766 METARs with the window next
# to the headless decode, counted by callgrind.
#   tools/bench-open.sh <build folder> [display number] [screenshot file prefix]
# Use a Release build on a quiet machine.
set -eu
build=${1:?build folder}
display=:${2:-96}
shot=${3:-}
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null; true' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb NIMBRIX_BENCHMARK=1 NIMBRIX_XSERVER_PID=$server \
    NIMBRIX_BENCH_SHOT=$shot "$build/tests/app_openbench_test" --gtest_brief=1
