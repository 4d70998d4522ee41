#!/usr/bin/env python3
"""Checks an HTML page with Python's html.parser, independently of its writer, and prints its tables and
links as JSON: {"tables": [[header, row, ...], ...], "links": [...], "text": "..."}.

Exits 1 with every fault on stderr: no doctype; an element closed that is not open, or left open; a tag
that must stand once standing otherwise; a table row whose cell count differs from its header's; a link
or picture that reaches out of the page's folder (a scheme, a host, an absolute path) or resolves to
nothing; a picture of the page's folder whose width and height are not its file's; a script that is not
inline.
"""
import json
import os
import struct
import sys
import urllib.parse
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
ONCE = ("html", "head", "body", "title")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


class Page(HTMLParser):
    def __init__(self, folder):
        super().__init__(convert_charrefs=True)
        self.folder = os.path.realpath(folder)
        self.faults, self.stack, self.tables, self.links = [], [], [], []
        self.doctype = False
        self.counts = {}
        self.row = None
        self.cell = None
        self.text = []

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.counts[tag] = self.counts.get(tag, 0) + 1
        if tag not in VOID:
            self.stack.append(tag)
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.row = []
        elif tag in ("td", "th"):
            self.cell = []
        elif tag == "script" and "src" in attrs:
            self.faults.append(f"a script from {attrs['src']}")
        for name in ("href", "src"):
            if name in attrs:
                self.check_link(attrs[name], attrs if tag == "img" else None)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.handle_endtag(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.faults.append(f"</{tag}> closes {self.stack[-1] if self.stack else 'nothing'} at {self.getpos()}")
            return
        self.stack.pop()
        if tag in ("td", "th") and self.row is not None:
            self.row.append("".join(self.cell).strip())
            self.cell = None
        elif tag == "tr" and self.tables:
            self.tables[-1].append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)
        if "script" not in self.stack and "style" not in self.stack:
            self.text.append(data)

    def check_link(self, url, img):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme or parts.netloc or url.startswith("/"):
            self.faults.append(f"a link out of the folder: {url}")
            return
        target = os.path.join(self.folder, urllib.parse.unquote(parts.path))
        self.links.append(urllib.parse.unquote(parts.path))
        if not os.path.exists(target):
            self.faults.append(f"a link to nothing: {url}")
            return
        if img is None:
            return
        if os.path.commonpath([self.folder, os.path.realpath(target)]) != self.folder:
            self.faults.append(f"a picture from outside the folder: {url}")
        size = png_size(target)
        if size != (int(img.get("width", -1)), int(img.get("height", -1))):
            self.faults.append(f"{url} is {size}, shown as {img.get('width')} x {img.get('height')}")


def main():
    page = Page(os.path.dirname(sys.argv[1]) or ".")
    with open(sys.argv[1], encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    if not page.doctype:
        page.faults.append("no <!DOCTYPE html>")
    if page.stack:
        page.faults.append(f"left open: {page.stack}")
    for tag in ONCE:
        if page.counts.get(tag, 0) != 1:
            page.faults.append(f"<{tag}> {page.counts.get(tag, 0)} times")
    for number, table in enumerate(page.tables):
        for row in table[1:]:
            if len(row) != len(table[0]):
                page.faults.append(f"table {number}: a row of {len(row)} cells under {len(table[0])} headers: {row}")
    if page.faults:
        sys.exit("\n".join(page.faults))
    json.dump({"tables": page.tables, "links": page.links, "text": "".join(page.text)}, sys.stdout)


main()
