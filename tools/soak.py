#!/usr/bin/env python3
"""Long random sessions: the sanitizer build driven headless with random key
scripts through every menu, over the sample scenes and deliberately broken
files, on both adapters.

Reports keys run, distinct screens reached (by the text of the dumps), crashes,
hangs, sanitizer reports, exits other than 0 or 3, and after each session any
file changed outside the session's folder (its drive), any temporary file left
in it and any of its files lost. A failing script is shrunk
to a short reproducer and kept in the fixture folder, which the tests replay.

usage: soak.py --binary SPARN --data DIR --samples DIR --work DIR --fixtures DIR [--keys N] [--seed S]
"""
import argparse
import hashlib
import os
import random
import shutil
import subprocess
import sys

# Keys weighted towards moving through menus and answering; Esc is rarer, so
# that a session gets deep before it leaves the main menu.
KEYS = (["<Enter>"] * 12 + ["<Down>"] * 10 + ["<Up>"] * 6 + ["<Left>"] * 5 + ["<Right>"] * 5 +
        ["<Esc>"] * 3 + ["<Tab>"] * 2 + ["<Space>"] * 2 + ["<PgUp>", "<PgDn>", "<Home>", "<End>",
        "<Backspace>", "<Del>", "<Ins>", "<F1>", "{caps}", "{scroll}"] +
        list("yYnNhH0123456789") + ["a", "q", "x", "-", "."])
NAMES = ["LANDRED", "LANDNIR", "NARROW", "WIDE", "OLDFMT", "STRETCH", "COLOURS", "RAINBOW",
         "SHORT", "BADSIG", "LONGLINE", "NEGLINES", "EMPTYHDR", "ODDLUT", "ODDPAL", "NODATA",
         "nul", "a*b", "q:scene", "OUT", "KEPT",
         # The 256-colour palette dialog takes names as typed, extension and all.
         "RAINBOW.VGA", "BADVGA.VGA", "BIGVGA.VGA",
         # Second files of the multi-image command, and old headers for Convert.
         "BAD2ND", "CUT2ND", "BADHDR", "MISMATCH", "OLDFMT2"]

# Each session starts on one of these routes from the main menu, in turn, so
# that every menu is reached however the random keys fall. A route's adapter
# is the one its menu needs; None alternates.
LOAD = ["<Enter>", "LANDRED", "<Enter>", "<Enter>"]
DISPLAY = ["<Down>", "<Down>", "<Down>", "<Enter>", "<Space>"]
ROUTES = [
    ("Filters", None, ["<Right>"] + ["<Down>"] * 4 + ["<Enter>"], "I M A G E   F I L T E R S"),
    ("Multi-image", None, LOAD + ["<Right>"] + ["<Down>"] * 5 + ["<Enter>"], "M U L T I - I M A G E"),
    ("Miscellaneous", None, ["<Right>"] + ["<Down>"] * 7 + ["<Enter>"], "M I S C"),
    ("Modify palette", "ega", ["<Down>"] * 7 + ["<Enter>"], "Red ="),
    ("Cursor", None, LOAD + DISPLAY + ["<Right>"] + ["<Down>"] * 3 + ["<Enter>"], None),
    ("Transect", None, LOAD + DISPLAY + ["<Right>"] + ["<Down>"] * 6 + ["<Enter>"], None),
    ("Modify image", None, LOAD + DISPLAY + ["<Down>"] * 6 + ["<Enter>"], "Subimage."),
    ("Main menu", None, [], "M A I N   M E N U"),
]
# How long one key may take before the run counts as hung, and a floor.
SECONDS_PER_KEY = 0.01
HANG_SECONDS = 10


def broken_files(folder):
    """Files that are wrong in one way each, beside the good samples."""
    def write(name, data):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    header = bytearray(512)
    header[0:4] = bytes([0x19, 0xF2, 0x18, 0xFB])
    def image(lines, length, filler=0, signature=True):
        h = bytearray(header)
        h[4:6] = (lines & 0xFFFF).to_bytes(2, "little")
        h[6:8] = (length & 0xFFFF).to_bytes(2, "little")
        h[8] = filler & 0xFF
        if not signature:
            h[3] = 0xFA
        return bytes(h)
    write("SHORT.DAT", image(100, 100) + bytes(300))           # ends long before its lines
    write("BADSIG.DAT", image(10, 10, signature=False) + bytes(100))
    write("LONGLINE.DAT", image(10, 4097) + bytes(4097))
    write("NEGLINES.DAT", image(-5, 20))
    write("EMPTYHDR.HDR", b"")
    write("EMPTYHDR.DAT", bytes(100))
    write("ODDLUT.STR", bytes(255))
    write("ODDPAL.PAL", bytes(21))
    write("NODATA.HDR", b"    0   10   10    0\r\nits data file is missing\r\n")
    write("BADVGA.VGA", bytes(1000))                              # not 1,024 bytes
    write("BIGVGA.VGA", bytes([255]) * 1024)                      # components above 63
    write("BAD2ND.DAT", image(256, 511) + bytes(511 * 256))       # one pixel narrower than LANDRED
    write("CUT2ND.DAT", image(256, 512) + bytes(1000))            # LANDRED's size, most lines missing
    write("BADHDR.HDR", b"  1x  200  320    0\r\nnot four numbers\r\n")
    write("BADHDR.DAT", bytes(64000))
    write("MISMATCH.HDR", b"    1  199  320    0\r\none line fewer than OLDFMT\r\n")
    write("MISMATCH.DAT", bytes(64000))
    write("OLDFMT2.HDR", b"    1  200  320    0\r\nOLDFMT's header, data cut short\r\n")
    write("OLDFMT2.DAT", bytes(3000))


def files_below(folder, skipped=None):
    """Every file below folder (but skipped) with its size and time of change."""
    found = {}
    for root, dirs, names in os.walk(folder):
        if skipped:
            dirs[:] = [d for d in dirs if os.path.join(root, d) != skipped]
        for name in names:
            path = os.path.join(root, name)
            try:
                info = os.lstat(path)
            except OSError:
                continue
            found[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns)
    return found


def make_script(rng, count, route=()):
    tokens = ["<Space>"] + list(route) + ["{snap:route}"]
    while len(tokens) < count:
        r = rng.random()
        if r < 0.06:
            tokens.append(rng.choice(NAMES))
        elif r < 0.07:
            tokens.append("{snap:s%d}" % len(tokens))
        else:
            tokens.append(rng.choice(KEYS))
    return tokens


def run(args, folder, tokens, adapter):
    """Runs one script in a fresh copy of the folder; returns (problem, screens, the
    dump taken where the route ended)."""
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(args.samples, folder)
    broken_files(folder)
    # Files beside the drive that no session may touch.
    outside = os.path.join(args.work, "outside")
    if not os.path.exists(outside):
        os.makedirs(outside)
        shutil.copy(os.path.join(args.samples, "LANDRED.DAT"), os.path.join(outside, "LANDRED.DAT"))
    outside_before = files_below(args.work, folder)
    data_before = files_below(args.data)
    drive_before = files_below(folder)
    with open(os.path.join(folder, "keys.txt"), "w") as out:
        out.write(" ".join(tokens) + "\n")
    command = [args.binary, "--headless", "--keys", "keys.txt", "--dump", "final.txt", "--data", args.data,
               "--adapter", adapter]
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0", UBSAN_OPTIONS="print_stacktrace=1")
    try:
        done = subprocess.run(command, cwd=folder, capture_output=True, env=env,
                              timeout=HANG_SECONDS + SECONDS_PER_KEY * len(tokens))
    except subprocess.TimeoutExpired:
        return "hang", set(), ""
    screens = set()
    reached = ""
    if os.path.exists(os.path.join(folder, "route.txt")):
        with open(os.path.join(folder, "route.txt"), encoding="utf-8", errors="replace") as dump:
            reached = dump.read()
    for name in os.listdir(folder):
        if name.endswith(".txt") and name != "keys.txt":
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as dump:
                text = dump.read()
            screens.add(hashlib.sha1(text.split("attributes")[0].encode()).hexdigest())
    stderr = done.stderr.decode(errors="replace")
    if "AddressSanitizer" in stderr or "runtime error:" in stderr or "LeakSanitizer" in stderr:
        return "sanitizer report", screens, reached
    if done.returncode < 0 or done.returncode >= 128:
        return "crash (status %d)" % done.returncode, screens, reached
    if done.returncode not in (0, 3):
        return "exit status %d" % done.returncode, screens, reached
    if files_below(args.work, folder) != outside_before or files_below(args.data) != data_before:
        return "changed outside", screens, reached
    drive_after = files_below(folder)
    if any("~sparn~" in name for name in drive_after):
        return "temporary left", screens, reached
    if any(name not in drive_after for name in drive_before):
        return "file lost", screens, reached
    return None, screens, reached


def shrink(args, folder, tokens, adapter, problem):
    """Deletes chunks of the script while it still fails the same way."""
    chunk = len(tokens) // 2
    while chunk >= 1:
        i = 1
        while i < len(tokens):
            trial = tokens[:i] + tokens[i + chunk:]
            if run(args, folder, trial, adapter)[0] == problem:
                tokens = trial
            else:
                i += chunk
        chunk //= 2
    return tokens


def main():
    parser = argparse.ArgumentParser()
    for option in ("--binary", "--data", "--samples", "--work", "--fixtures"):
        parser.add_argument(option, required=True)
    parser.add_argument("--keys", type=int, default=10 ** 6)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    for name in ("binary", "data", "samples", "work", "fixtures"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    rng = random.Random(args.seed)
    os.makedirs(args.work, exist_ok=True)
    os.makedirs(args.fixtures, exist_ok=True)
    folder = os.path.join(args.work, "session")
    keys_run = 0
    sessions = 0
    screens = set()
    problems = {}
    routes = {name: [0, 0] for name, _, _, _ in ROUTES}
    while keys_run < args.keys:
        name, route_adapter, route, mark = ROUTES[sessions % len(ROUTES)]
        tokens = make_script(rng, min(rng.randint(200, 2000), args.keys - keys_run + 1), route)
        adapter = route_adapter or ("vga" if (sessions // len(ROUTES)) % 2 == 0 else "ega")
        problem, seen, reached = run(args, folder, tokens, adapter)
        sessions += 1
        keys_run += len(tokens)
        screens |= seen
        routes[name][0] += 1
        # A text menu shows its title; the palette editor and the graphics tools leave the main menu's.
        if (mark and mark in reached) or (not mark and reached and "M A I N   M E N U" not in reached):
            routes[name][1] += 1
        if sessions % 50 == 0:
            # A run stopped early still tells how far it got.
            print("  ... %d keys in %d sessions, %d screens, %d problems" %
                  (keys_run, sessions, len(screens), sum(problems.values())), flush=True)
        if problem:
            problems[problem] = problems.get(problem, 0) + 1
            small = shrink(args, folder, tokens, adapter, problem)
            name = "soak_%d_%s.keys" % (args.seed * 100000 + sessions, problem.split()[0])
            with open(os.path.join(args.fixtures, name), "w") as out:
                out.write("# %s with --adapter %s, found by tools/soak.py --seed %d\n" % (problem, adapter, args.seed))
                out.write(" ".join(small) + "\n")
            print("  %s: shrunk from %d to %d keys, kept as %s" % (problem, len(tokens), len(small), name), flush=True)
    print("soak: %d keys scripted in %d sessions, %d distinct screens" % (keys_run, sessions, len(screens)))
    for name, (started, arrived) in routes.items():
        print("  route %-16s %d sessions, reached in %d" % (name + ":", started, arrived))
    for kind, label in (("crash", "crashes"), ("hang", "hangs"), ("sanitizer report", "sanitizer reports"),
                        ("exit status", "other exits"), ("changed outside", "changes outside"),
                        ("temporary left", "temporaries left"), ("file lost", "files lost")):
        count = sum(n for p, n in problems.items() if p.startswith(kind))
        print("  %-18s %d" % (label + ":", count))
    shutil.rmtree(folder, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
