#!/usr/bin/env python3
"""A million states through gas.density(P, T) against the C++ batch loop on the same states.

The 21-component gas of detail_bench.cpp, T and P uniform at random over 270-330 K and
0.5-12 MPa (fixed seed), one thread each. Prints the best ns per state of a few runs on
both sides, their ratio, and whether the two sums of D agree to the bit.
    PYTHONPATH=build/python /usr/bin/python3 bench/python_batch.py [build/bench/bench_batch] [states]
"""

import os
import subprocess
import sys
import tempfile
import time

import numpy as np

import gasz

GAS = ("methane=79.014, ethane=8, propane=3, isobutane=0.15, n-butane=0.3, isopentane=0.05, "
       "n-pentane=0.165, n-hexane=0.215, n-heptane=0.088, n-octane=0.024, n-nonane=0.015, "
       "n-decane=0.009, CO2=6, N2=2, H2S=0.2, He=0.2, H2O=0.4, O2=0.01, Ar=0.01, H2=0.1, CO=0.05")
RUNS = 3


def main():
    cpp = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bench_batch"
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rng = np.random.default_rng(20261)
    T = rng.uniform(270, 330, n)
    P = rng.uniform(0.5, 12, n)

    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "states.bin")
        np.column_stack([T, P]).astype("<f8").tofile(path)
        line = subprocess.run([cpp, path, str(RUNS)], check=True, capture_output=True,
                              text=True).stdout.strip()
    cpp_ns = float(line.split()[0])
    cpp_sum = float(line.rsplit(" ", 1)[1])

    gas = gasz.Detailed(GAS)
    best = float("inf")
    for _ in range(RUNS):
        start = time.perf_counter()
        D = gas.density(P, T)
        best = min(best, time.perf_counter() - start)
    py_ns = best / n * 1e9
    # Summed in order as the C++ loop sums them, so equal bits give an equal sum.
    same = sum(D.tolist()) == cpp_sum

    print("C++ compute_batch:  %8.1f ns/state (%d states, one thread)" % (cpp_ns, n))
    print("Python gas.density: %8.1f ns/state" % py_ns)
    print("ratio Python / C++: %8.3f   sums of D identical: %s" % (py_ns / cpp_ns, same))


if __name__ == "__main__":
    main()
