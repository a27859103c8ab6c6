"""The module gasz: check values, shapes and broadcasting, agreement with the command-line
tool to the bit, errors and their mask, setup files, units, pandas, pickling, threads,
and the Helmholtz properties and GERG-2008 once the library offers them."""

import functools
import os
import pickle
import shutil
import subprocess
import sys
import threading

import numpy as np
import pandas as pd
import pytest

import gasz

NAMES = [name for name, _ in gasz.components()]


def by_id(**ids):
    """A composition by screen ID, as the check values give it: by_id(_1=96.4, _2=1.9)."""
    return {NAMES[int(k[1:]) - 1]: v for k, v in ids.items()}


LEAN = by_id(_1=96.4, _2=1.9, _3=0.45, _4=0.1, _5=0.11, _6=0.05, _7=0.03, _8=0.06, _13=0.6,
             _14=0.3)
RICH21 = by_id(_1=79.014, _2=8.0, _3=3.0, _4=0.15, _5=0.3, _6=0.05, _7=0.165, _8=0.215,
               _9=0.088, _10=0.024, _11=0.015, _12=0.009, _13=6.0, _14=2.0, _15=0.2, _16=0.2,
               _17=0.4, _18=0.01, _19=0.01, _20=0.1, _21=0.05)
SOUR = by_id(_1=80.0, _2=5.0, _3=1.0, _13=8.0, _14=6.0)
METHANE = {"methane": 100}

# composition, T, P, D, Z, ZB, DB, M
DETAILED_CHECKS = [
    (METHANE, 300, 10, 4.686538787, 0.855440622, 0.9980332823, 0.0423920956, 16.043),
    (LEAN, 288.15, 6, 2.856539327, 0.8767095935, 0.9978558401, 0.04239963391, 16.8148035),
    (SOUR, 273.15, 9, 5.218996138, 0.7593074642, 0.9976851187, 0.04240688923, 19.98048),
    (RICH21, 323.15, 12, 5.463606926, 0.8174495874, 0.9971277529, 0.04243059346, 20.52663786),
    (by_id(_1=88.0, _2=4.0, _3=1.0, _13=3.0, _14=2.8, _15=0.9, _17=0.1, _16=0.1, _19=0.1),
     263.15, 3, 1.511914834, 0.9068884949, 0.9977461165, 0.04240429666, 18.2349919),
]

# gross inputs, T, P, D, Z, ZB, M
GROSS_CHECKS = [
    (dict(method=1, hv=40, relden=0.6, co2=1), 288.15, 6, 2.857409407, 0.8764426361,
     0.9978458599, 17.34263237),
    (dict(method=2, relden=0.66, n2=13, co2=1), 300, 10, 4.707590144, 0.8516152708,
     0.9979381056, 19.07882214),
]

REL = 1e-9


@pytest.mark.parametrize("comp,T,P,D,Z,ZB,DB,M", DETAILED_CHECKS)
def test_detailed_check_values(comp, T, P, D, Z, ZB, DB, M):
    gas = gasz.Detailed(comp)
    # The method's own single-phase numbers: the gases with water are two-phase there.
    assert gas.density(P, T, phase_check=False) == pytest.approx(D, rel=REL)
    assert gas.z(P, T, phase_check=False) == pytest.approx(Z, rel=REL)
    assert gas.fpv(P, T, phase_check=False) == pytest.approx((ZB / Z) ** 0.5, rel=REL)
    assert (gas.zb, gas.db, gas.molar_mass) == pytest.approx((ZB, DB, M), rel=REL)


@pytest.mark.parametrize("inputs,T,P,D,Z,ZB,M", GROSS_CHECKS)
def test_gross_check_values(inputs, T, P, D, Z, ZB, M):
    gas = gasz.Gross(**inputs)
    r = gas.compute(P, T, ["D", "Z", "ZB", "M"])
    assert (r["D"], r["Z"], r["ZB"], r["M"]) == pytest.approx((D, Z, ZB, M), rel=REL)


def test_text_and_fractions_describe_the_same_gas():
    """The library's parser reads every spelling: names, formulas, text, fractions."""
    T, P = 288.15, 6
    ref = gasz.Detailed(LEAN).density(P, T)
    text = ", ".join("%s=%r" % (n, x) for n, x in LEAN.items())
    fractions = {n: x / 100 for n, x in LEAN.items()}
    assert gasz.Detailed(text).density(P, T) == ref
    assert gasz.Detailed(list(LEAN.items())).density(P, T) == ref
    assert gasz.Detailed(fractions).density(P, T) == pytest.approx(ref, rel=1e-14)
    assert gasz.Detailed({"CH4": 90, "C2H6": 10}).density(P, T) == \
        gasz.Detailed({"methane": 90, "ethane": 10}).density(P, T)


def test_shapes_broadcast_and_every_element_is_its_own_state():
    # Two-phase at most of these states: the method's own densities are compared.
    gas = gasz.Detailed(RICH21)
    D1 = functools.partial(gas.density, phase_check=False)
    P = np.linspace(0.5, 12, 6).reshape(3, 2)  # (3, 2)
    T = np.array([270.0, 300.0])                # broadcast along the last axis
    D = D1(P, T)
    assert D.shape == (3, 2)
    for i in np.ndindex(D.shape):
        assert D[i] == D1(float(P[i]), float(T[i[1]]))
    assert isinstance(D1(6.0, 300.0), float)
    # Order, strides and chunking do not show in the bits.
    big_T = np.random.default_rng(7).uniform(270, 330, 200_001)
    big_P = np.random.default_rng(8).uniform(0.5, 12, 200_001)
    ref = D1(big_P, big_T)
    order = np.random.default_rng(9).permutation(big_T.size)
    assert np.array_equal(D1(big_P[order], big_T[order]), ref[order])
    assert np.array_equal(D1(big_P[::2], big_T[::2]), ref[::2])
    assert np.array_equal(D1(big_P, big_T, threads=4), ref)
    with pytest.raises(ValueError):
        gas.density(np.ones(3), np.ones(4) * 300)


def _cli_csv(args):
    cli = os.environ.get("GASZ_CLI") or shutil.which("gasz")
    if not cli:
        pytest.skip("the command-line tool is not built (GASZ_CLI)")
    out = subprocess.run([cli, *args, "-f", "csv"], check=True, capture_output=True, text=True)
    lines = out.stdout.strip().splitlines()
    head = lines[0].split(",")
    rows = [line.split(",") for line in lines[1:]]
    return {h.split("[")[0]: np.array([float(r[k]) for r in rows])
            for k, h in enumerate(head) if "[" in h}


@pytest.mark.parametrize("gas,args", [
    # Two-phase at most of the grid's states: both compute it as a single phase.
    (gasz.Detailed(RICH21), ["-g", ", ".join("%s=%r" % kv for kv in RICH21.items()),
                             "--no-phase-check"]),
    (gasz.Gross(method=1, hv=40, relden=0.6, co2=1, h2=2), ["--gross1", "40,0.6,1", "--h2", "2"]),
])
def test_same_bits_as_the_command_line_tool(gas, args):
    ref = _cli_csv([*args, "-T", "270:330:15", "-P", "0.5:12:0.5", "-p", "T,P,D,Z,Fpv"])
    r = gas.compute(ref["P"], ref["T"], ["D", "Z", "Fpv"], phase_check=False)
    for name in ("D", "Z", "Fpv"):
        assert np.array_equal(r[name], ref[name]), name


# P, T, the status text in the message
BAD_STATES = [
    (300.0, 300.0, "out of range"),
    (6.0, 2e4, "out of range"),
    (float("nan"), 300.0, "bad input"),
    (6.0, float("inf"), "bad input"),
    (-1.0, 300.0, "bad input"),
]


@pytest.mark.parametrize("P,T,why", BAD_STATES)
def test_a_failed_state_raises_naming_it_or_is_nan_with_the_mask(P, T, why):
    gas = gasz.Detailed(LEAN)
    Ps = np.array([[6.0, 6.0], [6.0, P]])
    Ts = np.array([[288.15, 300.0], [310.0, T]])
    with pytest.raises(ValueError, match=r"state \(1, 1\).*%s" % why):
        gas.density(Ps, Ts)
    with pytest.raises(ValueError, match=why):
        gas.z(P, T)
    D, ok = gas.density(Ps, Ts, errors="nan")
    assert ok.tolist() == [[True, True], [True, False]]
    assert np.isnan(D[1, 1]) and np.array_equal(D[ok], gas.density(Ps[ok], Ts[ok]))
    r, ok = gas.properties(P, T, errors="nan")
    assert ok is False and all(np.isnan(v) for v in r.values())


def test_extrapolate_computes_outside_the_range_only_when_asked():
    gas = gasz.Detailed(METHANE)
    (tmin, tmax), (pmin, pmax) = gas.range
    assert tmin < 300 < tmax and pmin < 10 < pmax
    P = pmax * 1.05
    with pytest.raises(ValueError, match="out of range"):
        gas.density(P, 300)
    assert gas.density(P, 300, extrapolate=True) > gas.density(pmax, 300)


def test_gross_inputs_outside_their_ranges_put_every_state_out_of_range():
    gas = gasz.Gross(method=1, hv=40, relden=0.9, co2=1)
    with pytest.raises(ValueError, match="relative density 0.9 outside 0.554 to 0.87"):
        gas.z(6, 300)
    assert gas.z(6, 300, extrapolate=True) > 0
    # The contents go in as percents: 31 % CO2 is beyond the 30 % the method holds for.
    with pytest.raises(ValueError, match="carbon dioxide 31 % outside 0 to 30 %"):
        gasz.Gross(method=1, hv=40, relden=0.7, co2=31).z(6, 300)


@pytest.mark.parametrize("comp,why", [
    ({"methane": 90, "unobtainium": 10}, "unknown component"),
    ({"methane": 90, "CH4": 10}, "given twice"),
    ({"methane": 101, "ethane": -1}, "0 or more"),
    ({"methane": "lots"}, "not a number"),
    ({}, "no component"),
    ({"methane": 0}, "add up to 0"),
    ("methane=90, ethane", "not name=value"),
])
def test_a_bad_composition_raises_with_the_reason(comp, why):
    with pytest.raises(ValueError, match="bad composition.*" + why):
        gasz.Detailed(comp)


def test_a_sum_other_than_100_is_normalized_and_said():
    gas = gasz.Detailed({"methane": 45, "ethane": 5}, normalize=True)
    assert "normalized" in gas.note
    assert gas.density(6, 300) == gasz.Detailed({"methane": 90, "ethane": 10}).density(6, 300)
    near = gasz.Detailed("methane=90, ethane=5")
    assert "normalized" in near.note
    # Far from 100 % (or 1) is most likely a typing error.
    for comp in ({"methane": 45, "ethane": 5}, "methane=90, ethane=100", {"methane": 0.5}):
        with pytest.raises(ValueError, match="far from 100 %.*normalize=True"):
            gasz.Detailed(comp)


def test_every_status_is_kept():
    dense = gasz.GERG2008("CO2=90, methane=10")
    D, ok, status = dense.density(6, 250, errors="nan", status=True)
    assert ok is True and status == "note" and D > 15
    gas = gasz.Detailed(METHANE)
    (_, tmax), (_, pmax) = gas.range
    P = np.array([6.0, 6.0, pmax * 1.05])
    values, ok, status = gas.compute(P, 300.0, ("Z",), errors="nan", status=True)
    assert ok.tolist() == [True, True, False]
    assert status.tolist() == ["ok", "ok", "out of range"]
    assert gas.z(P[:2], 300.0, status=True)[2].tolist() == ["ok", "ok"]
    df = pd.DataFrame({"T": [300.0, 300.0], "P": [6.0, pmax * 1.05]})
    out = gas.frame(df, errors="nan")
    assert list(out.columns) == ["T", "P", "Z", "D", "ok", "status"]
    assert out["status"].tolist() == ["ok", "out of range"]


def test_frame_never_overwrites_a_column_of_the_callers():
    gas = gasz.Detailed(METHANE)
    df = pd.DataFrame({"T": [300.0], "P": [6.0], "Z": [0.9], "ok": ["checked"]})
    with pytest.raises(ValueError, match="column 'Z' already"):
        gas.frame(df)
    with pytest.raises(ValueError, match="column 'ok' already"):
        gas.frame(df, props=["D"], errors="nan")
    assert df["Z"].tolist() == [0.9] and df["ok"].tolist() == ["checked"]


def test_an_input_the_gross_method_does_not_take_raises():
    with pytest.raises(ValueError, match="method 1.*not n2"):
        gasz.Gross(method=1, hv=40, relden=0.6, co2=1, n2=5)
    with pytest.raises(ValueError, match="method 2.*not hv"):
        gasz.Gross(method=2, hv=40, relden=0.66, n2=13, co2=1)


def test_threads_the_system_refuses_warn_and_change_no_bit():
    # Big stacks in a small address space: most of the 256 threads cannot start.
    code = ("import warnings, numpy as np, gasz\n"
            "g = gasz.Detailed({'methane': 100})\n"
            "P = np.linspace(1, 12, 200000); T = np.full_like(P, 300.0)\n"
            "with warnings.catch_warnings(record=True) as w:\n"
            "    warnings.simplefilter('always')\n"
            "    many = g.density(P, T, threads=256)\n"
            "assert any('could not be started' in str(x.message) for x in w), w\n"
            "assert np.array_equal(many, g.density(P, T))\n")

    def limits():
        import resource
        resource.setrlimit(resource.RLIMIT_STACK, (128 << 20, resource.RLIM_INFINITY))
        resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))

    env = dict(os.environ, OPENBLAS_NUM_THREADS="1", OMP_NUM_THREADS="1")
    r = subprocess.run([sys.executable, "-c", code], preexec_fn=limits, env=env,
                       capture_output=True, text=True, timeout=300)
    assert r.returncode == 0, r.stderr


@pytest.mark.parametrize("inputs", [
    dict(method=3, hv=40, relden=0.6, co2=1),
    dict(method=1, hv=40, relden=-0.6, co2=1),
    dict(method=1, hv=40, relden=0.6, co2="x"),
    dict(method=1, hv=60, relden=0.55, co2=1),  # a heating value no such gas has
])
def test_bad_gross_inputs_raise(inputs):
    with pytest.raises(ValueError):
        gasz.Gross(**inputs)


def test_bad_requests_raise():
    gas = gasz.Gross(method=1, hv=40, relden=0.6, co2=1)
    with pytest.raises(ValueError, match="unknown property"):
        gas.compute(6, 300, ["Zeta"])
    with pytest.raises(ValueError, match="errors"):
        gas.density(6, 300, errors="ignore")
    with pytest.raises(ValueError, match="does not give W"):
        gas.compute(6, 300, ["W"])
    assert "W" not in gas.offers and "Z" in gas.offers


def test_the_unit_systems_are_the_tools():
    eng = gasz.unit_systems()["engineering"]
    assert (eng["T"], eng["P"], eng["W"], eng["H"], eng["Cp"], eng["JT"], eng["HV"]) == (
        "F", "psia", "ft/s", "Btu/lbmol", "Btu/(lbmol*R)", "F/psi", "Btu/ft^3")
    assert gasz.unit_systems()["si"]["S"] == "J/(mol*K)"
    units = gasz.output_units("engineering,P=bar")
    assert units["P"] == "bar" and units["T"] == "F"
    with pytest.raises(ValueError, match="accepted: m/s, ft/s"):
        gasz.output_units("engineering,W=knots")


def _setup_file(path, methsel, xcomp=(), gross=(0, 0, 0, 0, 0, 0, 0, 0, 0, 0)):
    """A setup file as the menu program saves one (38 lines, CRLF), in internal units."""
    label = lambda v, text: "%-39s%-25s" % (v, text)
    lines = [label(methsel, "Program selection"), label("nul", "Output file"),
             label(1, "Units selection"), "", "   ID #   COMPONENT         MOLE PERCENT",
             "   ----   ---------------    ----------"]
    percent = [0.0] * 21
    for i, x in xcomp:
        percent[i - 1] = x
    for i, x in enumerate(percent):
        lines.append("%6d    %-16s %12.6f" % (i + 1, NAMES[i].upper(), x))
    lines.append("")
    texts = ["GROSS method", "Ref. temperature (HV)", "Ref. temperature (DR)", "Ref. pressure",
             "Volumetric Heating Value", "Relative Density", "Mole percent of nitrogen",
             "Mole percent of CO2", "Mole percent of hydrogen", "Mole percent of CO"]
    formats = ["%5d"] + ["%12.6f"] * 2 + ["%12.8f", "%12.6f"] + ["%12.8f"] * 5
    for f, v, text in zip(formats, gross, texts):
        lines.append(label(f % v, text))
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("latin-1"))
    return str(path)


def test_from_setup_file(tmp_path):
    lean = _setup_file(tmp_path / "LEAN.SAV", 1,
                       [(1, 96.4), (2, 1.9), (3, 0.45), (4, 0.1), (5, 0.11), (6, 0.05),
                        (7, 0.03), (8, 0.06), (13, 0.6), (14, 0.3)])
    gas = gasz.from_setup_file(lean)
    assert isinstance(gas, gasz.Detailed)
    assert gas.density(6, 288.15) == gasz.Detailed(LEAN).density(6, 288.15)
    gross = _setup_file(tmp_path / "GROSS.SAV", 2,
                        gross=(1, 298.15, 273.15, 0.101325, 40, 0.6, 0, 1, 0, 0))
    gas = gasz.from_setup_file(gross)
    assert isinstance(gas, gasz.Gross)
    assert gas.density(6, 288.15) == pytest.approx(2.857409407, rel=REL)
    (tmp_path / "CUT.SAV").write_bytes(open(lean, "rb").read()[:300])
    with pytest.raises(ValueError, match="premature end"):
        gasz.from_setup_file(tmp_path / "CUT.SAV")
    with pytest.raises(ValueError, match="no method"):
        gasz.from_setup_file(_setup_file(tmp_path / "NONE.SAV", 0))
    with pytest.raises(ValueError, match="Is a directory"):
        gasz.from_setup_file(tmp_path)
    with pytest.raises(ValueError, match="Not a regular file"):
        gasz.from_setup_file("/dev/zero")
    # A setup file's composition is normalized whatever its sum, as the menu program does.
    half = gasz.from_setup_file(_setup_file(tmp_path / "HALF.SAV", 1, [(1, 45), (2, 5)]))
    assert half.density(6, 300) == gasz.Detailed({"methane": 90, "ethane": 10}).density(6, 300)


@pytest.mark.parametrize("x,frm,to,expected", [
    (870.2, "psia", "MPa", 870.2 * 0.006894757),
    (0.0, "psig", "MPa", 0.101325),
    (60.0, "F", "K", (459.67 + 60) * 5 / 9),
    (15.0, "C", "F", 59.0),
    (1.0, "atm", "bar", 1.01325),
    (1000.0, "Btu/ft^3", "MJ/m^3", 1000 * 1.055056 / 28.31684659),
    (2.0, "mol/dm^3", "dm^3/mol", 0.5),
])
def test_convert(x, frm, to, expected):
    assert gasz.convert(x, frm, to) == pytest.approx(expected, rel=1e-12)


def test_convert_refuses_what_it_cannot_know():
    for frm, to in [("psia", "furlongs"), ("K", "MPa"), ("psi", "MPa")]:
        with pytest.raises(ValueError):
            gasz.convert(1.0, frm, to)
    with pytest.raises(ValueError, match="molar mass"):
        gasz.convert(1.0, "kg/m^3", "mol/dm^3")
    assert gasz.convert(16.043, "kg/m^3", "mol/dm^3", M=16.043) == pytest.approx(1.0, rel=1e-15)
    assert gasz.convert(np.array([0.0, 100.0]), "C", "K").tolist() == [273.15, 373.15]


def test_frame_appends_the_properties():
    gas = gasz.Detailed(LEAN)
    df = pd.DataFrame({"meter": ["a", "b", "c"], "T_K": [288.15, 300.0, 310.0],
                       "P_MPa": [6.0, 8.0, 400.0]})
    with pytest.raises(ValueError, match="state 2"):
        gas.frame(df, T="T_K", P="P_MPa")
    out = gas.frame(df.iloc[:2], T="T_K", P="P_MPa", props=["Z", "D"])
    assert list(out.columns) == ["meter", "T_K", "P_MPa", "Z", "D"]
    assert out["D"].tolist() == gas.density(df["P_MPa"][:2], df["T_K"][:2]).tolist()
    out = gas.frame(df, T="T_K", P="P_MPa", errors="nan")
    assert out["ok"].tolist() == [True, True, False] and np.isnan(out["Z"][2])
    psig = df.assign(P_psig=(df["P_MPa"] - 0.101325) / 0.006894757)
    out = gas.frame(psig.iloc[:2], T="T_K", P="P_psig", units={"P": "psig"})
    assert out["D"].to_numpy() == pytest.approx(gas.density(df["P_MPa"][:2], df["T_K"][:2]),
                                                rel=1e-13)


@pytest.mark.parametrize("gas", [gasz.Detailed(RICH21), gasz.Gross(method=2, relden=0.66, n2=13,
                                                                   co2=1, co=0.5)])
def test_a_pickled_gas_is_the_same_gas(gas):
    again = pickle.loads(pickle.dumps(gas))
    assert type(again) is type(gas)
    P, T = np.linspace(1, 12, 23), np.linspace(270, 330, 23)
    assert np.array_equal(again.density(P, T, phase_check=False),
                          gas.density(P, T, phase_check=False))
    assert again.zb == gas.zb


def test_two_threads_on_two_gases():
    rng = np.random.default_rng(3)
    P, T = rng.uniform(0.5, 12, 100_000), rng.uniform(270, 330, 100_000)
    gases = [gasz.Detailed(RICH21), gasz.Gross(method=1, hv=40, relden=0.6, co2=1)]
    # The 21-component gas computed as a single phase, as most of its states are not.
    alone = [g.density(P, T, phase_check=False) for g in gases]
    together = [None, None]

    def run(k):
        together[k] = gases[k].density(P, T, phase_check=False)

    workers = [threading.Thread(target=run, args=(k,)) for k in range(2)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    for a, b in zip(alone, together):
        assert np.array_equal(a, b)


def test_the_tables_come_from_the_library():
    names = [p["name"] for p in gasz.props()]
    assert names[:6] == ["T", "P", "D", "rho", "Z", "Fpv"]
    assert {s["text"] for s in gasz.statuses() if s["failure"]} >= {"out of range", "no root"}
    assert len(gasz.components()) == 21
    assert {m["name"] for m in gasz.methods()} >= {"detailed", "gross", "gerg2008"}
    assert gasz.__version__.split(".")[0].isdigit()
    gas = gasz.Detailed(METHANE)
    rho = gas.compute(10, 300, ["rho", "D"])
    assert rho["rho"] == pytest.approx(rho["D"] * 16.043, rel=1e-15)


# ---- the Helmholtz properties and GERG-2008, as soon as the library gives them -----------

def _needs(gas, prop):
    if prop not in gas.offers:
        pytest.skip("the %s method does not give %s in this build" % (gas.method, prop))


def _close_hs(name, got, want, T, tol=1e-9):
    """H and S, whose zero is a convention: within tol of the largest of |H|, R T (|S|, R)."""
    R = 8.314472
    scale = max(abs(want), R * T) if name == "H" else max(abs(want), R)
    return abs(got - want) <= tol * scale


# composition, T, P, W, Cp, Cv, H, S, JT, kappa, dPdD, dPdT
DETAILED_PROPS = [
    (METHANE, 300, 10, 444.3791633, 48.19909828, 29.02609036, -1538.409615, -41.98172633,
     3.2597668, 1.4847221, 1.907842797, 0.05174972038),
    (LEAN, 288.15, 6, 412.9708813, 44.84625549, 29.06643138, -1497.79164, -36.33001243,
     4.403353543, 1.365273355, 1.858643877, 0.02881907699),
    (SOUR, 273.15, 9, 362.1306781, 57.89489108, 30.29544626, -3071.345565, -40.13900414,
     4.450867558, 1.519431127, 1.371114318, 0.0614289906),
    (RICH21, 323.15, 12, 401.0962716, 57.92526441, 34.49655931, -1317.255351, -34.69301301,
     3.039903785, 1.503534062, 1.966630753, 0.06523984533),
    (METHANE, 250, 0.101325, 412.9443629, 34.42344245, 25.98819951, -1703.575129, -6.20888491,
     6.219700347, 1.32033571, 2.065335265, 0.0004082313828),
]
HELMHOLTZ = ["W", "Cp", "Cv", "H", "S", "JT", "kappa", "dPdD", "dPdT"]


@pytest.mark.parametrize("row", DETAILED_PROPS)
def test_detailed_properties_check_values(row):
    comp, T, P, *want = row
    gas = gasz.Detailed(comp)
    _needs(gas, "W")
    # The check values are single-phase numbers; the 21-component gas is two-phase there.
    got = gas.properties(P, T, phase_check=False)
    # The table gives JT and kappa of methane at 300 K to 8 digits only.
    for name, w in zip(HELMHOLTZ, want):
        if name in ("H", "S"):
            assert _close_hs(name, got[name], w, T), name
        else:
            assert got[name] == pytest.approx(w, rel=1e-7 if name in ("JT", "kappa") else REL), \
                name
    # H = U + P/D (J/mol from MPa dm^3/mol), with the given P, which the equation's
    # own differs from by the density search's tolerance; G = H - T S.
    pv = 1000 * P / got["D"]
    assert abs(got["H"] - got["U"] - pv) <= 1e-7 * pv
    assert got["G"] == pytest.approx(got["H"] - T * got["S"], rel=1e-12, abs=1e-9)


def _gerg():
    if not gasz.GERG2008.available:
        pytest.skip("GERG-2008 is not in this build of the library")


def test_gerg2008_unavailable_says_so_or_works():
    if gasz.GERG2008.available:
        assert gasz.GERG2008({"methane": 70, "hydrogen": 30}).z(10, 300) > 0
    else:
        with pytest.raises(NotImplementedError):
            gasz.GERG2008({"methane": 70, "hydrogen": 30})


def _scaled(extra):
    """The lean gas with `extra` % hydrogen, the others scaled down to make room."""
    gas = {n: x * (100 - extra) / 100 for n, x in LEAN.items()}
    gas["hydrogen"] = extra
    return gas


# gas, T, P, D, Z, W, Cp, Cv, H, S, JT, kappa
GERG_CHECKS = [
    ({"methane": 100}, 300, 10, 4.685917133, 0.8555580186, 444.5728336, 48.20040571,
     29.01392178, -1538.349396, -41.98143911, 3.26130735, 1.485769404),
    ({"nitrogen": 100}, 300, 10, 3.988429499, 1.005176092, 379.5207948, 33.46369946,
     21.41885187, -491.8049028, -39.76357742, 1.370036193, 1.609306984),
    ({"carbon dioxide": 100}, 350, 5, 2.036359187, 0.8437482802, 266.4134799, 52.27951357,
     34.22627223, 351.3259088, -29.7017831, 7.118126332, 1.272164303),
    ({"hydrogen": 100}, 300, 10, 3.782866276, 1.059797964, 1404.600289, 29.33493848,
     20.70155195, 147.7781557, -38.17536334, -0.3547577299, 1.504496467),
    (LEAN, 288.15, 6, 2.855551972, 0.8770167389, 413.125232, 44.78009019, 29.01591317,
     -1493.379906, -36.31772114, 4.402559124, 1.365777017),
    (_scaled(10), 288.15, 6, 2.761069131, 0.9070279518, 441.7442133, 41.9935284, 27.95644843,
     -1265.246453, -33.23577709, 3.664859799, 1.377003245),
    (_scaled(30), 300, 10, 4.218399041, 0.9503780791, 530.9809203, 40.0895593, 26.64238624,
     -772.6722318, -33.94665043, 1.886545813, 1.471775528),
    ({"methane": 70, "carbon dioxide": 30}, 300, 5, 2.270257075, 0.8829559486, 346.9609421,
     44.44346047, 29.43225314, -1008.885728, -29.72667353, 5.158983652, 1.335473878),
    (RICH21, 323.15, 12, 5.484241165, 0.8143776878, 400.9610778, 58.38659644, 34.40580767,
     -1336.74336, -34.74774854, 3.111344417, 1.508151691),
    (RICH21, 400, 30, 9.13044649, 0.9879491063, 558.2531447, 59.26907871, 38.78758452,
     1498.250976, -33.6761319, 0.7371774422, 1.946876536),
]


@pytest.mark.parametrize("row", GERG_CHECKS)
def test_gerg2008_check_values(row):
    _gerg()
    comp, T, P, D, Z, *want = row
    gas = gasz.GERG2008(comp)
    # The check values are single-phase numbers; the 21-component gas is two-phase there.
    assert gas.density(P, T, phase_check=False) == pytest.approx(D, rel=REL)
    assert gas.z(P, T, phase_check=False) == pytest.approx(Z, rel=REL)
    _needs(gas, "W")
    got = gas.properties(P, T, phase_check=False)
    for name, w in zip(["W", "Cp", "Cv", "H", "S", "JT", "kappa"], want):
        if name in ("H", "S"):
            assert _close_hs(name, got[name], w, T, tol=1e-8), name
        else:
            assert got[name] == pytest.approx(w, rel=REL if name == "W" else 1e-8), name


# ---- the summation method's reference properties ------------------------------------------

# The standard's Annex D, Example 1 (check_values.md): mole fractions and their uncertainties.
EXAMPLE1 = {"methane": 0.933212, "ethane": 0.025656, "propane": 0.015368, "nitrogen": 0.010350,
            "carbon dioxide": 0.015414}
EXAMPLE1_U = {"methane": 0.000346, "ethane": 0.000243, "propane": 0.000148, "nitrogen": 0.000195,
              "carbon dioxide": 0.000111}
# name, the published figure, half a unit of its last digit
EXAMPLE1_FIGURES = [
    ("Mref", 17.388430, 5e-7), ("Zref", 0.99776224, 5e-9),
    ("GCVmol", 906.179959, 5e-7), ("u_GCVmol", 0.615609872, 5e-10),
    ("GCVmass", 52.113961, 5e-7), ("u_GCVmass", 0.024301, 5e-7),
    ("GCV", 38.410611, 5e-7), ("u_GCV", 0.026267, 5e-7),
]
REFERENCE = [p["name"] for p in gasz.props() if p["reference"]]


def test_heating_gives_the_worked_example_by_the_vocabularys_names():
    r = gasz.heating(EXAMPLE1, u=EXAMPLE1_U)
    assert list(r) == [k for n in REFERENCE for k in (n, "u_" + n)]
    for name, value, half in EXAMPLE1_FIGURES:
        assert abs(r[name] - value) <= half, name
    # Percents with uncertainties in percents, as text: the same figures.
    text = gasz.heating("methane=93.3212, ethane=2.5656, propane=1.5368, N2=1.035, CO2=1.5414",
                        u="methane=0.0346, ethane=0.0243, propane=0.0148, N2=0.0195, CO2=0.0111")
    for name, value, half in EXAMPLE1_FIGURES:
        assert abs(text[name] - value) <= half, name
    assert list(gasz.heating(EXAMPLE1)) == REFERENCE


def test_heating_has_the_bits_of_the_tool_and_of_a_gas():
    ref = _cli_csv(["heating", "-g", ", ".join("%s=%r" % kv for kv in EXAMPLE1.items()),
                    "--u-gas", ", ".join("%s=%r" % kv for kv in EXAMPLE1_U.items()),
                    "--combustion-T", "25C", "--metering-T", "0C"])
    r = gasz.heating(EXAMPLE1, combustion_T=298.15, metering_T=273.15, u=EXAMPLE1_U)
    assert r == {k: float(v[0]) for k, v in ref.items()}
    gas = gasz.Detailed(EXAMPLE1)
    at_15 = gasz.heating(EXAMPLE1)
    assert gas.compute(6.0, 288.15, ["GCV", "WI"]) == {"GCV": at_15["GCV"], "WI": at_15["WI"]}
    assert not set(REFERENCE) & set(gas.properties(6.0, 288.15))


def test_a_correlation_matrix_as_a_file_or_a_mapping(tmp_path):
    path = tmp_path / "corr.csv"
    path.write_text("component,methane,ethane\nmethane,1,-0.6\nethane,-0.6,1\n")
    by_file = gasz.heating(EXAMPLE1, u=EXAMPLE1_U, corr=str(path))
    by_map = gasz.heating(EXAMPLE1, u=EXAMPLE1_U, corr={"methane": {"ethane": -0.6}})
    assert by_file == by_map
    assert by_file["u_GCV"] != gasz.heating(EXAMPLE1, u=EXAMPLE1_U)["u_GCV"]


@pytest.mark.parametrize("kwargs,why", [
    ({"combustion_T": 283.15}, r"283.15 K \(10 °C\) is not one of"),
    ({"metering_T": 298.15}, r"298.15 K \(25 °C\) is not one of"),
    ({"metering_P": 0.12}, "120 kPa is outside 90 to 110 kPa"),
    ({"composition": {"methane": 101, "ethane": -1}}, "must be a number of 0 or more"),
    ({"composition": {"n-heptane": 100}}, "the summation method needs more than 0.9"),
    ({"u": {"methane": -0.1}}, "uncertaint"),
    ({"corr": {"methane": {"ethane": 0.2}, "ethane": {"methane": 0.3}}}, "correlation"),
    ({"u": {"methane": 0.1}, "corr": {"methane": {"ethane": 2}}}, "correlation"),
])
def test_heating_refuses_with_the_reason(kwargs, why):
    args = {"composition": {"methane": 100}, **kwargs}
    with pytest.raises(ValueError, match=why):
        gasz.heating(**args)
def test_an_unstable_root_raises_naming_the_test_and_a_missing_value_is_nan():
    # Ethane at 100.05 K and 0.0586 MPa is a liquid: the equation's root has Cv < 0.
    with pytest.raises(ValueError, match="no root: Cv is not positive"):
        gasz.Detailed("ethane=100").z(0.0586, 100.05)
    values, ok = gasz.Detailed("ethane=100").compute(0.0586, 100.05, ("Z",), errors="nan")
    assert not ok and np.isnan(values["Z"])
    if not gasz.GERG2008.available:
        return
    # Pure water has no base state (a liquid at 60 F): ZB and Fpv are missing, not 0.
    r = gasz.GERG2008("water=100").compute(1, 500, ("Z", "Fpv", "ZB"))
    assert r["Z"] > 0 and np.isnan(r["Fpv"]) and np.isnan(r["ZB"])
