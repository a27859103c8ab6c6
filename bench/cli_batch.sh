#!/usr/bin/env bash
# A million-state batch through gasz: the 21-component gas of detail_bench.cpp, T and P
# drawn uniformly over 270-330 K and 0.5-12 MPa (fixed seed), detailed method, D and Z
# to CSV, on one thread and on min(8, cores) threads. Prints states per second, end to
# end (parse, solve, format, write), and checks that both outputs are identical.
#   bench/cli_batch.sh [build/gasz] [states]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/timing.sh"
gasz=${1:-build/gasz}
n=${2:-1000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk -v n="$n" 'BEGIN { srand(20261); print "T_K,P_MPa";
  for (i = 0; i < n; i++) printf "%.17g,%.17g\n", 270 + 60 * rand(), 0.5 + 11.5 * rand() }' \
  >"$dir/states.csv"
gas='methane=79.014, ethane=8, propane=3, isobutane=0.15, n-butane=0.3, isopentane=0.05,
n-pentane=0.165, n-hexane=0.215, n-heptane=0.088, n-octane=0.024, n-nonane=0.015,
n-decane=0.009, CO2=6, N2=2, H2S=0.2, He=0.2, H2O=0.4, O2=0.01, Ar=0.01, H2=0.1, CO=0.05'
# Two-phase at most of these states by GERG-2008's stability test (its water, its traces up
# to n-decane): timed as the detailed method's single-phase batch.
run() {
  "$gasz" -g "$gas" -i "$dir/states.csv" -p D,Z -f csv -o "$dir/out$1.csv" -j "$1" --no-phase-check
}
time_threads states "$n" "$dir" run
