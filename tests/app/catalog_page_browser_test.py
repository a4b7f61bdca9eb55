#!/usr/bin/env python3
"""The catalogue page in a real headless Chromium: the program writes the page of a small real
tree, and the test unfolds folders with the mouse and the keyboard, searches by a part of a name
and by masks (compared with the program's own mask filter, -P, on the same files), and checks
that hostile names are shown as text and never run, in a page in UTF-8 and in Windows-1251.
Exits 77 (skipped) where Chromium, chromedriver or selenium is missing.

usage: catalog_page_browser_test.py KESHARBORIX"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import headless_chromium  # noqa: E402

BINARY = None
STAMPS = [-14182940_123_000_000, 0, 1_700_000_000_999_000_000, 1_735_776_000_000_000_000,
          1_735_819_200_500_000_000]
# Formats with a template (the page fills it in) and without one (the page shows the texts).
TIME_FORMATS = ["yyyy-mm-dd hh:nn:ss", "dd.mm.yy hh:nn:ss.zzz", "d mmmm yyyy, dddd",
                "hh:nn ampm", "yyyy/mm/dd"]
HOSTILE = ["<script>window.pwned=1<", "q\"uo'te\\", "<!--c", "<img src=x onerror=pwned=2>"]
MASK_NAMES = ["a.txt", "B.TXT", "Отчёт.txt", "отчёт.doc", "x1.cpp", "x22.cpp", "[br].log", "-.log",
              "zeta", "ёлка.Md"]
MASKS = ["*.txt", "*.TXT", "?1.cpp", "x??.cpp", "[a-c]*", "[!a-c]*", "[а-я]*", "Отчёт.*",
         "[[]*", "*[-]*", "*.md", "*a*", "z*t*"]


def run(*args):
    subprocess.run([BINARY, *args], check=True, env=dict(os.environ, XDG_CONFIG_HOME=CONFIG),
                   stdout=subprocess.DEVNULL)


def make_tree(root):
    os.makedirs(os.path.join(root, "Folder", "Inner"))
    os.makedirs(os.path.join(root, "Masks"))
    # A start folder below "x<" whose path holds "</script>".
    trap = os.path.join(root, "Hostile", "x<", "script><script>window.pwned=3<", "script>")
    os.makedirs(trap)
    for name in HOSTILE:
        open(os.path.join(root, "Hostile", name), "w").close()
    open(os.path.join(trap, "inside.txt"), "w").close()
    with open(os.path.join(root, "Folder", "data.bin"), "wb") as f:
        f.write(b"x" * 3000)
    open(os.path.join(root, "Folder", "Inner", "deep.txt"), "w").close()
    for number, name in enumerate(MASK_NAMES):
        path = os.path.join(root, "Masks", name)
        open(path, "w").close()
        # Times before 1970 too, and with milliseconds, at midnight and noon.
        stamp = STAMPS[number % len(STAMPS)]
        os.utime(path, ns=(stamp, stamp))


class CatalogPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.tree = os.path.join(cls.folder.name, "tree")
        make_tree(cls.tree)
        cls.browser = headless_chromium.Browser()
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)
        cls.folder.cleanup()

    def open_page(self, *options, start=None):
        page = os.path.join(self.folder.name, "page.htm")
        run("--build", "--catalog", "--set", "ShowInfoSize=1,1", *options, "-o", page,
            start or self.tree)
        self.driver.get("file://" + page)
        self.assertEqual(self.driver.execute_script(
            "return document.documentElement.dataset.kcReady"), "1")
        return page

    def shown(self):
        """The name cells drawn, without the folder toggles."""
        return [row[0].lstrip("\u25b8\u25be") for row in self.driver.execute_script(
            "return KCshown()")]

    def search(self, text):
        return self.driver.execute_script("return KCsearch(arguments[0])", text)["matches"]

    def click_row(self, name):
        for row in self.driver.find_elements("css selector", "#kc-table tbody tr:not([hidden])"):
            if row.find_element("css selector", ".kc-name").text == name:
                row.click()
                return
        self.fail(name + " is not shown")

    def test_folders_open_and_close_by_mouse_and_keyboard(self):
        self.open_page("--utf8")
        top = self.tree + "/"
        self.assertEqual(self.shown(), [top, "Folder", "Hostile", "Masks"])
        self.click_row("Folder")
        self.assertEqual(self.shown(), [top, "Folder", "data.bin", "Inner", "Hostile", "Masks"])
        row = self.driver.execute_script("return KCshown()")[2]
        self.assertEqual(row[1], "3000")
        self.click_row("Folder")
        self.assertEqual(self.shown(), [top, "Folder", "Hostile", "Masks"])
        # The cursor is on Folder after the click; Right opens it, Down and Right open Inner.
        view = self.driver.find_element("id", "kc-view")
        view.send_keys("\ue014")          # Right
        view.send_keys("\ue015\ue015")    # Down, Down: to Inner
        view.send_keys("\ue014")
        self.assertIn("deep.txt", self.shown())
        view.send_keys("\ue012\ue012")    # Left: closes Inner, Left again: to Folder
        view.send_keys("\ue012")          # Left: closes Folder
        self.assertEqual(self.shown(), [top, "Folder", "Hostile", "Masks"])

    def test_a_click_on_a_header_sorts_every_folder(self):
        self.open_page("--utf8", start=os.path.join(self.tree, "Folder"))
        report_order = self.shown()
        self.assertEqual(report_order[1:], ["data.bin", "Inner"])
        size = self.driver.find_elements("css selector", "#kc-table th")[1]
        size.click()   # by size: folders first, then files
        self.assertEqual(self.shown()[1:], ["Inner", "data.bin"])
        self.assertEqual(self.driver.find_elements("css selector", "#kc-table th")[1]
                         .get_attribute("aria-sort"), "ascending")
        self.driver.find_elements("css selector", "#kc-table th")[0].click()
        self.driver.find_elements("css selector", "#kc-table th")[0].click()  # names, reversed
        self.search("a")
        self.assertEqual(self.shown()[1:], ["data.bin"])
        self.search("")
        self.driver.find_elements("css selector", "#kc-table th")[0].click()  # the report's
        self.assertEqual(self.shown(), report_order)

    def test_an_empty_page_is_ready_and_finds_nothing(self):
        empty = os.path.join(self.folder.name, "empty")
        os.makedirs(empty, exist_ok=True)
        self.open_page("--set", "HideStartDir=1", start=empty)
        self.assertEqual(self.shown(), [])
        self.assertEqual(self.search("*"), 0)

    def test_search_shows_matches_on_their_paths_and_counts_them(self):
        self.open_page("--utf8")
        box = self.driver.find_element("id", "kc-search")
        box.send_keys("DEEP")
        box.send_keys("\ue007")  # Enter runs the search at once
        self.assertEqual(self.shown(), [self.tree + "/", "Folder", "Inner", "deep.txt"])
        count = self.driver.find_element("id", "kc-count").text
        self.assertTrue(count.startswith("Найдено: 1 из "), count)
        self.assertEqual(self.search("*.TXT"), 5)  # a.txt B.TXT Отчёт.txt deep.txt inside.txt
        self.assertEqual(self.search("nothing-like-it"), 0)
        self.assertEqual(self.shown(), [])
        self.assertEqual(self.search("[a"), -1)
        self.assertEqual(self.driver.find_element("id", "kc-count").text, "Неверная маска")
        # Enter on a match leaves the search with the match shown in the whole tree.
        self.search("data.bin")
        self.driver.find_element("id", "kc-view").send_keys("\ue015\ue015\ue007")
        self.assertEqual(self.driver.find_element("id", "kc-search").get_attribute("value"), "")
        self.assertIn("data.bin", self.shown())
        self.assertIn("kc-current", self.driver.find_element(
            "css selector", "#kc-table tbody tr:nth-child(3)").get_attribute("class"))

    def test_masks_match_the_names_the_program_matches(self):
        masks = os.path.join(self.tree, "Masks")
        listing = os.path.join(self.folder.name, "list.txt")
        self.open_page("--utf8", start=masks)
        for mask in MASKS:
            with self.subTest(mask=mask):
                run("--build", "--flat", "--utf8", "--set", "ResultContent=0", "--set",
                    "RelativePaths=1", "--set", "ShowInfoSize=0,1", "-P", mask, "-o", listing,
                    masks)
                with open(listing, encoding="utf-8") as f:
                    expected = sorted(line.split(";")[0][2:] for line in f if line.strip())
                self.search(mask)
                found = sorted(name for name, row in zip(self.shown(), self.rows_classes())
                               if "kc-match" in row)
                self.assertEqual(found, expected)

    def test_times_read_as_the_flat_list_writes_them(self):
        masks = os.path.join(self.tree, "Masks")
        listing = os.path.join(self.folder.name, "times.txt")
        for time_format in TIME_FORMATS:
            with self.subTest(time_format=time_format):
                times = ["--set", "ShowInfoSize=0,1", "--set", "ShowInfoCTime=0,2", "--set",
                         "ShowInfoMTime=1,3", "--set", "ShowInfoAttr=0,4", "--set",
                         "DateTimeFormat=" + time_format, "--utf8"]
                run("--build", "--flat", "--set", "ResultContent=0", "--set", "RelativePaths=1",
                    *times, "-o", listing, masks)
                with open(listing, encoding="utf-8") as f:
                    expected = dict(line.rstrip("\r\n")[2:].split(";", 1) for line in f)
                self.open_page(*times, start=masks)
                shown = {row[0]: row[1] for row in self.driver.execute_script(
                    "return KCshown()")[1:]}
                self.assertEqual(shown, expected)

    def rows_classes(self):
        return [row.get_attribute("class") for row in self.driver.find_elements(
            "css selector", "#kc-table tbody tr:not([hidden])")]

    def test_hostile_names_are_text_in_both_code_pages(self):
        for code_page in ("--utf8", "--set=CodePage=0"):
            with self.subTest(code_page=code_page):
                start = os.path.join(self.tree, "Hostile")
                self.open_page(code_page, start=start)
                self.assertIsNone(self.driver.execute_script("return window.pwned"))
                self.assertEqual(self.driver.switch_to.active_element.tag_name, "body")
                self.assertEqual(sorted(self.shown()[1:]),
                                 sorted(HOSTILE + ["x<"]))
                self.assertEqual(self.search("inside"), 1)
                self.assertEqual(self.shown()[1:],
                                 ["x<", "script><script>window.pwned=3<", "script>",
                                  "inside.txt"])
                # The trap's own folder as the start: its path, with "</script>", is the root.
                trap = os.path.join(start, "x<", "script><script>window.pwned=3<", "script>")
                self.open_page(code_page, start=trap)
                self.assertEqual(self.shown(), [trap + "/", "inside.txt"])
                self.assertIsNone(self.driver.execute_script("return window.pwned"))
                errors = [entry for entry in self.driver.get_log("browser")
                          if entry["level"] == "SEVERE"]
                self.assertEqual(errors, [])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    reason = headless_chromium.missing()
    if reason:
        print("skipped:", reason)
        sys.exit(77)
    BINARY = sys.argv.pop(1)
    CONFIG = tempfile.mkdtemp(prefix="kesh-catalog-config-")
    unittest.main()
