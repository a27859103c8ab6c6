#!/usr/bin/env bash
# The whole menu program on what a table user types: 20 option-4 tables in one
# session (Z, Fpv and density in turn), each 20 temperatures by 500 pressures.
# The detailed session uses the 21-component gas of detail_bench.cpp over
# 270-365 K by 5 K and 0.1-50 MPa by 0.1 MPa; the gross session (relative density
# 0.6, 1 % N2, 1 % CO2 by method 2, the gas of gross_bench.cpp) 263 K by 3.75 K
# (the columns stop at 20) and 0.024-12 MPa by 0.024 MPa, inside the method's
# range. Each session runs with the report on "nul" and on a file.
#   bench/table_session.sh [build/gasz32] [runs]   times each session, prints the median
#   bench/table_session.sh --keys DIR              only writes the four key files
# A key file is run as: (cd DIR && gasz32 <DIR/NAME.keys >/dev/null); the file
# sessions write DIR/report.txt.
set -euo pipefail

write_keys() {
  local dir=$1 method report name
  local detailed='2 1 1 79.014 2 8.0 3 3.0 4 0.15 5 0.3 6 0.05 7 0.165 8 0.215 9 0.088
    10 0.024 11 0.015 12 0.009 13 6.0 14 2.0 15 0.2 16 0.2 17 0.4 18 0.01 19 0.01 20 0.1
    21 0.05 0'
  local gross='2 2 2 0.6 1 1 0 0'
  for method in detailed gross; do
    for report in nul file; do
      name="$dir/${method}_$report.keys"
      {
        echo ""  # the title screen's pause
        if [ "$report" = file ]; then printf '8\n2\nreport.txt\n'; fi
        if [ "$method" = detailed ]; then
          printf '%s\n' $detailed
        else
          printf '%s\n' $gross
        fi
        for i in $(seq 0 19); do
          echo 4
          echo $((i % 3 + 1))
          if [ "$method" = detailed ]; then
            printf '270 365 5\n0.1 50 0.1\n'
          else
            printf '263 338 3.75\n0.024 12 0.024\n'
          fi
          printf '\n\n'  # the pauses before and after the table
        done
        echo x
      } >"$name"
    done
  done
}

if [ "${1:-}" = --keys ]; then
  mkdir -p "$2"
  write_keys "$2"
  exit 0
fi

gasz32=$(realpath "${1:-build/gasz32}")
runs=${2:-5}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
write_keys "$dir"
for session in detailed_nul detailed_file gross_nul gross_file; do
  times=()
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    (cd "$dir" && "$gasz32" <"$dir/$session.keys" >/dev/null)
    end=$(date +%s.%N)
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
  echo "$session: median $median s of $runs runs (${times[*]})"
done
