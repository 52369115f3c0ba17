#!/usr/bin/env python3
"""seeds.py <corpus dir> <out dir>: copies each target's seed folder, turning
every "*.hex" file (hexadecimal digits; blanks, line ends and '#' comments
ignored) into the bytes it spells and "*.u16" files (UTF-8 text) into
UTF-16 little-endian with its mark. Other files are copied as they are."""
import pathlib
import shutil
import sys


def main() -> int:
    source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if target.exists():
        shutil.rmtree(target)
    for folder in sorted(p for p in source.iterdir() if p.is_dir()):
        out = target / folder.name
        out.mkdir(parents=True)
        for seed in sorted(folder.iterdir()):
            if seed.suffix == ".hex":
                digits = "".join(line.split("#", 1)[0] for line in seed.read_text().splitlines())
                (out / seed.stem).write_bytes(bytes.fromhex("".join(digits.split())))
            elif seed.suffix == ".u16":
                (out / seed.stem).write_bytes(b"\xff\xfe" + seed.read_text(encoding="utf-8").encode("utf-16-le"))
            else:
                shutil.copyfile(seed, out / seed.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
