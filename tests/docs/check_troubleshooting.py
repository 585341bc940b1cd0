#!/usr/bin/python3
"""Fails when a text of the message lists is missing from the
troubleshooting chapter of the user's manual (the chapter with id="trouble"):
the engine's (engine/message_texts.h), the command line's
(cli/message_texts.h) and the windowed program's (app/gui/message_texts.h).

Each text is compared as the user reads it: its lines joined by one blank,
runs of blanks made one, a part in braces ({VALUE}) written as "…". The
banners above the blocks are not messages and are skipped.

    check_troubleshooting.py SOURCE_DIR
"""

import html
import re
import sys


def literal(body):
    """The value of a run of adjacent C++ string literals."""
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', body)
    text = "".join(parts)
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), text)


def normal(text):
    text = re.sub(r"\{[^{}]*\}", "…", text)
    text = re.sub(r"\s+", " ", text).strip()
    return re.sub(r"…( …)+", "…", text)


def messages(header):
    source = open(header, encoding="utf-8").read()
    found = re.findall(r"inline constexpr char (k\w+)\[\] =((?:\s*\"(?:[^\"\\]|\\.)*\")+);", source)
    return [(name, normal(literal(body))) for name, body in found if not name.endswith("Banner")]


def chapter(manual):
    page = open(manual, encoding="utf-8").read()
    m = re.search(r'<h2 id="trouble".*?(?=<h2 )', page, re.S)
    if not m:
        sys.exit("users-manual.html has no chapter id=\"trouble\"")
    return normal(html.unescape(re.sub(r"<[^>]+>", "", m.group(0))))


# Each list, with the fewest texts it holds: fewer found means the list's
# form changed under this script, not that the chapter is complete.
LISTS = [("engine/message_texts.h", 10), ("cli/message_texts.h", 10), ("app/gui/message_texts.h", 10)]


def main():
    src = sys.argv[1]
    where = chapter(src + "/doc/users-manual.html")
    total, missing = 0, []
    for header, least in LISTS:
        texts = messages(src + "/" + header)
        if len(texts) < least:
            sys.exit("%s: only %d message texts found" % (header, len(texts)))
        total += len(texts)
        missing += [(header, n, t) for n, t in texts if t not in where]
    for header, name, text in missing:
        print("the troubleshooting chapter lacks %s of %s: %s" % (name, header, text), file=sys.stderr)
    print("%d message texts, %d missing" % (total, len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
