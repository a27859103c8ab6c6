#!/usr/bin/python3
"""Byte-for-byte regression check of the menu programs and the library.

Every screen of gasz32 and gasz16, every report file and the library's densities
(exact doubles) over a grid of states are hashed and compared with the hashes in
this folder, taken from a build of a known-good commit. A faster routine must
leave every one of them unchanged.

  Check a build against the committed references (CTest runs the small grid):
    tests/regress/regress.py check --build build [--grid small|large] [--keep DIR]
  Regenerate the references from a build (after a change that moves results
  on purpose; commit the new reference file with it):
    tests/regress/regress.py generate --build build [--grid small|large|both]

The references hold for the Debian toolchain the project is built with (its C
library's exp and pow decide last bits too); a build elsewhere may differ there.

The build folder must hold gasz32, gasz16 and regress_library_dump. --keep
leaves each output in DIR, so that a mismatch can be diffed against the outputs
of the reference commit's build, kept the same way.
"""
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Mole percent by screen ID; only the non-zero ones are typed.
DETAILED_GASES = {
    "rich21": [79.014, 8.0, 3.0, 0.15, 0.3, 0.05, 0.165, 0.215, 0.088, 0.024, 0.015,
               0.009, 6.0, 2.0, 0.2, 0.2, 0.4, 0.01, 0.01, 0.1, 0.05],
    "lean": [96.5, 1.8, 0.45, 0.1, 0.1, 0.05, 0.03, 0.07, 0, 0, 0, 0, 0.6, 0.3],
    "sour": [60, 12, 7, 2, 2.5, 0.8, 0.7, 0.5, 0.2, 0.1, 0, 0, 8, 1.2, 5],
}

# Gross menu answers after "2" (the gross method): method number and its inputs.
GROSS_GASES = {
    "gross1": ["1", "0.62", "40.0", "1.0", "0", "0"],
    "gross2": ["2", "0.66", "13", "1", "0", "0"],
    "gross1h2": ["1", "0.75", "44.0", "6", "2", "0.2"],
}


def composition_keys(percent):
    keys = ["2", "1"]
    for screen_id, value in enumerate(percent, start=1):
        if value:
            keys += [str(screen_id), repr(value)]
    return keys + ["0"]


# Ranges (start end step) in the units of the session: tables, isotherms, isobars.
GRIDS = {
    "small": {
        "detailed": {"table_T": "150 600 50", "table_P": "0.5 275 25",
                     "iso_T": ["150", "250", "400"], "iso_P": "0.5 275 12.5",
                     "bar_P": ["2", "50", "200"], "bar_T": "140 700 20"},
        "gross": {"table_T": "263 338 7.5", "table_P": "0.5 12 1",
                  "iso_T": ["263", "300"], "iso_P": "0.1 12 0.5",
                  "bar_P": ["1", "11"], "bar_T": "263 338 5"},
    },
    "large": {
        "detailed": {"table_T": "140 615 25", "table_P": "0.5 275 0.5",
                     "iso_T": ["140", "160", "200", "250", "300", "400", "550", "700"],
                     "iso_P": "0.25 275 0.25",
                     "bar_P": ["0.5", "3", "10", "30", "70", "120", "200", "275"],
                     "bar_T": "140 700 1"},
        "gross": {"table_T": "263 338 3.75", "table_P": "0.05 12 0.05",
                  "iso_T": ["263", "280", "300", "320", "338"], "iso_P": "0.01 12 0.01",
                  "bar_P": ["0.1", "1", "3", "6", "9", "12"], "bar_T": "263 338 0.25"},
    },
}

# Temperature of the SI (mass) unit system is in degrees C.
CELSIUS = {"table_T": "-130 345 25", "iso_T": ["-130", "-50", "25"], "bar_T": "-130 420 10"}

# Points of option 5, a few outside the range of validity on purpose.
POINTS = {"detailed": ["300", "10", "150", "100", "100", "50", "700", "275", "300", "280",
                       "300", "6"],
          "gross": ["300", "10", "250", "5", "300", "13", "270", "0.5", "338", "12"]}


def session(method_keys, kind, grid, units=None):
    """One scripted session: output to a file, the gas, every option 4 to 7."""
    keys = [""]
    if units:
        keys += ["1", units]
    keys += ["8", "2", "report.txt"] + method_keys
    for table in ("1", "2", "3"):
        keys += ["4", table, grid["table_T"], grid["table_P"], "", ""]
    keys += ["5"] + POINTS[kind] + ["x"]
    for T in grid["iso_T"]:
        keys += ["6", T, grid["iso_P"], "x"]
    for P in grid["bar_P"]:
        keys += ["7", P, grid["bar_T"], "x"]
    keys += ["3", "", "x"]
    return "\n".join(keys) + "\n"


def sessions(grid_name):
    g = GRIDS[grid_name]
    out = {}
    for name, percent in DETAILED_GASES.items():
        out[name] = session(composition_keys(percent), "detailed", g["detailed"])
    for name, answers in GROSS_GASES.items():
        out[name] = session(["2", "2"] + answers, "gross", g["gross"])
    # One unit system other than SI molar for each method: the conversions on
    # the way in and out of every screen.
    si_mass = dict(g["detailed"], **CELSIUS)
    if grid_name == "large":
        si_mass["bar_T"] = "-130 420 1"
    out["rich21_si_mass"] = session(composition_keys(DETAILED_GASES["rich21"]), "detailed",
                                    si_mass, units="2")
    eng = {"table_T": "14 150 7.5", "table_P": "10 1700 50" if grid_name == "small" else
           "10 1740 5", "iso_T": ["14", "60", "140"], "iso_P": "5 1740 25",
           "bar_P": ["100", "1000"], "bar_T": "14 148 2"}
    out["gross2_eng"] = session(["2", "2"] + GROSS_GASES["gross2"], "gross", eng, units="3")
    return out


def run_sessions(build, grid_name, keep):
    """Yields (label, bytes) for every screen and report file."""
    for name, keys in sessions(grid_name).items():
        for program in ("gasz32", "gasz16"):
            with tempfile.TemporaryDirectory() as work:
                done = subprocess.run([os.path.join(build, program)], input=keys.encode(),
                                      cwd=work, capture_output=True, timeout=600)
                screen = done.stdout + b"\nstatus %d\n" % done.returncode + done.stderr
                report_path = os.path.join(work, "report.txt")
                report = open(report_path, "rb").read() if os.path.exists(report_path) else b""
            for part, data in (("screen", screen), ("report", report)):
                label = f"{grid_name}/{name}/{program}/{part}"
                if keep:
                    save(keep, label, data)
                yield label, data


def run_library(build, grid_name, keep):
    done = subprocess.run([os.path.join(build, "regress_library_dump"), grid_name],
                          capture_output=True, check=True, timeout=600)
    label = f"{grid_name}/library"
    if keep:
        save(keep, label, done.stdout)
    yield label, done.stdout


def save(keep, label, data):
    path = os.path.join(keep, label.replace("/", "_"))
    os.makedirs(keep, exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def hashes(build, grid_name, keep):
    items = list(run_sessions(build, grid_name, keep)) + list(run_library(build, grid_name, keep))
    return {label: hashlib.sha256(data).hexdigest() for label, data in items}


def reference_path(grid_name):
    return os.path.join(HERE, f"reference_{grid_name}.sha256")


def read_reference(grid_name):
    ref = {}
    with open(reference_path(grid_name)) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                digest, label = line.split()
                ref[label] = digest
    return ref


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("action", choices=["check", "generate"])
    ap.add_argument("--build", required=True, help="the build folder")
    ap.add_argument("--grid", default="small", choices=["small", "large", "both"])
    ap.add_argument("--keep", help="a folder to leave every output in")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    keep = os.path.abspath(a.keep) if a.keep else None
    grids = ["small", "large"] if a.grid == "both" else [a.grid]
    failed = 0
    for grid_name in grids:
        got = hashes(build, grid_name, keep)
        if a.action == "generate":
            with open(reference_path(grid_name), "w") as f:
                f.write(f"# regress.py generate --grid {grid_name}: sha256 of each output\n")
                for label, digest in got.items():
                    f.write(f"{digest}  {label}\n")
            print(f"{reference_path(grid_name)}: {len(got)} hashes")
            continue
        ref = read_reference(grid_name)
        for label in sorted(set(ref) | set(got)):
            if ref.get(label) != got.get(label):
                failed += 1
                print(f"DIFFERS: {label}")
        print(f"{grid_name}: {len(got)} outputs, {failed} differ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
