#!/usr/bin/env python3
"""set_game_settings.py TREE KEY=VALUE...: sets keys of a game tree's Game.set.

Game.set is UTF-16LE with a byte-order mark, one "Key value" a line; each
named key's line gets the new value. A key the file does not have is an
error: the tree is not the one expected.
"""
import sys


def main(argv):
    if len(argv) < 3:
        print("usage: set_game_settings.py TREE KEY=VALUE...", file=sys.stderr)
        return 2
    path = argv[1] + "/Game.set"
    with open(path, "rb") as f:
        raw = f.read()
    if raw[:2] != b"\xff\xfe":
        print(f"{path}: not UTF-16LE with a byte-order mark", file=sys.stderr)
        return 1
    lines = raw[2:].decode("utf-16-le").split("\n")
    for pair in argv[2:]:
        key, sep, value = pair.partition("=")
        if not sep or not key or " " in key:
            print(f"{pair}: expected KEY=VALUE", file=sys.stderr)
            return 2
        found = False
        for i, line in enumerate(lines):
            cr = "\r" if line.endswith("\r") else ""
            if line.split(" ", 1)[0] == key:
                lines[i] = f"{key} {value}{cr}"
                found = True
        if not found:
            print(f"{path}: no key {key}", file=sys.stderr)
            return 1
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + "\n".join(lines).encode("utf-16-le"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
