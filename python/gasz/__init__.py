"""gasz: compressibility factor, density and properties of natural gas on NumPy arrays.

    import numpy as np, gasz
    gas = gasz.Detailed({"methane": 90, "ethane": 5, "propane": 1, "CO2": 1.5, "N2": 2.5})
    gas.density(6.0, 288.15)                      # P in MPa, T in K: mol/dm^3
    gas.z(np.linspace(1, 12, 12), 300.0)          # arrays broadcast like NumPy's
    gas.properties(P, T)                          # dict of arrays, one per property

Every state is computed by the library's batch, as right after the gas's set-up, in
C++ with the GIL released: the bits are those of the C++ library and of the
command-line tool, whatever the order, shape or chunking of the arrays. A state
that cannot be computed raises ValueError naming it, or with errors="nan" gives
NaN there and a boolean mask `ok` beside the values.
"""

import numpy as _np

from . import _gasz

__version__ = _gasz.__version__

_METHODS = {m["name"]: m for m in _gasz.METHODS}
_PROPS = {p["name"]: p for p in _gasz.PROPS}
_STATUS_TEXT = {s["code"]: s["text"] for s in _gasz.STATUSES}
_FAILURES = _np.array([s["code"] for s in _gasz.STATUSES if s["failure"]], dtype=_np.int8)
# The state itself and the gas's constants: not what properties() gives by default.
_NOT_STATE = ("T", "P", "ZB", "DB", "M")


def methods():
    """The methods of the library: name, composition, available, helmholtz, description."""
    return [dict(m) for m in _gasz.METHODS]


def props():
    """The properties by name, with their SI unit, as every front end spells them."""
    return [dict(p) for p in _gasz.PROPS]


def statuses():
    """What can become of a state: text, failure, and what the module does with it."""
    return [dict(s) for s in _gasz.STATUSES]


def components():
    """The 21 components (name, formula) a composition may name, in screen order."""
    return list(_gasz.COMPONENTS)


def unit_systems():
    """The output unit systems ("si", "engineering") as {property: unit label}, the
    labels gasz --units writes in its headers."""
    return {name: dict(labels) for name, labels in _gasz.UNIT_SYSTEMS.items()}


def output_units(text):
    """{property: unit label} of a --units text such as "engineering,P=bar": a system
    first, then PROP=LABEL overrides. ValueError, with the accepted names, otherwise."""
    return dict(_gasz.output_units(text))


def convert(x, from_unit, to_unit, M=None):
    """x from one unit label of the menu program to another ("psia" to "MPa", "F" to
    "K", "lbm/ft^3" to "mol/dm^3" with the molar mass M in g/mol, "Btu/ft^3" to
    "MJ/m^3"). The quantity follows from the labels; ValueError for an unknown label
    or two labels of different quantities. Scalars give a float, arrays an array."""
    m = 0.0 if M is None else float(M)
    a = _np.asarray(x, dtype=float)
    if a.size == 0:  # nothing converted, so no label is looked at
        return _np.empty(a.shape)
    out = _gasz.convert(a, from_unit, to_unit, m)
    return float(out) if a.ndim == 0 else out


class Gas:
    """A gas set up for one method. Not made directly: Detailed, Gross, GERG2008,
    from_setup_file. Picklable (it is set up again on the other side)."""

    method = None  # the method's name in methods()
    available = False

    def __init__(self, *args, **kwargs):
        raise TypeError("use gasz.Detailed, gasz.Gross, gasz.GERG2008 or gasz.from_setup_file")

    @classmethod
    def _wrap(cls, core):
        gas = object.__new__(cls)
        gas._core = core
        return gas

    # ---- the gas -------------------------------------------------------------

    @property
    def zb(self):
        """Z at the base conditions, 60 F and 14.73 psia."""
        return self._core.zb

    @property
    def db(self):
        """Molar density at the base conditions, mol/dm^3."""
        return self._core.db

    @property
    def molar_mass(self):
        """Molar mass of the mixture, g/mol."""
        return self._core.molar_mass

    @property
    def rgas(self):
        """The gas constant of the method, J/(mol K)."""
        return self._core.rgas

    @property
    def range(self):
        """The range of validity: (TMIN, TMAX) in K and (PMIN, PMAX) in MPa."""
        tmin, tmax, pmin, pmax = self._core.range
        return (tmin, tmax), (pmin, pmax)

    @property
    def note(self):
        """What the set-up did to the description (a normalization), or ""."""
        return self._core.note

    @property
    def offers(self):
        """The names of the properties this gas's method gives."""
        return tuple(n for n in _PROPS if self._core.offers(n))

    # ---- the states ------------------------------------------------------------

    def compute(self, P, T, props=("D", "Z", "Fpv"), errors="raise", extrapolate=False,
                threads=1, phase_check=True):
        """The properties `props` at every (P, T), P in MPa and T in K, broadcast
        together: a dict name -> array of the broadcast shape (floats for scalars).
        errors="raise" raises ValueError at the first state that fails; errors="nan"
        gives NaN there and returns (dict, ok) with ok the mask of computed states.
        extrapolate=True computes outside the range of validity too. threads: threads
        of the batch, 0 for all cores; the numbers do not depend on it. phase_check:
        a composition method's state is first tested for stability by GERG-2008, and
        one inside the two-phase region fails as "two phase"; phase_check=False computes
        it as a single phase. The gross method is never tested."""
        if errors not in ("raise", "nan"):
            raise ValueError('errors is "raise" or "nan", not %r' % (errors,))
        names = [props] if isinstance(props, str) else list(props)
        Pa = _np.asarray(P, dtype=float)
        Ta = _np.asarray(T, dtype=float)
        shape = _np.broadcast_shapes(Pa.shape, Ta.shape)
        Pf = _np.ascontiguousarray(_np.broadcast_to(Pa, shape)).reshape(-1)
        Tf = _np.ascontiguousarray(_np.broadcast_to(Ta, shape)).reshape(-1)
        status, columns = self._core.compute(Tf, Pf, names, bool(extrapolate), int(threads),
                                            bool(phase_check))
        ok = ~_np.isin(status, _FAILURES)
        if errors == "raise" and not ok.all():
            raise ValueError(self._failure(int(_np.argmin(ok)), shape, Pf, Tf, status))
        if shape == ():
            values = {n: float(c[0]) for n, c in zip(names, columns)}
            ok = bool(ok[0])
        else:
            values = {n: c.reshape(shape) for n, c in zip(names, columns)}
            ok = ok.reshape(shape)
        return (values, ok) if errors == "nan" else values

    def _failure(self, k, shape, P, T, status):
        # The index as the caller would write it: 5 for a vector, (1, 2) beyond.
        index = tuple(int(i) for i in _np.unravel_index(k, shape)) if shape else ()
        where = "" if not index else " %d" % index[0] if len(index) == 1 else " %s" % (index,)
        text = _STATUS_TEXT[int(status[k])]
        msg = "state%s (P=%r MPa, T=%r K): %s" % (where, float(P[k]), float(T[k]), text)
        if text == "out of range" and self._core.outside_inputs:
            msg += " (every state of this gas: %s; extrapolate=True computes outside)" \
                   % self._core.outside_inputs
        elif text == "out of range":
            (tmin, tmax), (pmin, pmax) = self.range
            msg += " (the %s method holds for %g to %g K and %g to %g MPa; extrapolate=True " \
                   "computes outside)" % (self.method, tmin, tmax, pmin, pmax)
        return msg

    def _one(self, name, P, T, errors, extrapolate, threads, phase_check):
        r = self.compute(P, T, (name,), errors, extrapolate, threads, phase_check)
        return (r[0][name], r[1]) if errors == "nan" else r[name]

    def density(self, P, T, errors="raise", extrapolate=False, threads=1, phase_check=True):
        """Molar density D (mol/dm^3) at P (MPa) and T (K)."""
        return self._one("D", P, T, errors, extrapolate, threads, phase_check)

    def z(self, P, T, errors="raise", extrapolate=False, threads=1, phase_check=True):
        """Compressibility factor Z = P/(D R T) at P (MPa) and T (K)."""
        return self._one("Z", P, T, errors, extrapolate, threads, phase_check)

    def fpv(self, P, T, errors="raise", extrapolate=False, threads=1, phase_check=True):
        """Supercompressibility factor Fpv = sqrt(ZB/Z) at P (MPa) and T (K)."""
        return self._one("Fpv", P, T, errors, extrapolate, threads, phase_check)

    def properties(self, P, T, props=None, errors="raise", extrapolate=False, threads=1,
                   phase_check=True):
        """Every property this gas's method gives at P (MPa) and T (K), or those named
        in props: a dict name -> array (see compute for errors and the rest)."""
        if props is None:
            props = [n for n in self.offers if n not in _NOT_STATE]
        return self.compute(P, T, props, errors, extrapolate, threads, phase_check)

    def frame(self, df, T="T", P="P", props=("Z", "D"), errors="raise", extrapolate=False,
              threads=1, units=None, phase_check=True):
        """A copy of the pandas DataFrame df with a column per property appended,
        computed at the states of its columns T (K) and P (MPa). With errors="nan"
        a column "ok" is appended too. units: {"T": "F", "P": "psig"} converts the
        two columns from those labels first."""
        units = units or {}
        Tv = df[T].to_numpy(dtype=float)
        Pv = df[P].to_numpy(dtype=float)
        if "T" in units:
            Tv = convert(Tv, units["T"], "K")
        if "P" in units:
            Pv = convert(Pv, units["P"], "MPa")
        r = self.compute(Pv, Tv, props, errors, extrapolate, threads, phase_check)
        values, ok = r if errors == "nan" else (r, None)
        out = df.copy()
        for name, column in values.items():
            out[name] = column
        if ok is not None:
            out["ok"] = ok
        return out

    # ---- pickling: set up again on the other side --------------------------------

    def __reduce__(self):
        if self._core.percent is not None:
            return (_rebuild_percent, (self.method, tuple(self._core.percent)))
        return (_rebuild_gross, (self.method, self._core.gross))

    def __repr__(self):
        return "<gasz.%s gas, M=%.6g g/mol>" % (type(self).__name__, self.molar_mass)


class _CompositionGas(Gas):
    def __init__(self, composition):
        """composition: {"methane": 90, "CO2": 1.5, ...} (names or formulas, mole
        percents, or fractions that add up to 1), pairs of the same, or the text
        "methane=90, ethane=5, CO2=1.5". A bad composition raises ValueError with the
        reason; a sum other than 100 is normalized and said in .note."""
        if not type(self).available:
            raise NotImplementedError("the method %s is not in this build of the library"
                                      % self.method)
        if isinstance(composition, str):
            core = _gasz.from_text(self.method, composition)
        else:
            pairs = composition.items() if hasattr(composition, "items") else composition
            items = []
            for name, amount in pairs:
                try:
                    items.append((str(name), float(amount)))
                except (TypeError, ValueError):
                    raise ValueError("bad composition: the amount of %r is not a number (%r)"
                                     % (name, amount)) from None
            core = _gasz.from_items(self.method, items)
        self._core = core

    @property
    def composition(self):
        """The mole percents by component name (those above 0), as set up."""
        names = [n for n, _ in _gasz.COMPONENTS]
        return {n: x for n, x in zip(names, self._core.percent) if x != 0}


class _GrossInputsGas(Gas):
    def __init__(self, method=1, hv=0.0, relden=0.0, co2=0.0, n2=0.0, h2=0.0, co=0.0,
                 trefhv=298.15, trefdr=273.15, pref=0.101325):
        """Gross method 1: hv (MJ/m^3), relden and co2; method 2: relden, n2 and co2;
        both take h2 and co. Contents in mole percent; reference conditions of the
        heating value (trefhv, K) and of the flow basis (trefdr, K; pref, MPa)."""
        if not type(self).available:
            raise NotImplementedError("the method %s is not in this build of the library"
                                      % self.method)
        try:
            v = [float(x) for x in (hv, relden, n2, co2, h2, co, trefhv, trefdr, pref)]
        except (TypeError, ValueError):
            raise ValueError("the gross inputs must be numbers") from None
        hv, relden, n2, co2, h2, co, trefhv, trefdr, pref = v
        self._core = _gasz.from_gross(self.method, int(method), hv, relden, n2, co2, h2, co,
                                      trefhv, trefdr, pref)


# A class per method of the library's table: a method that joins the library joins here.
_CLASS_NAMES = {"detailed": "Detailed", "gross": "Gross", "gerg2008": "GERG2008"}
_CLASSES = {}
for _m in _gasz.METHODS:
    _name = _CLASS_NAMES.get(_m["name"], _m["name"].capitalize())
    _base = _CompositionGas if _m["composition"] else _GrossInputsGas
    _CLASSES[_m["name"]] = type(_name, (_base,), {
        "method": _m["name"], "available": _m["available"], "helmholtz": _m["helmholtz"],
        "__doc__": "A gas of %s.\n\n%s" % (_m["description"], _base.__init__.__doc__),
        "__module__": __name__})
    globals()[_name] = _CLASSES[_m["name"]]
del _m, _name, _base


def _rebuild_percent(method, percent):
    return _CLASSES[method]._wrap(_gasz.from_percent(method, list(percent)))


def _rebuild_gross(method, g):
    core = _gasz.from_gross_fractions(method, g["method"], g["hv"], g["relden"], g["n2"],
                                      g["co2"], g["h2"], g["co"], g["trefhv"], g["trefdr"],
                                      g["pref"])
    return _CLASSES[method]._wrap(core)


def from_setup_file(path):
    """The gas of a setup file saved by the menu program (option 9), read by the
    program's own code; ValueError when it is not one or selects no method."""
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    core = _gasz.from_setup_text(text)
    return _CLASSES[core.method]._wrap(core)


__all__ = ["Gas", "convert", "unit_systems", "output_units", "methods", "props", "statuses", "components", "from_setup_file",
           "__version__"] + [c.__name__ for c in _CLASSES.values()]
