#!/usr/bin/env python3
"""Times reading a large settings file: kesharborix --list-presets, and a headless build from the
last preset, over a file of N named presets (each with the values a saved preset holds).

usage: bench/settings_load.py [--binary PATH] [--presets N,N,...] [--runs N]

Each file is made in a temporary configuration folder; the best wall time of the runs is printed.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BASE = "HKEY_CURRENT_USER\\Software\\Ostrevan\\KeshArborix"

PRESET_VALUES = "".join(
    [f'"{name}"="/home/user/Документы/{name}"\n'
     for name in ("StartDir", "ResultFile", "StylesFile")] +
    ['"MaxLevel"="255"\n', '"FileMask"="*.*"\n', '"FilePref"=""\n',
     '"UserDelimiter"="?"\n', '"DirSizeSubstitute"=""\n',
     '"DateTimeFormat"="dd.MM.yyyy hh:mm:ss"\n'] +
    [f'"{name}"=dword:00000000\n'
     for name in ("ResultType", "ResultContent", "CodePage", "PseudoGraph", "DirsUpper",
                  "FilesLower", "SkipHidden", "SkipEmptyDirs", "FreezeResultFile", "ShowHeaders",
                  "QuotedInfo", "Delimiter", "FileSizes", "SortMode", "ReverseSort",
                  "HideStartDir", "RelativePaths")] +
    [f'"{name}"=hex:01,0{i}\n'
     for i, name in enumerate(("ShowInfoName", "ShowInfoSize", "ShowInfoCTime", "ShowInfoMTime",
                               "ShowInfoAttr"))])


def settings_text(presets):
    parts = ["Windows Registry Editor Version 5.00\n", f"\n[{BASE}]\n", PRESET_VALUES,
             f"\n[{BASE}\\NamedSettings]\n"]
    for i in range(presets):
        parts += [f"\n[{BASE}\\NamedSettings\\Настройка {i:06d}]\n", PRESET_VALUES]
    return "".join(parts)


def best_time(argv, env, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        proc = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if proc.returncode != 0:
            sys.exit(f"{' '.join(argv)} failed ({proc.returncode}): {proc.stderr.decode()}")
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/kesharborix"))
    parser.add_argument("--presets", default="1000,10000,30000")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    print(f"{'presets':>8} {'file MB':>8} {'--list-presets s':>17} {'--build --preset s':>19}")
    for presets in (int(n) for n in args.presets.split(",")):
        with tempfile.TemporaryDirectory() as config:
            os.makedirs(os.path.join(config, "Ostrevan"))
            path = os.path.join(config, "Ostrevan", "KeshArborix.reg")
            with open(path, "w", encoding="utf-8") as file:
                file.write(settings_text(presets))
            env = dict(os.environ, XDG_CONFIG_HOME=config)
            listing = best_time([args.binary, "--list-presets"], env, args.runs)
            last = f"Настройка {presets - 1:06d}"
            build = best_time([args.binary, "--build", "--preset", last, "-o", "/dev/null",
                               "--set", "MaxLevel=0", config], env, args.runs)
            size = os.path.getsize(path) / 1e6
            print(f"{presets:>8} {size:>8.1f} {listing:>17.3f} {build:>19.3f}")


if __name__ == "__main__":
    main()
