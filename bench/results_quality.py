#!/usr/bin/env python3
"""Counts what a visitor notices in the results of a site: pages with a junk
keyword and captions that differ from the page's title as a browser shows it.

  bench/results_quality.py [--top N] [--words FILE] CLI FOLDER [CLI_ARGS...]

CLI is a quillmark-cli; FOLDER a site (e.g. /usr/share/doc/apache2-doc/manual
or /usr/share/doc/python3.11/html). The site is copied to a temporary folder,
a project is made in a subfolder of it with `new` (so that a search.html of
the site stays a page of the site), the site indexed with `add` and read
back with `list --json`. The browser's title is the text of the first title
element with its references decoded and its whitespace collapsed, read in the
page's declared character set (else UTF-8, replacing what is not).

A junk keyword is one of these kinds, counted apart:
  signs       neither a letter nor a digit ("¶", "--")
  frame       the page frame's navigation ("next", "zurück", "戻る")
  headings    the headings every page of a manual repeats ("chapter",
              "synopsis", "note"), in the languages of the Debian manuals
  particles   a grammatical word standing alone ("と", "和", "на", "dun")

--words FILE indexes with FILE as the project's words.xml instead of the
program's, to compare two stop-word lists on the same site. --top N lists the
N keywords that most pages carry, with the number of pages: the candidates
for the stop words of words.xml.
"""
import html
import json
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from collections import Counter
from pathlib import Path

JUNK = {
    "frame": set("""
        next prev previous up home top back contents navigation
        zurück weiter anfang oben précédent suivant niveau supérieur sommaire
        anterior siguiente subir inicio пред след наверх начало назад далее
        戻る 次へ 上に戻る ホーム 上一页 下一页 上一级 起始页 이전 다음 위로 처음으로
        """.split()),
    "headings": set("""
        chapter section sect appendix part note notes tip tips warning caution synopsis summary
        description examples kapitel abschnitt anhang hinweis chapitre annexe remarque
        capítulo sección apéndice nota capitolo appendice глава раздел приложение примечание
        章 第 付録 注意 附录 장 부록
        """.split()),
    "particles": set("""
        と の は が を に で も や へ 和 的 了 是 在 与 及 或 및 또는 의 на по из за от до
        dun dune lun cest quil nest sil jai è
        """.split()),
}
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


def junk_kind(key):
    """The kind of junk `key` is, or None."""
    if not any(unicodedata.category(c)[0] in "LN" for c in key):
        return "signs"
    for kind, words in JUNK.items():
        if key in words:
            return kind
    return None


def main():
    args = sys.argv[1:]
    top, words = 0, None
    while args[:1] in (["--top"], ["--words"]):
        if args[0] == "--top":
            top = int(args[1])
        else:
            words = Path(args[1])
        args = args[2:]
    cli, folder, extra = args[0], Path(args[1]), args[2:]
    with tempfile.TemporaryDirectory() as temp:
        root = Path(temp) / "site"
        shutil.copytree(folder, root, symlinks=True)
        database = subprocess.run([cli, *extra, "new", str(root / "quillmark-search")], check=True,
                                  capture_output=True, text=True).stdout.strip()
        if words:
            shutil.copyfile(words, Path(database).parent / "words.xml")
        added = subprocess.run([cli, *extra, "add", database, str(root)], capture_output=True, text=True)
        listed = json.loads(subprocess.run([cli, *extra, "list", database, "--json"], check=True,
                                           capture_output=True, text=True).stdout)
        links = listed["links"]
        junk_pages = caption_differs = pilcrow = 0
        carried, kinds = Counter(), Counter()
        for link in links:
            carried.update(set(link["keys"]))
            junk = [kind for kind in map(junk_kind, link["keys"]) if kind]
            junk_pages += bool(junk)
            kinds.update(junk)
            pilcrow += "\u00b6" in link["keys"]
            title = browser_title(Path(database).parent / link["address"])
            if title is not None and " ".join(link["caption"].split()) != title:
                caption_differs += 1
        print(f"{folder}: {len(links)} links; pages with a junk keyword: {junk_pages} "
              f"({sum(kinds.values())} junk keywords: "
              + ", ".join(f"{kinds[kind]} {kind}" for kind in ("signs", *JUNK))
              + f"; {pilcrow} pages with the keyword \u00b6); "
              f"captions that differ from the browser's title: {caption_differs}")
        for line in added.stderr.splitlines():
            if "character set" in line or "asking not" in line:
                print(line)
        if top:
            print(" ".join(f"{key}:{count}" for key, count in carried.most_common(top)))


if __name__ == "__main__":
    main()
