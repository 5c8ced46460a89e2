#!/usr/bin/env python3
"""One line on a ctest JUnit report (ctest --output-junit): how many tests ran, failed and
skipped, and why they skipped. Conformance runs without the corpus of real bulletins and
benchmarks without NIMBRIX_BENCHMARK are counted together; any other skip is named with its
reason."""

import re
import sys
import xml.etree.ElementTree as ElementTree

CORPUS = "conformance run: the corpus of real bulletins is not present at "
BENCHMARK = "benchmark: "


def skip_reason(output):
    """The message of a GoogleTest skip: the line after "<file>:<line>: Skipped"."""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if re.search(r":\d+: Skipped$", line) and i + 1 < len(lines):
            return lines[i + 1].strip()
    return "did not run"


def report(path):
    try:
        cases = ElementTree.parse(path).getroot().iter("testcase")
    except (OSError, ElementTree.ParseError) as error:
        return f"no test report ({error})"
    total = failed = 0
    corpus = {}
    benchmarks = {}
    others = []
    for case in cases:
        total += 1
        status = case.get("status", "run")
        if status == "fail" or case.find("failure") is not None:
            failed += 1
        if status not in ("notrun", "disabled"):
            continue
        reason = skip_reason(case.findtext("system-out") or "")
        if reason.startswith(CORPUS):
            folder = reason[len(CORPUS):]
            corpus[folder] = corpus.get(folder, 0) + 1
        elif reason.startswith(BENCHMARK):
            why = reason[len(BENCHMARK):]
            benchmarks[why] = benchmarks.get(why, 0) + 1
        else:
            others.append(f"{case.get('name')} ({reason})")
    skipped = sum(corpus.values()) + sum(benchmarks.values()) + len(others)
    parts = [f"{count} conformance run{'s' if count != 1 else ''} (no corpus of real bulletins at {folder})"
             for folder, count in corpus.items()]
    parts += [f"{count} benchmark{'s' if count != 1 else ''} ({why})" for why, count in benchmarks.items()]
    if others:
        parts.append(f"{len(others)} other{'s' if len(others) != 1 else ''}: " + "; ".join(others))
    line = f"{total} tests, {failed} failed, {skipped} skipped"
    return line + (": " + ", ".join(parts) if parts else "")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: test-report.py JUNIT_FILE")
    print(report(sys.argv[1]))
