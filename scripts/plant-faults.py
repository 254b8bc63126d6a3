#!/usr/bin/env python3
"""Plants faults in the search code, one at a time, and tells which of them
the tests notice.

For each source file it finds the places where a plausible slip could stand
(a comparison < for <=, == for !=, && for ||, a +1 or -1 dropped or turned
round, a condition negated, a break, continue or guarded return dropped, a
constant off by one, min for max, true for false, the case fold or a word
edge check skipped, a step forward for one backward) and picks a sample of
them with a fixed seed, so that a rerun plants the same faults. Each fault
is written into the file, the search tests are built in build-faults/ (the
dev preset, optimised; a warning is an error there as everywhere) and run
with a time-out, and the file is put back, whatever happens. A fault is
  killed        a test failed or hung,
  survived      every test passed,
  equivalent    it survived and is listed in scripts/plant-faults-known.txt
                as one that changes no behaviour,
  speed-only    listed there as one that changes only how fast a search is,
  left          listed there as a change no test here can see (a read past
                an end that only AddressSanitizer shows, a cosmetic one),
  no-build      the build failed (a fault the compiler catches).
The record goes to build-faults/plant-faults.tsv, the survivors are listed
at the end. Not part of CI: a run of all the faults takes half an hour or
so (a fault that hangs the tests waits out the time-out). The sample follows
the list of places, so a new kind of fault or a changed file draws anew.

  scripts/plant-faults.py                   every file, the usual sample
  scripts/plant-faults.py --only regex.cpp  one file (a path's end)
  scripts/plant-faults.py --per-file 60     a larger sample
  scripts/plant-faults.py --kinds fold      only faults of these kinds (a comma list)
  scripts/plant-faults.py --list            the faults it would plant, not run
  scripts/plant-faults.py --replay FILE     only the survivors of an earlier record
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build-faults"
KNOWN = ROOT / "scripts" / "plant-faults-known.txt"

# The files and how many faults each gets; the larger files more.
FILES = {
    "viewer/document/text_search.cpp": 40,
    "viewer/document/byte_set_scan.cpp": 12,
    "viewer/document/line_matcher.cpp": 35,
    "viewer/document/regex.cpp": 35,
    "viewer/document/regex_compile.cpp": 35,
    "viewer/match_marks.cpp": 6,
    "viewer/match_count.cpp": 12,
    "viewer/document_search.cpp": 25,
    "viewer/search_keys.cpp": 6,
    "viewer/match_list.cpp": 14,
    "viewer/find_dialog.cpp": 10,
    "framework/dialogs/history_list.cpp": 10,
}

# Kinds of fault that are few but matter most to a search that folds case and
# knows words and directions: every one of them is planted besides the sample.
ALWAYS = {"fold", "word-edge", "direction"}

# The tests of the search, run whole for every fault (together a second or two).
TESTS = [
    "text_search_test",
    "byte_set_scan_test",
    "line_matcher_test",
    "regex_test",
    "document_search_test",
    "match_count_test",
    "match_list_test",
    "text_viewer_test",
    "find_dialog_test",
    "text_window_test",
]
TIMEOUT = 60  # seconds a test binary may take; the usual is about one

# (name, pattern, replacement): a replacement that is a function gets the match.
SWAPS = {
    " < ": " <= ",
    " <= ": " < ",
    " > ": " >= ",
    " >= ": " > ",
    " == ": " != ",
    " != ": " == ",
    " && ": " || ",
    " || ": " && ",
    "std::min(": "std::max(",
    "std::max(": "std::min(",
    "true": "false",
    "false": "true",
    "++": "--",
    "--": "++",
    "countr_zero": "countl_zero",
    "countl_zero": "countr_zero",
    "rbegin()": "begin()",
}
SWAP_KINDS = {
    " < ": "compare",
    " <= ": "compare",
    " > ": "compare",
    " >= ": "compare",
    " == ": "equal",
    " != ": "equal",
    " && ": "logic",
    " || ": "logic",
    "std::min(": "min-max",
    "std::max(": "min-max",
    "true": "bool",
    "false": "bool",
    "++": "step",
    "--": "step",
    "countr_zero": "direction",
    "countl_zero": "direction",
    "rbegin()": "direction",
}


def code_part(line):
    """The line up to a comment, with string and character literals blanked,
    so that no fault lands in them."""
    out, quote, i = [], None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("__")
                i += 2
                continue
            if c == quote:
                quote = None
            out.append("_" if c != '"' and c != "'" else c)
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def closing(text, open_at):
    """Where the parenthesis opened at open_at closes, or -1."""
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return -1


def word_at(code, at, word):
    before = code[at - 1] if at > 0 else " "
    after = code[at + len(word)] if at + len(word) < len(code) else " "
    return not (before.isalnum() or before == "_") and not (after.isalnum() or after == "_")


def faults_of(lines):
    """Every fault the file could take: (kind, line index, new line)."""
    faults = []
    for n, line in enumerate(lines):
        stripped = line.strip()
        if not stripped or stripped.startswith(("//", "#", "static_assert")):
            continue
        code = code_part(line)

        def add(kind, start, end, new):
            faults.append((kind, n, line[:start] + new + line[end:]))

        for old, new in SWAPS.items():
            for m in re.finditer(re.escape(old), code):
                if old in ("true", "false") and not word_at(code, m.start(), old):
                    continue
                if old in ("++", "--") and (code[m.start() - 1 : m.start()] in "+-" and m.start() > 0):
                    continue
                if old == " < " and re.search(r"<<|template", code):
                    continue
                add(SWAP_KINDS[old], m.start(), m.end(), new)
        # +1 / -1 dropped or turned round.
        for m in re.finditer(r" ([+-]) 1(?![0-9.])", code):
            add("off-by-one", m.start(), m.end(), "")
            add("off-by-one", m.start(), m.end(), " - 1" if m.group(1) == "+" else " + 1")
        # A constant off by one.
        for m in re.finditer(r"(?<![\w.])([0-9]+)(?![\w.])", code):
            value = int(m.group(1))
            if value > 1:
                add("constant", m.start(), m.end(), str(value - 1))
            add("constant", m.start(), m.end(), str(value + 1))
        # A condition negated.
        for m in re.finditer(r"\b(if|while) \(", code):
            open_at = m.end() - 1
            close = closing(code, open_at)
            if close < 0 or ";" in code[open_at:close] and m.group(1) == "if":
                continue
            add("negated", open_at + 1, close, "!(" + line[open_at + 1 : close] + ")")
        for m in re.finditer(r" \? ", code):
            # a ? b : c with a negated: back from the ? to an open bracket,
            # an assignment, a return or a comma.
            left, depth = m.start(), 0
            while left > 0:
                c = code[left - 1]
                if c == ")":
                    depth += 1
                elif c == "(":
                    if depth == 0:
                        break
                    depth -= 1
                elif depth == 0 and (code.endswith(("= ", "return ", ", "), 0, left) and not code.endswith(("== ", "!= ", "<= ", ">= "), 0, left)):
                    break
                left -= 1
            cond = line[left : m.start()]
            if cond.strip():
                add("negated", left, m.start(), "!(" + cond + ")")
        # A break, continue or guarded return dropped.
        for m in re.finditer(r"\b(break|continue);", code):
            add("dropped", m.start(), m.end(), "{}")
        m = re.search(r"\) (return\b[^;]*;)", code)
        if m and re.match(r"\s*(if|else|\}|for)", code):
            add("dropped", m.start(1), m.end(1), "{}")
        # The case fold and the word edges skipped or turned round.
        for m in re.finditer(r"UpCaseGerman\(", code):
            close = closing(code, m.end() - 1)
            if close > 0:
                add("fold", m.start(), close + 1, "(" + line[m.end() : close] + ")")
        for m in re.finditer(r"\bfold_\[", code):
            close = code.find("]", m.end())
            depth = code[m.end() : close].count("[")
            if close > 0 and depth == 0 and not code[close + 1 :].startswith(" = "):
                add("fold", m.start(), close + 1, "std::uint8_t(" + line[m.end() : close] + ")")
        for m in re.finditer(r"(?<!bool )\b(IsWordByte|StandsAlone)\(", code):
            add("word-edge", m.start(), m.start(), "!")
            close = closing(code, m.end() - 1)
            if m.group(1) == "StandsAlone" and close > 0:
                add("word-edge", m.start(), close + 1, "true")  # the check skipped
        m = re.search(r"case TRegexAssert::(\w*Word\w*): (return [^;]*;)", code)
        if m:
            add("word-edge", m.start(2), m.end(2), "return true;")
        for m in re.finditer(r"\b(matchCase_?|MatchCase|wholeWords_?|backwards_|Backwards|anchored|lineStart)\b", code):
            after = code[m.end() : m.end() + 3]
            if after.startswith((" =", "(", "_")) and not after.startswith(" =="):
                continue
            if code[: m.start()].endswith(("bool ", "&")):
                continue
            add("negated", m.start(), m.end(), "!" + m.group(1))
    # One fault per distinct new line.
    seen, unique = set(), []
    for kind, n, new in faults:
        if (n, new) not in seen and new != lines[n]:
            seen.add((n, new))
            unique.append((kind, n, new))
    return unique


def known_equivalent():
    """(file, line's text, planted text) of the survivors known to change no behaviour."""
    known = {}
    if not KNOWN.exists():
        return known
    for raw in KNOWN.read_text().splitlines():
        if not raw.strip() or raw.startswith("#"):
            continue
        parts = raw.split("\t")
        if len(parts) >= 4:
            known[(parts[0], parts[1].strip(), parts[2].strip())] = parts[3]
    return known


def replayed(record, only):
    """The survivors of an earlier record, planted where their line stands now."""
    plan = []
    for row in record.read_text(encoding="latin-1").splitlines()[1:]:
        path, number, kind, outcome, _, old, new = row.split("\t")
        if outcome != "survived" or (only and not path.endswith(only)):
            continue
        lines = (ROOT / path).read_text(encoding="latin-1").split("\n")
        places = [n for n, line in enumerate(lines) if line.strip() == old]
        if not places:
            print(f"gone: {path}:{number} {old}", file=sys.stderr)
            continue
        n = min(places, key=lambda n: abs(n + 1 - int(number)))
        indent = lines[n][: len(lines[n]) - len(lines[n].lstrip())]
        plan.append((path, lines, kind, n, indent + new))
    return plan


def configure():
    if not (BUILD / "build.ninja").exists():
        subprocess.run(
            ["cmake", "--preset", "dev", "-B", str(BUILD), "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
            cwd=ROOT,
            check=True,
            stdout=subprocess.DEVNULL,
        )


def build(jobs):
    result = subprocess.run(
        ["cmake", "--build", str(BUILD), "-j", str(jobs), "--target", *TESTS],
        cwd=ROOT,
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
    )
    return result.returncode == 0, result.stdout.decode(errors="replace")


def binary(test):
    return BUILD / "tests" / "viewer" / test


def run_tests():
    """The first test that failed or hung, or None."""
    env = dict(os.environ, TAVRIN_TEST_DATA=str(ROOT / "tests" / "data"))

    def one(test):
        try:
            result = subprocess.run(
                [str(binary(test)), "--gtest_brief=1", "--gtest_fail_fast"],
                cwd=binary(test).parent,
                env=env,
                stdout=subprocess.PIPE,
                stderr=subprocess.STDOUT,
                timeout=TIMEOUT,
            )
        except subprocess.TimeoutExpired:
            return test + " (hung)"
        if result.returncode != 0:
            failed = re.findall(r"\[  FAILED  \] (\S+)", result.stdout.decode(errors="replace"))
            return failed[0] if failed else test + " (status %d)" % result.returncode
        return None

    with ThreadPoolExecutor(len(TESTS)) as pool:
        failures = [f for f in pool.map(one, TESTS) if f]
    return failures[0] if failures else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", help="the files whose path ends so")
    parser.add_argument("--per-file", type=int, help="faults a file instead of the usual share")
    parser.add_argument("--seed", type=int, default=2027)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--list", action="store_true", help="list the faults, plant none")
    parser.add_argument("--replay", help="a record whose survivors to plant again")
    parser.add_argument("--kinds", help="plant only faults of these kinds, every one of them")
    args = parser.parse_args()

    plan = []
    for path, share in FILES.items() if not args.replay else []:
        if args.only and not path.endswith(args.only):
            continue
        lines = (ROOT / path).read_text(encoding="latin-1").split("\n")
        candidates = faults_of(lines)
        if args.kinds:
            chosen = [f for f in candidates if f[0] in args.kinds.split(",")]
        else:
            chosen = random.Random(f"{args.seed}:{path}").sample(candidates, min(len(candidates), args.per_file or share))
            chosen += [f for f in candidates if f[0] in ALWAYS and f not in chosen]
        chosen.sort(key=lambda f: f[1])
        plan += [(path, lines, kind, n, new) for kind, n, new in chosen]
    if args.replay:
        plan = replayed(Path(args.replay), args.only)
    if args.list:
        for path, lines, kind, n, new in plan:
            print(f"{path}:{n + 1} {kind}\n  - {lines[n].strip()}\n  + {new.strip()}")
        print(f"{len(plan)} faults")
        return 0

    configure()
    ok, log = build(args.jobs)
    if not ok or run_tests():
        print("the unchanged code does not build or pass its tests:\n" + log[-3000:], file=sys.stderr)
        return 1
    known = known_equivalent()
    record = BUILD / "plant-faults.tsv"
    tally = {"killed": 0, "survived": 0, "equivalent": 0, "speed-only": 0, "left": 0, "no-build": 0}
    survivors = []
    started = time.time()
    with record.open("w") as out:
        out.write("file\tline\tkind\toutcome\tcaught by\toriginal\tplanted\n")
        for i, (path, lines, kind, n, new) in enumerate(plan, 1):
            source = ROOT / path
            saved = source.read_bytes()
            try:
                source.write_text("\n".join(lines[:n] + [new] + lines[n + 1 :]), encoding="latin-1")
                built, _ = build(args.jobs)
                caught = run_tests() if built else None
            finally:
                source.write_bytes(saved)
            if not built:
                outcome = "no-build"
            elif caught:
                outcome = "killed"
            elif (path, lines[n].strip(), new.strip()) in known:
                reason = known[(path, lines[n].strip(), new.strip())]
                kinds = {"equivalent": "equivalent", "speed": "speed-only"}
                outcome = kinds.get(reason.split(":")[0], "left")
            else:
                outcome = "survived"
                survivors.append((path, n, kind, lines[n].strip(), new.strip()))
            tally[outcome] += 1
            out.write(f"{path}\t{n + 1}\t{kind}\t{outcome}\t{caught or ''}\t{lines[n].strip()}\t{new.strip()}\n")
            out.flush()
            print(f"[{i}/{len(plan)}] {outcome:10} {path}:{n + 1} {kind}: {new.strip()[:90]}", flush=True)
    build(args.jobs)  # the tests as the code stands again
    print(f"\n{len(plan)} faults in {time.time() - started:.0f} s: " + ", ".join(f"{v} {k}" for k, v in tally.items()))
    for path, n, kind, old, new in survivors:
        print(f"survived {path}:{n + 1} {kind}\n  - {old}\n  + {new}")
    print(f"record: {record}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
