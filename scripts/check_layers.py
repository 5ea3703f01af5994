#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every #include "folder/..." of our own code points down the
layers that scripts/layers.txt lists, never up or sideways, and that the
library of a folder links only the libraries of folders below it (the build
then links each layer alone with no symbol left open, see
cmake/MuldrexTargets.cmake).

Usage: check_layers.py [ROOT]  (the work tree to check; default: this one)"""
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# The libraries a folder's own library is linked with, in its CMakeLists.txt.
LINKS = re.compile(r'(?:target_link_libraries|muldrex_layer)\(\s*muldrex_(\w+)\b([^)]*)\)', re.S)


def read_table(path):
    lower = {}
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].split()
        if line:
            lower[line[0]] = line[1:]
    for folder, below in lower.items():
        for name in below:
            if name not in lower:
                sys.exit(f"check: {path.name}: {folder} names the unknown folder {name}")
    return lower


def reachable(lower, folder):
    seen, todo = set(), [folder]
    while todo:
        current = todo.pop()
        if current not in seen:
            seen.add(current)
            todo.extend(lower[current])
    return seen


def owner(lower, path):
    """The table's folder that holds a path (the longest matching prefix)."""
    parts = Path(path).parts
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in lower:
            return candidate, parts[n:]
    return None, parts


def main():
    root = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else ROOT
    lower = read_table(root / "scripts" / "layers.txt")
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=root, check=True,
                           capture_output=True, text=True).stdout.split()
    allowed = {folder: reachable(lower, folder) for folder in lower}
    faults = []
    for name in files:
        folder, rest = owner(lower, name)
        if folder is None:
            continue
        testing = bool(rest) and rest[0] in ("tests", "testing")
        for number, line in enumerate((root / name).read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target, target_rest = owner(lower, match.group(1))
            if target is None:
                continue
            if target not in allowed[folder]:
                faults.append(f"{name}:{number}: {folder} includes {match.group(1)} of {target}")
            elif target_rest and target_rest[0] in ("tests", "testing") and not testing and target != folder:
                faults.append(f"{name}:{number}: {folder} includes the test support {match.group(1)}")
            elif target_rest and target_rest[0] == "tests" and target != folder:
                faults.append(f"{name}:{number}: tests of {folder} include another folder's tests: {match.group(1)}")
    faults += link_faults(root, lower, allowed)
    if faults:
        print("check: includes or links that go up or sideways between the layers (scripts/layers.txt):")
        print("\n".join(faults))
        return 1
    return 0


def link_faults(root, lower, allowed):
    """A folder's library linked with the library muldrex_<folder> of a folder
    it may not include."""
    faults = []
    for folder in lower:
        cmake = root / folder / "CMakeLists.txt"
        if not cmake.is_file():
            continue
        for match in LINKS.finditer(cmake.read_text()):
            if match.group(1).replace("_", "/") != folder:
                continue
            for library in re.findall(r"\bmuldrex_(\w+)", match.group(2)):
                target = library.replace("_", "/")
                if target in lower and target != folder and target not in allowed[folder]:
                    faults.append(f"{folder}/CMakeLists.txt: {folder} links muldrex_{library} of {target}")
    return faults


if __name__ == "__main__":
    sys.exit(main())
