#!/usr/bin/python3
"""The cost of the Python package's studies: run on purpose, never by ctest.

A sweep of N variants of examples/clay_sand.vrd (stem diameter, proposed
length, water table and a factor on the clays' undrained strength, full
factorial) is the study measured. Three uses:

  python_study.py sweep N            runs the sweep in this process (client=None)
  python_study.py write N FOLDER     writes the same N variants as project files
  python_study.py dask N             runs the sweep on a Dask LocalCluster of one,
                                     then of two single-threaded workers, and prints
                                     the runs per second of each and their ratio

The CPU per run of a sweep against `vardo run` on the same projects is measured
from outside with farm-bench, both processes whole (start-up included):

  PYTHONPATH=build/python farm-bench -n 3 --timeout 1200 -- /usr/bin/python3 bench/python_study.py sweep 10000
  /usr/bin/python3 bench/python_study.py write 10000 /tmp/sweep
  farm-bench -n 3 --timeout 1200 -- sh -c 'exec build/bin/vardo run -q /tmp/sweep/*.vrd'

and each CPU median divided by 10000.
"""

import itertools
import os
import pathlib
import sys
import time

import vardo
from vardo import study

SOURCE = pathlib.Path(__file__).resolve().parents[1]


def axes(n):
    """Returns full-factorial axes of about n runs (four axes of equal size)."""
    k = max(1, round(n ** 0.25))
    return {
        "diameter": [3.0 + 0.25 * i for i in range(k)],
        "length": [40.0 + 2.0 * i for i in range(k)],
        "water_table": [2.0 + 2.0 * i for i in range(k)],
        "scale:su": [0.7 + 0.6 * i / max(1, k - 1) for i in range(k)],
    }


def project():
    return vardo.read_project(SOURCE / "examples" / "clay_sand.vrd")


def sweep(n):
    table = study.sweep(project(), axes(n))
    print(f"{len(table)} runs, {(table['result_code'] != 0).sum()} with a result code other than 0")


def write(n, folder):
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    base = project()
    a = axes(n)
    for i, combination in enumerate(itertools.product(*a.values())):
        base.varied(dict(zip(a, combination))).write(folder / f"v{i:05d}.vrd")
    print(f"{i + 1} projects written to {folder}")


def dask(n):
    from distributed import Client, LocalCluster
    rates = {}
    for workers in (1, 2):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
                          silence_logs=40) as cluster, Client(cluster) as client:
            study.sweep(project(), axes(16), client=client)  # the workers import the package first
            start = time.perf_counter()
            table = study.sweep(project(), axes(n), client=client)
            seconds = time.perf_counter() - start
        rates[workers] = len(table) / seconds
        print(f"{workers} worker(s): {len(table)} runs in {seconds:.2f} s, {rates[workers]:.0f} runs/s")
    print(f"two workers / one worker: {rates[2] / rates[1]:.2f}")


if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in ("sweep", "write", "dask"):
        sys.exit(__doc__)
    count = int(sys.argv[2])
    {"sweep": lambda: sweep(count), "write": lambda: write(count, sys.argv[3]),
     "dask": lambda: dask(count)}[sys.argv[1]]()
