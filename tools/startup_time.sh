#!/usr/bin/env bash
# Measures the start-up of the desktop program: from the start of `helvor FILE` to the
# first painted drawing of the dial, over several runs under a virtual display; prints
# each run and the median.  Usage: tools/startup_time.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
dial="$build/Mes cadrans/Cadran horizontal.hvd"
if [ "${HELVOR_MEASURING:-}" = 1 ]; then
  for _ in $(seq 1 "$runs"); do
    HELVOR_STARTUP_PROBE=1 "$build/helvor" "$dial" 2>/dev/null |
      sed -n 's/^first drawing painted \([0-9]*\) ms after the process started.* \([0-9]*\) ms of CPU.*/\1 \2/p'
  done
  exit 0
fi
# The wall-clock time depends on the machine's load; the CPU time the program spent until
# then much less.
results=$(HELVOR_MEASURING=1 xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$runs")
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "wall-clock runs (ms):" $(echo "$results" | cut -d' ' -f1 | sort -n)
echo "median to the first painted drawing: $(echo "$results" | cut -d' ' -f1 | median) ms," \
  "of which CPU: $(echo "$results" | cut -d' ' -f2 | median) ms (load average: $(cut -d' ' -f1 /proc/loadavg))"
