"""pip install . as the README documents it, into a fresh venv with the system's site
packages, from a copy of the source tree (the build writes beside setup.py): the
installed module computes the same bits as the one of the CMake build."""

import os
import shutil
import subprocess
import sys

import numpy as np

import gasz

SOURCE = os.environ.get("GASZ_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = """
import sys, numpy as np, gasz
g = gasz.Detailed({"methane": 90, "ethane": 5, "propane": 1, "CO2": 1.5, "N2": 2.5})
rng = np.random.default_rng(5)
P, T = rng.uniform(0.5, 12, 20000), rng.uniform(270, 330, 20000)
np.save(sys.argv[1], g.compute(P, T, ["D", "Z", "Fpv"])["D"])
print(gasz.__file__)
"""


def test_pip_install_builds_the_same_module(tmp_path):
    src = tmp_path / "src"
    shutil.copytree(SOURCE, src, ignore=shutil.ignore_patterns("build*", ".git", ".venv",
                                                               "node_modules"))
    venv = tmp_path / "venv"
    subprocess.run(["/usr/bin/python3", "-m", "venv", "--system-site-packages", str(venv)],
                   check=True)
    env = dict(os.environ, PYTHONPATH="", CMAKE=os.environ.get("GASZ_CMAKE", "cmake"),
               CMAKE_BUILD_PARALLEL_LEVEL="4")
    pip = subprocess.run([str(venv / "bin" / "pip"), "install", "--no-build-isolation",
                          "--no-index", str(src)], env=env, capture_output=True, text=True)
    assert pip.returncode == 0, pip.stdout[-3000:] + pip.stderr[-3000:]

    out = tmp_path / "D.npy"
    run = subprocess.run([str(venv / "bin" / "python"), "-c", CHECK, str(out)], env=env,
                         cwd=tmp_path, capture_output=True, text=True, check=True)
    assert str(venv) in run.stdout
    rng = np.random.default_rng(5)
    P, T = rng.uniform(0.5, 12, 20000), rng.uniform(270, 330, 20000)
    g = gasz.Detailed({"methane": 90, "ethane": 5, "propane": 1, "CO2": 1.5, "N2": 2.5})
    assert np.array_equal(np.load(out), g.density(P, T))
