#!/usr/bin/env python3
"""Times kesharborix --build beside its peers on the synthetic trees and prints the goal ratios.

Makes the trees with gen_tree.py of the shared benchmark folder into DIR (default $KESH_BENCH_DIR
or /tmp/kesh-bench) unless they are there: T1, T2 and T3 by gen_tree.py itself, T2.5, T5 (opt-in:
2.5 and 5 million entries) and TL with its build_tree. Then, per tree, runs every command once to
warm the caches and N more times (default 3), the commands alternating within each round, all
with TZ=UTC and each writing over its own report of the round before, and prints each command's
median and best wall time and its peak resident memory (GNU time), then the ratios of the goals
table, each beside its goal, and the peak memory over the tree's entries.

The commands: kesharborix in the tree form, the flat list and the HTML page (all columns), the
flat list with the start folder hidden (this and the tree form, names only, are the reports that
can be written as the walk goes); GNU tree (-a; -a -s -D --du; the same with -H); find -printf
with the flat list's columns; the flat list and find again on two cores (taskset -c 0,1); gdu's
export (gdu -n -p -o /dev/null); and the floor program (shared/bench/walk_limit.c, a bare walk
with no sorting or output: readdir+statx and names only) on 1, 2, 4 and 8 threads and on as many
as kesharborix uses, and its walk followed by the flat list's bytes written over the flat list
(the floor of the whole job). --kesh-threads runs the kesharborix commands once per value of
KESH_THREADS ("all": unset, every core the process may use), so one run measures one thread
beside all of them. On trees of two million entries or more, GNU tree, the two-core rows, the
floor on fewer threads and the one-core pass are left out, and find runs in the last round alone.

--scale TREES adds a pass over the trees named: every form (tree, flat list, HTML, JSON, ncdu
export) on default threads, a table of time and memory per form and tree, and per form the
least-squares line through the points, extrapolated to 100 million entries.

--cold adds a cold-cache pass: the tree is copied once into a private ext4 image (mkfs.ext4, cp -a),
which is attached to a fresh loop device (direct I/O, so the image's own pages are not cached
either) and mounted read-only afresh before every run, so no other work's caches are touched. It
needs root and loop devices; without them it says why and is left out.

--one-core adds a pass per tree on core 0 alone (taskset -c 0): the flat list and the tree form
with KESH_THREADS=1 (and the baseline's, with --baseline), the floor program on one thread (statx,
and names only, which is what the tree form reads) and ncdu's export (ncdu -0 -o /dev/null).

--latency adds the pass over latency-bound file systems: the tree TL (110,000 entries in 2,000
folders, made with gen_tree.py's generator) served by delay_fs.c (FUSE, 0.5 ms in every lookup,
getattr and readdir) and by sshfs from an sshd of the pass's own on 127.0.0.1, each mounted afresh
before every run. It times the flat list by default (whatever --kesh-threads says) and on one
thread a core, gdu, and the floor program on one thread a core and on 32, 64 and 128; over sshfs
also the processor time each run cost sshd's session, sshfs and its ssh. --sshfs-options adds -o
options to that mount.
"""
import argparse
import glob
import os
import pwd
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# The shared benchmark folder (tree generator, floor program) beside the checkout, or beside the
# folder of worktrees.
SHARED_BENCH = next((folder for folder in (os.path.join(ROOT, "..", "shared", "bench"),
                                           os.path.join(ROOT, "..", "..", "shared", "bench"))
                     if os.path.isdir(folder)), os.path.join(ROOT, "..", "shared", "bench"))
FIND_FORMAT = "%p;%s;%TY-%Tm-%Td %TH:%TM:%TS;%CY-%Cm-%Cd %CH:%CM:%CS;%M\\n"
FLOOR_THREADS = (1, 2, 4, 8)
TWO_CORES = ["taskset", "-c", "0,1"]
# The trees made here with the shared generator's build_tree (the others by gen_tree.py itself):
# folders, files, depth, empty folders. TL is the latency pass's; T2.5 and T5 (opt-in) measure
# the scale, T5 also the goals named for five million entries.
BUILT_TREES = {"TL": (2000, 108000, 6, 40), "T2.5": (50000, 2450000, 6, 500),
               "T5": (100000, 4900000, 6, 1000)}
TREE_SEED = 20240601
# From this many entries on, the peers that take minutes are left out (GNU tree, over a minute
# a run on T5) or run in the last round only (find, some 40 s on T5), and so are the rows with no
# goal there (two cores; the floor program on fewer threads than kesharborix uses).
LARGE_TREE = 2_000_000
# kesharborix's report forms, as options of --build.
FORMS = {"tree": [], "flat": ["--set", "ResultType=1"], "html": ["--set", "ResultType=2"],
         "json": ["--set", "ResultType=3"], "ncdu export": ["--set", "ResultType=4"]}
# The forms that can write a folder's lines as soon as its subtree is read, and so need not hold
# the whole tree: the tree form without sizes (its default columns: names only), and the flat
# list without the start folder's line (the one line that holds the total of everything).
STREAMED = ["{k}tree", "{k}flat, start hidden"]

# The goals: (text, numerator, denominator, measure, goal per tree). Names with {k} are
# kesharborix commands, one per --kesh-threads value; {n} is that value's thread count. Every
# ratio is printed for every tree measured, with the goal of the trees that have one.
GOALS = [
    ("flat list vs find", "{k}flat", "find", "time", {"T1": 0.25, "T2": 0.5}),
    ("flat list vs find, 2 cores", "{k}flat, 2 cores", "find, 2 cores", "time", {"T1": 0.6}),
    ("HTML vs tree -a -s -D --du -H", "{k}html", "tree -a -s -D --du -H", "time", {"T1": 0.1}),
    ("tree form vs tree -a", "{k}tree", "tree -a", "time", {"T1": 0.1, "T3": 0.5}),
    ("flat list vs gdu, time", "{k}flat", "gdu", "time", {"T1": 0.6}),
    ("flat list vs gdu, memory", "{k}flat", "gdu", "memory", {"T1": 0.15}),
    ("flat list vs the floor on {n}", "{k}flat", "floor statx {n}", "time", {"T1": 2.0}),
    ("peak memory, flat list vs tree -a -s -D --du", "{k}flat", "tree -a -s -D --du", "memory",
     {"T1": 0.5}),
]
# Writing the flat list's bytes over the same file, as the build does (no emptying first).
WRITE_FLAT = "write flat list's bytes"
JOB_FLOOR_GOAL = {"T1": 1.3, "T5": 1.3}
# Memory: a streamed report's peak against the flat list's peak on T5 before memory was released
# as the walk goes; where the whole tree must wait (the flat list), bytes an entry.
T5_FLAT_PEAK_BEFORE_MIB = 411
STREAMED_PEAK_GOAL = {"T5": 0.3}
BYTES_AN_ENTRY_GOAL = {"T5": 60}
# The one-core pass: the flat list on one thread vs the floor program on one thread, one core.
ONE_CORE_GOAL = {"T2": 1.2}
LATENCY_FLOOR_THREADS = (32, 64, 128)
LATENCY_TREE = "TL"
SCALE_TO = 100_000_000  # entries, the scale pass's extrapolation
LATENCY_DELAY_US = 500
LATENCY_GOALS = [("flat list vs gdu", "gdu", 0.8), ("flat list vs the best floor", None, 1.2)]
COLD_GOALS = [
    ("flat list vs find", "{k}flat", "find"),
    ("flat list vs the floor on {n}", "{k}flat", "floor statx {n}"),
    ("flat list vs the floor on 1 thread", "{k}flat", "floor statx 1"),  # when n is more
]


class Variant:
    """One value of KESH_THREADS for the kesharborix commands."""

    def __init__(self, value):
        self.value = None if value in ("", "all") else value
        self.prefix = "kesh " if self.value is None else f"kesh {self.value}t "
        self.title = "all threads" if self.value is None else f"KESH_THREADS={self.value}"
        # The thread count the floor is compared at: the value's, or every core the process may use.
        count = int(self.value) if self.value and self.value.isdigit() else 0
        self.threads = count if count > 0 else len(os.sched_getaffinity(0))

    def env(self, base):
        env = dict(base)
        env.pop("KESH_THREADS", None)
        if self.value is not None:
            env["KESH_THREADS"] = self.value
        return env


def form_command(binary, form, tree, out, css):
    """kesharborix --build writing the form into out (the HTML page with a styles file)."""
    styles = ["--set", "StylesFile=" + css] if form == "html" else []
    return [binary, "--build", "-o", out] + FORMS[form] + styles + [tree]


def kesh_commands(binary, variant, env, tree, out, css, large):
    k = variant.prefix
    env = variant.env(env)
    flat = form_command(binary, "flat", tree, out, css)
    commands = [
        (k + "tree", form_command(binary, "tree", tree, out, css), env),
        (k + "flat", flat, env),
        (k + "flat, start hidden", flat[:-1] + ["--set", "HideStartDir=1", tree], env),
        (k + "html", form_command(binary, "html", tree, out, css), env),
    ]
    if not large:
        commands.append((k + "flat, 2 cores", TWO_CORES + flat, env))
    return commands


def find_command(tree, out):
    return ["sh", "-c", 'find "$1" -printf "$2" > "$3"', "sh", tree, FIND_FORMAT, out]


def peer_commands(tree, out, tools, env, large):
    commands = [("find", find_command(tree, out))]
    if not large:
        commands = [
            ("tree -a", ["tree", "-a", "-o", out, tree]),
            ("tree -a -s -D --du", ["tree", "-a", "-s", "-D", "--du", "-o", out, tree]),
            ("tree -a -s -D --du -H", ["tree", "-a", "-s", "-D", "--du", "-H", ".", "-o", out,
                                       tree]),
        ] + commands + [("find, 2 cores", TWO_CORES + find_command(tree, out))]
    if tools.gdu:
        commands.append(("gdu", ["gdu", "-n", "-p", "-o", "/dev/null", tree]))
    return [(name, argv, env) for name, argv in commands]


def floor_commands(floor, tree, thread_counts, env, names_too=True):
    if not floor:
        return []
    commands = []
    for threads in sorted(thread_counts):
        commands.append((f"floor statx {threads}",
                         [floor, "-t", str(threads), "-m", "statx", tree], env))
        if names_too:
            commands.append((f"floor names {threads}",
                             [floor, "-t", str(threads), "-m", "none", tree], env))
    return commands


def run(argv, env):
    # GNU time measures the peak memory of the command itself (a child forked from this
    # interpreter would start with the interpreter's pages counted).
    start = time.perf_counter()
    proc = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    err = proc.stderr.decode(errors="replace").strip().splitlines()
    if proc.returncode != 0:
        sys.exit(f"{' '.join(argv)} failed ({proc.returncode}): {' '.join(err)}")
    return elapsed, int(err[-1]) / 1024.0


class Results:
    def __init__(self):
        self.times = {}
        self.peaks = {}
        self.cpu = {}  # name: {whose processor time: seconds of each run}, where measured

    def add(self, name, elapsed, peak, cpu=None):
        self.times.setdefault(name, []).append(elapsed)
        self.peaks[name] = max(self.peaks.get(name, 0.0), peak)
        for whose, seconds in (cpu or {}).items():
            self.cpu.setdefault(name, {}).setdefault(whose, []).append(seconds)

    def median(self, name):
        return statistics.median(self.times[name]) if name in self.times else None

    def measure(self, name, what):
        return self.median(name) if what == "time" else self.peaks.get(name)

    def print_table(self, names):
        whose = list(dict.fromkeys(w for cpu in self.cpu.values() for w in cpu))
        print(f"  {'command':30} {'median s':>9} {'best s':>8} {'peak MiB':>9}" +
              "".join(f" {w:>12}" for w in whose))
        for name in names:
            if name in self.times:
                cpu = self.cpu.get(name, {})
                print(f"  {name:30} {self.median(name):9.3f} {min(self.times[name]):8.3f} "
                      f"{self.peaks[name]:9.1f}" +
                      "".join(f" {statistics.median(cpu[w]):12.3f}" if w in cpu else " " * 13
                              for w in whose))


def print_value(text, value, goal=None):
    if value is None:
        return
    mark = ""
    if goal is not None:
        mark = f"   goal <= {goal:<5g} {'met' if value <= goal else 'NOT MET'}"
    print(f"  {text:64} {value:7.3f}{mark}")


def print_ratio(text, numerator, denominator, goal=None):
    if numerator is not None and denominator is not None:
        print_value(text, numerator / denominator, goal)


def fill(variant):
    threads = variant.threads
    return {"k": variant.prefix, "n": f"{threads} thread" + ("" if threads == 1 else "s")}


def label(text, variant, variants):
    return text.format(**fill(variant)) + ("" if len(variants) == 1 else f" [{variant.title}]")


def entries_of(manifest):
    """Entries of a tree by its manifest: the folders, the start folder and the files."""
    fields = dict(field.split("=", 1) for field in manifest.split() if "=" in field)
    return int(fields["folders"]) + 1 + int(fields["files"])


def print_memory_goals(tree_id, results, variants, entries):
    print(f"  bytes an entry (peak memory / {entries:,} entries):")
    for variant in variants:
        for name in [variant.prefix + form for form in ("flat", "flat, start hidden", "tree",
                                                         "html")]:
            peak = results.peaks.get(name)
            if peak is not None:
                print_value(label(name, variant, variants), peak * 2**20 / entries,
                            BYTES_AN_ENTRY_GOAL.get(tree_id) if name.endswith("flat") else None)
    for variant in variants:
        for streamed in STREAMED:
            peak = results.peaks.get(streamed.format(**fill(variant)))
            print_ratio(label(f"peak memory, {streamed} vs {{k}}flat", variant, variants), peak,
                        results.peaks.get(variant.prefix + "flat"))
            if tree_id in STREAMED_PEAK_GOAL:
                text = f"peak memory, {streamed} vs {T5_FLAT_PEAK_BEFORE_MIB} MiB before"
                print_ratio(label(text, variant, variants), peak,
                            T5_FLAT_PEAK_BEFORE_MIB, STREAMED_PEAK_GOAL[tree_id])


def print_goals(tree_id, results, variants):
    print("  ratios (medians; memory: peaks):")
    for text, numerator, denominator, what, goals in GOALS:
        for variant in variants:
            names = fill(variant) | {"n": variant.threads}
            print_ratio(label(text, variant, variants),
                        results.measure(numerator.format(**names), what),
                        results.measure(denominator.format(**names), what), goals.get(tree_id))
    # The floor of the whole job: the bare walk on as many threads, then the same bytes written.
    write = results.median(WRITE_FLAT)
    for variant in variants:
        walk = results.median(f"floor statx {variant.threads}")
        if write is not None and walk is not None:
            print_ratio(label("flat list vs the floor of the whole job on {n}", variant, variants),
                        results.median(variant.prefix + "flat"), walk + write,
                        JOB_FLOOR_GOAL.get(tree_id))


def output_of(out, name):
    return out + "." + re.sub(r"\W+", "-", name).strip("-")


def own_outputs(commands, out):
    """Gives each command a report of its own in place of out, so that every run writes over the
    same command's earlier report, as building a report again does."""
    return [(name, [output_of(out, name) if arg == out else arg for arg in argv], env)
            for name, argv, env in commands]


def rounds(commands, runs, warm_up=True, before_each=None, after_each=None, once=()):
    """Runs the commands in turn, round after round; the first round only warms up if asked.
    The commands named in once run in the last round alone."""
    results = Results()
    last = runs - (0 if warm_up else 1)
    for round_no in range(runs + (1 if warm_up else 0)):
        for name, argv, env in commands:
            if name in once and round_no != last:
                continue
            if before_each:
                before_each()
            cpu = None  # the processor time of the file system's own processes, where known
            try:
                elapsed, peak = run(argv, env)
            finally:
                if after_each:
                    cpu = after_each()
            if round_no > 0 or not warm_up:
                results.add(name, elapsed, peak, cpu)
    return results


class ColdImage:
    """A read-only ext4 image of a tree, mounted afresh on a new loop device for every run."""

    def __init__(self, bench_dir, tree_id):
        self.folder = os.path.join(bench_dir, "cold")
        self.image = os.path.join(self.folder, tree_id + ".img")
        self.mount_point = os.path.join(self.folder, tree_id + "-mnt")
        self.device = None

    @staticmethod
    def unavailable():
        if os.geteuid() != 0:
            return "mounting an image needs root"
        for tool in ("mkfs.ext4", "losetup", "mount", "umount"):
            if not shutil.which(tool):
                return f"{tool} is missing"
        return None

    def clear_stale(self):
        """Detaches what an interrupted earlier pass may have left mounted."""
        if os.path.ismount(self.mount_point):
            subprocess.run(["umount", self.mount_point], check=True)
        if os.path.exists(self.image):
            attached = subprocess.run(["losetup", "--noheadings", "--output", "NAME", "--associated",
                                       self.image], check=True, capture_output=True, text=True)
            for device in attached.stdout.split():
                subprocess.run(["losetup", "-d", device], check=True)

    def make(self, tree, manifest):
        """Copies the tree into the image unless an image of this manifest is there."""
        stamp = self.image + ".manifest"
        if os.path.exists(self.image) and os.path.exists(stamp) and \
                open(stamp).read() == open(manifest).read():
            return
        os.makedirs(self.folder, exist_ok=True)
        entries = sum(len(dirs) + len(files) for _, dirs, files in os.walk(tree))
        inodes = entries + entries // 10 + 1000
        size = inodes * 1024 + 256 * 1024 * 1024  # inode tables and folders; files are sparse
        print(f"  making {self.image} ({entries} entries)...", flush=True)
        for old in (self.image, stamp):
            if os.path.exists(old):
                os.remove(old)
        with open(self.image, "wb") as f:
            f.truncate(size)
        subprocess.run(["mkfs.ext4", "-q", "-F", "-N", str(inodes), "-O", "^has_journal",
                        self.image], check=True)
        # Copied by the kernel's file system, not by mkfs.ext4 -d, so that large folders are
        # indexed as on any ext4 disk (and copied in linear time); sparse files stay sparse. The
        # tree has no lost+found, and so the image has none either.
        self.attach(read_only=False)
        try:
            os.rmdir(os.path.join(self.mount_point, "lost+found"))
            subprocess.run(["cp", "-a", "--sparse=always", tree + "/.", self.mount_point],
                           check=True)
        finally:
            self.detach()
        shutil.copyfile(manifest, stamp)

    def attach(self, read_only=True):
        os.makedirs(self.mount_point, exist_ok=True)
        losetup = ["losetup", "--find", "--show", "--direct-io=on"]
        if read_only:
            losetup.append("--read-only")
        self.device = subprocess.run(losetup + [self.image], check=True, capture_output=True,
                                     text=True).stdout.strip()
        options = "ro,noatime" if read_only else "rw"
        subprocess.run(["mount", "-t", "ext4", "-o", options, self.device, self.mount_point],
                       check=True)

    def detach(self):
        if self.device is None:
            return
        subprocess.run(["umount", self.mount_point], check=True)
        subprocess.run(["losetup", "-d", self.device], check=True)
        self.device = None
        # The image's pages in the page cache go as well, should the loop device have read it
        # through the cache after all.
        fd = os.open(self.image, os.O_RDONLY)
        try:
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


def cold_pass(args, tree_id, tree, variants, floor, env, out, large):
    reason = ColdImage.unavailable()
    image = ColdImage(args.dir, tree_id)
    if reason is None:
        try:
            image.clear_stale()
            image.make(tree, os.path.join(args.dir, tree_id + ".manifest"))
            image.attach()
            image.detach()
        except (subprocess.CalledProcessError, OSError) as e:
            reason = f"the image cannot be made or mounted ({e})"
            image.detach()
    if reason is not None:
        print(f"\n{tree_id}, cold cache: left out: {reason}")
        return
    cold_tree = image.mount_point
    commands = []
    for variant in variants:
        commands.append((variant.prefix + "flat",
                         [args.binary, "--build", "-o", out, "--set", "ResultType=1", cold_tree],
                         variant.env(env)))
    if not large:
        commands.append(("find", find_command(cold_tree, out), env))
    commands += floor_commands(floor, cold_tree, (set() if large else {1}) |
                               {v.threads for v in variants}, env, names_too=False)
    # Every run starts on a freshly mounted image, so none warms up: all are counted.
    results = rounds(own_outputs(commands, out), args.cold_runs, False, image.attach,
                     image.detach)
    print(f"\n{tree_id}, cold cache (a fresh mount of {image.image} before each run)")
    results.print_table([name for name, _, _ in commands])
    print("  ratios (medians):")
    printed = set()
    for text, numerator, denominator in COLD_GOALS:
        for variant in variants:
            names = fill(variant) | {"n": variant.threads}
            pair = (numerator.format(**names), denominator.format(**names))
            if pair not in printed:
                printed.add(pair)
                print_ratio(label(text, variant, variants), results.median(pair[0]),
                            results.median(pair[1]))


def one_core_pass(args, tree_id, tree, floor, env, out):
    """Everything on core 0 alone: kesharborix on one thread beside the floor program on one."""
    one_core = ["taskset", "-c", "0"]
    one_thread = dict(env, KESH_THREADS="1")
    builds = [("kesh", args.binary)] + ([("baseline", args.baseline)] if args.baseline else [])
    commands = []
    for name, binary in builds:
        kesh = one_core + [binary, "--build", "-o", out]
        commands.append((f"{name} flat", kesh + ["--set", "ResultType=1", tree], one_thread))
        commands.append((f"{name} tree", kesh + [tree], one_thread))
    if floor:
        for mode in ("statx", "names"):
            commands.append((f"floor {mode} 1",
                             one_core + [floor, "-t", "1", "-m", "none" if mode == "names" else mode,
                                         tree], env))
    if shutil.which("ncdu"):
        commands.append(("ncdu", one_core + ["ncdu", "-0", "-o", "/dev/null", tree], env))
    results = rounds(own_outputs(commands, out), args.runs)
    print(f"\n{tree_id}, one core (taskset -c 0, KESH_THREADS=1)")
    results.print_table([name for name, _, _ in commands])
    print("  ratios (medians):")
    goal = ONE_CORE_GOAL.get(tree_id)
    for name, _ in builds:
        print_ratio(f"{name} flat list vs the statx floor on 1 thread",
                    results.median(f"{name} flat"), results.median("floor statx 1"), goal)
        print_ratio(f"{name} tree form (no facts read) vs the names floor on 1 thread",
                    results.median(f"{name} tree"), results.median("floor names 1"))
    print_ratio("ncdu -o /dev/null vs the statx floor on 1 thread", results.median("ncdu"),
                results.median("floor statx 1"))
    if args.baseline:
        print_ratio("flat list vs the baseline's", results.median("kesh flat"),
                    results.median("baseline flat"))


def make_trees(shared, bench_dir, tree_ids):
    """Makes the trees whose manifest is missing (it is written last, once a tree is whole)."""
    missing = [t for t in tree_ids if not os.path.exists(os.path.join(bench_dir, t + ".manifest"))]
    for tree_id in missing:
        if os.path.exists(os.path.join(bench_dir, tree_id)):
            sys.exit(f"{bench_dir}/{tree_id} has no manifest: it is being made, or its making was "
                     "cut short (then remove it)")
    built = [t for t in missing if t in BUILT_TREES]
    if built:
        sys.path.insert(0, shared)
        import gen_tree
        for tree_id in built:
            gen_tree.build_tree(bench_dir, tree_id, TREE_SEED, *BUILT_TREES[tree_id],
                                os.cpu_count() or 2)
    generated = [t for t in missing if t not in BUILT_TREES]
    if generated:
        subprocess.run([sys.executable, os.path.join(shared, "gen_tree.py"), bench_dir] + generated,
                       check=True)


def linear_fit(points):
    """The least-squares line y = fixed + slope * x through the (x, y) points."""
    mean_x = statistics.fmean(x for x, _ in points)
    mean_y = statistics.fmean(y for _, y in points)
    spread = sum((x - mean_x) ** 2 for x, _ in points)
    slope = sum((x - mean_x) * (y - mean_y) for x, y in points) / spread
    return mean_y - slope * mean_x, slope


def scale_pass(args, tree_ids, env, out, css):
    """Every form on default threads over trees of growing size, and a line through the points."""
    default = Variant("all")
    sizes = {}
    measured = {}
    for tree_id in tree_ids:
        tree = os.path.join(args.dir, tree_id)
        sizes[tree_id] = entries_of(open(os.path.join(args.dir, tree_id + ".manifest")).read())
        commands = [(form, form_command(args.binary, form, tree, out, css), default.env(env))
                    for form in FORMS]
        measured[tree_id] = rounds(own_outputs(commands, out), args.runs)
    print(f"\nscale: every form on default threads (medians; memory: peaks)")
    print(f"  {'form':12} {'tree':6} {'entries':>11} {'median s':>9} {'best s':>8} "
          f"{'peak MiB':>9} {'bytes/entry':>11}")
    for form in FORMS:
        for tree_id in tree_ids:
            results = measured[tree_id]
            peak = results.peaks[form]
            print(f"  {form:12} {tree_id:6} {sizes[tree_id]:11,} {results.median(form):9.3f} "
                  f"{min(results.times[form]):8.3f} {peak:9.1f} "
                  f"{peak * 2**20 / sizes[tree_id]:11.1f}")
    if len(set(sizes.values())) < 2:
        return
    print(f"  least-squares lines (fixed + per million entries; the farthest point off the line; "
          f"at {SCALE_TO:,} entries):")
    for form in FORMS:
        for what, unit, value in (("time", "s", Results.median), ("memory", "MiB",
                                                                   lambda r, f: r.peaks[f])):
            points = [(sizes[t], value(measured[t], form)) for t in tree_ids]
            fixed, slope = linear_fit(points)
            off = max(abs(y - fixed - slope * x) / y for x, y in points)
            print(f"  {form:12} {what:6} {fixed:8.3f} {unit} + {slope * 1e6:8.3f} {unit}/M   "
                  f"off {off:6.1%}   {fixed + slope * SCALE_TO:10.1f} {unit}")


def unmount(mount_point):
    if os.path.ismount(mount_point):
        subprocess.run(["fusermount3", "-u", mount_point], check=True)


class DelayMount:
    """The tree through delay_fs, mounted afresh for every run."""

    name = "FUSE, 0.5 ms a call"

    def __init__(self, program, tree, folder):
        self.program = program
        self.tree = tree
        self.mount_point = os.path.join(folder, "fuse")

    def start(self):
        os.makedirs(self.mount_point, exist_ok=True)
        unmount(self.mount_point)

    def attach(self):
        subprocess.run([self.program, self.tree, self.mount_point, str(LATENCY_DELAY_US), "-o",
                        "max_threads=512"], check=True)

    def detach(self):
        unmount(self.mount_point)

    def stop(self):
        unmount(self.mount_point)


class SshMount:
    """The tree through sshfs from an sshd of its own on 127.0.0.1, mounted afresh for every run."""

    name = "sshfs on 127.0.0.1"

    def __init__(self, tree, folder, options):
        self.tree = tree
        self.options = options  # more of sshfs's -o options
        if options:
            self.name += f" (-o {options})"
        self.client = None
        self.cpu_start = {}
        self.folder = os.path.join(folder, "ssh")
        self.mount_point = os.path.join(folder, "sshfs")
        self.daemon = None
        self.port = None

    def start(self):
        os.makedirs(self.mount_point, exist_ok=True)
        unmount(self.mount_point)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder, mode=0o700)
        for key in ("host", "client"):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                            os.path.join(self.folder, key)], check=True)
        shutil.copyfile(os.path.join(self.folder, "client.pub"),
                        os.path.join(self.folder, "authorized_keys"))
        with socket.socket() as probe:  # a free port on the loopback
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        config = os.path.join(self.folder, "sshd_config")
        with open(config, "w") as f:
            f.write(f"ListenAddress 127.0.0.1:{self.port}\n"
                    f"HostKey {self.folder}/host\n"
                    f"AuthorizedKeysFile {self.folder}/authorized_keys\n"
                    f"PidFile {self.folder}/sshd.pid\n"
                    "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                    "PermitRootLogin prohibit-password\nStrictModes no\nUsePAM no\n"
                    "Subsystem sftp internal-sftp\n")
        if os.geteuid() == 0:
            os.makedirs("/run/sshd", exist_ok=True)  # its privilege separation folder
        self.daemon = subprocess.Popen([shutil.which("sshd") or "/usr/sbin/sshd", "-D", "-e",
                                        "-f", config], stderr=subprocess.DEVNULL)
        for _ in range(50):
            with socket.socket() as probe:
                if probe.connect_ex(("127.0.0.1", self.port)) == 0:
                    return
            time.sleep(0.1)
        raise OSError("sshd does not listen")

    def attach(self):
        user = pwd.getpwuid(os.getuid()).pw_name
        # In the foreground, so that its process is known.
        self.client = subprocess.Popen(
            ["sshfs", "-f", f"{user}@127.0.0.1:{self.tree}", self.mount_point, "-p",
             str(self.port), "-o",
             f"ro,IdentityFile={self.folder}/client,BatchMode=yes,StrictHostKeyChecking=no,"
             "UserKnownHostsFile=/dev/null,LogLevel=ERROR" +
             (f",{self.options}" if self.options else "")])
        for _ in range(200):
            if os.path.ismount(self.mount_point):
                self.cpu_start = self.processor_times()
                return
            if self.client.poll() is not None:
                raise OSError(f"sshfs ended ({self.client.returncode}) without mounting")
            time.sleep(0.05)
        raise OSError("sshfs does not mount")

    def processor_times(self):
        """Processor time so far of each process serving the mount: sshd's sessions, sshfs, and
        the ssh it has started (left to init by sshfs, so found by its port)."""
        serving = [("sshd", pid) for pid in descendants(self.daemon.pid)]
        serving.append(("sshfs", self.client.pid))
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    argv = f.read().split(b"\0")
            except OSError:
                continue
            if argv[0] == b"ssh" and f"-oPort={self.port}".encode() in argv:
                serving.append(("ssh", int(pid)))
        times = {}
        for whose, pid in serving:
            try:
                times[whose, pid] = processor_time(pid)
            except OSError:  # ended meanwhile
                pass
        return times

    def detach(self):
        """Unmounts; returns the processor time each kind of serving process took since mounted."""
        if self.client is None:
            return None
        end = self.processor_times()
        unmount(self.mount_point)
        self.client.wait()
        self.client = None
        spent = {}
        for (whose, pid), seconds in end.items():
            key = whose + " cpu s"
            spent[key] = spent.get(key, 0.0) + seconds - self.cpu_start.get((whose, pid), 0.0)
        return spent

    def stop(self):
        unmount(self.mount_point)
        if self.client is not None:
            self.client.wait()
            self.client = None
        if self.daemon is not None:
            self.daemon.terminate()
            self.daemon.wait()
            self.daemon = None


def descendants(pid):
    children = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as f:
                children += [int(child) for child in f.read().split()]
    except OSError:  # ended meanwhile
        return []
    return children + [grandchild for child in children for grandchild in descendants(child)]


def processor_time(pid):
    """User and system time a process has taken, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime: the 14th and 15th fields, the state being the 3rd.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def latency_unavailable(delay_program):
    if not os.path.exists("/dev/fuse") or not os.access("/dev/fuse", os.R_OK | os.W_OK):
        return "/dev/fuse cannot be opened"
    for tool in ("fusermount3", "sshfs", "sshd", "ssh-keygen"):
        if not shutil.which(tool) and not (tool == "sshd" and os.path.exists("/usr/sbin/sshd")):
            return f"{tool} is missing (apt-get install fuse3 sshfs openssh-server)"
    if delay_program is None:
        return "delay_fs cannot be built (gcc, libfuse3-dev)"
    return None


def delay_fs_program(path, source):
    """delay_fs, compiled from its source when it is missing or older; None when it cannot be."""
    if os.path.exists(path) and os.path.getmtime(path) >= os.path.getmtime(source):
        return path
    if not shutil.which("gcc") or not shutil.which("pkg-config"):
        return None
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "fuse3"], capture_output=True,
                           text=True)
    if flags.returncode != 0:
        return None
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["gcc", "-O2", "-o", path, source] + flags.stdout.split(), check=True)
    return path


def latency_pass(args, floor, tools, env, out):
    delay_program = delay_fs_program(os.path.join(os.path.dirname(args.floor), "delay_fs"),
                                     os.path.join(HERE, "delay_fs.c"))
    reason = latency_unavailable(delay_program)
    if reason is not None:
        print(f"\nlatency-bound file systems: left out: {reason}")
        return
    make_trees(args.shared, args.dir, [LATENCY_TREE])
    tree = os.path.join(args.dir, LATENCY_TREE)
    folder = os.path.join(args.dir, "latency")
    cores = len(os.sched_getaffinity(0))
    mounts = (DelayMount(delay_program, tree, folder), SshMount(tree, folder, args.sshfs_options))
    for mount in mounts:
        try:
            mount.start()
            root = mount.mount_point
            flat = [args.binary, "--build", "-o", out, "--set", "ResultType=1", root]
            # The default (that of the file system), and one thread a core; one thread alone would
            # take minutes here.
            default = Variant("all")
            commands = [(default.prefix + "flat", flat, default.env(env)),
                        (f"kesh {cores}t flat", flat, Variant(str(cores)).env(env))]
            if tools.gdu:
                commands.append(("gdu", ["gdu", "-n", "-p", "-o", "/dev/null", root], env))
            floors = floor_commands(floor, root, {cores} | set(LATENCY_FLOOR_THREADS), env,
                                    names_too=False)
            commands += floors
            results = rounds(own_outputs(commands, out), args.latency_runs, False, mount.attach,
                             mount.detach)
        finally:
            mount.stop()
        print(f"\n{LATENCY_TREE} over {mount.name} (mounted afresh before each run)")
        results.print_table([name for name, _, _ in commands])
        print("  ratios (medians):")
        best_floor = min((results.median(name) for name, _, _ in floors), default=None)
        for text, peer, goal in LATENCY_GOALS:
            print_ratio(text, results.median(default.prefix + "flat"),
                        results.median(peer) if peer else best_floor, goal)
        print_ratio(f"flat list on {cores} threads vs gdu", results.median(f"kesh {cores}t flat"),
                    results.median("gdu"))


class Tools:
    def __init__(self):
        for tool, package in (("tree", "tree"), ("/usr/bin/time", "time"),
                              ("taskset", "util-linux")):
            if not shutil.which(tool):
                sys.exit(f"{tool} is missing: apt-get install {package}")
        self.gdu = shutil.which("gdu") is not None
        if not self.gdu:
            print("gdu is missing (apt-get install gdu): its rows are left out", file=sys.stderr)


def floor_program(path, source):
    """The floor program's path, compiled from its source when it is missing or older."""
    if os.path.exists(path) and (not os.path.exists(source) or
                                 os.path.getmtime(path) >= os.path.getmtime(source)):
        return path
    if not os.path.exists(source) or not shutil.which("gcc"):
        print(f"the floor program cannot be built ({source}, gcc): its rows are left out",
              file=sys.stderr)
        return None
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["gcc", "-O2", "-pthread", "-o", path, source], check=True)
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 epilog="\n\n".join(__doc__.split("\n\n")[1:]),
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "src", "kesharborix"),
                    help="the program to time (default: build/release/src/kesharborix)")
    ap.add_argument("--dir", default=os.environ.get("KESH_BENCH_DIR", "/tmp/kesh-bench"),
                    help="where the trees are, or are made (default: $KESH_BENCH_DIR or "
                         "/tmp/kesh-bench)")
    ap.add_argument("--runs", type=int, default=3, help="measured rounds after the warm-up one")
    ap.add_argument("--trees", default="T1,T2,T3",
                    help="the trees, comma-separated: T1, T2, T3, and T2.5 and T5 (2.5 and 5 "
                         "million entries)")
    ap.add_argument("--kesh-threads", default=os.environ.get("KESH_THREADS", "all"),
                    help="KESH_THREADS values for kesharborix, comma-separated; 'all' leaves it "
                         "unset (default: $KESH_THREADS, or all)")
    ap.add_argument("--shared", default=SHARED_BENCH,
                    help="the shared benchmark folder with gen_tree.py and walk_limit.c "
                         "(default: shared/bench beside the checkout)")
    ap.add_argument("--floor", default=os.path.join(ROOT, "build", "bench", "walk_limit"),
                    help="the floor program, compiled from walk_limit.c when missing or older "
                         "(default: build/bench/walk_limit)")
    ap.add_argument("--cold", action="store_true",
                    help="add the cold-cache pass on a private ext4 image (root)")
    ap.add_argument("--cold-runs", type=int, default=3, help="runs per command in the cold pass")
    ap.add_argument("--baseline", help="another build of kesharborix whose flat list is timed beside "
                                       "(all threads), e.g. one of the main branch")
    ap.add_argument("--one-core", action="store_true",
                    help="add a pass per tree on core 0 alone: the flat list and the tree form on "
                         "one thread (and the baseline's), the floor program on one, ncdu")
    ap.add_argument("--latency", action="store_true",
                    help="add the pass over a delaying FUSE file system and over sshfs")
    ap.add_argument("--latency-runs", type=int, default=3,
                    help="runs per command in the latency pass")
    ap.add_argument("--scale", metavar="TREES",
                    help="add the scale pass over these trees (comma-separated, e.g. T1,T2.5,T5): "
                         "every form on default threads, and a least-squares line per form")
    ap.add_argument("--sshfs-options", default="",
                    help="more -o options for the latency pass's sshfs mount (e.g. max_conns=4)")
    args = ap.parse_args()
    if args.runs < 1 or args.cold_runs < 1 or args.latency_runs < 1:
        sys.exit("--runs, --cold-runs and --latency-runs take 1 or more")
    tools = Tools()
    args.binary = os.path.abspath(args.binary)
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"{args.binary} is not built: BUILD_NAME=release tools/build")
    variants = [Variant(value.strip()) for value in args.kesh_threads.split(",")]
    floor = floor_program(os.path.abspath(args.floor), os.path.join(args.shared, "walk_limit.c"))
    os.makedirs(args.dir, exist_ok=True)
    trees = [tree_id for tree_id in args.trees.split(",") if tree_id]
    scale_trees = [tree_id for tree_id in (args.scale or "").split(",") if tree_id]
    make_trees(args.shared, args.dir, list(dict.fromkeys(trees + scale_trees)))

    config = tempfile.mkdtemp(prefix="kesh-bench-config-")  # no stored preset counts
    env = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8", XDG_CONFIG_HOME=config)
    out = os.path.join(args.dir, "bench-out")
    css = os.path.join(args.dir, "bench.css")
    with open(css, "w") as f:
        f.write("td { padding: 2px; }\r\n")
    print(f"{args.binary}; {', '.join(f'{v.prefix.strip()}: {v.title}' for v in variants)}; "
          f"{os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
    try:
        for tree_id in trees:
            tree = os.path.join(args.dir, tree_id)
            manifest = open(os.path.join(args.dir, tree_id + ".manifest")).read().strip()
            entries = entries_of(manifest)
            large = entries >= LARGE_TREE
            commands = []
            for variant in variants:
                commands += kesh_commands(args.binary, variant, env, tree, out, css, large)
            commands += peer_commands(tree, out, tools, env, large)
            commands += floor_commands(floor, tree, (set() if large else set(FLOOR_THREADS)) |
                                       {v.threads for v in variants}, env)
            if args.baseline:
                commands.append(("baseline flat", [args.baseline, "--build", "-o", out, "--set",
                                                   "ResultType=1", tree], env))
            flat_bytes = out + ".flat"
            flat_build = next(argv for name, argv, _ in commands if name.endswith("flat"))
            subprocess.run(flat_build[:3] + [flat_bytes] + flat_build[4:], env=variants[0].env(env),
                           check=True, stdout=subprocess.DEVNULL)
            # Over its own copy of the round before, as the flat list writes over its own: the
            # same bytes into the same folder, onto pages the kernel has had as long to write back.
            commands.append((WRITE_FLAT, ["dd", "if=" + flat_bytes,
                                          "of=" + output_of(out, WRITE_FLAT), "bs=1M",
                                          "conv=notrunc", "status=none"], env))
            results = rounds(own_outputs(commands, out), args.runs,
                             once={"find"} if large else ())
            print(f"\n{tree_id} ({manifest})")
            results.print_table([name for name, _, _ in commands])
            print_goals(tree_id, results, variants)
            print_memory_goals(tree_id, results, variants, entries)
            if args.baseline:
                every = next((v for v in variants if v.value is None), None)
                if every is not None:
                    print_ratio("flat list vs the baseline's (all threads)",
                                results.median(every.prefix + "flat"),
                                results.median("baseline flat"))
            if args.one_core and not large:
                one_core_pass(args, tree_id, tree, floor, env, out)
            if args.cold:
                cold_pass(args, tree_id, tree, variants, floor, env, out, large)
        if scale_trees:
            scale_pass(args, scale_trees, env, out, css)
        if args.latency:
            latency_pass(args, floor, tools, env, out)
    finally:
        shutil.rmtree(config, ignore_errors=True)
        for written in glob.glob(glob.escape(out) + ".*"):
            os.remove(written)


if __name__ == "__main__":
    main()
