# time_threads: a gasz run timed on one thread and on min(8, cores) threads, sourced by
# the benchmark scripts.
#   time_threads WHAT N DIR RUN
# RUN J (a command or function) writes DIR/outJ.csv on J threads. Prints N WHAT ("states",
# "rows") per second for each, the speed-up, and checks that both outputs are identical.
time_threads() {
  local what=$1 n=$2 dir=$3 run=$4
  local cores many j start end
  local -A seconds
  cores=$(nproc)
  many=$((cores < 8 ? cores : 8))
  for j in 1 "$many"; do
    start=$(date +%s.%N)
    "$run" "$j"
    end=$(date +%s.%N)
    seconds[$j]=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    awk -v n="$n" -v t="${seconds[$j]}" -v j="$j" -v what="$what" \
      'BEGIN { printf "%d thread(s): %.3f s, %.0f %s/s\n", j, t, n / t, what }'
  done
  awk -v a="${seconds[1]}" -v b="${seconds[$many]}" -v j="$many" \
    'BEGIN { printf "speed-up on %d threads: %.2fx (%.2f x the threads)\n", j, a / b, a / b / j }'
  cmp "$dir/out1.csv" "$dir/out$many.csv" && echo "outputs identical"
}
