#!/usr/bin/env python3
"""Prints the table of Birlo's figures against its floor, the same window written directly in Qt,
from the in-process benchmarks' JSON and the window timer's CSV, with the machine and the date."""

import argparse
import csv
import datetime
import json
import os
import platform
import statistics
import subprocess

BIRLO = "Birlo"
FLOOR = "hand-written"
MIB = 1024.0
LOAD_LIMIT_NS = 7000.0  # no slower than it was before the pictures were converted on first paint


def spread(values, scale=1.0, digits=1):
    """median (min-max) of the values, each divided by scale."""
    median = statistics.median(values) / scale
    return f"{median:.{digits}f} ({min(values) / scale:.{digits}f}–{max(values) / scale:.{digits}f})"


def met(ok):
    return "yes" if ok else "**no**"


def machine():
    model = "unknown processor"
    with open("/proc/cpuinfo", encoding="utf-8") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo", encoding="utf-8") as meminfo:
        memory_kib = int(meminfo.readline().split()[1])
    try:
        qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6widgets6"],
                            capture_output=True, text=True, check=True).stdout.split("+")[0]
    except (OSError, subprocess.CalledProcessError):
        qt = "?"
    distribution = platform.freedesktop_os_release().get("PRETTY_NAME", platform.system())
    return (f"{model}, {os.cpu_count()} cores, {memory_kib / MIB / MIB:.0f} GiB; "
            f"{distribution}, Linux {platform.release()}; Qt {qt}; Xvfb")


def runtime_times(path):
    """Every repetition's real time in nanoseconds, by benchmark name."""
    with open(path, encoding="utf-8") as file:
        report = json.load(file)
    unit = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    times = {}
    for run in report["benchmarks"]:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        name = run["run_name"].removesuffix("/manual_time")
        times.setdefault(name, []).append(run["real_time"] * unit[run["time_unit"]])
    return times


def window_runs(path):
    """Every run's figures, by program."""
    runs = {}
    with open(path, encoding="utf-8") as file:
        for row in csv.DictReader(file):
            runs.setdefault(row["program"], []).append(row)
    return runs


def column(rows, name):
    return [float(row[name]) for row in rows]


def ratio_row(label, birlo, floor, scale, digits, goal, limit):
    ratio = statistics.median(birlo) / statistics.median(floor)
    return (f"| {label} | {spread(birlo, scale, digits)} | {spread(floor, scale, digits)} "
            f"| {ratio:.2f} × | {goal} | {met(ratio <= limit)} |")


def memory_row(label, birlo, floor, with_goal=True):
    difference = (statistics.median(birlo) - statistics.median(floor)) / MIB
    goal = f"≥ 6 MiB under floor | {met(difference <= -6.0)}" if with_goal else "|"
    return f"| {label} | {spread(birlo, MIB)} | {spread(floor, MIB)} | {difference:+.2f} MiB | {goal} |"


def detail_row(label, birlo, floor, scale, digits):
    ratio = statistics.median(birlo) / statistics.median(floor)
    return (f"| {label} | {spread(birlo, scale, digits)} | {spread(floor, scale, digits)} "
            f"| {ratio:.2f} × | | |")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runtime", required=True, help="the in-process benchmarks' JSON")
    parser.add_argument("--window", required=True, help="the window timer's CSV")
    parser.add_argument("--smoke", action="store_true", help="say that the figures mean nothing")
    options = parser.parse_args()

    times = runtime_times(options.runtime)
    runs = window_runs(options.window)
    birlo, floor = runs[BIRLO], runs[FLOOR]
    pairs = min(len(birlo), len(floor))

    print(f"Machine: {machine()}  ")
    print(f"Date: {datetime.date.today().isoformat()}  ")
    print(f"Each figure: median (min–max) of {pairs} interleaved pairs of runs (window) or of "
          f"{len(next(iter(times.values())))} interleaved repetitions (in-process).")
    if options.smoke:
        print("\n**Smoke run: one brief run of each benchmark; these figures mean nothing.**")
    print()
    print("| Figure | Birlo | Floor | Birlo / floor | Goal | Met |")
    print("|---|---|---|---|---|---|")
    print(ratio_row("Start-up: exec to first frame with the dressed figure (ms)",
                    column(birlo, "startup_ms"), column(floor, "startup_ms"), 1, 1,
                    "≤ 0.85 ×", 0.85))
    print(detail_row("… processor time of all its threads until then (ms)",
                     column(birlo, "startup_cpu_ms"), column(floor, "startup_cpu_ms"), 1, 1))
    print(memory_row("Peak resident memory after start-up (MiB)",
                     column(birlo, "peak_rss_startup_kib"), column(floor, "peak_rss_startup_kib")))
    presses = birlo[0]["presses"]
    print(memory_row(f"Peak resident memory after {presses} presses (MiB)",
                     column(birlo, "peak_rss_presses_kib"), column(floor, "peak_rss_presses_kib")))
    print(memory_row("… resident anonymous memory then: heap, decoded pictures (MiB)",
                     column(birlo, "anon_presses_kib"), column(floor, "anon_presses_kib"), False))
    print(memory_row("… resident file pages then: binary, embedded pictures, libraries (MiB)",
                     column(birlo, "file_presses_kib"), column(floor, "file_presses_kib"), False))
    load = times["Load/walk definition and make 7 pictures"]
    copy = times["Load floor/memcpy of the stored definition"]
    print(f"| Load: walk the definition, make the 7 pictures (µs; floor: one memcpy of the 5.7 MB) "
          f"| {spread(load, 1e3, 2)} | {spread(copy, 1e3, 2)} "
          f"| {statistics.median(load) / statistics.median(copy):.2f} × "
          f"| ≤ {LOAD_LIMIT_NS / 1e3:.0f} µs | {met(statistics.median(load) <= LOAD_LIMIT_NS)} |")
    print(f"| … the walk alone, without making the window (µs) | "
          f"{spread(times['Load/walk definition only'], 1e3, 2)} | | | | |")
    for name, label in [
        ("Press/offtop_Click six-test miss", "`offtop_Click`, six-test miss"),
        ("Press/offtop_Click sixth row toponly to naked", "`offtop_Click`, sixth row"),
        ("Press/offpants_Click fourth row nappy to bottoms", "`offpants_Click`, fourth row"),
        ("Press/offnappy_Click fourth row nappytop to toponly", "`offnappy_Click`, fourth row"),
    ]:
        press = times[name]
        print(f"| Press in-process: {label} (ns) | {spread(press, 1, 0)} | | "
              f"| < 1000 ns | {met(statistics.median(press) < 1000)} |")
    print(ratio_row("Press on screen: click on “Take off Top” to the repainted frame (ms)",
                    column(birlo, "click_to_frame_median_ms"),
                    column(floor, "click_to_frame_median_ms"), 1, 2, "≤ 1.05 ×", 1.05))


if __name__ == "__main__":
    main()
