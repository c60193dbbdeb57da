#!/usr/bin/env python3
"""Prints the dependencies between the project's modules and fails on a cycle.

A module is a folder with its own CMakeLists.txt under platform/, addons/ or src/. An edge A -> B
is either an #include in A of a header that lives in B, or a target of B named in A's
target_link_libraries. Run from anywhere: python3 scripts/module-deps.py
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
folders = sorted(
    [p.parent for p in (root / "platform").glob("*/CMakeLists.txt")]
    + [p.parent for p in (root / "addons").glob("*/CMakeLists.txt")]
    + [root / "src"])
name = {folder: str(folder.relative_to(root)) for folder in folders}

header_owner, target_owner = {}, {}
for folder in folders:
    for header in folder.rglob("*.h"):
        header_owner[header.name] = folder
    cmake = (folder / "CMakeLists.txt").read_text()
    for target in re.findall(r"add_library\(\s*(\w+)", cmake):
        target_owner[target] = folder

edges = {folder: {} for folder in folders}
for folder in folders:
    for source in list(folder.rglob("*.h")) + list(folder.rglob("*.cpp")):
        for header in re.findall(r'#include\s+"([^"]+)"', source.read_text()):
            owner = header_owner.get(pathlib.PurePath(header).name)
            if owner and owner != folder:
                edges[folder].setdefault(owner, f"{source.relative_to(root)} includes {header}")
    cmake = (folder / "CMakeLists.txt").read_text()
    for links in re.findall(r"target_link_libraries\(([^)]*)\)", cmake):
        for word in links.split()[1:]:
            owner = target_owner.get(word)
            if owner and owner != folder:
                edges[folder].setdefault(owner, f"{name[folder]}/CMakeLists.txt links {word}")

for folder in folders:
    print(f"{name[folder]} -> {', '.join(sorted(name[d] for d in edges[folder])) or '(nothing)'}")

# A cycle shows as a path back to a folder that is still being visited.
state, cycles = {}, []
def visit(folder, path):
    state[folder] = "open"
    for dependency in edges[folder]:
        if state.get(dependency) == "open":
            loop = path[path.index(dependency):] + [dependency]
            cycles.append(" -> ".join(name[f] for f in loop) + "  (" + edges[folder][dependency] + ")")
        elif dependency not in state:
            visit(dependency, path + [dependency])
    state[folder] = "done"
for folder in folders:
    if folder not in state:
        visit(folder, [folder])

for cycle in cycles:
    print("cycle:", cycle)
sys.exit(1 if cycles else 0)
