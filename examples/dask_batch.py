#!/usr/bin/env python3
"""Z and the density of a large table of states, spread over a Dask cluster.

    dask_batch.py                          # a LocalCluster on this machine
    dask_batch.py tcp://scheduler:8786     # the workers of a running cluster
    dask_batch.py --states 10000000 --partitions 64 --output states.csv
    dask_batch.py --log analyses.csv       # a log of analyses, one gas per row
    dask_batch.py --log random --method all

The table (T in K, P in MPa, drawn at random here; in practice the readings of the
meters) is cut into partitions; each worker computes its partitions with the gasz
module, on a gas it sets up once and keeps, and the results come back as one pandas
DataFrame with Z, D and a column "ok" (False where a state could not be computed:
its values are NaN). Every state is computed as right after the gas's set-up, so the
result is the same to the bit whatever the partitions and the workers.

With --log the table is a log of analyses: a column per component (names or formulas,
mole percents) with each row's T_K and P_MPa, as a flow computer records them every
few minutes. Each row is its own gas, set up as if it were alone by gasz.compute_log,
so again the partitions do not show in the bits.
"""

import argparse
import functools
import time

import dask.dataframe as dd
import numpy as np
import pandas as pd
from dask.distributed import Client, LocalCluster

import gasz

# The 21-component gas of the benchmarks, in mole percent.
GAS = ("methane=79.014, ethane=8, propane=3, isobutane=0.15, n-butane=0.3, isopentane=0.05, "
       "n-pentane=0.165, n-hexane=0.215, n-heptane=0.088, n-octane=0.024, n-nonane=0.015, "
       "n-decane=0.009, CO2=6, N2=2, H2S=0.2, He=0.2, H2O=0.4, O2=0.01, Ar=0.01, H2=0.1, CO=0.05")
PROPS = ("Z", "D")


@functools.lru_cache(maxsize=None)
def gas_for(description):
    """The gas of a description, set up once in each worker process and kept."""
    return gasz.Detailed(description)


def add_properties(part, description, props):
    """One partition: its rows with the properties and "ok" appended. The 21-component
    gas (water, and traces up to n-decane) is two-phase at most of these states by
    GERG-2008's stability test, so the phase check would make them NaN: the batch
    computes the method's single-phase numbers, as a benchmark of the method."""
    return gas_for(description).frame(part, T="T_K", P="P_MPa", props=list(props), errors="nan",
                                      phase_check=False)


def random_states(n, seed=20261):
    """n states uniform over 270-330 K and 0.5-12 MPa."""
    rng = np.random.default_rng(seed)
    return pd.DataFrame({"T_K": rng.uniform(270, 330, n), "P_MPa": rng.uniform(0.5, 12, n)})


# The components of a log and their mean mole percents: the gas of the benchmarks.
LOG_MEAN = {name.strip(): float(x) for name, x in
            (item.split("=") for item in GAS.split(","))}


def random_log(n, seed=20261):
    """n analyses scattered by up to 5 % around the benchmarks' gas (methane the
    balance to 100), each at a state uniform over 270-330 K and 0.5-12 MPa."""
    rng = np.random.default_rng(seed)
    log = pd.DataFrame({name: x * rng.uniform(0.95, 1.05, n)
                        for name, x in LOG_MEAN.items() if name != "methane"})
    log.insert(0, "methane", 100 - log.sum(axis=1))
    log["T_K"] = rng.uniform(270, 330, n)
    log["P_MPa"] = rng.uniform(0.5, 12, n)
    return log


def add_log_properties(part, method, props, phase_check):
    """One partition of a log: its rows with the properties and "ok" appended."""
    return gasz.compute_log(part, method=method, props=list(props), errors="nan",
                            phase_check=phase_check)


def compute_log(client, log, method="detailed", props=PROPS, partitions=16, phase_check=True):
    """The log with the properties of each row's gas appended, by the cluster of client.
    phase_check=False computes every row as a single phase (gasz.compute_log)."""
    frame = dd.from_pandas(log, npartitions=partitions)
    meta = add_log_properties(log.iloc[:0], method, props, phase_check)
    result = frame.map_partitions(add_log_properties, method, tuple(props), phase_check,
                                  meta=meta)
    return client.compute(result).result()


def compute(client, table, description=GAS, props=PROPS, partitions=16):
    """table with the properties appended, computed by the cluster of client."""
    frame = dd.from_pandas(table, npartitions=partitions)
    meta = add_properties(table.iloc[:0], description, props)
    result = frame.map_partitions(add_properties, description, tuple(props), meta=meta)
    return client.compute(result).result()


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("scheduler", nargs="?", help="address of a running scheduler "
                    "(default: a LocalCluster of --workers processes)")
    ap.add_argument("--states", type=int, default=1_000_000)
    ap.add_argument("--partitions", type=int, default=16)
    ap.add_argument("--workers", type=int, default=2, help="LocalCluster only")
    ap.add_argument("--seed", type=int, default=20261)
    ap.add_argument("--output", help="write the table as CSV (17 significant digits)")
    ap.add_argument("--log", help="a CSV of analyses, one gas per row, or \"random\" for "
                    "--states of them")
    ap.add_argument("--method", default="detailed",
                    help="with --log: a method, a list (detailed,gross) or all")
    # The random log's gases scatter around the 21-component gas, two-phase by the
    # stability test at most of its states (see add_properties).
    ap.add_argument("--no-phase-check", action="store_true",
                    help="with --log: compute every row as a single phase")
    args = ap.parse_args(argv)

    if args.scheduler:
        client = Client(args.scheduler)
        cluster = None
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1,
                               dashboard_address=":0")
        client = Client(cluster)
    try:
        if args.log:
            log = (random_log(args.states, args.seed) if args.log == "random"
                   else pd.read_csv(args.log, float_precision="round_trip"))
            start = time.perf_counter()
            out = compute_log(client, log, args.method, partitions=args.partitions,
                              phase_check=not args.no_phase_check)
        else:
            table = random_states(args.states, args.seed)
            start = time.perf_counter()
            out = compute(client, table, partitions=args.partitions)
        seconds = time.perf_counter() - start
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    workers = args.workers if cluster is not None else "the cluster's"
    print("%d %s in %d partitions on %s workers: %.2f s, %.0f rows/s, %d not computed"
          % (len(out), "rows" if args.log else "states", args.partitions, workers, seconds,
             len(out) / seconds,
             int((~out["ok"]).sum())))
    if args.output:
        out.to_csv(args.output, index=False, float_format="%.17g")
    return out


if __name__ == "__main__":
    main()
