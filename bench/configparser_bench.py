#!/usr/bin/env python3
"""One account operation with Python's configparser, for comparison.

usage: configparser_bench.py find|create|delete FILE SECTION
find:   parse, get SNAME SPASS SMAIL
create/delete: parse, set the six keys, write the file once and fsync it
"""
import configparser
import os
import sys

KEYS = ["SNAME", "SPASS", "SMAIL", "SHASHKEY", "IACCESS", "ISTATUS"]


def main():
    mode, path, section = sys.argv[1:4]
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="latin-1")
    if mode == "find":
        for key in KEYS[:3]:
            parser.get(section, key, fallback="default")
        return
    values = ["bench", "pw", "b@example.org", "0", "1", "1"] if mode == "create" else [" ", " ", " ", "0", " ", " "]
    if not parser.has_section(section):
        parser.add_section(section)
    for key, value in zip(KEYS, values):
        parser.set(section, key, value)
    with open(path, "w", encoding="latin-1") as out:
        parser.write(out)
        out.flush()
        os.fsync(out.fileno())


if __name__ == "__main__":
    main()
