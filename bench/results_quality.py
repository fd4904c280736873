#!/usr/bin/env python3
"""Counts what a visitor notices in the results of a site: pages with a junk
keyword and captions that differ from the page's title as a browser shows it.

  bench/results_quality.py CLI FOLDER [CLI_ARGS...]

CLI is a quillmark-cli; FOLDER a site (e.g. /usr/share/doc/apache2-doc/manual
or /usr/share/doc/python3.11/html). The site is copied to a temporary folder,
a project is made there with `new`, indexed with `add` and read back with
`list --json`. A junk keyword is one with neither a letter nor a digit, or a
word of JUNK below. The browser's title is the text of the first title
element with its references decoded and its whitespace collapsed, read in the
page's declared character set (else UTF-8, replacing what is not).
"""
import html
import json
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path

JUNK = {"chapter", "note", "tip", "synopsis", "\u7b2c", "\u3068", "\u548c", "\u043d\u0430"}
CHARSET = re.compile(rb"<meta[^>]+charset\s*=\s*[\"']?([A-Za-z0-9_:.-]+)", re.I)
TITLE = re.compile(rb"<title[^>]*>(.*?)</title", re.I | re.S)


def browser_title(path):
    data = path.read_bytes()
    found = CHARSET.search(data)
    charset = found.group(1).decode("ascii").lower() if found else "utf-8"
    if charset in ("iso-8859-1", "latin1", "us-ascii"):
        charset = "windows-1252"
    title = TITLE.search(data)
    if not title:
        return None
    try:
        text = title.group(1).decode(charset, "replace")
    except LookupError:
        text = title.group(1).decode("utf-8", "replace")
    return " ".join(html.unescape(text).split())


def is_junk(key):
    if key in JUNK:
        return True
    return not any(unicodedata.category(c)[0] in "LN" for c in key)


def main():
    cli, folder, extra = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]
    with tempfile.TemporaryDirectory() as temp:
        root = Path(temp) / "site"
        shutil.copytree(folder, root, symlinks=True)
        database = subprocess.run([cli, *extra, "new", str(root)], check=True, capture_output=True,
                                  text=True).stdout.strip()
        added = subprocess.run([cli, *extra, "add", database, str(root)], capture_output=True, text=True)
        listed = json.loads(subprocess.run([cli, *extra, "list", database, "--json"], check=True,
                                           capture_output=True, text=True).stdout)
        links = listed["links"]
        junk_pages = junk_keys = caption_differs = pilcrow = 0
        for link in links:
            junk = [k for k in link["keys"] if is_junk(k)]
            junk_pages += bool(junk)
            junk_keys += len(junk)
            pilcrow += "\u00b6" in link["keys"]
            title = browser_title(root / link["address"])
            if title is not None and " ".join(link["caption"].split()) != title:
                caption_differs += 1
        print(f"{folder}: {len(links)} links; pages with a junk keyword: {junk_pages} "
              f"({junk_keys} junk keywords, {pilcrow} pages with the keyword \u00b6); "
              f"captions that differ from the browser's title: {caption_differs}")
        for line in added.stderr.splitlines():
            if "character set" in line or "asking not" in line:
                print(line)


if __name__ == "__main__":
    main()
