"""The gross method from a composition and gasz.compute_log: the bits of the gross
inputs given by hand, of each analysis alone, and of the command-line tool's log."""

import io
import os
import shutil
import subprocess

import numpy as np
import pandas as pd
import pytest

import gasz

LEAN = {"methane": 96.4, "ethane": 1.9, "propane": 0.45, "isobutane": 0.1, "n-butane": 0.11,
        "isopentane": 0.05, "n-pentane": 0.03, "n-hexane": 0.06, "CO2": 0.6, "N2": 0.3}
SOUR = {"methane": 80.0, "ethane": 5.0, "propane": 1.0, "CO2": 8.0, "N2": 6.0}


def test_gross_of_a_composition_is_the_gross_method_on_its_inputs():
    for method in (1, 2):
        g = gasz.Gross.from_composition(LEAN, method=method)
        x = g.gross
        # Each method given only the inputs it takes.
        taken = {"hv": x["hv"]} if method == 1 else {"n2": 0.3}
        by_hand = gasz.Gross(method=method, relden=x["relden"], co2=0.6, **taken)
        assert g.z(6.0, 300.0) == by_hand.z(6.0, 300.0)
    text = ", ".join("%s=%r" % item for item in LEAN.items())
    assert gasz.Gross.from_composition(text).gross == gasz.Gross.from_composition(LEAN).gross
    # Within 0.1 % of the detailed method for the lean gas at 6 MPa and 300 K.
    zd = gasz.Detailed(LEAN).z(6.0, 300.0)
    assert abs(gasz.Gross.from_composition(LEAN).z(6.0, 300.0) / zd - 1) < 1e-3
    with pytest.raises(ValueError, match="combustion reference temperature"):
        gasz.Gross.from_composition(LEAN, trefhv=300)


def log_of(compositions, T, P):
    frame = pd.DataFrame(compositions).fillna(0.0)
    frame["T"] = T
    frame["P"] = P
    return frame


def test_each_row_is_its_gas_alone_on_every_method():
    comps = [LEAN, SOUR, {"methane": 0.9, "ethane": 0.05, "N2": 0.05},
             {"CH4": 85, "C2H6": 10, "N2": 5}]
    rows = [{("methane" if k == "CH4" else "ethane" if k == "C2H6" else k): v
             for k, v in c.items()} for c in comps]
    frame = log_of(rows, [300.0, 280.0, 310.0, 290.0], [6.0, 8.0, 3.0, 5.0])
    frame["tag"] = list("abcd")
    out = gasz.compute_log(frame, method="all", props=["Z", "D", "HV"], threads=2)
    assert list(out.columns) == ["method", "T", "P", "tag", "Z", "D", "HV"]
    assert list(out["method"][:3]) == ["detailed", "gross", "gerg2008"]
    assert list(out["tag"]) == [t for t in "abcd" for _ in range(3)]
    for k, comp in enumerate(rows):
        for j, alone in enumerate((gasz.Detailed(comp), gasz.Gross.from_composition(comp),
                                   gasz.GERG2008(comp))):
            r = out.iloc[3 * k + j]
            assert r["Z"] == alone.z(r["P"], r["T"]) and r["D"] == alone.density(r["P"], r["T"])
            if j == 1:
                assert r["HV"] == alone.gross["hv"]
            else:
                assert np.isnan(r["HV"])


def test_a_gas_gross_method_1_refuses_is_no_gas_there_only():
    # Methane and ethane alone: inputs gross method 1 finds contradictory.
    binary = {"methane": 90.0, "ethane": 10.0}
    with pytest.raises(ValueError, match="contradict each other"):
        gasz.Gross.from_composition(binary)
    out = gasz.compute_log(log_of([binary], [300.0], [6.0]), method="all", errors="nan")
    assert list(out["ok"]) == [True, False, True]
    assert out["Z"][0] == gasz.Detailed(binary).z(6.0, 300.0)
    # Method 2 is not put in its place, but asked for gives its own.
    two = gasz.compute_log(log_of([binary], [300.0], [6.0]), method="gross", gross_method=2)
    assert two["Z"][0] == gasz.Gross.from_composition(binary, method=2).z(6.0, 300.0)


def test_refusals():
    frame = log_of([LEAN, {"methane": -1.0}], [300.0, 300.0], [6.0, 6.0])
    with pytest.raises(ValueError, match=r"row 1 .*no gas.*methane"):
        gasz.compute_log(frame)
    out = gasz.compute_log(frame, errors="nan")
    assert list(out["ok"]) == [True, False] and np.isnan(out["Z"][1])
    twice = log_of([LEAN], [300.0], [6.0])
    twice["CH4"] = 96.4
    with pytest.raises(ValueError, match="two columns give methane"):
        gasz.compute_log(twice)
    with pytest.raises(ValueError, match="no T column"):
        gasz.compute_log(pd.DataFrame({"methane": [100.0], "P": [6.0]}))


def test_the_tools_log_gives_the_same_bits():
    cli = os.environ.get("GASZ_CLI") or shutil.which("gasz")
    if not cli:
        pytest.skip("the command-line tool is not built (GASZ_CLI)")
    frame = log_of([LEAN, SOUR], [300.0, 280.0], [6.0, 8.0])
    frame = frame.rename(columns={"T": "T_K", "P": "P_MPa"})
    run = subprocess.run([cli, "-i", "-", "-m", "detailed,gross", "-p", "Z,D", "-f", "csv"],
                         input=frame.to_csv(index=False), capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    tool = pd.read_csv(io.StringIO(run.stdout), float_precision="round_trip")
    ours = gasz.compute_log(frame, method=["detailed", "gross"], props=["Z", "D"])
    assert np.array_equal(tool["Z[-]"], ours["Z"]) and np.array_equal(tool["D[mol/dm^3]"],
                                                                       ours["D"])


def test_heating_of_a_frame_is_the_tools_row_for_row():
    cli = os.environ.get("GASZ_CLI") or shutil.which("gasz")
    if not cli:
        pytest.skip("the command-line tool is not built (GASZ_CLI)")
    frame = pd.DataFrame([LEAN, SOUR, {"methane": 0.9, "ethane": 0.1}]).fillna(0.0)
    frame["u.methane"] = [0.03, 0.05, 0.0003]
    frame["u.CO2"] = [0.01, 0.02, 0.0]
    frame["id"] = ["lean", "sour", "fractions"]
    ref = dict(combustion_T=298.15, metering_T=273.15)
    run = subprocess.run([cli, "heating", "-i", "-", "--combustion-T", "25C", "--metering-T",
                          "0C", "-f", "csv"],
                         input=frame.to_csv(index=False), capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    tool = pd.read_csv(io.StringIO(run.stdout), float_precision="round_trip")
    ours = gasz.heating(frame, **ref)
    assert list(ours["id"]) == list(tool["id"])
    for p in gasz.props():
        if p["reference"]:
            n, unit = p["name"], "[%s]" % p["unit"]
            assert np.array_equal(tool[n + unit], ours[n]), n
            assert np.array_equal(tool["u_" + n + unit], ours["u_" + n]), n
    # Each row is heating() of its gas alone.
    alone = gasz.heating(LEAN, u={"methane": 0.03, "CO2": 0.01}, **ref)
    assert ours.loc[0, "GCV"] == alone["GCV"] and ours.loc[0, "u_WI"] == alone["u_WI"]
    with pytest.raises(ValueError, match="never overwrites"):
        gasz.heating(frame.assign(GCV=1.0), props=["GCV"])
    heavy = pd.DataFrame({"methane": [100.0, 0.0], "n-heptane": [0.0, 100.0]})
    with pytest.raises(ValueError, match="row 1: .*0.9"):
        gasz.heating(heavy)
    nan = gasz.heating(heavy, props="GCV", errors="nan")
    assert list(nan["ok"]) == [True, False] and np.isnan(nan.loc[1, "GCV"])
