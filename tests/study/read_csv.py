#!/usr/bin/env python3
"""Reads a CSV file with Python's csv module, as pandas and R read one, and prints its rows as JSON.

Used by the tests as a reader independent of the writer. Exits 1, with the reason on stderr, when the
file starts with a byte-order mark, holds a CR, or has a row whose field count differs from the header's.
"""
import csv
import json
import sys

with open(sys.argv[1], "rb") as raw:
    data = raw.read()
if data.startswith(b"\xef\xbb\xbf"):
    sys.exit("starts with a byte-order mark")
if b"\r" in data:
    sys.exit("holds a CR")
rows = list(csv.reader(data.decode("utf-8").splitlines(keepends=True), strict=True))
for number, row in enumerate(rows[1:], start=2):
    if len(row) != len(rows[0]):
        sys.exit(f"row {number} has {len(row)} fields, the header {len(rows[0])}")
json.dump(rows, sys.stdout)
