#!/usr/bin/env bash
# Runs tools/check-layers.sh on small planted trees: a clean tree holds, each planted breach
# (one line added to one file) fails with that file named.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{core,decoder,platform,transfer,views/sheets,views/grids,maps,scheduler,app,tools/nimbrix-dump}
  cd "$work/tree" || exit 2
  echo '#include "core/Settings.h"' >decoder/Reader.cpp
  echo '#include "decoder/ResultRows.h"' >views/grids/GlobalView.cpp
  echo '#include "GridField.h"' >>views/grids/GlobalView.cpp
  echo '#include "platform/Form.h"' >views/sheets/SheetFrame.cpp
  echo '#include "decoder/ResultRows.h"' >tools/nimbrix-dump/main.cpp
  echo '#include "platform/MainWindowLink.h"' >maps/frmMapBase.cpp
  echo '#include "views/grids/GridExporter.h"' >scheduler/SchedulerJob.cpp
  echo '#include "../scheduler/MainScheduler.h"' >app/frmMain.cpp
  echo '#include "../platform/Form.h"' >maps/MapWindows.cpp
  touch core/Settings.h
}

status=0
# file | line planted | expected: hold or breach
while IFS='|' read -r file line expected; do
  plant_tree
  [ -n "$file" ] && echo "$line" >>"$file"
  output=$("$script" --root "$work/tree" 2>&1)
  result=$?
  if [ "$expected" = hold ]; then
    [ "$result" -eq 0 ] || { echo "FAIL [$file $line]: expected to hold, got: $output"; status=1; }
  elif [ "$result" -eq 0 ] || ! grep -q "layer breach: .*$file" <<<"$output"; then
    echo "FAIL [$file $line]: expected a breach in $file, got: $output"
    status=1
  fi
done <<'CASES'
||hold
views/grids/GlobalView.cpp|#include "app/frmMain.h"|breach
maps/frmMapBase.cpp|#include "app/InputMenuHold.h"|breach
scheduler/SchedulerJob.cpp|#  include "app/frmMain.h"|breach
views/grids/GlobalView.cpp|#include "maps/MapCanvas.h"|breach
decoder/Reader.cpp|#include "../views/grids/GridField.h"|breach
views/grids/GlobalView.cpp|#include "../../app/frmMain.h"|breach
maps/frmMapBase.cpp|#include "./../app/frmMain.h"|breach
platform/Form.cpp|#include "../transfer/FtpConnection.h"|breach
core/Settings.cpp|#include <QString>|breach
maps/frmMapBase.cpp|#include <app/frmMain.h>|breach
decoder/Reader.cpp|#include "core/../views/grids/GridField.h"|breach
decoder/Reader.cpp|#include <core/./../platform/Form.h>|breach
views/grids/GridCells.hpp|#include "maps/MapCanvas.h"|breach
views/sheets/SheetFrame.cpp|#include "views/grids/GridField.h"|breach
views/sheets/SheetFrame.cpp|#include "../grids/GridField.h"|breach
tools/nimbrix-dump/main.cpp|#include "platform/Form.h"|breach
decoder/Reader.cpp|#include "../tools/nimbrix-dump/Dump.h"|breach
decoder/Reader.cpp|#include <QtCore/QString>|breach
decoder/Reader.cpp|#include "../decoder/records/Record.h"|hold
views/grids/GlobalView.cpp|#include "views/sheets/SheetWindows.h"|hold
views/grids/GridCells.hpp|#include "../sheets/SheetFrame.h"|hold
app/frmMain.cpp|#include <maps/../scheduler/MainScheduler.h>|hold
views/grids/GlobalView.cpp|#include "../../platform/Form.h"|hold
CASES
[ "$status" -eq 0 ] && echo "layer check cases pass"
exit "$status"
