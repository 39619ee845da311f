#!/usr/bin/env python3
"""The include check must catch a planted violation of each kind, and pass the tree as it is.

Each case copies the sources into a temporary folder, adds one include to one file and
expects the check to name that file.
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# (file, include line, what it breaks)
PLANTED = [
    ("ui/form.cpp", '#include "ui/qt/qt_view.h"', "a folder reaching into its own nested layer"),
    ("ui/controls.cpp", '#include "ui/web/web_view.h"', "the control layer including a view"),
    ("engine/bout/round.cpp", '#include "app/main/main_window.h"', "the engine including a window"),
    ("engine/bout/round.cpp", '#include "engine/advisor/search.h"', "the round including the advisor"),
    ("base/numbers.cpp", '#include "engine/bout/records.h"', "base including the engine"),
    ("app/bout/bout_window.cpp", '#include "app/main/main_window.h"', "a window including another"),
    ("app/main/main_window.cpp", '#include "ui/qt/qt_view.h"', "a window including the Qt view"),
    ("engine/files/fighter_file.cpp", "#include <QString>", "a Qt header outside the Qt layers"),
    ("picture/picture.cpp", '#include "app/program.h"', "the picture codec including the program"),
    ("picture/picture.cpp", '#include "ui/platform.h"', "the picture codec including the window layer"),
]


def copy_sources(root, into):
    for top in sorted(set(k.split("/")[0] for k in check_includes.ALLOWED)):
        source = os.path.join(root, top)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(into, top),
                            ignore=shutil.ignore_patterns("node_modules", "*.png", "*.jpg"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    failures = []
    with tempfile.TemporaryDirectory() as clean:
        copy_sources(root, clean)
        found = check_includes.violations(clean)
        if found:
            failures.append("the tree as it is: " + "; ".join(found))
        for path, line, what in PLANTED:
            with tempfile.TemporaryDirectory() as tree:
                shutil.copytree(clean, tree, dirs_exist_ok=True)
                target = os.path.join(tree, path)
                with open(target, encoding="utf-8") as f:
                    text = f.read()
                with open(target, "w", encoding="utf-8") as f:
                    f.write(line + "\n" + text)
                found = check_includes.violations(tree)
                if not any(v.startswith(path + ":1:") for v in found):
                    failures.append(f"{what} ({path}: {line}) was not reported")
    for f in failures:
        print("FAIL:", f)
    print(f"{len(PLANTED) + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
