#!/usr/bin/python3
"""The browser's numbers against the native library's over a 100 x 100 grid of
(T, P) for each method: prints the largest relative difference of D, Z and Fpv
and how many states agree to the bit.

    /usr/bin/python3 tests/web/compare_native.py build

The native side is the C interface (libgasz_c.so), each state right after its
set-up as the page computes it; the WebAssembly side is build/web/gasz_web.js
run by node.
"""
import ctypes
import math
import json
import subprocess
import sys
from pathlib import Path

build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
lib = ctypes.CDLL(str(build / "capi" / "libgasz_c.so"))
dbl = ctypes.c_double


class GrossInputs(ctypes.Structure):
    """gasz_gross_inputs of <gasz/gasz.h>."""
    _fields_ = [("mth", ctypes.c_int)] + [(n, dbl) for n in
                ("hv", "relden", "n2", "co2", "h2", "co", "trefhv", "trefdr", "pref")]

LEAN = [96.4, 1.9, 0.45, 0.1, 0.11, 0.05, 0.03, 0.06, 0, 0, 0, 0, 0.6, 0.3] + [0] * 7
GROSS = dict(input=1, hv=40.0, relden=0.6, co2=1.0, n2=0.0, h2=0.0, co=0.0)
# Inside each method's range: the detailed 0..10000 K, 0..275 MPa; the gross 263..338 K, 0..12 MPa.
GRIDS = {
    "detailed": ([200 + 2 * i for i in range(100)], [0.5 + 0.5 * j for j in range(100)]),
    "gross": ([265 + 0.7 * i for i in range(100)], [0.12 * (j + 1) for j in range(100)]),
}


def native(method, T, P):
    m = ctypes.c_void_p()
    assert lib.gasz_create(1 if method == "detailed" else 2, ctypes.byref(m)) == 0
    x = (dbl * 21)(*LEAN)
    out = []
    for t in T:
        for p in P:
            if method == "detailed":
                assert lib.gasz_set_composition(m, x) == 0
            else:
                g = GROSS
                gin = GrossInputs(g["input"], g["hv"], g["relden"], g["n2"], g["co2"], g["h2"], g["co"],
                                  298.15, 273.15, 0.101325)
                assert lib.gasz_set_gross(m, ctypes.byref(gin), None) == 0
            D, Z, F = dbl(), dbl(), dbl()
            st = lib.gasz_point(m, dbl(p), dbl(t), ctypes.byref(D), ctypes.byref(Z), ctypes.byref(F))
            out.append((st, D.value, Z.value, F.value))
    lib.gasz_destroy(m)
    return out


def browser(method, T, P):
    request = {"method": method, "T": T, "P": P}
    if method == "detailed":
        request["percent"] = LEAN
    else:
        request["gross"] = GROSS
    script = """
const m = await require(process.argv[1])();
const r = m.compute(JSON.parse(process.argv[2]));
if (!r.ok) throw new Error(r.error);
console.log(JSON.stringify(r.states.map((s) => [s.status, s.values.D, s.values.Z, s.values.Fpv])));
"""
    res = subprocess.run(["node", "-e", f"(async () => {{ {script} }})()", str(build / "web" / "gasz_web.js"),
                          json.dumps(request)], capture_output=True, text=True, check=True)
    return json.loads(res.stdout)


# Within a few ulp: the same code and order of operations, but the browser's
# exp and pow may differ from glibc's in the last bit.
LIMIT = 1e-14
failed = False
for method, (T, P) in GRIDS.items():
    a, b = native(method, T, P), browser(method, T, P)
    worst, same, n, other = 0.0, 0, 0, 0
    for (st, *nat), (status, *web) in zip(a, b):
        if st != 0 or status != "ok":
            other += 1
            continue
        n += 1
        same += nat == web
        worst = max(worst, *(abs(u - v) / abs(u) for u, v in zip(nat, web)))
    print(f"{method}: {n} states, {same} identical to the bit, largest relative difference "
          f"{worst:.3g}; {other} not ok on one side or both")
    failed |= other > 0 or n != len(T) * len(P) or not worst <= LIMIT or math.isnan(worst)
sys.exit(1 if failed else 0)
