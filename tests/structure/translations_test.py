#!/usr/bin/env python3
"""Each translation file is complete: lupdate, run over a copy of it as the ravlo_lupdate target
runs it, finds no text of src/ missing from it, and it has no unfinished and no obsolete entry.

usage: translations_test.py LUPDATE SRC_DIR TS_FILE... -- LUPDATE_OPTION...
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

FAULTS = {"unfinished": "unfinished (a text without its translation)",
          "vanished": "obsolete (a text the program no longer has)",
          "obsolete": "obsolete (a text the program no longer has)"}


def faults_of(ts_file):
    """The entries of ts_file that are not finished, as (context, source, what) triples."""
    faults = []
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            kind = message.find("translation").get("type")
            if kind in FAULTS:
                faults.append((name, message.findtext("source"), FAULTS[kind]))
    return faults


def main(argv):
    split = argv.index("--")
    lupdate, src, ts_files, options = argv[1], argv[2], argv[3:split], argv[split + 1:]
    failed = False
    for ts in ts_files:
        with tempfile.TemporaryDirectory() as folder:
            copy = Path(folder) / Path(ts).name
            shutil.copyfile(ts, copy)
            run = subprocess.run([lupdate, *options, src, "-ts", str(copy)], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{ts}: lupdate failed:\n{run.stdout}{run.stderr}")
                failed = True
                continue
            for context, source, what in faults_of(copy):
                print(f"{ts}: {context}: {source!r} is {what}")
                failed = True
    if failed:
        print("Bring the files up to date with `cmake --build build --target ravlo_lupdate`, then translate "
              "the unfinished entries (Qt Linguist).")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
