#!/usr/bin/env python3
"""Times kesharborix --build against GNU tree and find on the synthetic trees.

usage: bench/compare.py [--binary PATH] [--dir DIR] [--runs N] [--trees T1,T2,T3]

Makes the trees with shared/bench/gen_tree.py into DIR (default $KESH_BENCH_DIR or
/tmp/kesh-bench) unless they are there, then runs every command once to warm the caches and N
more times (default 3), the commands alternating within each round, all with the same TZ.
Prints, per tree, the best wall time, its ratio to `tree -a`, and the peak resident memory.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
GEN = os.path.join(ROOT, "..", "shared", "bench", "gen_tree.py")


def commands(binary, tree, out, css):
    kesh = [binary, "--build", "-o", out]
    find_fmt = "%p;%s;%TY-%Tm-%Td %TH:%TM:%TS;%CY-%Cm-%Cd %CH:%CM:%CS;%M\\n"
    return [
        ("kesh tree", kesh + [tree]),
        ("kesh tree by size", kesh + ["--set", "SortMode=2", tree]),
        ("kesh flat, all columns", kesh + ["--set", "ResultType=1", tree]),
        ("kesh html, all columns",
         kesh + ["--set", "ResultType=2", "--set", "StylesFile=" + css, tree]),
        ("tree -a", ["tree", "-a", "-o", out, tree]),
        ("tree -a -s -D --du", ["tree", "-a", "-s", "-D", "--du", "-o", out, tree]),
        ("tree -H --du", ["tree", "-a", "-H", ".", "--du", "-o", out, tree]),
        ("find -printf all columns", ["sh", "-c", 'find "$1" -printf "$2" > "$3"', "sh", tree,
                                      find_fmt, out]),
    ]


def run(argv, env):
    # GNU time measures the peak memory of the command itself (a child forked from this
    # interpreter would start with the interpreter's pages counted).
    start = time.perf_counter()
    proc = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    err = proc.stderr.decode(errors="replace").strip().splitlines()
    if proc.returncode != 0:
        sys.exit(f"{argv[0]} failed ({proc.returncode}): {' '.join(err)}")
    return elapsed, int(err[-1]) / 1024.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "src", "kesharborix"))
    ap.add_argument("--dir", default=os.environ.get("KESH_BENCH_DIR", "/tmp/kesh-bench"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--trees", default="T1,T2,T3")
    args = ap.parse_args()
    for tool, package in (("tree", "tree"), ("/usr/bin/time", "time")):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install {package}")
    binary = os.path.abspath(args.binary)
    os.makedirs(args.dir, exist_ok=True)
    trees = args.trees.split(",")
    missing = [t for t in trees if not os.path.isdir(os.path.join(args.dir, t))]
    if missing:
        subprocess.run([sys.executable, GEN, args.dir] + missing, check=True)
    env = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8")
    out = os.path.join(args.dir, "bench-out")
    css = os.path.join(args.dir, "bench.css")
    with open(css, "w") as f:
        f.write("td { padding: 2px; }\r\n")
    for tree_id in trees:
        tree = os.path.join(args.dir, tree_id)
        cmds = commands(binary, tree, out, css)
        best = {name: float("inf") for name, _ in cmds}
        peak = {name: 0.0 for name, _ in cmds}
        for round_no in range(args.runs + 1):
            for name, argv in cmds:
                elapsed, rss = run(argv, env)
                if round_no == 0:
                    continue  # warm-up
                best[name] = min(best[name], elapsed)
                peak[name] = max(peak[name], rss)
        base = best["tree -a"]
        print(f"\n{tree_id} ({open(os.path.join(args.dir, tree_id + '.manifest')).read().strip()})")
        print(f"  {'command':28} {'best s':>8} {'/ tree -a':>10} {'peak MiB':>9}")
        for name, _ in cmds:
            print(f"  {name:28} {best[name]:8.3f} {best[name] / base:10.2f} {peak[name]:9.1f}")
    os.remove(out)


if __name__ == "__main__":
    main()
