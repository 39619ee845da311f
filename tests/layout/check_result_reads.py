#!/usr/bin/env python3
"""Fails when code under app/ reads a number back out of a control that shows a result.

Results are data of the window that computed them (the recalculation's last round, the bout's
ledger); their controls only show them. So no file under app/ may read the text or caption of
a result control of the main window or of Decision Capture's totals, and no hint at all (the
hidden values), except the endurance hint a bout plan keeps as the player left it.

    check_result_reads.py ROOT            check the tree
    check_result_reads.py ROOT --planted  plant each kind of read in a copy; fail unless caught
"""
import os
import re
import shutil
import sys
import tempfile

# The main window's result fields (SideControls and MainWindow members) and Decision
# Capture's totals.
RESULTS = [
    "statTotal", "weightMax", "weightMin", "weightListed", "apLoss", "enduranceDamage",
    "fatigue", "afterRound", "stunDamage", "stunChin", "cuts", "damage", "hitPercent",
    "punches", "enduranceDifference", "advantageGain", "decision", "score", "won", "lost",
    "myKnockdowns", "hisKnockdowns",
]
RESULT_READ = re.compile(r"\b(%s)\s*(?:\.|->)\s*(text|caption|hint)\s*\(\s*\)" % "|".join(RESULTS))
HINT_READ = re.compile(r"(?:\.|->)\s*hint\s*\(\s*\)")
# Reads that are no result: what a bout plan saves of an input as the player left it.
ALLOWED_HINTS = [("app/main/bout_plan_commands.cpp", re.compile(r"\bendurance\.hint\(\)"))]
# The scouters' own inputs that share a result's name.
OWN_INPUTS = {
    "app/kp_scouter/kp_scouter_window.cpp": {"enduranceDamage", "stunDamage"},
    "app/round_scouter/round_scouter_window.cpp": {"enduranceDamage", "stunDamage"},
}


def violations(root):
    found = []
    app = os.path.join(root, "app")
    for folder, _, files in os.walk(app):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    reads = [m for m in RESULT_READ.finditer(code)
                             if m.group(1) not in OWN_INPUTS.get(rel.replace(os.sep, "/"), ())]
                    for m in reads:
                        found.append("%s:%d: reads the result %s.%s()" % (rel, number, m.group(1),
                                                                           m.group(2)))
                    if reads:
                        continue
                    for m in HINT_READ.finditer(code):
                        if any(rel == p and a.search(code) for p, a in ALLOWED_HINTS):
                            continue
                        found.append("%s:%d: reads a hidden value (hint)" % (rel, number))
    return found


PLANTED = [
    ("app/main/bout_ledger.cpp", "double planted(MainWindow& w) { return parseDouble("
     "w.sideA.afterRound.text()); }\n"),
    ("app/main/bout_ledger.cpp", "std::string planted(MainWindow& w) { return "
     "w.decision.caption(); }\n"),
    ("app/program.cpp", "std::string planted(DecisionCaptureWindow* c) { return "
     "c->score.hint(); }\n"),
    ("app/bout/bout_table.cpp", "std::string planted(ui::Edit& e) { return e.hint(); }\n"),
]


def planted_test(root):
    failures = 0
    for rel, line in PLANTED:
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copytree(os.path.join(root, "app"), os.path.join(tmp, "app"))
            with open(os.path.join(tmp, rel), "a", encoding="utf-8") as f:
                f.write(line)
            if not any(v.startswith(rel + ":") for v in violations(tmp)):
                print("not caught: %s in %s" % (line.strip(), rel))
                failures += 1
    return failures


def main():
    root = sys.argv[1]
    if "--planted" in sys.argv[2:]:
        return 1 if planted_test(root) else 0
    found = violations(root)
    for v in found:
        print(v)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
