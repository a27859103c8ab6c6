#!/usr/bin/python3
"""The browser's numbers against the native library's over a 100 x 100 grid of
(T, P) for every method the gas facade offers: prints, per method, the largest
relative difference of D, Z, Fpv and of the other properties it gives, and how
many states agree to the bit.

    /usr/bin/python3 tests/web/compare_native.py BUILD FACADE_STATES

Both sides take the same request the same road: the page's glue (web/batch.cpp),
the library's parser and compute_batch of the facade, each state as right after
the set-up. The native side is FACADE_STATES (tests/web/facade_states.cpp); the
WebAssembly side is BUILD/web/gasz_web.js run by node.
"""
import json
import math
import subprocess
import sys
from pathlib import Path

build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
helper = Path(sys.argv[2]) if len(sys.argv) > 2 else build / "tests" / "web" / "facade_states"

LEAN = ("methane=96.4, ethane=1.9, propane=0.45, isobutane=0.1, n-butane=0.11, isopentane=0.05, "
        "n-pentane=0.03, n-hexane=0.06, carbon dioxide=0.6, nitrogen=0.3")
GROSS = dict(input=1, hv=40.0, relden=0.6, n2=0.0, co2=1.0, h2=0.0, co=0.0)
# Inside each method's range: the detailed 0..10000 K, 0..275 MPa; the gross 263..338 K,
# 0..12 MPa; GERG-2008's normal range 90..450 K, 0..35 MPa. A method without a grid of
# its own gets the detailed one.
GRIDS = {
    "detailed": ("200:398:2", "0.5:50:0.5"),
    "gross": ("265:334.3:0.7", "0.12:12:0.12"),
    "gerg2008": ("250:448:2", "0.35:35:0.35"),
}
# Within a few ulp: the same code and order of operations, but the browser's exp, pow
# and cosh may differ from glibc's in the last bit. D, Z and Fpv come out of the density
# search and a division; the other properties sum many such terms and lose a little
# more where they nearly cancel.
LIMIT = {"D": 1e-14, "Z": 1e-14, "Fpv": 1e-14}
LIMIT_OTHER = 1e-12
# Energies and the entropy, whose zero is a convention, relative to R T and R at least.
R = 8.314472


def scale(prop, value, T):
    if prop in ("H", "U", "G"):
        return max(abs(value), R * T)
    if prop == "S":
        return max(abs(value), R)
    return abs(value)


def native(method, gas, T, P):
    res = subprocess.run([str(helper), method, gas, T, P], capture_output=True, text=True)
    if res.returncode != 0:
        raise SystemExit(f"{method}: native side: {res.stderr.strip()}")
    return json.loads(res.stdout)


def browser(method, gas, T, P):
    script = """
const [file, method, gas, Tt, Pt] = process.argv.slice(1);
const m = await require(file)();
const T = m.parseValues(Tt, "T"), P = m.parseValues(Pt, "P");
if (!T.ok || !P.ok) throw new Error(T.error || P.error);
const request = { method, T: T.values, P: P.values };
if (method === "gross") request.gross = JSON.parse(gas);
else {
  const g = m.parseGas(gas);
  if (!g.ok) throw new Error(g.error);
  request.percent = g.percent;
}
const run = new m.Run(request);
if (!run.ok()) throw new Error(run.error());
// In parts, as the page's worker computes them.
const statuses = m.vocabulary().statuses, props = run.props(), rows = [];
for (let begin = 0; begin < run.size(); begin += 777) {
  const part = run.compute(begin, begin + 777);
  for (let i = 0; i < part.T.length; i++) {
    const st = statuses[part.status[i]], values = {};
    if (!st.failure) props.forEach((p, j) => { values[p] = part.values[i * props.length + j]; });
    rows.push([st.text, part.T[i], part.P[i], values]);
  }
}
console.log(JSON.stringify(rows));
"""
    res = subprocess.run(["node", "-e", f"(async () => {{ {script} }})()", "--",
                          str(build / "web" / "gasz_web.js"), method, gas, T, P],
                         capture_output=True, text=True)
    if res.returncode != 0:
        raise SystemExit(f"{method}: WebAssembly side: {res.stderr.strip()}")
    return json.loads(res.stdout)


def methods():
    out = subprocess.run([str(helper), "--list"], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        name, available, composition, helmholtz = line.split()
        yield name, available == "1", composition == "1", helmholtz == "1"


failed = False
for name, available, composition, helmholtz in methods():
    if not available:
        print(f"{name}: not in this build, not compared")
        continue
    T, P = GRIDS.get(name, GRIDS["detailed"])
    g = GROSS
    native_gas = LEAN if composition else ",".join(
        str(x) for x in (g["input"], g["hv"], g["relden"], g["n2"], g["co2"], g["h2"], g["co"]))
    web_gas = LEAN if composition else json.dumps(GROSS)
    a, b = native(name, native_gas, T, P), browser(name, web_gas, T, P)
    if len(a) != len(b):
        print(f"{name}: {len(a)} native states, {len(b)} in the browser")
        failed = True
        continue
    n, same, other = 0, 0, 0  # states with values, of them identical, states without
    worst = {}  # prop -> largest relative difference
    for (st_a, Ta, Pa, va), (st_b, Tb, Pb, vb) in zip(a, b):
        if (Ta, Pa) != (Tb, Pb):
            print(f"{name}: state ({Ta}, {Pa}) natively, ({Tb}, {Pb}) in the browser")
            failed = True
            break
        if st_a != st_b:
            print(f"{name}: ({Ta}, {Pa}): status {st_a} natively, {st_b} in the browser")
            failed = True
        if st_a != st_b or va == {}:  # a failure carries no values
            other += 1
            continue
        n += 1
        same += va == vb
        if va.keys() != vb.keys():
            failed = True
            continue
        for prop, u in va.items():
            v = vb[prop]
            d = abs(u - v) / scale(prop, u, Ta) if u != v else 0.0
            worst[prop] = max(worst.get(prop, 0.0), d)
    big = {p: d for p, d in worst.items() if not d <= LIMIT.get(p, LIMIT_OTHER) or math.isnan(d)}
    top = max(worst.items(), key=lambda x: x[1]) if worst else ("-", 0.0)
    print(f"{name}: {n} states, {same} identical to the bit, largest relative difference "
          f"{top[1]:.3g} ({top[0]}); D, Z, Fpv "
          f"{max(worst.get(p, 0.0) for p in ('D', 'Z', 'Fpv')):.3g}; {other} without values"
          + (f"; over the limit: {big}" if big else ""))
    failed |= bool(big) or n == 0
sys.exit(1 if failed else 0)
