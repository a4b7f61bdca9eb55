#!/usr/bin/env python3
"""The HTML catalogue of a million entries in headless Chromium.

usage: bench/catalog_browser.py [--binary build/release/src/kesharborix] [--tree T1] [--runs 3]
                                [--columns name,size] [--dir DIR] [--shared DIR]

Makes the synthetic tree (gen_tree.py of the shared benchmark folder) into DIR (default
$KESH_BENCH_DIR or /tmp/kesh-bench) unless it is there, writes its catalogue in UTF-8 with the
info columns named, and per run opens it in a fresh headless Chromium, measuring: the time from
the start of navigation to the page being interactive (its script has linked the tree and drawn
the first rows), the renderer's peak resident memory, and the time of searches over all names,
each from the call to the rows drawn. Prints the medians beside the goals.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))
import headless_chromium  # noqa: E402

COLUMNS = {"name": None, "size": "ShowInfoSize", "ctime": "ShowInfoCTime",
           "mtime": "ShowInfoMTime", "attr": "ShowInfoAttr"}
SEARCHES = ["report", "a", "ёлка", "*.txt", "[а-я]*.pdf", "zzz-none"]
GOALS = {"load": 3.0, "memory": 1024.0, "search": 100.0, "bytes": 50.0}


def renderer_rss_mb(browser_pid):
    """The largest resident set of the renderers below the browser process, in MiB."""
    peak = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            cmdline = open(f"/proc/{pid}/cmdline", "rb").read()
            if b"--type=renderer" not in cmdline:
                continue
            status = open(f"/proc/{pid}/status").read()
        except OSError:
            continue
        high = re.search(r"VmHWM:\s+(\d+) kB", status)
        if high:
            peak = max(peak, int(high.group(1)) / 1024)
    return peak


def one_run(page):
    with headless_chromium.Browser() as browser:
        driver = browser.driver
        driver.set_page_load_timeout(300)
        driver.get("file://" + page)
        while not driver.execute_script("return window.KCreadyAt"):
            time.sleep(0.05)
        # performance.now() counts from the start of the navigation.
        load = driver.execute_script("return window.KCreadyAt / 1000")
        searches = driver.execute_script("""
            var times = {};
            for (var q of arguments[0]) {
              var t0 = performance.now();
              var r = KCsearch(q);
              times[q] = [performance.now() - t0, r.matches];
            }
            KCsearch('');
            return times;""", SEARCHES)
        memory = renderer_rss_mb(browser.driver.service.process.pid)
    return load, memory, searches


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(HERE, "..", "build", "release", "src",
                                                      "kesharborix"))
    ap.add_argument("--tree", default="T1")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--columns", default="name,size",
                    help="info columns of the page: name,size,ctime,mtime,attr")
    ap.add_argument("--dir", default=os.environ.get("KESH_BENCH_DIR", "/tmp/kesh-bench"))
    ap.add_argument("--shared", default=os.path.join(HERE, "..", "..", "shared", "bench"))
    args = ap.parse_args()
    reason = headless_chromium.missing()
    if reason:
        sys.exit(reason)
    tree = os.path.join(args.dir, args.tree)
    if not os.path.isdir(tree):
        os.makedirs(args.dir, exist_ok=True)
        subprocess.run([sys.executable, os.path.join(args.shared, "gen_tree.py"), args.dir,
                        args.tree], check=True)
    wanted = args.columns.split(",")
    sets = []
    for position, column in enumerate(c for c in COLUMNS if c != "name"):
        mark = 1 if column in wanted else 0
        sets += ["--set", f"{COLUMNS[column]}={mark},{position + 1}"]
    config = tempfile.mkdtemp(prefix="kesh-bench-config-")
    env = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8", XDG_CONFIG_HOME=config)
    page = os.path.join(args.dir, f"{args.tree}-catalog.htm")
    started = time.monotonic()
    subprocess.run([args.binary, "--build", "--catalog", "--utf8", *sets, "-o", page, tree],
                   check=True, env=env)
    written = time.monotonic() - started
    size = os.path.getsize(page)
    runs = [one_run(page) for _ in range(args.runs)]
    load = statistics.median(r[0] for r in runs)
    memory = statistics.median(r[1] for r in runs)
    print(f"{args.tree}, columns {args.columns}: page {size / 1e6:.1f} MB written in "
          f"{written:.2f} s; {args.runs} runs, medians")
    print(f"{'measure':<34}{'median':>10}{'goal':>10}")
    per_entry = size / max(1, entries_of(args.dir, args.tree))
    print(f"{'page bytes per entry':<34}{per_entry:>10.1f}{GOALS['bytes']:>10.0f}")
    print(f"{'load to interactive, s':<34}{load:>10.2f}{GOALS['load']:>10.1f}")
    print(f"{'renderer peak memory, MiB':<34}{memory:>10.0f}{GOALS['memory']:>10.0f}")
    for query in SEARCHES:
        took = statistics.median(r[2][query][0] for r in runs)
        found = runs[0][2][query][1]
        print(f"{'search ' + query + ', ms (' + str(found) + ' found)':<34}{took:>10.1f}"
              f"{GOALS['search']:>10.0f}")


def entries_of(folder, tree_id):
    """Files and folders of the tree, from its manifest, the start folder included."""
    manifest = open(os.path.join(folder, tree_id + ".manifest")).read()
    folders = re.search(r"folders=(\d+)", manifest)
    files = re.search(r"files=(\d+)", manifest)
    return int(folders.group(1)) + 1 + int(files.group(1))


if __name__ == "__main__":
    main()
