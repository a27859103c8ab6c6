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
NaN there and a boolean mask `ok` beside the values. status=True adds the status of
every state as the vocabulary words it ("ok", "extended range", "note", ...).
"""

import os as _os
import stat as _stat

import numpy as _np

from . import _gasz

__version__ = _gasz.__version__

_METHODS = {m["name"]: m for m in _gasz.METHODS}
_PROPS = {p["name"]: p for p in _gasz.PROPS}
_STATUS_TEXT = {s["code"]: s["text"] for s in _gasz.STATUSES}
_STATUS_WORDS = _np.array([_STATUS_TEXT.get(c, "") for c in range(max(_STATUS_TEXT) + 1)])
_FAILURES = _np.array([s["code"] for s in _gasz.STATUSES if s["failure"]], dtype=_np.int8)
# The state itself and the gas's constants: not what properties() gives by default.
_NOT_STATE = ("T", "P", "ZB", "DB", "M", "HV", "RD") + tuple(
    n for n, p in _PROPS.items() if p["reference"])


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


def _listed(x, what):
    # A text as it is; a mapping or pairs as (name, float) pairs.
    if isinstance(x, str):
        return x
    pairs = x.items() if hasattr(x, "items") else x
    items = []
    for name, amount in pairs:
        try:
            items.append((str(name), float(amount)))
        except (TypeError, ValueError):
            raise ValueError("bad %s: the value of %r is not a number (%r)"
                             % (what, name, amount)) from None
    return items


def _correlation_csv(corr):
    # The CSV text of a correlation matrix: a file name, or a mapping of mappings
    # {"methane": {"ethane": -0.6}} (a pandas DataFrame's to_dict()) naming the components.
    if isinstance(corr, (str, bytes)) or hasattr(corr, "__fspath__"):
        with open(corr, "rb") as f:
            return f.read().decode("utf-8")
    if hasattr(corr, "to_dict"):
        corr = corr.to_dict()
    names = list(corr)
    for row in corr.values():
        names += [n for n in row if n not in names]
    lines = [",".join(["component"] + names)]
    for a in names:
        row = corr.get(a, {})
        cells = []
        for b in names:
            r = row.get(b, corr.get(b, {}).get(a, 1.0 if a == b else None))
            cells.append("" if r is None else repr(float(r)))
        lines.append(",".join([a] + cells))
    return "\n".join(lines) + "\n"


def heating(composition, combustion_T=288.15, metering_T=288.15, metering_P=0.101325, u=None,
            corr=None, props=None, errors="raise"):
    """The calorific values, densities, relative densities and Wobbe indices of a
    composition by the summation method of ISO 6976:2016: a dict keyed by the
    vocabulary's names (GCV, NCV, GCVmol, ..., Mref, see props()), with u_GCV and so on
    when u is given.

    composition: as for gasz.Detailed (a dict, pairs or "methane=90, CO2=1.5").
    combustion_T (K): 273.15, 288.15, 288.705556 (60 F), 293.15 or 298.15; metering_T (K):
    the same but 298.15; a temperature within 0.01 K of one selects it. metering_P (MPa):
    0.090 to 0.110. u: the standard uncertainties of the amounts, in their unit, as a
    dict, pairs or text. corr: the amounts' correlation matrix, a CSV file name or a
    mapping of mappings by component name (missing pairs are 0). ValueError with the
    reason for anything the method refuses.

    composition may also be a pandas DataFrame of analyses, one gas per row: its
    component columns (as compute_log reads them) and, optionally, u.NAME columns of
    each row's standard uncertainties in the unit of its amounts. It returns a frame of
    the other columns with a column per property of `props` (default all of the above),
    each followed by its u_ column when there are u.NAME columns; every row the numbers
    of heating() of its gas alone. errors="nan" leaves NaN in the rows of a gas the
    method refuses and appends a column "ok"; a column of the frame the result would
    write raises ValueError rather than being overwritten."""
    try:
        t = [float(x) for x in (combustion_T, metering_T, metering_P)]
    except (TypeError, ValueError):
        raise ValueError("the reference conditions must be numbers (K, K, MPa)") from None
    if hasattr(composition, "columns") and hasattr(composition, "iloc"):
        if u is not None:
            raise ValueError("a frame's uncertainties are its u.NAME columns, not u=")
        return _heating_frame(composition, t, corr, props, errors)
    return _gasz.heating(_listed(composition, "composition"), t[0], t[1], t[2],
                         None if u is None else _listed(u, "uncertainties"),
                         None if corr is None else _correlation_csv(corr))


def _heating_frame(frame, t, corr, props, errors):
    if errors not in ("raise", "nan"):
        raise ValueError('errors is "raise" or "nan", not %r' % (errors,))
    reference = [p["name"] for p in _gasz.PROPS if p["reference"]]
    names = reference if props is None else [props] if isinstance(props, str) else list(props)
    for n in names:
        if n not in reference:
            raise ValueError("%r is not a reference property (%s)" % (n, ", ".join(reference)))
    amounts, uncertainties = [], []
    for c in frame.columns:
        text = str(c)
        if text.startswith("u."):
            if _gasz.component_id(text[2:]) is None:
                raise ValueError("column %r: no such component (see gasz.components())" % text)
            uncertainties.append(c)
        elif _gasz.component_id(text) is not None:
            amounts.append(c)
    if not amounts:
        raise ValueError("the frame has no component columns (see gasz.components())")
    ids = [_gasz.component_id(str(c)) for c in amounts]
    if len(set(ids)) != len(ids):
        raise ValueError("two columns give one component")
    uids = [_gasz.component_id(str(c)[2:]) for c in uncertainties]
    if len(set(uids)) != len(uids):
        raise ValueError("two u.NAME columns give the uncertainty of one component")
    written = [w for n in names for w in ([n, "u_" + n] if uncertainties else [n])]
    rest = frame.drop(columns=amounts + uncertainties)
    clash = [c for c in written + (["ok"] if errors == "nan" else []) if c in rest.columns]
    if clash:
        raise ValueError("the frame has a column %s already; heating() never overwrites one"
                         % ", ".join(repr(n) for n in clash))
    corr_text = None if corr is None else _correlation_csv(corr)
    if corr_text is not None and not uncertainties:
        raise ValueError("corr: give the uncertainties too, by u.NAME columns")
    a = frame[amounts].to_numpy(dtype=float)
    ua = frame[uncertainties].to_numpy(dtype=float)
    columns = {w: _np.full(len(frame), _np.nan) for w in written}
    ok = _np.ones(len(frame), dtype=bool)
    for k in range(len(frame)):
        gas = [(str(c), float(x)) for c, x in zip(amounts, a[k])]
        u = [(str(c)[2:], float(x)) for c, x in zip(uncertainties, ua[k])] or None
        try:
            r = _gasz.heating(gas, t[0], t[1], t[2], u, corr_text)
        except ValueError as e:
            if errors == "raise":
                raise ValueError("row %d: %s" % (k, e)) from None
            ok[k] = False
            continue
        for w in written:
            columns[w][k] = r[w]
    out = rest.copy()
    for w in written:
        out[w] = columns[w]
    if errors == "nan":
        out["ok"] = ok
    return out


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
                threads=1, status=False, phase_check=True):
        """The properties `props` at every (P, T), P in MPa and T in K, broadcast
        together: a dict name -> array of the broadcast shape (floats for scalars).
        errors="raise" raises ValueError at the first state that fails; errors="nan"
        gives NaN there and returns (dict, ok) with ok the mask of computed states.
        status=True returns (dict, ok, status) in either mode, status the text of each
        state's status ("ok", "extended range", "note" for a dense root, ...): a value
        that is not "ok" is a value, but not an ordinary one. extrapolate=True computes
        outside the range of validity too. threads: threads of the batch, 0 for all
        cores; the numbers do not depend on it (a RuntimeWarning says so when the
        system would not start them all). phase_check: a composition method's state is
        first tested for stability by GERG-2008, and one inside the two-phase region
        fails as "two phase"; phase_check=False computes it as a single phase. The gross
        method is never tested."""
        if errors not in ("raise", "nan"):
            raise ValueError('errors is "raise" or "nan", not %r' % (errors,))
        names = [props] if isinstance(props, str) else list(props)
        Pa = _np.asarray(P, dtype=float)
        Ta = _np.asarray(T, dtype=float)
        shape = _np.broadcast_shapes(Pa.shape, Ta.shape)
        Pf = _np.ascontiguousarray(_np.broadcast_to(Pa, shape)).reshape(-1)
        Tf = _np.ascontiguousarray(_np.broadcast_to(Ta, shape)).reshape(-1)
        status_wanted = bool(status)
        status, columns = self._core.compute(Tf, Pf, names, bool(extrapolate), int(threads),
                                            bool(phase_check))
        ok = ~_np.isin(status, _FAILURES)
        if errors == "raise" and not ok.all():
            raise ValueError(self._failure(int(_np.argmin(ok)), shape, Pf, Tf, status,
                                           bool(extrapolate), bool(phase_check)))
        words = _STATUS_WORDS[status]
        if shape == ():
            values = {n: float(c[0]) for n, c in zip(names, columns)}
            ok = bool(ok[0])
            words = str(words[0])
        else:
            values = {n: c.reshape(shape) for n, c in zip(names, columns)}
            ok = ok.reshape(shape)
            words = words.reshape(shape)
        if status_wanted:
            return values, ok, words
        return (values, ok) if errors == "nan" else values

    def _failure(self, k, shape, P, T, status, extrapolate=False, phase_check=True):
        # The index as the caller would write it: 5 for a vector, (1, 2) beyond.
        index = tuple(int(i) for i in _np.unravel_index(k, shape)) if shape else ()
        where = "" if not index else " %d" % index[0] if len(index) == 1 else " %s" % (index,)
        text = _STATUS_TEXT[int(status[k])]
        msg = "state%s (P=%r MPa, T=%r K): %s" % (where, float(P[k]), float(T[k]), text)
        reason = self._core.reason(float(T[k]), float(P[k]), extrapolate, phase_check)
        if reason:
            msg += ": " + reason
        if text == "out of range" and self._core.outside_inputs:
            msg += " (every state of this gas: %s; extrapolate=True computes outside)" \
                   % self._core.outside_inputs
        elif text == "out of range":
            (tmin, tmax), (pmin, pmax) = self.range
            msg += " (the %s method holds for %g to %g K and %g to %g MPa; extrapolate=True " \
                   "computes outside)" % (self.method, tmin, tmax, pmin, pmax)
        return msg

    def _one(self, name, P, T, errors, extrapolate, threads, status, phase_check):
        r = self.compute(P, T, (name,), errors, extrapolate, threads, status, phase_check)
        if status:
            return r[0][name], r[1], r[2]
        return (r[0][name], r[1]) if errors == "nan" else r[name]

    def density(self, P, T, errors="raise", extrapolate=False, threads=1, status=False,
                phase_check=True):
        """Molar density D (mol/dm^3) at P (MPa) and T (K)."""
        return self._one("D", P, T, errors, extrapolate, threads, status, phase_check)

    def z(self, P, T, errors="raise", extrapolate=False, threads=1, status=False,
          phase_check=True):
        """Compressibility factor Z = P/(D R T) at P (MPa) and T (K)."""
        return self._one("Z", P, T, errors, extrapolate, threads, status, phase_check)

    def fpv(self, P, T, errors="raise", extrapolate=False, threads=1, status=False,
            phase_check=True):
        """Supercompressibility factor Fpv = sqrt(ZB/Z) at P (MPa) and T (K)."""
        return self._one("Fpv", P, T, errors, extrapolate, threads, status, phase_check)

    def properties(self, P, T, props=None, errors="raise", extrapolate=False, threads=1,
                   status=False, phase_check=True):
        """Every property this gas's method gives at P (MPa) and T (K), or those named
        in props: a dict name -> array (see compute for errors and the rest)."""
        if props is None:
            props = [n for n in self.offers if n not in _NOT_STATE]
        return self.compute(P, T, props, errors, extrapolate, threads, status, phase_check)

    def frame(self, df, T="T", P="P", props=("Z", "D"), errors="raise", extrapolate=False,
              threads=1, units=None, phase_check=True):
        """A copy of the pandas DataFrame df with a column per property appended,
        computed at the states of its columns T (K) and P (MPa). With errors="nan"
        the columns "ok" and "status" are appended too. A column of df is never
        overwritten: a name that df has already raises ValueError (rename it, or
        compute into a frame without it). units: {"T": "F", "P": "psig"} converts the
        two columns from those labels first."""
        names = [props] if isinstance(props, str) else list(props)
        added = names + (["ok", "status"] if errors == "nan" else [])
        taken = [n for n in added if n in df.columns]
        if taken:
            raise ValueError("the frame has a column %s already; frame() never overwrites one"
                             % ", ".join(repr(n) for n in taken))
        units = units or {}
        Tv = df[T].to_numpy(dtype=float)
        Pv = df[P].to_numpy(dtype=float)
        if "T" in units:
            Tv = convert(Tv, units["T"], "K")
        if "P" in units:
            Pv = convert(Pv, units["P"], "MPa")
        values, ok, status = self.compute(Pv, Tv, names, errors, extrapolate, threads, True,
                                          phase_check)
        out = df.copy()
        for name, column in values.items():
            out[name] = column
        if errors == "nan":
            out["ok"] = ok
            out["status"] = status
        return out

    # ---- pickling: set up again on the other side --------------------------------

    def __reduce__(self):
        if self._core.percent is not None:
            return (_rebuild_percent, (self.method, tuple(self._core.percent)))
        return (_rebuild_gross, (self.method, self._core.gross))

    def __repr__(self):
        return "<gasz.%s gas, M=%.6g g/mol>" % (type(self).__name__, self.molar_mass)


def _items(composition):
    """(name, amount) pairs of a composition given as a mapping or as pairs."""
    pairs = composition.items() if hasattr(composition, "items") else composition
    items = []
    for name, amount in pairs:
        try:
            items.append((str(name), float(amount)))
        except (TypeError, ValueError):
            raise ValueError("bad composition: the amount of %r is not a number (%r)"
                             % (name, amount)) from None
    return items


class _CompositionGas(Gas):
    def __init__(self, composition, normalize=False):
        """composition: {"methane": 90, "CO2": 1.5, ...} (names or formulas, mole
        percents, or fractions that add up to 1), pairs of the same, or the text
        "methane=90, ethane=5, CO2=1.5". A bad composition raises ValueError with the
        reason; a sum other than 100 is normalized and said in .note, but one outside
        90 to 110 (or 0.9 to 1.1 as fractions) raises unless normalize=True."""
        if not type(self).available:
            raise NotImplementedError("the method %s is not in this build of the library"
                                      % self.method)
        if isinstance(composition, str):
            core = _gasz.from_text(self.method, composition, bool(normalize))
        else:
            core = _gasz.from_items(self.method, _items(composition), bool(normalize))
        self._core = core

    @property
    def composition(self):
        """The mole percents by component name (those above 0), as set up."""
        names = [n for n, _ in _gasz.COMPONENTS]
        return {n: x for n, x in zip(names, self._core.percent) if x != 0}


class _GrossInputsGas(Gas):
    def __init__(self, method=1, hv=None, relden=0.0, co2=0.0, n2=None, h2=0.0, co=0.0,
                 trefhv=298.15, trefdr=273.15, pref=0.101325):
        """Gross method 1: hv (MJ/m^3), relden and co2; method 2: relden, n2 and co2;
        both take h2 and co. Contents in mole percent; reference conditions of the
        heating value (trefhv, K) and of the flow basis (trefdr, K; pref, MPa). An
        input the chosen method does not take (n2 for method 1, hv for method 2)
        raises ValueError rather than being ignored."""
        if not type(self).available:
            raise NotImplementedError("the method %s is not in this build of the library"
                                      % self.method)
        if method == 1 and n2 is not None:
            raise ValueError("gross method 1 takes hv, relden and co2, not n2 (method 2 does)")
        if method == 2 and hv is not None:
            raise ValueError("gross method 2 takes relden, n2 and co2, not hv (method 1 does)")
        hv = 0.0 if hv is None else hv
        n2 = 0.0 if n2 is None else n2
        try:
            v = [float(x) for x in (hv, relden, n2, co2, h2, co, trefhv, trefdr, pref)]
        except (TypeError, ValueError):
            raise ValueError("the gross inputs must be numbers") from None
        hv, relden, n2, co2, h2, co, trefhv, trefdr, pref = v
        self._core = _gasz.from_gross(self.method, int(method), hv, relden, n2, co2, h2, co,
                                      trefhv, trefdr, pref)

    @classmethod
    def from_composition(cls, composition, method=1, trefhv=298.15, trefdr=273.15,
                         pref=0.101325, normalize=False):
        """The gross method's gas of a composition (as Detailed takes one): for method 1
        the heating value, relative density and CO2, for method 2 the relative density,
        N2 and CO2, with H2 and CO for both, the heating value and relative density
        computed by the summation method at the reference conditions (trefhv, trefdr in
        K: temperatures of its tables; pref in MPa). .gross shows the inputs. The gas keeps
        the composition's reference properties (GCV ...). A sum far from 100 % raises
        unless normalize=True, as for Detailed."""
        if not cls.available:
            raise NotImplementedError("the method %s is not in this build of the library"
                                      % cls.method)
        items = (_gasz.text_items(composition) if isinstance(composition, str)
                 else _items(composition))
        try:
            refs = [float(x) for x in (trefhv, trefdr, pref)]
        except (TypeError, ValueError):
            raise ValueError("the reference conditions must be numbers") from None
        return cls._wrap(_gasz.from_composition(cls.method, int(method), items, *refs,
                                                bool(normalize)))

    @property
    def gross(self):
        """The gross inputs the gas is set up with: method, hv (MJ/m^3), relden, and n2,
        co2, h2, co as mole fractions, with the reference conditions."""
        return dict(self._core.gross)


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


def _method_list(method):
    if method == "all":
        return [m["name"] for m in _gasz.METHODS if m["available"]]
    names = [method] if isinstance(method, str) else list(method)
    names = [n.strip() for part in names for n in part.split(",")]
    if len(set(names)) != len(names):
        raise ValueError("a method is named twice in %r" % (method,))
    return names


def _state_column(df, given, names, what):
    if given is not None:
        return given
    for n in names:
        if n in df.columns:
            return n
    raise ValueError("the frame has no %s column (%s; or name it with %s=)"
                     % (what, ", ".join(names), what))


def compute_log(frame, method="detailed", props=("Z", "D"), T=None, P=None, errors="raise",
                extrapolate=False, gross_method=1, trefhv=298.15, trefdr=273.15,
                pref=0.101325, normalize=False, threads=1, status=False, phase_check=True):
    """A log of analyses: each row of the pandas DataFrame `frame` is a gas of its own,
    its component columns (names or formulas, as components() gives them; mole percents
    or fractions by the rules of a composition), at the state of its columns T (K) and
    P (MPa) (default "T" or "T_K", "P" or "P_MPa"). Each row's gas is set up as if it
    were alone, so the values are the bits of a gas of that composition alone.

    method: a method's name, a list of them or "all"; the gross method takes each row's
    inputs computed from its composition (gross_method 1 or 2, at trefhv, trefdr, pref
    as Gross.from_composition). Returns a frame of the other columns with a column per
    property: for several methods a column "method" first and a row per state and
    method, each state's rows in the order of `method`. errors as for Gas.compute:
    "nan" leaves NaN where a row failed and appends a column "ok". A row whose amounts add
    up to far from 100 % (or 1) is refused as a bad composition unless normalize=True.
    The reference properties (GCV ...) are each row's composition's, in the rows of
    every method. status=True appends a column "status", each row's status text.
    phase_check as for Gas.compute: each row's state by the detailed method or GERG-2008
    is first tested for stability by GERG-2008 for the row's composition. A
    column of the frame the result would write (a property, "method", "ok", "status")
    raises ValueError rather than being overwritten."""
    import pandas as _pd

    if errors not in ("raise", "nan"):
        raise ValueError('errors is "raise" or "nan", not %r' % (errors,))
    methods = _method_list(method)
    names = [props] if isinstance(props, str) else list(props)
    Tc = _state_column(frame, T, ("T", "T_K"), "T")
    Pc = _state_column(frame, P, ("P", "P_MPa"), "P")
    ids = {}
    for c in frame.columns:
        if c in (Tc, Pc):
            continue
        k = _gasz.component_id(str(c))
        if k is None:
            continue
        if k in ids.values():
            raise ValueError("two columns give %s" % _gasz.COMPONENTS[k][0])
        ids[c] = k
    if not ids:
        raise ValueError("the frame has no component columns (see gasz.components())")
    n = len(frame)
    amounts = _np.zeros((n, 21))
    for c, k in ids.items():
        amounts[:, k] = frame[c].to_numpy(dtype=float)
    Tv = frame[Tc].to_numpy(dtype=float)
    Pv = frame[Pc].to_numpy(dtype=float)
    status_codes, columns, refusal = _gasz.compute_log(
        methods, amounts, Tv, Pv, names, bool(extrapolate), int(gross_method), float(trefhv),
        float(trefdr), float(pref), bool(normalize), int(threads), bool(phase_check))
    ok = [~_np.isin(s, _FAILURES) for s in status_codes]
    if errors == "raise":
        for j, good in enumerate(ok):
            if not good.all():
                k = int(_np.argmin(good))
                msg = "row %d (%s, P=%r MPa, T=%r K): %s" % (
                    k, methods[j], float(Pv[k]), float(Tv[k]), _STATUS_TEXT[int(status_codes[j][k])])
                if refusal is not None and refusal[0] == k and refusal[1] == methods[j]:
                    msg += " (%s)" % refusal[2]
                raise ValueError(msg)
    rest = frame.drop(columns=list(ids)).reset_index(drop=True)
    written = list(names) + (["ok"] if errors == "nan" else []) + (
        ["status"] if status else []) + (["method"] if len(methods) > 1 else [])
    clash = [c for c in written if c in rest.columns]
    if clash:
        raise ValueError("the frame has a column %s already; compute_log() never overwrites one"
                         % ", ".join(repr(n) for n in clash))
    parts = []
    for j, m in enumerate(methods):
        part = rest.copy()
        for name, column in zip(names, columns[j]):
            part[name] = column
        if errors == "nan":
            part["ok"] = ok[j]
        if status:
            part["status"] = _STATUS_WORDS[status_codes[j]]
        if len(methods) > 1:
            part.insert(0, "method", m)
        parts.append(part)
    if len(methods) == 1:
        out = parts[0]
        out.index = frame.index
        return out
    # Each state's rows in the order of the methods.
    out = _pd.concat(parts, keys=range(len(methods)))
    order = _np.arange(n * len(methods)).reshape(len(methods), n).T.reshape(-1)
    return out.iloc[order].reset_index(drop=True)


def from_setup_file(path):
    """The gas of a setup file saved by the menu program (option 9), read by the
    program's own code; ValueError when it is not one or selects no method, or is
    no file at all (a folder, a device)."""
    try:
        mode = _os.stat(path).st_mode
    except FileNotFoundError:
        mode = None  # open says so, as for any missing file
    if mode is not None and not (_stat.S_ISREG(mode) or _stat.S_ISFIFO(mode)):
        raise ValueError("%s: not a setup file: %s" % (
            _os.fspath(path), "Is a directory" if _stat.S_ISDIR(mode) else "Not a regular file"))
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    core = _gasz.from_setup_text(text)
    return _CLASSES[core.method]._wrap(core)


# ---- phase boundaries by GERG-2008 -------------------------------------------------
# Methods of every composition gas: a detailed gas's boundaries are those of the
# GERG-2008 gas of the same composition, as the tool's flash, dew, bubble and envelope give.

_FLASH_LABELS = _np.array(["two", "gas", "liquid", ""], dtype=object)


def _phase_percent(gas, what):
    percent = gas._core.percent
    if percent is None:
        raise ValueError("%s: the phase boundaries are GERG-2008's for a composition, and a gross "
                         "gas has none; set up the gas by its composition (gasz.GERG2008 or "
                         "gasz.Detailed)" % what)
    return list(percent)


def _present(percent):
    """Screen indices and names of the components a composition holds."""
    names = [n for n, _ in _gasz.COMPONENTS]
    keep = [i for i, x in enumerate(percent) if x > 0]
    return keep, [names[i] for i in keep]


def _check_errors(errors):
    if errors not in ("raise", "nan"):
        raise ValueError('errors is "raise" or "nan", not %r' % (errors,))


def _flash(self, P, T, errors="raise", extrapolate=False, frame=False):
    """The PT flash by GERG-2008 at every (P, T), P in MPa and T in K, broadcast
    together: a dict of arrays "phase" ("two", "gas" or "liquid"), "beta" (the vapour
    fraction, NaN for a single phase), "D" and "Z" of the whole, "D_vap" and "D_liq"
    (NaN for the phase that is absent), "y" and "x" (the vapour's and liquid's mole
    fractions, shape + (components,), the components of "components"), and "status"
    (the vocabulary's words). A state that cannot be flashed (out of range, no
    converged answer) raises ValueError; errors="nan" gives NaN and its status there.
    frame=True gives a pandas DataFrame of flat states, with columns T, P, phase, beta,
    D, Z, D_vap, D_liq, status, y.NAME..., x.NAME..., the tool's columns."""
    _check_errors(errors)
    percent = _phase_percent(self, "flash")
    Pa = _np.asarray(P, dtype=float)
    Ta = _np.asarray(T, dtype=float)
    shape = _np.broadcast_shapes(Pa.shape, Ta.shape)
    Pf = _np.ascontiguousarray(_np.broadcast_to(Pa, shape)).reshape(-1)
    Tf = _np.ascontiguousarray(_np.broadcast_to(Ta, shape)).reshape(-1)
    status, label, beta, D, Z, D_vap, D_liq, y, x, why = _gasz.flash(percent, Tf, Pf,
                                                                      bool(extrapolate))
    failed = _np.isin(status, _FAILURES)
    if errors == "raise" and failed.any():
        k = int(_np.argmax(failed))
        index = tuple(int(i) for i in _np.unravel_index(k, shape)) if shape else ()
        where = "" if not index else " %d" % index[0] if len(index) == 1 else " %s" % (index,)
        reason = ": " + why[k] if k in why else ""
        raise ValueError("flash: state%s (P=%r MPa, T=%r K): %s%s" % (
            where, float(Pf[k]), float(Tf[k]), _STATUS_TEXT[int(status[k])], reason))
    keep, names = _present(percent)
    words = _STATUS_WORDS[status]
    phase = _FLASH_LABELS[label]
    y, x = y[:, keep], x[:, keep]
    if frame:
        import pandas as _pd
        out = _pd.DataFrame({"T": Tf, "P": Pf, "phase": phase, "beta": beta, "D": D, "Z": Z,
                             "D_vap": D_vap, "D_liq": D_liq, "status": words})
        for j, n in enumerate(names):
            out["y." + n] = y[:, j]
        for j, n in enumerate(names):
            out["x." + n] = x[:, j]
        return out
    values = {"phase": phase, "beta": beta, "D": D, "Z": Z, "D_vap": D_vap, "D_liq": D_liq}
    if shape == ():
        out = {k: (str(v[0]) if k == "phase" else float(v[0])) for k, v in values.items()}
        out.update(y=y[0], x=x[0], status=str(words[0]), components=names)
        return out
    out = {k: v.reshape(shape) for k, v in values.items()}
    out.update(y=y.reshape(shape + (len(names),)), x=x.reshape(shape + (len(names),)),
               status=words.reshape(shape), components=names)
    return out


def _saturation(gas, kind, T, P, errors, frame):
    _check_errors(errors)
    percent = _phase_percent(gas, kind + "_point")
    if (T is None) == (P is None):
        raise ValueError("%s_point: give exactly one of T= (pressures) or P= (temperatures)"
                         % kind)
    at_T = T is not None
    given = _np.ascontiguousarray(_np.asarray(T if at_T else P, dtype=float).reshape(-1))
    rows, w = _gasz.saturation(kind, percent, at_T, given)
    if errors == "raise":
        for r in rows:
            if r[6] in _FAILURES:
                raise ValueError("%s point at %r %s: %s" % (kind, r[1] if at_T else r[2],
                                                            "K" if at_T else "MPa", r[7]))
    keep, names = _present(percent)
    cols = list(zip(*rows)) if rows else [()] * 8
    out = {"T": _np.array(cols[1], dtype=float), "P": _np.array(cols[2], dtype=float),
           "branch": _np.array(cols[3], dtype=object),
           "D_feed": _np.array(cols[4], dtype=float),
           "D_incipient": _np.array(cols[5], dtype=float),
           "status": _STATUS_WORDS[_np.array(cols[6], dtype=int)] if rows else
           _np.array([], dtype=_STATUS_WORDS.dtype)}
    w = w[:, keep]
    if frame:
        import pandas as _pd
        df = _pd.DataFrame(out)
        for j, n in enumerate(names):
            df["w." + n] = w[:, j]
        return df
    out.update(w=w, components=names)
    return out


def _dew_point(self, T=None, P=None, errors="raise", frame=False):
    """Dew points by GERG-2008: the dew pressures at T= (K) or the dew temperatures at
    P= (MPa), a value or an array of them. Every point is a row, in the order of the
    values and, where the dew curve is retrograde, the lower branch first: a dict of
    arrays "T", "P", "branch" ("single", "lower", "upper"), "D_feed" and "D_incipient"
    (mol/dm^3), "w" (the incipient liquid's mole fractions, rows x components, of
    "components") and "status". A value with no dew point (beyond the cricondentherm or
    the cricondenbar) raises ValueError; errors="nan" gives it a row of NaN with the
    status "no root" and branch "". frame=True gives a pandas DataFrame, w.NAME columns."""
    return _saturation(self, "dew", T, P, errors, frame)


def _bubble_point(self, T=None, P=None, errors="raise", frame=False):
    """Bubble points by GERG-2008, as dew_point gives dew points: bubble pressures at
    T= (K) or bubble temperatures at P= (MPa), every branch a row, "w" the incipient
    vapour's mole fractions."""
    return _saturation(self, "bubble", T, P, errors, frame)


def _envelope(self):
    """The phase envelope by GERG-2008, as gasz envelope traces it: (frame, points).
    frame: a pandas DataFrame of the traced rows, from the dew curve's low-pressure start
    through the critical point to the end of the bubble curve, columns kind ("dew",
    "bubble", "critical", "cricondenbar", "cricondentherm"), T (K), P (MPa), D_vap and
    D_liq (mol/dm^3) and w.NAME (the incipient phase). points: {"cricondentherm": {"T",
    "P", "D_vap", "D_liq"}, "cricondenbar": {...}, "critical": [{...}, ...]}, a special
    point the trace did not reach absent (critical empty). No envelope (a single
    component, a bad composition) raises ValueError; a trace that stopped early gives
    the rows it has with a RuntimeWarning."""
    import pandas as _pd
    percent = _phase_percent(self, "envelope")
    ok, failed, message, rows, w = _gasz.envelope(percent)
    if failed:
        raise ValueError("envelope: " + message)
    if not ok:
        import warnings
        warnings.warn("envelope: " + message, RuntimeWarning, stacklevel=2)
    keep, names = _present(percent)
    cols = list(zip(*rows)) if rows else [()] * 6
    df = _pd.DataFrame({"kind": _np.array(cols[0], dtype=object),
                        "T": _np.array(cols[1], dtype=float),
                        "P": _np.array(cols[2], dtype=float),
                        "D_vap": _np.array(cols[3], dtype=float),
                        "D_liq": _np.array(cols[4], dtype=float)})
    w = w[:, keep]
    for j, n in enumerate(names):
        df["w." + n] = w[:, j]
    points = {"critical": []}
    for kind, T, P, D_vap, D_liq, _ in rows:
        if kind in ("dew", "bubble"):
            continue
        p = {"T": T, "P": P, "D_vap": D_vap, "D_liq": D_liq}
        if kind == "critical":
            points["critical"].append(p)
        else:
            points[kind] = p
    return df, points


Gas.flash = _flash
Gas.dew_point = _dew_point
Gas.bubble_point = _bubble_point
Gas.envelope = _envelope


__all__ = ["Gas", "compute_log", "convert", "heating", "unit_systems", "output_units", "methods",
           "props", "statuses", "components", "from_setup_file", "__version__"] + [
               c.__name__ for c in _CLASSES.values()]
