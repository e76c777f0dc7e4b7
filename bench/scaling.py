#!/usr/bin/env python3
"""How the benchmarks with a size grow, from one run's JSON output.

  tessel_bench --benchmark_repetitions=5 --benchmark_out=run.json --benchmark_out_format=json
  bench/scaling.py run.json

For every benchmark family run over sizes (BM_MenuFrame/200 ... /20000) it prints the median
CPU time at each size (wall time after it) and the ratio of each size's median to the one at the
family's reference size (1000 levels, 12 pieces), next to the ratio of the sizes themselves:
linear growth keeps the two close. CPU time, because the machine may be shared.
"""
import json
import re
import sys

REFERENCE = (1000, 12)


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    medians = {}
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        match = re.fullmatch(r"(\w+)/(\d+)(?:/iterations:\d+)?(_median)?", run["name"])
        if not match:
            continue
        family, size = match.group(1), int(match.group(2))
        medians.setdefault(family, {})[size] = (run["cpu_time"], run["real_time"], run["time_unit"])
    for family, sizes in medians.items():
        reference = next((r for r in REFERENCE if r in sizes), min(sizes))
        base = sizes[reference][0]
        print(family)
        for size in sorted(sizes):
            value, wall, unit = sizes[size]
            print(f"  {size:>6}: {value:12.3f} {unit} (wall {wall:10.3f})   x{value / base:8.2f} of {reference}"
                  f"  (size x{size / reference:.2f})")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
