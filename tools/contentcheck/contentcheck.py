#!/usr/bin/env python3
"""Checks the content tree: every id a table names exists in the table it names, every asset
path resolves to a built asset, every default asset exists, and every dictionary has every key.
Exits 1 with one line per problem."""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rules  # noqa: E402


def read_table(tables_dir, name):
    """{id: [cells after Id (and after the comment cell)]} from a text table; None when absent."""
    path = os.path.join(tables_dir, name + ".txt")
    if not os.path.exists(path):
        return None
    comment = rules.COMMENT_CELL.get(name, True)
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = [c.strip('"') for c in line.split("\t")]
            try:
                rid = int(cells[1])
            except (IndexError, ValueError):
                continue
            rows[rid] = cells[(3 if comment else 2):]
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tables", required=True)
    ap.add_argument("--content", required=True)
    args = ap.parse_args()
    problems = []
    tables = {}

    def table(name):
        if name not in tables:
            tables[name] = read_table(args.tables, name)
        return tables[name]

    def column(name, col):
        cols = rules.COLUMNS[name]
        return cols.index(col)

    for src, col, dst, kind in rules.REFERENCES:
        s, d = table(src), table(dst)
        if s is None:
            continue
        if d is None:
            problems.append("%s.%s names table %s, which does not exist" % (src, col, dst))
            continue
        i = column(src, col)
        for rid, cells in s.items():
            if i >= len(cells):
                continue
            values = [v for v in cells[i].split(",") if v.strip()] if kind == "list" else [cells[i]]
            for v in values:
                try:
                    ref = int(v)
                except ValueError:
                    problems.append("%s row %d: %s '%s' is not a number" % (src, rid, col, v))
                    continue
                if ref in rules.ZERO_MEANS_NONE.get((src, col), ()):
                    continue
                if ref not in d:
                    problems.append("%s row %d: %s %d is not a row of %s" % (src, rid, col, ref, dst))

    paths = table("AssetsPath") or {}
    for rid, cells in paths.items():
        p = cells[0]
        if not os.path.isfile(os.path.join(args.content, p)):
            problems.append("AssetsPath row %d: asset '%s' is not in the content tree" % (rid, p))

    for p in rules.default_assets():
        if not os.path.isfile(os.path.join(args.content, p)):
            problems.append("default asset '%s' is not in the content tree" % p)

    for check in rules.EXTRA_CHECKS:
        problems.extend(check(table, args))

    for p in problems:
        print("content check: " + p)
    if problems:
        print("content check: %d problem(s)" % len(problems))
        return 1
    print("content check: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
