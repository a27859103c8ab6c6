"""examples/dask_batch.py as a user runs it, on a 2-worker LocalCluster with 100,000
states: the table it gives back equals the direct computation to the bit."""

import importlib.util
import os
import subprocess
import sys

import numpy as np
import pandas as pd

import gasz

EXAMPLE = os.path.join(os.environ.get("GASZ_SOURCE_DIR", os.path.join(os.path.dirname(
    __file__), "..", "..")), "examples", "dask_batch.py")


def load_example():
    found = importlib.util.spec_from_file_location("dask_batch", EXAMPLE)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def test_dask_batch_equals_the_direct_computation(tmp_path):
    out = tmp_path / "states.csv"
    run = subprocess.run([sys.executable, EXAMPLE, "--states", "100000", "--workers", "2",
                          "--partitions", "7", "--output", str(out)],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr
    assert "100000 states in 7 partitions on 2 workers" in run.stdout

    example = load_example()
    table = pd.read_csv(out, float_precision="round_trip")
    states = example.random_states(100_000, 20261)
    assert np.array_equal(table["T_K"], states["T_K"])
    assert np.array_equal(table["P_MPa"], states["P_MPa"])
    direct, ok = gasz.Detailed(example.GAS).compute(states["P_MPa"], states["T_K"], ["Z", "D"],
                                                   errors="nan", phase_check=False)
    assert ok.all() and table["ok"].all()
    for name in ("Z", "D"):
        assert np.array_equal(table[name].to_numpy(), direct[name]), name
