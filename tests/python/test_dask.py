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


def test_a_log_on_the_cluster_equals_each_gas_alone(tmp_path):
    # The random log's gases scatter around the 21-component gas, two-phase by the phase
    # check at most of these states: the method's single-phase numbers are compared.
    example = load_example()
    log = example.random_log(20_000, 7)
    source = tmp_path / "log.csv"
    log.to_csv(source, index=False, float_format="%.17g")
    out = tmp_path / "rows.csv"
    run = subprocess.run([sys.executable, EXAMPLE, "--log", str(source), "--method", "all",
                          "--workers", "2", "--partitions", "5", "--output", str(out),
                          "--no-phase-check"],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr
    assert "60000 rows in 5 partitions on 2 workers" in run.stdout

    table = pd.read_csv(out, float_precision="round_trip")
    log = pd.read_csv(source, float_precision="round_trip")
    direct = gasz.compute_log(log, method="all", props=["Z", "D"], errors="nan",
                              phase_check=False)
    assert list(table["method"][:3]) == ["detailed", "gross", "gerg2008"]
    assert table["ok"].all() and direct["ok"].all()
    for name in ("Z", "D", "T_K", "P_MPa"):
        assert np.array_equal(table[name].to_numpy(), direct[name].to_numpy()), name
    # A row is the gas of its composition alone.
    components = [c for c in log.columns if c not in ("T_K", "P_MPa")]
    for k in (0, 12_345, 19_999):
        row = log.iloc[k]
        alone = {"detailed": gasz.Detailed, "gerg2008": gasz.GERG2008}
        for j, method in enumerate(("detailed", "gross", "gerg2008")):
            gas = (gasz.Gross.from_composition(row[components].to_dict()) if method == "gross"
                   else alone[method](row[components].to_dict()))
            assert table["Z"][3 * k + j] == gas.z(row["P_MPa"], row["T_K"], phase_check=False), \
                (k, method)
