#!/usr/bin/env bash
# A log of analyses through gasz, one gas per row: 100,000 analyses of the 21-component
# gas of detail_bench.cpp, each amount scattered by up to 5 % (methane the balance to
# 100, fixed seed), each at its own T and P drawn over 270-330 K and 0.5-12 MPa; the
# detailed method sets up every row's gas and writes its properties (default D,Z) to
# CSV, on one thread and on min(8, cores) threads. Prints rows per second, end to end
# (parse, set-up, solve, format, write), and checks that both outputs are identical.
#   bench/cli_log.sh [build/gasz] [rows] [props] [check]
# With a fourth word "check" the phase check stays on: every row's state gets the
# stability test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/timing.sh"
gasz=${1:-build/gasz}
n=${2:-100000}
props=${3:-D,Z}
check=--no-phase-check
[[ ${4:-} == check ]] && check=
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk -v n="$n" 'BEGIN {
  srand(20261);
  split("ethane=8 propane=3 isobutane=0.15 n-butane=0.3 isopentane=0.05 n-pentane=0.165 " \
        "n-hexane=0.215 n-heptane=0.088 n-octane=0.024 n-nonane=0.015 n-decane=0.009 CO2=6 " \
        "N2=2 H2S=0.2 He=0.2 H2O=0.4 O2=0.01 Ar=0.01 H2=0.1 CO=0.05", items, " ");
  m = length(items);
  header = "methane";
  for (k = 1; k <= m; k++) { split(items[k], nv, "="); name[k] = nv[1]; mean[k] = nv[2];
                              header = header "," name[k] }
  print header ",T_K,P_MPa";
  for (i = 0; i < n; i++) {
    rest = 0; line = "";
    for (k = 1; k <= m; k++) { x = mean[k] * (0.95 + 0.1 * rand()); rest += x;
                                line = line sprintf(",%.6g", x) }
    printf "%.6g%s,%.6g,%.6g\n", 100 - rest, line, 270 + 60 * rand(), 0.5 + 11.5 * rand()
  }
}' >"$dir/log.csv"
# Two-phase at most of these states by GERG-2008's stability test (their water, their
# traces up to n-decane): timed as the detailed method's single-phase rows.
run() {
  "$gasz" -i "$dir/log.csv" -p "$props" -f csv -o "$dir/out$1.csv" -j "$1" $check \
    2>/dev/null || true
}
time_threads rows "$n" "$dir" run
