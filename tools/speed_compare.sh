#!/usr/bin/env bash
# Compares the speed of a base commit with HEAD where users feel it: the full redraw of an
# 800 x 800 dial with every option and the report (usual dial, and with the complete
# location), a drag step through the model, the batch tool's commands as whole processes,
# and the desktop program's start to its first painted drawing (under a virtual display).
#
# Both commits are exported from git and built in Release; HEAD's benchmarks of these
# figures are built against both, so that the same measurement runs on both engines.  The runs
# alternate between the two builds, in turns of changing order, so that the machine's load
# hits both alike; each figure is the median over the rounds, and the ratio is HEAD / base.
#
# Under the virtual display, a drag step in the real window is measured too (tools/drag_time.sh:
# openbox maximizes the window, xdotool drags on a dial with every option): the median step
# of each run, from the mouse event to the drawing handed to the X server.
#
# Usage: tools/speed_compare.sh BASE_COMMIT [ROUNDS]      (ROUNDS at least 10, default 10)
# The builds stay in $HELVOR_SPEED_DIR (default: build-speed in the repository) and are
# reused when their commit has not changed.
set -euo pipefail

if [ "${HELVOR_SPEED_MEASURING:-}" != 1 ]; then
  [ $# -ge 1 ] || { echo "usage: $0 BASE_COMMIT [ROUNDS]" >&2; exit 2; }
  repo=$(git rev-parse --show-toplevel)
  base=$(git -C "$repo" rev-parse --verify "$1^{commit}")
  head=$(git -C "$repo" rev-parse --verify HEAD)
  rounds=${2:-10}
  if [ "$rounds" -lt 10 ]; then
    echo "at least 10 rounds" >&2
    exit 2
  fi
  work=${HELVOR_SPEED_DIR:-$repo/build-speed}
  mkdir -p "$work"
  # The ccache setup of the machine, when there is one.
  if [ -f /work/ccache.env ]; then
    # shellcheck disable=SC1091
    source /work/ccache.env
  fi

  # Exports COMMIT into work/NAME/src with HEAD's benchmarks, and builds it in Release.
  build() {
    local name=$1 commit=$2
    local dir=$work/$name
    if [ "$(cat "$dir/commit" 2>/dev/null)" != "$commit:$head" ]; then
      rm -rf "$dir/src"
      mkdir -p "$dir/src"
      git -C "$repo" archive "$commit" | tar -x -C "$dir/src"
      rm -rf "$dir/src/bench"
      # HEAD's benchmarks of these figures (the others may need what the base lacks), and
      # its program's start-up and drag probes (app/main.cpp).
      git -C "$repo" archive "$head" bench/bench_dial.h bench/redraw_bench.cpp bench/interaction_bench.cpp \
        bench/cli_bench.cpp bench/every_option.hvd app/main.cpp | tar -x -C "$dir/src"
      echo "$commit:$head" >"$dir/commit"
    fi
    cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DHELVOR_TESTS=OFF -DHELVOR_BENCH=ON \
      -DHELVOR_QT=ON -DHELVOR_SANITIZE=OFF >"$dir/configure.log"
    cmake --build "$dir/build" -j"${HELVOR_SPEED_JOBS:-3}" --target helvor_bench helvor-cli helvor \
      >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; exit 1; }
  }
  echo "building base $(git -C "$repo" log -1 --format='%h %s' "$base" | cut -c1-70)"
  build base "$base"
  echo "building HEAD $(git -C "$repo" log -1 --format='%h %s' "$head" | cut -c1-70)"
  build head "$head"

  export HELVOR_SPEED_MEASURING=1
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$work" "$rounds"
  fi
  exec "$0" "$work" "$rounds"
fi

# --- Measuring: $1 the work folder, $2 the rounds ---------------------------------------
work=$1
rounds=$2
results=$work/results.txt
: >"$results"
filter='BM_FullRedrawEveryOption/text:1/inclination:0/location:[01]|BM_DragStepMaximized/mode:0|BM_CliRun'
dial="$work/head/src/examples/Cadran horizontal.hvd"
# Reads a benchmark run's JSON: "FIGURE NAME UNIT BUILD VALUE" lines (NAME - for none).
cat >"$work/figures.py" <<'EOF'
import json, sys
build = sys.argv[1]
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("error_occurred"):
        continue
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
        continue
    run = b["run_name"].split("/repeats")[0]
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    if run.startswith("BM_CliRun"):
        label = b.get("label", run)
        print(f"helvor-cli {label} wall_ms {build} {b['real_time'] * unit:.3f}")
        print(f"helvor-cli {label} cpu_ms {build} {b['child_cpu_ms']:.3f}")
        print(f"helvor-cli {label} peak_MB {build} {b['peak_MB']:.2f}")
    else:
        print(f"{run} - cpu_ms {build} {b['cpu_time'] * unit:.4f}")
EOF

# Appends "figure build value" lines to the results.
measure() {
  local name=$1
  local build=$work/$name/build
  QT_QPA_PLATFORM=offscreen "$build/helvor_bench" --benchmark_filter="$filter" --benchmark_min_time=0.3 \
    --benchmark_format=json 2>/dev/null |
    python3 "$work/figures.py" "$name" >>"$results"
  if [ -n "${DISPLAY:-}" ]; then
    HELVOR_STARTUP_PROBE=1 timeout 60 "$work/$name/build/helvor" "$dial" 2>/dev/null |
      sed -n "s/^first drawing painted \([0-9]*\) ms after the process started.* \([0-9]*\) ms of CPU.*/start_to_first_paint - wall_ms $name \1\nstart_to_first_paint - cpu_ms $name \2/p" \
        >>"$results" || true
    "$work/head/src/tools/drag_time.sh" "$work/$name/build" 20 2>/dev/null |
      python3 -c '
import statistics, sys
rows = [line.split() for line in sys.stdin if len(line.split()) == 2]
if rows:
    for i, unit in enumerate(["painted_ms", "flushed_ms"]):
        print("drag_step_window", "-", unit, sys.argv[1], statistics.median(float(r[i]) for r in rows))' "$name" \
      >>"$results" || true
  fi
}

for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) = 1 ]; then order="base head"; else order="head base"; fi
  for name in $order; do measure "$name"; done
  echo "round $round of $rounds done (load average $(cut -d' ' -f1 /proc/loadavg))" >&2
done

python3 - "$results" <<'EOF'
import statistics, sys
from collections import defaultdict
values = defaultdict(lambda: defaultdict(list))
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) != 5:
        continue
    figure = parts[0] if parts[1] == "-" else f"{parts[0]} {parts[1]}"
    values[(figure, parts[2])][parts[3]].append(float(parts[4]))
print(f"{'figure':62} {'unit':8} {'base':>10} {'HEAD':>10} {'ratio':>7}  runs")
for (figure, unit), by in values.items():
    if not by["base"] or not by["head"]:
        continue
    b = statistics.median(by["base"])
    h = statistics.median(by["head"])
    ratio = h / b if b else float("nan")
    print(f"{figure:62} {unit:8} {b:10.3f} {h:10.3f} {ratio:7.3f}  {len(by['base'])}/{len(by['head'])}")
EOF
