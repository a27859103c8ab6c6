#!/usr/bin/env python3
"""Installs the build into a temporary prefix, checks that a user of the
installed package has only gasz/... on the include path (every public header
compiles, "units/units.h" does not resolve), builds the examples against the
installed package with find_package(gasz), runs them, and checks that their
rows are the rows gasz32 prints for the same gas and points.

The examples print every number with 17 significant digits. Those texts are
typed into gasz32 as they are (they read back as the same doubles), and the
examples' values are written in the program's row format before comparing."""

import argparse
import math
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile


def run(cmd, **kw):
    res = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if res.returncode != 0:
        sys.stderr.write(f"failed: {' '.join(map(str, cmd))}\n{res.stdout}\n{res.stderr}\n")
        sys.exit(1)
    return res.stdout


def edit_e(x, w, d):
    """Ew.d with a one-digit exponent and the mantissa in [0.1, 1)."""
    if not math.isfinite(x):
        return "*" * w
    if x == 0:
        digits, exp = "0" * d, 0
    else:
        mant, e = f"{abs(x):.{d - 1}e}".split("e")
        digits, exp = mant.replace(".", ""), int(e) + 1
    if not -9 <= exp <= 9:
        return "*" * w
    body = f".{digits}E{'-' if exp < 0 else '+'}{abs(exp)}"
    sign = "-" if x < 0 else ""
    for text in (sign + "0" + body, sign + body):
        if len(text) <= w:
            return text.rjust(w)
    return "*" * w


def edit_f(x, w, d):
    """Fw.d; the zero before the point goes only when the field is short by it."""
    if not math.isfinite(x):
        return "*" * w
    text = f"{x:.{d}f}"
    if len(text) > w and re.match(r"-?0\.", text):
        text = text.replace("0.", ".", 1)
    return text.rjust(w) if len(text) <= w else "*" * w


def row(T, P, D, Z, Fpv):
    """One result row of the program in its internal units (K, MPa, mol/dm^3)."""
    return (" " + edit_e(P, 11, 6) + " " + edit_f(T, 7, 3) + "   " +
            "".join(" " + edit_e(v, 10, 6) for v in (D, Z, Fpv)))


PROBE_CMAKE = """cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES CXX)
find_package(gasz REQUIRED)
get_target_property(dirs gasz::methods INTERFACE_INCLUDE_DIRECTORIES)
file(WRITE ${CMAKE_BINARY_DIR}/include_dirs.txt "${dirs}")
add_library(public OBJECT public.cpp)
target_link_libraries(public PRIVATE gasz::methods)
add_library(internal OBJECT internal.cpp)
target_link_libraries(internal PRIVATE gasz::methods)
"""

PROBE_PUBLIC = """#include <gasz/detail.h>
#include <gasz/gasz.h>
#include <gasz/gross.h>
#include <gasz/properties.h>
#include <gasz/units.h>
#include <gasz/version.h>
#include <gasz/vocabulary.h>
static_assert(GASZ_VERSION_MAJOR >= 1 && sizeof(GASZ_VERSION) > 1);
"""


def check_include_path(a, prefix, tmp):
    """Only the prefix's include folder is on a user's path: every public header
    compiles from there, and an internal header by its short name does not."""
    failed = 0
    for h in (prefix / "include" / "gasz" / "internal").rglob("*.h"):
        if re.search(r'#include "(console|record|detail|gross|units)/', h.read_text()):
            print(f"installed {h} includes an internal header by its short name")
            failed += 1
    src, build = tmp / "probe", tmp / "probe-build"
    src.mkdir()
    (src / "CMakeLists.txt").write_text(PROBE_CMAKE)
    (src / "public.cpp").write_text(PROBE_PUBLIC)
    (src / "internal.cpp").write_text('#include "units/units.h"\n')
    run([a.cmake, "-S", src, "-B", build, f"-DCMAKE_PREFIX_PATH={prefix}",
         f"-DCMAKE_CXX_COMPILER={a.cxx}", "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"])
    dirs = (build / "include_dirs.txt").read_text().split(";")
    if [pathlib.Path(d).resolve() for d in dirs] != [(prefix / "include").resolve()]:
        print(f"INTERFACE_INCLUDE_DIRECTORIES of gasz::methods: {dirs}")
        failed += 1
    run([a.cmake, "--build", build, "--target", "public"])
    res = subprocess.run([a.cmake, "--build", build, "--target", "internal"],
                         capture_output=True, text=True)
    if res.returncode == 0 or "units/units.h" not in res.stdout + res.stderr:
        print(f'"units/units.h" resolved from the installed prefix:\n{res.stdout}{res.stderr}')
        failed += 1
    return failed


def parse_example(text):
    gas, points = None, []
    for line in text.splitlines():
        f = line.split()
        if f and f[0] == "gas":
            gas = f[1:]
        elif f and f[0] == "point":
            points.append(f[1:])
    return gas, points


def session(gas, points):
    """Keystrokes: past the banner, option 2, detailed method, the composition,
    option 5 with each point, then X twice."""
    keys = ["", "2", "1"]
    for i, text in enumerate(gas, start=1):
        if float(text) != 0:
            keys += [str(i), text]
    keys.append("0")
    total = 0.0
    for text in gas:  # in order, as the program adds them
        total += float(text)
    if abs(total - 100) > 5e-7:
        keys.append("1")  # normalize
    keys.append("5")
    for T, P, *_ in points:
        keys += [T, P]
    keys += ["X", "X"]
    return "\n".join(keys) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--examples", required=True)
    ap.add_argument("--cmake", required=True)
    ap.add_argument("--cxx", required=True)
    ap.add_argument("--link-flags", default="")
    a = ap.parse_args()

    tmp = pathlib.Path(tempfile.mkdtemp(prefix="gasz-install-"))
    try:
        prefix = tmp / "prefix"
        run([a.cmake, "--install", a.build, "--prefix", prefix])
        for wanted in ("bin/gasz32", "bin/gasz16", "include/gasz/gasz.h", "include/gasz/detail.h",
                       "include/gasz/version.h", "include/gasz/vocabulary.h",
                       "include/gasz/properties.h",
                       "include/gasz/internal/detail/detail.h", "libgasz_methods.a",
                       "gaszConfig.cmake", "gaszConfigVersion.cmake", "man1/gasz32.1",
                       "man1/gasz16.1"):
            if not any(p.as_posix().endswith(wanted) for p in prefix.rglob("*")):
                sys.exit(f"not installed: {wanted}")

        build = tmp / "examples"
        run([a.cmake, "-S", a.examples, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
             f"-DCMAKE_PREFIX_PATH={prefix}", f"-DCMAKE_CXX_COMPILER={a.cxx}",
             "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF",
             f"-DCMAKE_EXE_LINKER_FLAGS={a.link_flags}"])
        run([a.cmake, "--build", build])
        cpp_out = run([build / "zpoints"])
        c_out = run([build / "zpoints_c"])

        gas, points = parse_example(cpp_out)
        if gas is None or len(gas) != 21 or not points:
            sys.exit(f"unexpected example output:\n{cpp_out}")
        failed = check_include_path(a, prefix, tmp)
        if parse_example(c_out) != (gas, points):
            print(f"the C example differs from the C++ one:\n{c_out}\n{cpp_out}")
            failed += 1

        screen = run([prefix / "bin" / "gasz32"], input=session(gas, points))
        row_re = re.compile(r"^ [ 0-9.E+*-]{11} [ 0-9.*-]{7}   ( [ 0-9.E+*-]{10}){3}$")
        program_rows = [l for l in screen.splitlines() if row_re.match(l)]
        example_rows = [row(*map(float, p)) for p in points]
        if len(program_rows) != len(example_rows):
            print(f"gasz32 printed {len(program_rows)} rows for {len(example_rows)} points")
            failed += 1
        for want, got in zip(example_rows, program_rows):
            if want != got:
                print(f"example: {want!r}\ngasz32:  {got!r}")
                failed += 1
        print(f"{len(example_rows) + 4 - failed} passed, {failed} failed")
        return 1 if failed else 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
