"""pip install . -- the Python module gasz, built by the project's own CMake build, so
the extension is compiled with the flags of every other target (C++20,
-ffp-contract=off, no -march) and gives the same bits as the library and the tool:

    /usr/bin/python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation .

Needs cmake, a C++20 compiler, pybind11-dev, python3-numpy and the libraries the
CMake configure asks for; no network. GASZ_PIP_BUILD_DIR chooses the CMake build
folder (default: a folder under setuptools' build_temp).
"""

import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        return re.search(r"project\(gasz VERSION ([0-9.]+)", f.read()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = os.environ.get("GASZ_PIP_BUILD_DIR") or os.path.join(
            os.path.abspath(self.build_temp), "cmake")
        cmake = os.environ.get("CMAKE", "cmake")
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(min(8, os.cpu_count() or 1)))
        subprocess.check_call([
            cmake, "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DGASZ_PYTHON=ON",
            "-DGASZ_TESTS=OFF", "-DGASZ_BENCH=OFF", "-DGASZ_WEB=OFF",
            "-DPython3_EXECUTABLE=" + sys.executable])
        subprocess.check_call([cmake, "--build", build, "--target", "_gasz", "-j", jobs])
        name = os.path.basename(self.get_ext_filename(ext.name))
        dest = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        shutil.copyfile(os.path.join(build, "python", "gasz", name), dest)


setup(
    name="gasz",
    version=project_version(),
    description="Compressibility factor, density and properties of natural gas on NumPy arrays",
    packages=["gasz"],
    package_dir={"": "python"},
    ext_modules=[Extension("gasz._gasz", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    install_requires=["numpy"],
    # Beside the CMake build folder "build", never in it.
    options={"build": {"build_base": "build-pip"}, "egg_info": {"egg_base": "build-pip"}},
    zip_safe=False,
)
