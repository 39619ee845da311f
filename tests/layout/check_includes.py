#!/usr/bin/env python3
"""Fails when a source file includes a header against the allowed direction.

Each folder may include only the folders listed for it (and itself). Standard and
third-party headers (<...>) are checked only for Qt, which only ui/qt, picture, gui and
the Qt view tests may use.
"""
import os
import re
import sys

# folder -> folders it may include besides itself. Longest folder prefix wins; a folder with
# a rule of its own is not part of its parent (see covers).
ALLOWED = {
    "base": [],
    "engine/bout": ["base"],
    "engine/advisor": ["base", "engine/bout"],
    "engine/analysis": ["base", "engine/bout"],
    "engine/scout": ["base"],
    "engine/files": ["base", "engine/bout"],
    "ui": ["base"],
    "picture": ["base"],
    "ui/headless": ["base", "ui", "picture"],
    "ui/qt": ["base", "ui", "picture"],
    # The browser's view and platform; picture/ gives only the picture limits.
    "ui/web": ["base", "ui", "picture"],
    "app/common": ["base", "engine", "ui"],
    "app/main": ["base", "engine", "ui", "app/common"],
    "app/decision_capture": ["base", "engine", "ui", "app/common"],
    "app/bout": ["base", "engine", "ui", "app/common"],
    "app/advisor": ["base", "engine", "ui", "app/common"],
    "app/round_scouter": ["base", "engine", "ui", "app/common"],
    "app/kp_scouter": ["base", "engine", "ui", "app/common"],
    "app/archive": ["base", "engine", "ui", "app/common"],
    "app/about": ["base", "engine", "ui", "app/common"],
    # The composition root sees every window.
    "app": ["base", "engine", "ui", "app/**"],
    "cli": ["base", "engine", "ui", "ui/headless", "picture", "app", "cli"],
    "gui": ["base", "ui", "ui/qt", "app"],
    # The browser's program also keeps the settings file's picture in the browser's storage,
    # and hands the advisor's searches (engine/advisor) to its worker, which runs them.
    "web": ["base", "engine/files", "engine/advisor", "ui", "ui/web", "app"],
    "bench": ["base", "engine", "ui", "ui/headless", "ui/qt", "app/**"],
    "fuzz": ["base", "engine", "picture", "ui"],
    "tests/base": ["base"],
    "tests/engine": ["base", "engine", "tests/engine", "tests/support"],
    "tests/ui": ["base", "ui", "ui/headless", "ui/web", "tests/ui", "tests/support"],
    "tests/picture": ["base", "picture", "tests/support"],
    "tests/app": ["base", "engine", "ui", "ui/headless", "app/**", "cli", "tests/app",
                  "tests/support"],
    "tests/cli": ["base", "engine", "picture", "ui", "ui/headless", "app", "cli",
                  "tests/support"],
    "tests/ui/qt": ["base", "engine", "ui", "ui/qt", "ui/headless", "picture", "app/**",
                    "tests/ui/qt", "tests/app", "tests/support"],
}
QT_ALLOWED = ("ui/qt", "picture", "gui", "tests/ui/qt", "tests/picture", "tests/support", "fuzz",
              "bench/qt_keystroke_bench.cpp")
SOURCE = re.compile(r"\.(cpp|h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def covers(entry, target):
    """Whether an entry of ALLOWED admits the header `target`.

    A folder with a rule of its own is a separate folder: "ui" admits ui/form.h but not
    ui/qt/qt_view.h, whose folder ui/qt has its own rule. "app/**" admits app/ and every
    folder below it; a folder without a rule ("engine") admits everything below it.
    """
    if entry.endswith("/**"):
        base = entry[:-3]
        return target.startswith(base + "/")
    folder = owner(target, ALLOWED)
    if folder is not None and entry in ALLOWED:
        return folder == entry
    return target == entry or target.startswith(entry + "/")


def owner(path, table):
    best = None
    for folder in table:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def violations(root):
    found = []
    for top in sorted(set(k.split("/")[0] for k in ALLOWED)):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not SOURCE.search(name):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                folder = owner(rel, ALLOWED)
                if folder is None:
                    continue
                allowed = [folder] + ALLOWED[folder]
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, header = m.groups()
                        if kind == "<":
                            if header.startswith("Q") and owner(rel, {k: 0 for k in QT_ALLOWED}) is None:
                                found.append(f"{rel}:{number}: Qt header <{header}> outside the Qt layers")
                            continue
                        target = header
                        if rel.startswith("tests/") and not os.path.exists(os.path.join(root, header)):
                            target = "tests/" + header
                        if not os.path.exists(os.path.join(root, target)):
                            target = os.path.relpath(os.path.join(os.path.dirname(full), header), root)
                        target = target.replace(os.sep, "/")
                        if not any(covers(a, target) for a in allowed):
                            found.append(f"{rel}:{number}: includes {header}, which {folder}/ may not")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    found = violations(root)
    for v in found:
        print(v)
    print(f"{len(found)} include(s) against the allowed direction")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
