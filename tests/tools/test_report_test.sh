#!/usr/bin/env bash
# Runs tools/test-report.py on a planted JUnit report as ctest writes it: the counts, and the
# skipped tests grouped by their reason, any other skip named; then on a missing report.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

skipped() {  # name, message
  cat <<CASE
  <testcase name="$1" classname="$1" time="0.1" status="notrun">
    <skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
    <system-out>[ RUN      ] $1
../tests/x_test.cpp:12: Skipped
$2
[  SKIPPED ] $1 (0 ms)
</system-out>
  </testcase>
CASE
}

{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<testsuite name="Linux" tests="8" failures="1" disabled="0" skipped="5">'
  echo '  <testcase name="A.Passes" classname="A.Passes" time="0.1" status="run"><system-out>ok</system-out></testcase>'
  echo '  <testcase name="A.Fails" classname="A.Fails" time="0.1" status="fail"><failure message="Failed"/></testcase>'
  skipped C.One "conformance run: the corpus of real bulletins is not present at /x/corpus"
  skipped C.Two "conformance run: the corpus of real bulletins is not present at /x/corpus"
  skipped B.One "benchmark: set NIMBRIX_BENCHMARK=1 to measure"
  skipped O.One "python3 is not installed &amp; never was"
  echo '  <testcase name="O.Two" classname="O.Two" time="0" status="notrun"><system-out>no binary</system-out></testcase>'
  echo '  <testcase name="A.Also" classname="A.Also" time="0.1" status="run"><system-out>ok</system-out></testcase>'
  echo '</testsuite>'
} >"$work/junit.xml"

status=0
expect() {  # report, expected line
  local got
  got=$(python3 "$script" "$1")
  if [ "$got" != "$2" ]; then
    echo "FAIL $1:"
    echo "  expected: $2"
    echo "  got:      $got"
    status=1
  fi
}
expect "$work/junit.xml" "8 tests, 1 failed, 5 skipped: 2 conformance runs (no corpus of real bulletins at /x/corpus), 1 benchmark (set NIMBRIX_BENCHMARK=1 to measure), 2 others: O.One (python3 is not installed & never was); O.Two (did not run)"
python3 "$script" "$work/missing.xml" | grep -q "^no test report" || { echo "FAIL: a missing report"; status=1; }
exit $status
