#!/usr/bin/env python3
"""Z and the density of a large table of states, spread over a Dask cluster.

    dask_batch.py                          # a LocalCluster on this machine
    dask_batch.py tcp://scheduler:8786     # the workers of a running cluster
    dask_batch.py --states 10000000 --partitions 64 --output states.csv

The table (T in K, P in MPa, drawn at random here; in practice the readings of the
meters) is cut into partitions; each worker computes its partitions with the gasz
module, on a gas it sets up once and keeps, and the results come back as one pandas
DataFrame with Z, D and a column "ok" (False where a state could not be computed:
its values are NaN). Every state is computed as right after the gas's set-up, so the
result is the same to the bit whatever the partitions and the workers.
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
    args = ap.parse_args(argv)

    if args.scheduler:
        client = Client(args.scheduler)
        cluster = None
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1,
                               dashboard_address=":0")
        client = Client(cluster)
    try:
        table = random_states(args.states, args.seed)
        start = time.perf_counter()
        out = compute(client, table, partitions=args.partitions)
        seconds = time.perf_counter() - start
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    workers = args.workers if cluster is not None else "the cluster's"
    print("%d states in %d partitions on %s workers: %.2f s, %.0f states/s, %d not computed"
          % (len(out), args.partitions, workers, seconds, len(out) / seconds,
             int((~out["ok"]).sum())))
    if args.output:
        out.to_csv(args.output, index=False, float_format="%.17g")
    return out


if __name__ == "__main__":
    main()
