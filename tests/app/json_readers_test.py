#!/usr/bin/env python3
"""End-to-end: the JSON form and the ncdu export of real folders, read by the real readers.

python3's json and jq parse every output of a table of hostile names, option sets and unreadable
folders; the JSON of a real tree agrees with stat on every size and time; ncdu -f, driven under
tmux, shows the totals that du counts, and gdu -n -f lists them to the byte.

Run as: json_readers_test.py PATH_TO_KESHARBORIX
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else "kesharborix"
NOBODY = 65534

# Names no reader should choke on: bytes that are not UTF-8, control characters, quotes,
# backslashes, markup, the line separators JavaScript does not allow in strings.
HOSTILE_NAMES = [
    b"plain.txt",
    b"bad\xff\xfe byte",
    b"cut \xd0",
    b"quote\"and\\back",
    b"ctl\x01\x1f\x7f end",
    b"new\nline\ttab\rcr",
    b"<script>alert(1)<b>x&amp;",
    "\u2028sep\u2029 \u00e9\u0416".encode(),
    b"\xc2\x85 next line",
]

OPTION_SETS = [
    ["--json"],
    ["--json", "--set", "ResultContent=2"],
    ["--json", "-L", "1"],
    ["--json", "--set", "ShowInfoSize=0,0", "--set", "ShowInfoAttr=0,4"],
    ["--json", "--disk-usage", "--links-once"],
    ["--json", "--set", "DirsUpper=1", "--set", "SortMode=2"],
    ["--ncdu"],
    ["--ncdu", "-L", "1"],
    ["--ncdu", "-I", "sub plain*", "-P", "*.txt"],
]


def as_nobody():
    if os.getuid() == 0:
        os.setgid(NOBODY)
        os.setuid(NOBODY)


def run(args, **kwargs):
    return subprocess.run([PROGRAM, "--build", *args], capture_output=True, **kwargs)


def have(program):
    return shutil.which(program) is not None


class Folder:
    """A real folder tree under a fresh temporary folder, open to the nobody user."""

    def __init__(self):
        self.base = tempfile.mkdtemp(prefix="kesh-json-")
        os.chmod(self.base, 0o777)
        self.root = os.path.join(self.base, "tree")
        os.mkdir(self.root)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def write(self, relative, data=b"", mode=0o644):
        full = os.path.join(os.fsencode(self.root), relative)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as out:
            out.write(data)
        os.chmod(full, mode)
        return full

    def open_to_all(self):
        for folder, dirs, files in os.walk(self.base):
            os.chmod(folder, 0o777 if folder == self.base else 0o755)

    def remove(self):
        for folder, dirs, _ in os.walk(self.base):
            for name in dirs:
                os.chmod(os.path.join(folder, name), 0o755)
        shutil.rmtree(self.base)


def parse_with_jq(test, data):
    if not have("jq"):
        return
    parsed = subprocess.run(["jq", "-c", "."], input=data, capture_output=True)
    test.assertEqual(parsed.returncode, 0, parsed.stderr.decode(errors="replace"))


def walk_json(entry, path, out):
    """Every entry of the JSON form with its path, name bytes recovered."""
    name = bytes.fromhex(entry["name_hex"]) if "name_hex" in entry else entry["name"].encode()
    here = os.path.join(path, name) if path else name
    out.append((here, entry))
    for child in entry.get("contents", []):
        walk_json(child, here, out)


class HostileNames(unittest.TestCase):
    def setUp(self):
        self.folder = Folder()
        for i, name in enumerate(HOSTILE_NAMES):
            self.folder.write(name, b"x" * (i + 1))
            self.folder.write(b"sub " + name + b"/" + name, b"y" * 7)
        self.folder.write(b"locked/inside", b"z")
        self.folder.write(b"no search/inside", b"z")
        self.folder.open_to_all()
        os.chmod(self.folder.path("locked"), 0)
        os.chmod(self.folder.path("no search"), 0o444)
        self.out = os.path.join(self.folder.base, "out.json")

    def tearDown(self):
        self.folder.remove()

    def test_every_output_parses_and_keeps_every_name(self):
        for options in OPTION_SETS:
            with self.subTest(options=options):
                result = run([*options, "-o", self.out, self.folder.root], preexec_fn=as_nobody)
                # Status 3: written whole, but some folders could not be read.
                self.assertEqual(result.returncode, 3, result.stderr.decode(errors="replace"))
                with open(self.out, "rb") as report:
                    data = report.read()
                self.assertNotIn(b"\r", data)  # LF line ends; a CR in a name is escaped
                document = json.loads(data.decode("utf-8"))  # strict: valid UTF-8 and JSON
                parse_with_jq(self, data)
                if options[0] == "--ncdu":
                    self.check_ncdu(document, options)
                else:
                    self.check_json(document, options)

    def check_json(self, document, options):
        self.assertEqual(document[-1]["type"], "report")
        entries = []
        walk_json(document[0], b"", entries)
        names = {os.path.basename(path) for path, _ in entries}
        files_listed = "ResultContent=2" not in options
        upper = "DirsUpper=1" in options
        for name in HOSTILE_NAMES:
            if files_listed:
                self.assertIn(name, names)
            if "-L" not in options and not upper:
                self.assertIn(b"sub " + name, names)
        by_name = {os.path.basename(path).lower(): entry for path, entry in entries}
        self.assertIn("error", by_name[b"locked"])
        self.assertIn("error", by_name[b"no search"])
        if not upper:
            self.assertEqual(by_name[b"sub bad\xff\xfe byte"]["name"], "sub bad\ufffd\ufffd byte")
        if "ShowInfoSize=0,0" in options:
            self.assertNotIn("size", document[0])
            self.assertNotIn("attributes", document[0])
        else:
            self.assertIn("size", document[0])

    def check_ncdu(self, document, options):
        self.assertEqual(document[:2], [1, 2])
        self.assertEqual(document[2]["progname"], "KeshArborix")
        root = document[3]
        self.assertEqual(root[0]["name"], self.folder.root)
        items = {}

        def collect(item):
            info = item[0] if isinstance(item, list) else item
            name = bytes.fromhex(info["name_hex"]) if "name_hex" in info else info["name"].encode()
            items[name] = (info, item)
            if isinstance(item, list):
                for child in item[1:]:
                    collect(child)

        collect(root)
        for name in HOSTILE_NAMES:
            self.assertIn(name, items)
        if "-I" in options:
            # Left out by the masks: named, marked and not counted.
            self.assertEqual(items[b"sub plain.txt"], ({"name": "sub plain.txt",
                                                        "excluded": "pattern"},) * 2)
            self.assertEqual(items[b"bad\xff\xfe byte"][0]["excluded"], "pattern")
            self.assertNotIn("excluded", items[b"plain.txt"][0])
        self.assertTrue(items[b"locked"][0].get("read_error"))
        if "-L" in options:
            # A folder cut off by the depth: no entries, its sizes the totals below it.
            info, item = items[b"sub plain.txt"]
            self.assertEqual(item, [info])
            self.assertEqual(info["asize"], 4096 + 7)


class RealTree(unittest.TestCase):
    """The JSON of a real tree against stat, and the ncdu export against du, ncdu and gdu."""

    @classmethod
    def setUpClass(cls):
        cls.folder = Folder()
        f = cls.folder
        f.write(b"a.txt", b"hello")
        f.write(b"docs/readme.md", b"r" * 3000)
        f.write(b"docs/deep/er/file.bin", os.urandom(10000))
        f.write(b"linked/one", b"L" * 9000)
        os.link(f.path("linked", "one"), f.path("linked", "two"))
        os.link(f.path("linked", "one"), f.path("docs", "three"))
        with open(f.path("sparse"), "wb") as sparse:
            sparse.truncate(5 << 20)
        os.symlink("a.txt", f.path("link-to-a"))
        os.mkdir(f.path("empty"))
        os.utime(f.path("a.txt"), (1000000000, 1234567890))
        f.open_to_all()

    @classmethod
    def tearDownClass(cls):
        cls.folder.remove()

    def du(self, *flags):
        out = subprocess.run(["du", "-s", *flags, self.folder.root], capture_output=True, text=True)
        return int(out.stdout.split()[0])

    def export(self, options, name):
        out = os.path.join(self.folder.base, name)
        result = run([*options, "-o", out, self.folder.root])
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        return out

    def test_sizes_and_times_agree_with_stat(self):
        for options, size_of in [
            (["--json"], lambda st: st.st_size),
            (["--json", "--disk-usage"], lambda st: st.st_blocks * 512),
        ]:
            with self.subTest(options=options):
                with open(self.export([*options, "--set", "ShowInfoCTime=1,2"], "t.json")) as f:
                    document = json.load(f)
                entries = []
                walk_json(document[0], b"", entries)
                files = 0
                for path, entry in entries[1:]:
                    full = path  # the start folder's name is its full path
                    st = os.lstat(full)
                    self.assertEqual(entry["mtime_epoch"], int(st.st_mtime), path)
                    self.assertEqual(entry["mtime"][:19],
                                     time.strftime("%Y-%m-%dT%H:%M:%S", time.localtime(st.st_mtime)))
                    if entry["type"] == "file":
                        files += 1
                        self.assertEqual(entry["size"], size_of(st), path)
                    else:
                        # A folder's size is the total of the files below it, as find counts.
                        found = subprocess.run(
                            ["find", full, "-type", "f,l", "-printf", "%s %b\n"],
                            capture_output=True, text=True).stdout.split("\n")
                        total = 0
                        for line in filter(None, found):
                            apparent, blocks = map(int, line.split())
                            total += blocks * 512 if "--disk-usage" in options else apparent
                        self.assertEqual(entry["size"], total, path)
                self.assertEqual(document[-1], {"type": "report", "directories": 5, "files": files})
                self.assertEqual(entries[0][1]["mtime_epoch"], int(os.stat(self.folder.root).st_mtime))

    def test_links_once_counts_a_linked_file_once(self):
        with open(self.export(["--json", "--links-once"], "once.json")) as f:
            once = json.load(f)[0]["size"]
        with open(self.export(["--json"], "every.json")) as f:
            every = json.load(f)[0]["size"]
        self.assertEqual(every - once, 2 * 9000)

    def ncdu_totals(self, export):
        """The totals line of ncdu's browser, with the export open."""
        session = "kesh-ncdu-%d" % os.getpid()
        subprocess.run(["tmux", "new-session", "-d", "-s", session, "-x", "120", "-y", "30",
                        "ncdu", "-f", export], check=True)
        try:
            for _ in range(50):
                screen = subprocess.run(["tmux", "capture-pane", "-p", "-t", session],
                                        capture_output=True, text=True).stdout
                if "Total disk usage" in screen:
                    return screen
                time.sleep(0.1)
            self.fail("ncdu showed no totals:\n" + screen)
        finally:
            subprocess.run(["tmux", "kill-session", "-t", session])

    @staticmethod
    def ncdu_size(size):
        """A size as ncdu's browser writes it (binary units, one decimal)."""
        value, unit = float(size), " "
        for prefix, limit in (("K", 1023e3), ("M", 1023e6), ("G", 1023e9)):
            if value < 1000:
                break
            unit = prefix
            value = size / 1024 ** ("KMG".index(prefix) + 1)
        return "%5.1f %s%sB" % (value, unit, "i" if unit != " " else " ")

    @unittest.skipUnless(have("ncdu") and have("tmux"), "ncdu or tmux is not installed")
    def test_ncdu_shows_the_totals_du_counts(self):
        screen = self.ncdu_totals(self.export(["--ncdu"], "scan.ncdu"))
        self.assertIn(self.folder.root, screen)
        self.assertIn("Total disk usage: " + self.ncdu_size(self.du("-B1")), screen)
        self.assertIn("Apparent size: " + self.ncdu_size(self.du("-b")), screen)

    @unittest.skipUnless(have("gdu"), "gdu is not installed")
    def test_gdu_lists_the_totals_du_counts(self):
        export = self.export(["--ncdu"], "scan-gdu.ncdu")
        for flags, du_flag in ([], "-B1"), (["-a"], "-b"):
            with self.subTest(flags=flags):
                gdu = ["gdu", "-n", "-s", "--no-prefix", *flags]
                out = subprocess.run([*gdu, "-f", export], capture_output=True, text=True)
                self.assertEqual(out.returncode, 0, out.stderr)
                self.assertEqual(int(out.stdout.split()[0]), self.du(du_flag), out.stdout)
                # The same as gdu's own scan of the folder.
                own = subprocess.run([*gdu, self.folder.root], capture_output=True, text=True)
                self.assertEqual(out.stdout.split()[0], own.stdout.split()[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)
