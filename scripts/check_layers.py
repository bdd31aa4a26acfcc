#!/usr/bin/env python3
"""Checks the direction of the app's dependencies from its #include lines.

    scripts/check_layers.py            prints the folder graph's faults, exits 1 on any

Folders are app/<layer>/<subsystem> (app/entry is one folder). The rules:
  - entry -> ui -> core, never back;
  - inside core: subsystems -> backoffice, settings, i18n -> platform, never back;
  - inside ui: every folder may use kit, and kit nothing; besides kit, a folder
    uses only the folders UI_USES names for it;
  - no cycle between folders;
  - core includes no Qt Widgets or Gui header.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
APP = ROOT / "app"
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
GUI_HEADER = re.compile(r'^(QtWidgets/|QtGui/|Q(Widget|Application|GuiApplication|Painter|Pixmap|Icon|Image|Color|Font|Palette|Label|Clipboard|Validator|Action|Dialog|MainWindow|Layout|PushButton|LineEdit|StyleOption)\b)')

# Rank of each core folder: a folder may include only folders of lower rank
# (or its own). Subsystem folders not named here rank highest.
CORE_RANK = {"platform": 0, "settings": 1, "i18n": 1, "export": 2, "backoffice": 2}
LAYER_RANK = {"core": 0, "ui": 1, "entry": 2}
# Inside ui, the one edge each folder may have besides kit, and why:
UI_USES = {
    "root": {"shell", "login"},  # it switches between the Login screen and the Shell
    "shell": {"transports", "requests", "finance", "profile", "assistant", "notify", "settings"},
    "login": {"settings"},  # the gear opens the settings
    "settings": {"profile"},  # the company record opens from the settings
    "requests": {"transports"},  # a confirmed request opens its transport's detail
}


def folder_of(path: Path):
    rel = path.relative_to(APP).parts
    if rel[0] == "entry":
        return "entry"
    if rel[0] in ("core", "ui") and len(rel) >= 3:
        return f"{rel[0]}/{rel[1]}"
    return None


def rank(folder: str):
    layer, _, sub = folder.partition("/")
    inner = CORE_RANK.get(sub, 3) if layer == "core" else (0 if sub == "kit" else 1)
    return LAYER_RANK[layer], inner


def ui_may_use(source: str, target: str) -> bool:
    src, tgt = source.partition("/")[2], target.partition("/")[2]
    if src == "kit":
        return False
    return tgt == "kit" or tgt in UI_USES.get(src, set())


def main() -> int:
    faults = []
    edges = {}
    for path in sorted(APP.rglob("*")):
        if path.suffix not in (".h", ".cpp") or folder_of(path) is None:
            continue
        source = folder_of(path)
        for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if source.startswith("core") and GUI_HEADER.match(header):
                faults.append(f"{path.relative_to(ROOT)}: core includes the GUI header <{header}>")
            target_path = APP / header
            if not target_path.exists():
                continue
            target = folder_of(target_path)
            if target is None or target == source:
                continue
            edges.setdefault(source, {}).setdefault(target, path.relative_to(ROOT))
            src_layer, tgt_layer = source.split("/")[0], target.split("/")[0]
            if LAYER_RANK[tgt_layer] > LAYER_RANK[src_layer]:
                faults.append(f"{path.relative_to(ROOT)}: {source} includes the upper layer {target}")
            elif src_layer == tgt_layer == "core" and rank(target) >= rank(source):
                faults.append(f"{path.relative_to(ROOT)}: {source} includes {target}, which is not below it")
            elif src_layer == tgt_layer == "ui" and not ui_may_use(source, target):
                faults.append(f"{path.relative_to(ROOT)}: {source} includes {target}, which the ui rules do not allow")
    # Cycles between folders (a depth-first search over the folder graph).
    state = {}

    def visit(node, trail):
        state[node] = 1
        for nxt in edges.get(node, {}):
            if state.get(nxt) == 1:
                cycle = trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
                faults.append("cycle: " + " -> ".join(cycle))
            elif state.get(nxt) is None:
                visit(nxt, trail + [nxt])
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    for fault in faults:
        print(fault)
    print(f"{len(edges)} folders with dependencies, {sum(len(v) for v in edges.values())} edges, "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
