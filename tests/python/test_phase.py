"""Phase boundaries by GERG-2008 in the module: the check values' ternary through flash,
dew and bubble points and the envelope, the same bits as the command-line tool, a detailed
gas through the GERG-2008 gas of its composition, and the refusals."""

import csv
import io
import os
import shutil
import subprocess

import numpy as np
import pytest

import gasz

TERNARY = {"methane": 90, "ethane": 7, "propane": 3}
TERNARY_ARGS = ["-g", "methane=90,ethane=7,propane=3"]
REL = 1e-7  # the check values' own agreement for saturation points and extrema


@pytest.fixture(scope="module")
def ternary():
    return gasz.GERG2008(TERNARY)


def test_ternary_flash(ternary):
    f = ternary.flash(3, 215.5)
    assert f["phase"] == "two" and f["status"] == "ok"
    assert f["components"] == ["methane", "ethane", "propane"]
    assert f["beta"] == pytest.approx(0.9598245539, rel=REL)
    assert f["x"] == pytest.approx([0.3903286082, 0.2620153654, 0.3476560264], rel=REL)
    assert (f["D_liq"], f["D_vap"]) == pytest.approx((16.31473661, 2.111138086), rel=REL)
    # The feed is the two phases together.
    y, x, beta = f["y"], f["x"], f["beta"]
    assert beta * y + (1 - beta) * x == pytest.approx([0.90, 0.07, 0.03], abs=1e-12)
    # A single phase names its kind and gives its density in its own column only.
    g = ternary.flash([1.0, 10.0], [300.0, 150.0])
    assert list(g["phase"]) == ["gas", "liquid"]
    assert np.isnan(g["beta"]).all()
    assert np.array_equal(g["D_vap"][:1], g["D"][:1]) and np.isnan(g["D_liq"][0])
    assert np.array_equal(g["D_liq"][1:], g["D"][1:]) and np.isnan(g["D_vap"][1])
    assert g["y"][0] == pytest.approx([0.9, 0.07, 0.03]) and np.isnan(g["x"][0]).all()


@pytest.mark.parametrize("kind,given,want_T,want_P", [
    ("dew", {"T": 215.5}, 215.5, 1.564354481),
    ("bubble", {"T": 150}, 150, 0.9280725088),
    ("dew", {"P": 3}, 225.6121009, 3),
    ("bubble", {"P": 3}, 181.9959358, 3),
])
def test_ternary_saturation_points(ternary, kind, given, want_T, want_P):
    r = getattr(ternary, kind + "_point")(**given)
    assert list(r["branch"]) == ["single"] and list(r["status"]) == ["ok"]
    assert (r["T"][0], r["P"][0]) == pytest.approx((want_T, want_P), rel=REL)
    if kind == "dew" and "T" in given:
        assert r["w"][0] == pytest.approx([0.1935019572, 0.2166013740, 0.5898966688], rel=REL)


def test_ternary_envelope(ternary):
    rows, points = ternary.envelope()
    assert {"dew", "bubble"} <= set(rows["kind"])
    assert (points["cricondentherm"]["T"], points["cricondentherm"]["P"]) == pytest.approx(
        (230.4934827, 5.179561408), rel=REL)
    assert (points["cricondenbar"]["T"], points["cricondenbar"]["P"]) == pytest.approx(
        (222.3424641, 6.764846544), rel=REL)
    (crit,) = points["critical"]
    assert (crit["T"], crit["P"]) == pytest.approx((215.6584294, 6.493720274), rel=1e-4)
    # The extrema are the curve's: no traced row lies beyond them.
    assert rows["T"].max() == points["cricondentherm"]["T"]
    assert rows["P"].max() == points["cricondenbar"]["P"]


def test_retrograde_dew_points_give_both_branches(ternary):
    # Between the cricondenbar's and the cricondentherm's temperatures the dew curve
    # crosses an isotherm twice.
    r = ternary.dew_point(T=226.0)
    assert list(r["branch"]) == ["lower", "upper"]
    assert r["P"][0] < r["P"][1]


def _tool(args):
    cli = os.environ.get("GASZ_CLI") or shutil.which("gasz")
    if not cli:
        pytest.skip("the command-line tool is not built (GASZ_CLI)")
    out = subprocess.run([cli, *args, "-f", "csv"], capture_output=True, text=True)
    if "not expected" in out.stderr or "was not expected" in out.stderr:
        pytest.skip("this build of the tool has no %s" % args[0])
    rows = list(csv.reader(io.StringIO(out.stdout)))
    return [h.split("[")[0] for h in rows[0]], rows[1:]


def _column(head, rows, name):
    k = head.index(name)
    return np.array([float(r[k]) if r[k] else np.nan for r in rows])


def test_envelope_is_the_tools(ternary):
    head, rows = _tool(["envelope", *TERNARY_ARGS, "--compositions"])
    ours, _ = ternary.envelope()
    assert list(ours["kind"]) == [r[0] for r in rows]
    for name in ("T", "P", "D_vap", "D_liq", "w.methane", "w.propane"):
        assert np.array_equal(ours[name].to_numpy(), _column(head, rows, name)), name


def test_flash_is_the_tools(ternary):
    T = [215.5, 300.0, 150.0, 200.0]
    P = [3.0, 1.0, 10.0, 2.0]
    ours = ternary.flash(P, T, frame=True)
    for t, p, (_, row) in zip(T, P, ours.iterrows()):
        head, rows = _tool(["flash", *TERNARY_ARGS, "-T", repr(t), "-P", repr(p),
                            "--compositions"])
        assert rows[0][head.index("phase")] == row["phase"]
        for name in ("beta", "D", "Z", "D_vap", "D_liq", "y.ethane", "x.propane"):
            np.testing.assert_array_equal(row[name], _column(head, rows, name)[0], name)


@pytest.mark.parametrize("kind,option,value", [
    ("dew", "T", 226.0), ("dew", "P", 3.0), ("bubble", "T", 150.0), ("bubble", "P", 3.0)])
def test_saturation_points_are_the_tools(ternary, kind, option, value):
    head, rows = _tool([kind, *TERNARY_ARGS, "-" + option, repr(value), "--compositions"])
    ours = getattr(ternary, kind + "_point")(**{option: value})
    assert list(ours["branch"]) == [r[head.index("branch")] for r in rows]
    for name in ("T", "P", "D_feed", "D_incipient"):
        assert np.array_equal(ours[name], _column(head, rows, name)), name
    assert np.array_equal(ours["w"][:, 2], _column(head, rows, "w.propane"))


def test_a_detailed_gas_has_its_compositions_gerg_boundaries(ternary):
    detailed = gasz.Detailed(TERNARY)
    a, b = detailed.flash(3, 215.5), ternary.flash(3, 215.5)
    assert a["beta"] == b["beta"] and np.array_equal(a["x"], b["x"])
    assert detailed.dew_point(P=3)["T"][0] == ternary.dew_point(P=3)["T"][0]
    assert detailed.envelope()[1] == ternary.envelope()[1]


def test_refusals(ternary):
    gross = gasz.Gross(method=1, hv=40, relden=0.6, co2=1)
    for call in (lambda: gross.flash(3, 250), lambda: gross.dew_point(T=250),
                 lambda: gross.bubble_point(P=3), gross.envelope):
        with pytest.raises(ValueError, match="gross gas"):
            call()
    with pytest.raises(ValueError, match="exactly one"):
        ternary.dew_point()
    with pytest.raises(ValueError, match="exactly one"):
        ternary.bubble_point(T=200, P=3)
    # Beyond the cricondentherm there is no dew point; errors="nan" keeps the row.
    with pytest.raises(ValueError, match="dew point at 240"):
        ternary.dew_point(T=240)
    r = ternary.dew_point(T=[215.5, 240], errors="nan")
    assert list(r["status"]) == ["ok", "no root"] and np.isnan(r["P"][1])
    assert r["T"][1] == 240
    # A state outside the extended range is flashed by no one.
    with pytest.raises(ValueError, match="out of range"):
        ternary.flash(100, 300)
    f = ternary.flash([3, 100], [215.5, 300], errors="nan")
    assert list(f["status"]) == ["ok", "out of range"] and np.isnan(f["D"][1])
    assert list(f["phase"]) == ["two", ""]
    with pytest.raises(ValueError, match="single component"):
        gasz.GERG2008({"methane": 100}).envelope()


# A rich gas inside its two-phase region at 250 K and 5 MPa: the phase check, on by
# default, fails the state rather than give a single-phase value, for both composition
# methods; without the check it is computed as a single phase.
RICH = {"methane": 85, "ethane": 7, "propane": 4, "n-butane": 2, "n-pentane": 1, "n-hexane": 1}


@pytest.mark.parametrize("cls", [gasz.GERG2008, gasz.Detailed])
def test_a_two_phase_state_is_a_failure_with_its_status(cls):
    gas = cls(RICH)
    values, ok, status = gas.compute(5, 250, errors="nan", status=True)
    assert not ok and status == "two phase"
    assert all(np.isnan(v) for v in values.values())
    with pytest.raises(ValueError, match="two phase"):
        gas.density(5, 250)
    assert np.isfinite(gas.density(5, 250, phase_check=False))
