#!/usr/bin/env python3
"""Writes the ShipCountry rows of data/ICAOData.sql from itu_series.txt.

StartIndex = code of the 1st character * 65536 + 2nd * 256 + 3rd; a row covers every call sign
from its key up to the next row's key. Rows are made:
  - at the first call sign of every series ("9HA" for 9HA-9HZ);
  - where the country changes, walking all three-character prefixes of digits and capital
    letters in key order; unallocated prefixes get the country "Unknow", so a gap is never
    read as the previous country;
  - a two-character prefix whose letters all belong to one country also owns its digits
    ("9V2345" is a ship of Singapore), and a first character whose letter prefixes all belong
    to one country owns its digit prefixes too ("K2..." is the United States).

Usage: make_rows.py [--check]   (--check: fail when the SQL file is not up to date)
Everything below the line "-- ShipCountry rows" is replaced; the lines above stay as they are.
"""
import itertools
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
SERIES = HERE / "itu_series.txt"
SQL = HERE.parent.parent / "data" / "ICAOData.sql"
MARKER = "-- ShipCountry rows"
UNKNOWN = "Unknow"
DIGITS = "0123456789"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
CHARS = DIGITS + LETTERS  # key order: digits before letters


def key(code):
    return ord(code[0]) * 65536 + ord(code[1]) * 256 + ord(code[2])


def read_series():
    series = []
    for number, line in enumerate(SERIES.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        span, country = line.split(None, 1)
        first, last = span.split("-")
        if len(first) != 3 or len(last) != 3 or any(c not in CHARS for c in first + last):
            sys.exit(f"{SERIES.name}:{number}: bad series {span}")
        if key(first) > key(last):
            sys.exit(f"{SERIES.name}:{number}: series {span} runs backwards")
        series.append((first, last, country.strip()))
    return series


def assign(series):
    codes = ["".join(c) for c in itertools.product(CHARS, repeat=3)]
    position = {code: i for i, code in enumerate(codes)}
    owner = {}
    for first, last, country in series:
        for code in codes[position[first]:position[last] + 1]:
            if code in owner:
                sys.exit(f"{code} is in two series: {owner[code]} and {country}")
            owner[code] = country

    def uniform(candidates):
        countries = {owner.get(code) for code in candidates}
        return countries.pop() if len(countries) == 1 else None

    for a, b in itertools.product(CHARS, CHARS):
        country = uniform(a + b + c for c in LETTERS)
        if country:
            for c in DIGITS:
                owner.setdefault(a + b + c, country)
    for a in CHARS:
        country = uniform(a + b + c for b in LETTERS for c in CHARS)
        if country:
            for b, c in itertools.product(DIGITS, CHARS):
                owner.setdefault(a + b + c, country)
    return codes, owner


def rows(series):
    codes, owner = assign(series)
    starts = {first for first, _, _ in series}
    current = None
    out = []
    for code in codes:
        country = owner.get(code, UNKNOWN)
        if country != current or code in starts:
            out.append((code, country))
            current = country
    return out


def sql_lines(series):
    lines = []
    for code, country in rows(series):
        quoted = country.replace("'", "''")
        lines.append(f"INSERT INTO ShipCountry (StartIndex, Country) VALUES ({key(code)}, '{quoted}'); -- {code}")
    return lines


def main():
    text = SQL.read_text(encoding="utf-8")
    head, found, _ = text.partition(MARKER + "\n")
    if not found:
        sys.exit(f"{SQL}: no line '{MARKER}'")
    result = head + MARKER + "\n" + "\n".join(sql_lines(read_series())) + "\n"
    if "--check" in sys.argv[1:]:
        if result != text:
            sys.exit(f"{SQL} is out of date: run {pathlib.Path(__file__).name}")
        return
    if result != text:
        SQL.write_text(result, encoding="utf-8")


if __name__ == "__main__":
    main()
