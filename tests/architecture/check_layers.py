#!/usr/bin/env python3
"""The layers drawn in docs/architecture.md are the ones CMake builds.

Compares each aero_layer() of the build with its row in the table of the
document: the same folder and the same libraries used.  Exits 1 and says
what differs."""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1])
cmake = ""
for f in [root / "CMakeLists.txt", *root.glob("*/CMakeLists.txt")]:
    cmake += f.read_text(encoding="utf-8") + "\n"
doc = (root / "docs" / "architecture.md").read_text(encoding="utf-8")

built = {}
for m in re.finditer(r"aero_layer\((\w+)\s+FOLDER\s+(\S+)([^)]*)\)", cmake):
    name, folder, rest = m.group(1), m.group(2), m.group(3)
    uses = re.search(r"USES\s+([\w\s]+?)(?:\s+(?:LINK|QT)\b|$)", rest.strip())
    built[name] = (folder + "/", set(uses.group(1).split()) if uses else set())

drawn = {}
for m in re.finditer(r"^\| `(\w+)` \| `([^`]+)` \|[^|]*\|([^|]*)\|$", doc, re.M):
    name, folder, uses = m.group(1), m.group(2), m.group(3)
    drawn[name] = (folder, set(re.findall(r"`(aero\w+|shortcutterlib)`", uses)))

problems = []
for name in sorted(set(built) | set(drawn)):
    if name not in drawn:
        problems.append(f"{name}: built but not in docs/architecture.md")
    elif name not in built:
        problems.append(f"{name}: in docs/architecture.md but not built")
    elif built[name] != drawn[name]:
        problems.append(f"{name}: built as {built[name]}, drawn as {drawn[name]}")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
