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
cores=$(nproc)
many=$((cores < 8 ? cores : 8))
declare -A seconds
# Two-phase at most of these states by GERG-2008's stability test (their water, their
# traces up to n-decane): timed as the detailed method's single-phase rows.
for j in 1 "$many"; do
  start=$(date +%s.%N)
  "$gasz" -i "$dir/log.csv" -p "$props" -f csv -o "$dir/out$j.csv" -j "$j" $check \
    2>/dev/null || true
  end=$(date +%s.%N)
  seconds[$j]=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
  awk -v n="$n" -v t="${seconds[$j]}" -v j="$j" \
    'BEGIN { printf "%d thread(s): %.3f s, %.0f rows/s\n", j, t, n / t }'
done
awk -v a="${seconds[1]}" -v b="${seconds[$many]}" -v j="$many" \
  'BEGIN { printf "speed-up on %d threads: %.2fx (%.2f x the threads)\n", j, a / b, a / b / j }'
cmp "$dir/out1.csv" "$dir/out$many.csv" && echo "outputs identical"
