#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants small faults in the sources, one at a time, and tells which ones the tests let through.

A tool for finding weak tests, never a gate: nothing counts its results automatically.

    tools/mutate.py src/core src/drawing --sample 30 --seed 7
    tools/mutate.py src/files --list          # the faults it would plant, nothing built

For every chosen folder it collects the places where a small fault fits:
  - a comparison turned around or loosened (<  <=  >  >=  ==  !=),
  - an arithmetic or logical operator swapped (+ -, * /, && ||),
  - an integer constant off by one,
  - the two arguments of a two-argument call swapped,
  - a statement removed.
It draws a sample of them (--sample per folder, --seed), copies the sources once into a
build folder of its own (build-mutate by default, never the working tree), and for each
fault: plants it in the copy, rebuilds the test programs of that folder incrementally, runs
them with a timeout per fault, and puts the line back.  A fault is "killed" when a test
fails or times out, "survived" when every test passes, "no build" when it does not compile.
The survivors are listed with their line: judge each one (a real gap in the tests, or a
change that makes no difference) and write the test that states the behaviour.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The test programs that cover each folder, fastest first (run whole; the known flaky window
# test is left out).  A fault in a lower layer may be caught by the tests of a higher one.
TESTS = {
    "src/core": ["core_tests", "drawing_tests", "model_tests", "raster_tests", "place_tests", "cli_tests"],
    "src/drawing": ["drawing_tests", "raster_tests", "model_tests", "vector_tests", "cli_tests"],
    "src/files": ["model_tests", "files_tests", "cli_tests", "fuzz_tests"],
    "src/place": ["place_tests", "cli_tests"],
    "src/ui/model": ["model_tests", "qt_tests", "print_tests", "place_tests", "cli_tests"],
    "src/ui/qt": ["qt_tests"],
    "src/print": ["print_tests", "cli_tests"],
    "cli": ["cli_tests"],
}
EXCLUDED_TESTS = "-Windows.ARefusedInputCheckBringsUpTheDialogOnItsPageWithTheFieldFocused"
COPIED = ["CMakeLists.txt", "src", "tests", "cli", "app", "fuzz", "share", "tools", "examples", "bench", "packaging"]

SWAPS = [
    (" <= ", " < "), (" < ", " <= "), (" >= ", " > "), (" > ", " >= "),
    (" == ", " != "), (" != ", " == "),
    (" + ", " - "), (" - ", " + "), (" * ", " / "), (" / ", " * "),
    (" && ", " || "), (" || ", " && "),
]
INTEGER = re.compile(r"(?<![\w.])(\d+)(?![\w.'])")
TWO_ARGUMENTS = re.compile(r"\b(\w+)\(([\w.]+), ([\w.]+)\)")
# Calls whose two arguments may be swapped without any change: no fault to plant there.
COMMUTATIVE = {"dot", "min", "max", "hypot", "fmin", "fmax", "gcd", "lcm", "swap"}
STATEMENT = re.compile(r"^\s*(?!return\b|case\b|default\b|break\b|continue\b|else\b|if\b|for\b|while\b|do\b)"
                       r"[\w:.\->\[\]*&]+(\(.*\)|\s*(=|\+=|-=|\*=|/=|\+\+|--)\s*.*|\+\+|--);\s*$")


@dataclass
class Mutant:
    path: str      # relative to the root
    line: int      # from 1
    kind: str
    original: str
    mutated: str

    def where(self):
        return f"{self.path}:{self.line}"

    def key(self):
        return f"{self.path} {self.kind}: {self.original.strip()}  ->  {self.mutated.strip()}"


def read_survivors(log):
    """The faults a previous run's log lists as survived, found again by their file and text
    (line numbers may have moved)."""
    keys = set()
    pattern = re.compile(r"^survived\s+(\S+):\d+ (.*)$")
    with open(log, encoding="utf-8") as f:
        for line in f:
            match = pattern.match(line.rstrip("\n"))
            if match:
                keys.add(f"{match.group(1)} {match.group(2)}")
    return keys


def code_part(line):
    """The line without its comment and with string and character literals blanked, so that
    no fault lands in a text."""
    out, quote, i = [], None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(c if c == quote else " ")
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def mutants_of_line(path, number, line):
    code = code_part(line)
    stripped = code.strip()
    if not stripped or stripped.startswith(("#", "static_assert", "template", "using ", "namespace")):
        return
    for old, new in SWAPS:
        start = 0
        while (at := code.find(old, start)) >= 0:
            yield Mutant(path, number, "operator", line, line[:at] + new + line[at + len(old):])
            start = at + len(old)
    for match in INTEGER.finditer(code):
        value = int(match.group(1))
        yield Mutant(path, number, "constant", line,
                     line[:match.start()] + str(value + 1) + line[match.end():])
    for match in TWO_ARGUMENTS.finditer(code):
        if match.group(2) != match.group(3) and match.group(1) not in COMMUTATIVE:
            swapped = f"{match.group(1)}({match.group(3)}, {match.group(2)})"
            yield Mutant(path, number, "arguments", line, line[:match.start()] + swapped + line[match.end():])
    if STATEMENT.match(code) and not code.rstrip().endswith("{"):
        indent = line[:len(line) - len(line.lstrip())]
        yield Mutant(path, number, "removal", line, indent + ";  // removed\n")


def collect(folder):
    found = []
    for directory, _, files in os.walk(os.path.join(ROOT, folder)):
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            path = os.path.relpath(os.path.join(directory, name), ROOT)
            with open(os.path.join(ROOT, path), encoding="utf-8") as f:
                lines = f.readlines()
            in_comment = False
            for number, line in enumerate(lines, 1):
                if "/*" in line:
                    in_comment = True
                if in_comment:
                    in_comment = "*/" not in line
                    continue
                found.extend(mutants_of_line(path, number, line))
    return found


def run(command, cwd, timeout=None, env=None):
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=timeout, env=env)
        return done.returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def copy_if_changed(origin, copy):
    """Copies a file whose content differs; an unchanged copy keeps its time, so that the
    incremental build leaves it alone."""
    if os.path.isfile(copy):
        with open(origin, "rb") as a, open(copy, "rb") as b:
            if a.read() == b.read():
                return
    shutil.copy2(origin, copy)


def mirror(origin, copy):
    """Makes the folder `copy` hold what `origin` holds, file by file."""
    for directory, folders, files in os.walk(origin):
        target = os.path.join(copy, os.path.relpath(directory, origin))
        os.makedirs(target, exist_ok=True)
        for name in files:
            copy_if_changed(os.path.join(directory, name), os.path.join(target, name))
        for name in set(os.listdir(target)) - set(folders) - set(files):
            gone = os.path.join(target, name)
            shutil.rmtree(gone) if os.path.isdir(gone) and not os.path.islink(gone) else os.remove(gone)


def prepare(build, jobs):
    source = os.path.join(build, "source")
    os.makedirs(source, exist_ok=True)
    for item in COPIED:
        origin = os.path.join(ROOT, item)
        if not os.path.exists(origin):
            continue
        if os.path.isdir(origin):
            mirror(origin, os.path.join(source, item))
        else:
            copy_if_changed(origin, os.path.join(source, item))
    # Inside the copy, as build/ is inside the working tree: the compiler cache then finds
    # every unchanged file under the same relative paths.
    binary = os.path.join(source, "build")
    if not os.path.exists(os.path.join(binary, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", source, "-B", binary, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DHELVOR_TESTS=ON", "-DHELVOR_BENCH=OFF", "-DHELVOR_QT=ON", "-DHELVOR_SANITIZE=OFF",
                        "-DHELVOR_WERROR=OFF"], check=True, stdout=subprocess.DEVNULL)
    return source, binary


def try_mutant(mutant, folder, source, binary, jobs, timeout):
    path = os.path.join(source, mutant.path)
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    assert lines[mutant.line - 1] == mutant.original, "the copy differs from the working tree"
    lines[mutant.line - 1] = mutant.mutated
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(lines)
    try:
        programs = TESTS.get(folder.rstrip("/"), ["core_tests"])
        built = run(["cmake", "--build", binary, f"-j{jobs}", "--target", *programs], cwd=binary)
        if built != 0:
            return "no build"
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        deadline = time.monotonic() + timeout
        for program in programs:
            left = deadline - time.monotonic()
            if left <= 0:
                return "killed (timeout)"
            result = run([os.path.join(binary, program), f"--gtest_filter={EXCLUDED_TESTS}", "--gtest_brief=1"],
                         cwd=binary, timeout=left, env=env)
            if result == "timeout":
                return "killed (timeout)"
            if result != 0:
                return "killed"
        return "survived"
    finally:
        lines[mutant.line - 1] = mutant.original
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(lines)
        # The restored file must look changed, so that the next build takes it again.
        os.utime(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folders", nargs="+", help="folders of sources, e.g. src/core cli")
    parser.add_argument("--sample", type=int, default=30, help="faults per folder (default 30)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the sample (default 1)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build-mutate"), help="the tool's own build folder")
    parser.add_argument("--jobs", type=int, default=2, help="cores for building (default 2)")
    parser.add_argument("--timeout", type=int, default=300, help="seconds of tests per fault (default 300)")
    parser.add_argument("--list", action="store_true", help="only list the sampled faults")
    parser.add_argument("--replay", metavar="LOG",
                        help="try again only the faults a previous run listed as survived (after new tests)")
    arguments = parser.parse_args()

    sampled = {}
    survivors = read_survivors(arguments.replay) if arguments.replay else None
    for folder in arguments.folders:
        every = collect(folder)
        # A draw of its own for each folder: a larger sample starts with the smaller one.
        draw = random.Random(f"{arguments.seed}:{folder.rstrip('/')}")
        sampled[folder] = draw.sample(every, min(arguments.sample, len(every)))
        if survivors is not None:
            first = {}
            for m in every:
                if m.key() in survivors:
                    first.setdefault(m.key(), m)
            sampled[folder] = list(first.values())
        print(f"{folder}: {len(every)} places for a fault, {len(sampled[folder])} sampled", flush=True)
    if arguments.list:
        for folder, mutants in sampled.items():
            for m in mutants:
                print(f"{m.where()} {m.kind}: {m.original.strip()}  ->  {m.mutated.strip()}")
        return 0

    source, binary = prepare(os.path.abspath(arguments.build), arguments.jobs)
    for folder in arguments.folders:
        programs = TESTS.get(folder.rstrip("/"), ["core_tests"])
        if run(["cmake", "--build", binary, f"-j{arguments.jobs}", "--target", *programs], cwd=binary) != 0:
            done = subprocess.run(["cmake", "--build", binary, "-j1", "--target", *programs], cwd=binary,
                                  capture_output=True, text=True)
            print(f"{folder}: the unchanged sources do not build\n{done.stdout[-3000:]}{done.stderr[-3000:]}",
                  file=sys.stderr)
            return 2
    summary = {}
    for folder, mutants in sampled.items():
        counts = {"killed": 0, "survived": 0, "no build": 0}
        for m in mutants:
            outcome = try_mutant(m, folder, source, binary, arguments.jobs, arguments.timeout)
            counts["killed" if outcome.startswith("killed") else outcome] += 1
            print(f"{outcome:17} {m.where()} {m.kind}: {m.original.strip()}  ->  {m.mutated.strip()}", flush=True)
        summary[folder] = counts
    print()
    print(f"{'folder':16} {'killed':>7} {'survived':>9} {'no build':>9} {'kill rate':>10}")
    for folder, c in summary.items():
        tried = c["killed"] + c["survived"]
        rate = f"{100 * c['killed'] / tried:.0f} %" if tried else "-"
        print(f"{folder:16} {c['killed']:7} {c['survived']:9} {c['no build']:9} {rate:>10}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
