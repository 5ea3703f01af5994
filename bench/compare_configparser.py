#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sets the data-file store's load and flush beside Python's configparser.

Reads and writes the very file the store benchmark generated, with
configparser.RawConfigParser(strict=False, interpolation=None) and UTF-16
(the byte-order mark decides the byte order), timing each with
time.perf_counter (best of N). The write goes the way the store's flush goes:
a temporary file in the same folder, fsync, rename. Then prints our figures
from the benchmark's JSON beside Python's, with the ratios.

Standard library only.
"""

import argparse
import configparser
import json
import os
import sys
import tempfile
import time

TARGET_SPEEDUP = 10.0
TARGET_BASELINE_RATIO = 3.0
TARGET_MEMORY = 4.0


def read_ini(path):
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    with open(path, encoding="utf-16") as f:
        parser.read_file(f, source=path)
    return parser


def write_ini(parser, path, sync=True):
    folder = os.path.dirname(os.path.abspath(path))
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=".python-", suffix=".dat")
    try:
        with os.fdopen(fd, "w", encoding="utf-16") as f:
            parser.write(f)
            f.flush()
            if sync:
                os.fsync(f.fileno())
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise
    if not sync:
        return
    dir_fd = os.open(folder, os.O_RDONLY)
    try:
        os.fsync(dir_fd)
    finally:
        os.close(dir_fd)


def best_of(runs, action):
    best = None
    result = None
    for _ in range(runs):
        start = time.perf_counter()
        result = action()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, result


def benchmark_entry(report, prefix):
    for entry in report.get("benchmarks", []):
        if entry.get("name", "").startswith(prefix) and entry.get("run_type", "iteration") == "iteration":
            return entry
    return None


def seconds_of(entry):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry.get("time_unit", "ns")]
    return entry["real_time"] * scale


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--json", required=True, help="the store benchmark's JSON output")
    arguments.add_argument("--dat", help="the generated user database (default: from the JSON context)")
    arguments.add_argument("--runs", type=int, default=3, help="runs per Python timing (best is taken)")
    options = arguments.parse_args()

    with open(options.json, encoding="utf-8") as f:
        report = json.load(f)
    dat = options.dat or report.get("context", {}).get("database")
    if not dat or not os.path.exists(dat):
        sys.exit("the generated .dat file is missing; run the benchmark with MULDREX_BENCH_DIR set")
    size = os.path.getsize(dat)

    read_seconds, parser = best_of(options.runs, lambda: read_ini(dat))
    sections = len(parser.sections())
    keys = sum(len(parser[s]) for s in parser.sections())
    target = os.path.join(os.path.dirname(os.path.abspath(dat)), "python_write.dat")
    write_seconds, _ = best_of(options.runs, lambda: write_ini(parser, target))
    written = os.path.getsize(target)
    unsynced_seconds, _ = best_of(options.runs, lambda: write_ini(parser, target, sync=False))
    os.unlink(target)

    load = benchmark_entry(report, "BM_Load/")
    flush = benchmark_entry(report, "BM_Flush/")
    write_only = benchmark_entry(report, "BM_Baseline_WriteOnly/")
    reads = benchmark_entry(report, "BM_IGlobalReads/")
    memory = benchmark_entry(report, "BM_LoadMemory/")
    if not load or not flush:
        sys.exit("BM_Load or BM_Flush is missing from the JSON")
    ours_read = seconds_of(load)
    ours_write = seconds_of(flush)

    print(f"file: {dat} ({size / 2**20:.1f} MiB, {sections} sections, {keys} keys as Python reads them)")
    print(f"Python {sys.version.split()[0]}, best of {options.runs}; Python wrote {written / 2**20:.1f} MiB")
    print()
    print(f"{'':8} {'ours':>10} {'Python':>10} {'Python/ours':>12}  target >= {TARGET_SPEEDUP:.0f}x")
    rows = (("read", ours_read, read_seconds), ("write", ours_write, write_seconds))
    for name, ours, python in rows:
        speedup = python / ours
        print(f"{name:8} {ours * 1e3:8.1f}ms {python * 1e3:8.1f}ms {speedup:11.1f}x  "
              f"{verdict(speedup >= TARGET_SPEEDUP)}")
    print(f"{'':8} (both writes: temporary file, fsync, rename; Python without fsync: "
          f"{unsynced_seconds * 1e3:.1f}ms)")
    if write_only:
        floor = seconds_of(write_only)
        print(f"{'':8} (write, fsync and rename of ready bytes alone: {floor * 1e3:.1f}ms, "
              f"Python/that = {write_seconds / floor:.1f}x)")
    print()
    for name, entry, counter in (("load / read+decode", load, "load_vs_baseline"),
                                 ("flush / encode+write", flush, "flush_vs_baseline")):
        value = entry.get(counter)
        if value is None:
            print(f"{name:22} (no baseline in this run)")
        else:
            print(f"{name:22} {value:6.2f}x  target <= {TARGET_BASELINE_RATIO:.0f}x  "
                  f"{verdict(value <= TARGET_BASELINE_RATIO)}")
    if memory and "memory_per_file_byte" in memory:
        factor = memory["memory_per_file_byte"]
        print(f"{'load peak memory':22} {factor:6.2f} bytes per file byte  target <= {TARGET_MEMORY:.0f}  "
              f"{verdict(factor <= TARGET_MEMORY)}")
        print(f"{'  first load, fresh':22} {memory.get('cold_load_ms', 0):6.1f}ms vs read+decode "
              f"{memory.get('cold_baseline_ms', 0):.1f}ms = {memory.get('cold_load_vs_baseline', 0):.2f}x "
              "(page faults of fresh memory included)")
        print(f"{'  resident after load':22} {memory.get('resident_after_load_per_file_byte', 0):6.2f}"
              f"   (read+decode alone peaks at {memory.get('baseline_memory_per_file_byte', 0):.2f})")
    if reads and "ns_per_read" in reads:
        print(f"{'IGlobal reads':22} {reads['ns_per_read']:6.0f} ns per read (100,000 per batch)")


if __name__ == "__main__":
    main()
