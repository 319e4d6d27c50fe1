#!/usr/bin/env python3
"""csv-baseline.py FILE: reads a tab-separated occurrence table with Python's csv module, the
plain baseline of the import benchmark, and prints the seconds it took and the rows read."""
import csv
import sys
import time

start = time.perf_counter()
rows = 0
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for row in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
        rows += 1
print(f"{time.perf_counter() - start:.3f} {rows}")
