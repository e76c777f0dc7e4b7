#!/usr/bin/env python3
"""Runs clang-tidy (the repository's .clang-tidy) over every source of src/ and tools/ in a
build's compile_commands.json, in parallel; prints each warning and fails if there is one.

A file that passed is remembered with a key made of its source, every project header it
includes (from the build's dependency records), its compile command and the checks, so a run
after a small change reads only what the change can affect.

usage: scripts/tidy.py BUILD_DIR [--jobs N] [--all] [FILE...]
(jobs: CMAKE_BUILD_PARALLEL_LEVEL where set, else one per core)
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import shutil
import subprocess
import sys
import time

SOURCE = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
FOLDERS = ("src", "tools")


def compile_commands(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    chosen = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        rel = os.path.relpath(path, SOURCE)
        if rel.split(os.sep)[0] in FOLDERS:
            chosen[rel] = entry
    return chosen


def header_records(build):
    """Maps each object file to the files the compiler read for it (Ninja's deps log)."""
    ninja = shutil.which("ninja")
    if not ninja:
        return {}
    out = subprocess.run([ninja, "-C", build, "-t", "deps"], capture_output=True, text=True).stdout
    records, current = {}, None
    for line in out.splitlines():
        if line and not line[0].isspace():
            current = line.split(":")[0].strip()
            records[current] = []
        elif current and line.strip():
            records[current].append(line.strip())
    return records


def file_digest(path, digests):
    if path not in digests:
        h = hashlib.sha256()
        try:
            with open(path, "rb") as f:
                h.update(f.read())
        except OSError:
            h.update(b"missing")
        digests[path] = h.hexdigest()
    return digests[path]


def object_file(entry):
    """The object a compile command writes: its "output", or what follows -o in the command."""
    if entry.get("output"):
        return entry["output"]
    args = entry.get("arguments") or shlex.split(entry.get("command", ""))
    for flag, value in zip(args, args[1:]):
        if flag == "-o":
            return value
    return None


def cache_key(rel, entry, build, records, tidy_version, digests):
    output = object_file(entry)
    if not output:
        return None
    deps = records.get(output)
    if deps is None:
        return None  # not built yet: nothing tells which headers it reads
    h = hashlib.sha256()
    h.update(tidy_version.encode())
    h.update(file_digest(os.path.join(SOURCE, ".clang-tidy"), digests).encode())
    h.update(json.dumps(entry.get("arguments") or entry.get("command")).encode())
    h.update(file_digest(os.path.join(SOURCE, rel), digests).encode())
    for dep in sorted(deps):
        path = os.path.realpath(os.path.join(build, dep))
        if path.startswith(SOURCE + os.sep):
            h.update(path.encode())
            h.update(file_digest(path, digests).encode())
    return h.hexdigest()


def run_tidy(tidy, build, rel):
    started = time.monotonic()
    result = subprocess.run(
        [tidy, "-p", build, "--quiet", "--warnings-as-errors=*", os.path.join(SOURCE, rel)],
        capture_output=True, text=True)
    text = "\n".join(line for line in (result.stdout + result.stderr).splitlines()
                     if not line.endswith("warnings generated.") and "warnings treated as errors" not in line)
    return result.returncode, text.strip(), time.monotonic() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "")
    parser.add_argument("--jobs", type=int, default=int(jobs) if jobs.isdigit() else os.cpu_count() or 2)
    parser.add_argument("--all", action="store_true", help="ignore what earlier runs passed")
    parser.add_argument("files", nargs="*")
    args = parser.parse_intermixed_args()

    tidy = shutil.which("clang-tidy")
    if not tidy:
        print("SKIPPED: no clang-tidy (Debian package clang-tidy)")
        return 77
    build = os.path.realpath(args.build)
    entries = compile_commands(build)
    if args.files:
        wanted = {os.path.relpath(os.path.realpath(f), SOURCE) for f in args.files}
        entries = {rel: e for rel, e in entries.items() if rel in wanted}
    if not entries:
        print(f"FAIL: no sources of {', '.join(FOLDERS)} in {build}/compile_commands.json")
        return 1

    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    records = header_records(build)
    cache = os.path.join(build, "tidy-passed")
    os.makedirs(cache, exist_ok=True)
    digests, todo = {}, []
    for rel, entry in sorted(entries.items()):
        key = cache_key(rel, entry, build, records, version, digests)
        mark = os.path.join(cache, hashlib.sha256(rel.encode()).hexdigest())
        if not args.all and key and os.path.exists(mark) and open(mark).read() == key:
            continue
        todo.append((rel, key, mark))

    faults, seconds = 0, {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = {pool.submit(run_tidy, tidy, build, rel): (rel, key, mark) for rel, key, mark in todo}
        for done in concurrent.futures.as_completed(runs):
            rel, key, mark = runs[done]
            status, text, seconds[rel] = done.result()
            if status == 0 and not text:
                if key:
                    with open(mark, "w") as f:
                        f.write(key)
            else:
                faults += 1
                print(f"--- {rel}\n{text}\n", flush=True)
    skipped = len(entries) - len(todo)
    if faults:
        print(f"FAIL: clang-tidy warns in {faults} of {len(entries)} files")
        return 1
    slowest = ", ".join(f"{rel} {s:.1f} s" for rel, s in sorted(seconds.items(), key=lambda i: -i[1])[:3])
    print(f"ok: {len(todo)} files checked with {args.jobs} jobs, {skipped} unchanged since they passed"
          + (f"; slowest: {slowest}" if slowest else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
