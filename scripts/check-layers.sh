#!/bin/bash
# Fails when a source file includes a folder to its right in the layer order, when the shell
# includes the script folder, or when the includes between files form a cycle.
#   core: abi -> text -> files -> win32 -> dialogs -> page -> script
#   app:  host -> settings -> pages -> commands -> {shell, script}; shell never includes script
#   app/script, room by room: extensions -> speech -> console -> menu_item -> task_dialog ->
#         window -> module -> interpreter; every file of app/script lies in one of them
# core never includes app; app/main.cpp, which joins the shell and the scripting host, may
# include everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

python3 - <<'EOF'
import os, re, sys

rank = {}
for i, name in enumerate(["abi", "text", "files", "win32", "dialogs", "page", "script"]):
    rank["core/" + name] = (0, i)
for i, name in enumerate(["host", "settings", "pages", "commands"]):
    rank["app/" + name] = (1, i)
rank["app/shell"] = (1, 4)
# The script folder's rooms sit beside the shell, each to the right of the ones it includes.
script_rooms = ["extensions", "speech", "console", "menu_item", "task_dialog", "window", "module", "interpreter"]
for i, name in enumerate(script_rooms):
    rank["app/script/" + name] = (1, 4, i)

# The layer folder of a path: its room for app/script, else its first two parts.
def layer_of(path):
    parts = path.split("/")
    return "/".join(parts[:3] if parts[:2] == ["app", "script"] else parts[:2])

include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
problems = []
graph = {}
for top in ("core", "app"):
    for folder, _, files in os.walk(top):
        for name in files:
            if not name.endswith((".cpp", ".hpp", ".h")):
                continue
            path = os.path.join(folder, name).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                targets = include.findall(f.read())
            graph[path] = [t for t in targets if t.startswith(("core/", "app/"))]
            if path == "app/main.cpp":
                continue
            layer = layer_of(path)
            if layer not in rank:
                problems.append(f"{path}: not in a layer folder")
                continue
            for target in graph[path]:
                other = layer_of(target)
                if other not in rank:
                    problems.append(f"{path}: includes {target}, which is in no layer folder")
                elif rank[other][0] > rank[layer][0]:
                    problems.append(f"{path}: the library includes the program ({target})")
                elif rank[other][0] == rank[layer][0] and rank[other][1] > rank[layer][1]:
                    problems.append(f"{path}: includes {target}, a layer to its right")
                elif layer == "app/shell" and other.startswith("app/script/"):
                    problems.append(f"{path}: the shell includes the script folder ({target})")
                elif layer.startswith("app/script/") and other == "app/shell":
                    problems.append(f"{path}: the script folder includes the shell ({target})")
                elif rank[other][:2] == rank[layer][:2] and rank[other][2:] > rank[layer][2:]:
                    problems.append(f"{path}: includes {target}, a room of the script folder to its right")

# Cycles between headers and the sources behind them: a file stands for its stem (x.hpp with
# x.cpp, and x_internal.hpp, the private header of x's sources), so a.cpp -> b.hpp and
# b.cpp -> a.hpp is a cycle.
def stem(p):
    base = os.path.splitext(p)[0]
    return base[: -len("_internal")] if base.endswith("_internal") else base
edges = {}
for path, targets in graph.items():
    edges.setdefault(stem(path), set()).update(stem(t) for t in targets if stem(t) != stem(path))
seen, stack, on_stack = set(), [], set()
cycles = set()
def visit(node):
    seen.add(node); stack.append(node); on_stack.add(node)
    for nxt in sorted(edges.get(node, ())):
        if nxt in on_stack:
            cycle = stack[stack.index(nxt):]
            start = cycle.index(min(cycle))
            cycles.add(" -> ".join(cycle[start:] + cycle[:start] + [min(cycle)]))
        elif nxt not in seen:
            visit(nxt)
    stack.pop(); on_stack.discard(node)
sys.setrecursionlimit(10000)
for node in sorted(edges):
    if node not in seen:
        visit(node)
problems += [f"include cycle: {c}" for c in sorted(cycles)]

for p in problems:
    print(p)
if problems:
    print(f"check-layers: {len(problems)} problem(s)")
    sys.exit(1)
print("check-layers: the includes follow the layer order, no cycles")
EOF
