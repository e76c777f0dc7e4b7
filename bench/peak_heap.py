#!/usr/bin/env python3
"""Peak heap of a heaptrack recording, split into the GL driver's share and the rest.

An allocation is the driver's when the first frame of its backtrace outside the C and C++
runtimes lies in a GL driver library (Mesa's DRI driver, libGL*, libEGL*, LLVM, ...). The
figure printed as "heap without the GL driver" is the highest that the other allocations ever
held at one time, not their share of the overall peak.

Usage: peak_heap.py RECORDING.zst [--top N]   (heaptrack's own file, read through zstdcat;
--top lists the N largest places holding memory at that peak)
"""
import re
import subprocess
import sys

RUNTIME = re.compile(r"/(libc|libstdc\+\+|libgcc_s|libm|ld-linux[^/]*|libheaptrack[^/]*|libpthread|libdl)\.so")
DRIVER = re.compile(r"/dri/|/lib(GL|GLX|GLESv2|EGL|gbm|glapi|LLVM|gallium|drm|vulkan|expat|xshmfence|elf|sensors|zstd)[^/]*\.so")


def main(path, top):
    strings = [None]
    ip_module = [None]
    ip_function = [0]
    trace = [(0, 0)]
    alloc = [(0, 0)]
    driver_of_trace = {0: False}
    now = {False: 0, True: 0}
    peak = {False: 0, True: 0}
    peak_total = 0

    def is_driver(t):
        if t in driver_of_trace:
            return driver_of_trace[t]
        walked = []
        verdict = False
        while t:
            if t in driver_of_trace:
                verdict = driver_of_trace[t]
                break
            walked.append(t)
            ip, parent = trace[t]
            module = strings[ip_module[ip]] or ""
            if not RUNTIME.search(module):
                verdict = bool(DRIVER.search(module))
                break
            t = parent
        for w in walked:
            driver_of_trace[w] = verdict
        return verdict

    def place(t):
        while t:
            ip, parent = trace[t]
            module = strings[ip_module[ip]] or ""
            if not RUNTIME.search(module):
                return (strings[ip_function[ip]] or hex(ip))[:110]
            t = parent
        return "?"

    text = subprocess.run(["zstdcat", path], check=True, capture_output=True, text=True).stdout
    lines = text.splitlines()
    for line in lines:
        if not line:
            continue
        kind, rest = line[0], line[2:]
        if kind == "s":
            strings.append(rest.split(" ", 1)[1] if " " in rest else "")
        elif kind == "i":
            fields = rest.split()
            ip_module.append(int(fields[1], 16))
            ip_function.append(int(fields[2], 16) if len(fields) > 2 else 0)
        elif kind == "t":
            ip, parent = rest.split()[:2]
            trace.append((int(ip, 16), int(parent, 16)))
        elif kind == "a":
            size, t = rest.split()[:2]
            alloc.append((int(size, 16), int(t, 16)))
        elif kind in "+-":
            size, t = alloc[int(rest, 16)]
            driver = is_driver(t)
            now[driver] += size if kind == "+" else -size
            peak[driver] = max(peak[driver], now[driver])
            peak_total = max(peak_total, now[False] + now[True])
    mb = 1024.0 * 1024.0
    if top:
        live = {}
        held = 0
        for line in lines:
            if line and line[0] in "+-":
                index = int(line[2:], 16)
                size, t = alloc[index]
                if is_driver(t):
                    continue
                live[index] = live.get(index, 0) + (1 if line[0] == "+" else -1)
                held += size if line[0] == "+" else -size
                if held == peak[False]:
                    break
        by_place = {}
        for index, count in live.items():
            size, t = alloc[index]
            by_place[place(t)] = by_place.get(place(t), 0) + size * count
        for name, size in sorted(by_place.items(), key=lambda kv: -kv[1])[:top]:
            print(f"  {size / mb:8.2f} MiB  {name}")
    print(f"peak heap in all:                 {peak_total / mb:8.2f} MiB")
    print(f"peak heap of the GL driver:       {peak[True] / mb:8.2f} MiB")
    print(f"peak heap without the GL driver:  {peak[False] / mb:8.2f} MiB")


if __name__ == "__main__":
    args = sys.argv[1:]
    top = 0
    if len(args) == 3 and args[1] == "--top":
        top = int(args[2])
        args = args[:1]
    if len(args) != 1:
        sys.exit(__doc__)
    main(args[0], top)
