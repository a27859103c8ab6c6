#!/usr/bin/env python3
"""The shared C library from Python through ctypes: the check values of both
methods, the base state, the gross fractions, and the messages of a failed
density search. Usage: ctypes_test.py path/to/libgasz_c.so"""

import ctypes as C
import sys

OK, ERR_NO_GAS, ERR_SETUP, ERR_NO_ROOT, TWO_PHASE = 0, -3, -4, -8, -9
DETAILED, GROSS = 1, 2
GROSS_OK = 0
dbl = C.c_double
pdbl = C.POINTER(dbl)


class GrossInputs(C.Structure):
    """gasz_gross_inputs; defaults as GASZ_GROSS_INPUTS_INIT gives them."""
    _fields_ = [("mth", C.c_int)] + [(name, dbl) for name in (
        "hv", "relden", "n2", "co2", "h2", "co", "trefhv", "trefdr", "pref")]

    def __init__(self, **given):
        super().__init__(mth=1, trefhv=298.15, trefdr=273.15, pref=0.101325)
        for name, value in given.items():
            setattr(self, name, value)


def load(path):
    lib = C.CDLL(path)
    h = C.c_void_p
    sig = {
        "gasz_create": (C.c_int, [C.c_int, C.POINTER(h)]),
        "gasz_destroy": (None, [h]),
        "gasz_set_composition": (C.c_int, [h, pdbl]),
        "gasz_set_gross": (C.c_int, [h, C.POINTER(GrossInputs), C.POINTER(C.c_int)]),
        "gasz_point": (C.c_int, [h, dbl, dbl, pdbl, pdbl, pdbl]),
        "gasz_base_state": (C.c_int, [h, pdbl, pdbl]),
        "gasz_molar_mass": (C.c_int, [h, pdbl]),
        "gasz_gross_fractions": (C.c_int, [h, pdbl]),
        "gasz_message_count": (C.c_int, [h]),
        "gasz_message": (C.c_char_p, [h, C.c_int]),
        "gasz_messages": (C.c_size_t, [h, C.c_char_p, C.c_size_t]),
        "gasz_status_text": (C.c_char_p, [C.c_int]),
        "gasz_set_phase_check": (C.c_int, [h, C.c_int]),
    }
    for name, (res, args) in sig.items():
        f = getattr(lib, name)
        f.restype, f.argtypes = res, args
    return lib


class Gas:
    def __init__(self, lib, kind):
        self.lib, self.h = lib, C.c_void_p()
        assert lib.gasz_create(kind, C.byref(self.h)) == OK

    def __del__(self):
        self.lib.gasz_destroy(self.h)

    def point(self, P, T):
        D, Z, F = dbl(), dbl(), dbl()
        st = self.lib.gasz_point(self.h, P, T, C.byref(D), C.byref(Z), C.byref(F))
        return st, D.value, Z.value, F.value

    def base(self):
        ZB, DB, M = dbl(), dbl(), dbl()
        assert self.lib.gasz_base_state(self.h, C.byref(ZB), C.byref(DB)) == OK
        assert self.lib.gasz_molar_mass(self.h, C.byref(M)) == OK
        return ZB.value, DB.value, M.value

    def messages(self):
        return [self.lib.gasz_message(self.h, i).decode()
                for i in range(self.lib.gasz_message_count(self.h))]


failures = []
checks = 0


def expect(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)


def check(what, got, want, rel=1e-9):
    expect(abs(got - want) <= rel * abs(want), f"{what}: {got!r}, want {want!r}")


# The check values: the same gases and results as tests/support/check_gases.h, which
# the C++ tests include and Python cannot.
# Mole percent by screen ID; T (K), P (MPa); D, Z, ZB, DB, MRMIX.
DETAILED_VALUES = [
    ({1: 100}, 300, 10, 4.686538787, 0.855440622, 0.9980332823, 0.0423920956, 16.043),
    ({1: 96.4, 2: 1.9, 3: 0.45, 4: 0.1, 5: 0.11, 6: 0.05, 7: 0.03, 8: 0.06, 13: 0.6, 14: 0.3},
     288.15, 6, 2.856539327, 0.8767095935, 0.9978558401, 0.04239963391, 16.8148035),
    ({1: 80.0, 2: 5.0, 3: 1.0, 13: 8.0, 14: 6.0},
     273.15, 9, 5.218996138, 0.7593074642, 0.9976851187, 0.04240688923, 19.98048),
    ({1: 79.014, 2: 8.0, 3: 3.0, 4: 0.15, 5: 0.3, 6: 0.05, 7: 0.165, 8: 0.215, 9: 0.088,
      10: 0.024, 11: 0.015, 12: 0.009, 13: 6.0, 14: 2.0, 15: 0.2, 16: 0.2, 17: 0.4, 18: 0.01,
      19: 0.01, 20: 0.1, 21: 0.05},
     323.15, 12, 5.463606926, 0.8174495874, 0.9971277529, 0.04243059346, 20.52663786),
    ({1: 88.0, 2: 4.0, 3: 1.0, 13: 3.0, 14: 2.8, 15: 0.9, 17: 0.1, 16: 0.1, 19: 0.1},
     263.15, 3, 1.511914834, 0.9068884949, 0.9977461165, 0.04240429666, 18.2349919),
]

# Input method, HV, relative density, N2, CO2; T, P; D, Z, ZB, XGROSS(1), XGROSS(2), MRMIX.
GROSS_VALUES = [
    (1, 40, 0.6, 0, 1, 288.15, 6, 2.857409407, 0.8764426361, 0.9978458599, 0.9655812928,
     0.02441870722, 17.34263237),
    (2, 0, 0.66, 13, 1, 300, 10, 4.707590144, 0.8516152708, 0.9979381056, 0.86, 0.13,
     19.07882214),
]


def main():
    lib = load(sys.argv[1])

    for n, (comp, T, P, D, Z, ZB, DB, M) in enumerate(DETAILED_VALUES, start=1):
        gas = Gas(lib, DETAILED)
        x = (dbl * 21)()
        for screen_id, pct in comp.items():
            x[screen_id - 1] = pct
        assert lib.gasz_set_composition(gas.h, x) == OK
        # The 21-component gas and the one with water are two-phase at their check
        # states by GERG-2008's stability test; the check values are the method's own
        # single-phase numbers.
        if 17 in comp:
            expect(gas.point(P, T)[0] == TWO_PHASE, f"detailed gas {n}: two phase")
            assert lib.gasz_set_phase_check(gas.h, 0) == OK
        st, d, z, _ = gas.point(P, T)  # right after the set-up
        check(f"detailed gas {n} status", st, OK)
        check(f"detailed gas {n} D", d, D)
        check(f"detailed gas {n} Z", z, Z)
        for what, got, want in zip(("ZB", "DB", "MRMIX"), gas.base(), (ZB, DB, M)):
            check(f"detailed gas {n} {what}", got, want)

    for n, (mth, hv, g, n2, co2, T, P, D, Z, ZB, x1, x2, M) in enumerate(GROSS_VALUES, start=1):
        gas = Gas(lib, GROSS)
        ierr = C.c_int(-1)
        given = GrossInputs(mth=mth, hv=hv, relden=g, n2=n2, co2=co2)
        st = lib.gasz_set_gross(gas.h, C.byref(given), C.byref(ierr))
        assert st == OK and ierr.value == GROSS_OK, (st, ierr.value)
        st, d, z, _ = gas.point(P, T)
        check(f"gross gas {n} status", st, OK)
        check(f"gross gas {n} D", d, D)
        check(f"gross gas {n} Z", z, Z)
        zb, _, mr = gas.base()
        check(f"gross gas {n} ZB", zb, ZB)
        check(f"gross gas {n} MRMIX", mr, M)
        x = (dbl * 5)()
        assert lib.gasz_gross_fractions(gas.h, x) == OK
        check(f"gross gas {n} XGROSS(1)", x[0], x1)
        check(f"gross gas {n} XGROSS(2)", x[1], x2)
        check(f"gross gas {n} fractions add to 1", sum(x), 1.0, 1e-12)

    # Carbon dioxide at 250 K and 5 MPa: the search finds no root (CODE=1), the verdict
    # the facade gives every front end.
    co2 = Gas(lib, DETAILED)
    x = (dbl * 21)()
    x[12] = 100
    assert lib.gasz_set_composition(co2.h, x) == OK
    st, d, _, _ = co2.point(5, 250)
    expect(st == ERR_NO_ROOT, f"CO2 at 5 MPa, 250 K: status {st}, not no root")
    # A refused set-up says why in the messages, joined by gasz_messages.
    assert lib.gasz_set_composition(co2.h, (dbl * 21)()) == ERR_SETUP
    size = lib.gasz_messages(co2.h, None, 0)
    buf = C.create_string_buffer(size + 1)
    lib.gasz_messages(co2.h, buf, size + 1)
    expect(size > 0 and buf.value.decode() == "".join(m + "\n" for m in co2.messages()),
           f"joined messages: {buf.value!r}")
    assert lib.gasz_set_composition(co2.h, x) == OK
    expect(co2.point(5, 400)[0] == OK and not co2.messages(),
           "messages of an earlier call are still there")

    gross = Gas(lib, GROSS)
    expect(gross.point(1, 300)[0] == ERR_NO_GAS, "a gross handle computed before any set-up")

    for f in failures:
        print(f)
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
