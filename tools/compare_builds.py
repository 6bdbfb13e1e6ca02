#!/usr/bin/env python3
"""Runs the same key scripts on two builds of sparn and reports every difference
a user could see: the final text dump, the final picture, every file the run
leaves in its folder (byte for byte), the console output and the exit status.

Each run starts in a fresh copy of the first build's sample scenes with the
soak's deliberately broken files and a few folders beside them, so both
programs see the same folder. The corpus is every lab exercise
(examples/*.keys), every soak fixture, the walks of tools/compare_corpus/ (key
scripts, and *.walks tables of short ones, each on both adapters), the command
lines of its *.commands tables for the command-line tools and, with --random N,
N random sessions from the soak's generator.

Drive D: is mapped to an empty folder; with --small-disk it lies on a small
file system, so that the walks that save to D: meet a full disk (make one with
"mount -t tmpfs -o size=300k tmpfs DIR", as root). A key script chooses its
adapter with a comment "--adapter ega" (as the soak fixtures do), else it runs
on the VGA. The temporary file a save writes beside its target may have another
number on each side; its name is compared without the number.

usage: compare_builds.py BASE_BUILD NEW_BUILD [--random N] [--seed S] [--random-keys MIN MAX]
                         [--random-without-esc] [--work DIR] [--jobs J] [--only SUBSTRING]
                         [--small-disk DIR] [--keep] [--list] [--shrink]
BASE_BUILD and NEW_BUILD are build directories (build/dev of two checkouts).
Exit status 0 when every run matches, 1 otherwise.
"""
import argparse
import concurrent.futures
import difflib
import filecmp
import glob
import hashlib
import os
import re
import shlex
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
import soak  # noqa: E402  (the broken files and the random sessions)

TIMEOUT_SECONDS = 60
TEMPORARY = re.compile(r"~sparn~\d+\.tmp", re.IGNORECASE)
# Output the run writes beside the samples that is compared as a file of its own.
DUMP, PICTURE = "final.txt", "final.png"
SIGNATURE = bytes([0x19, 0xF2, 0x18, 0xFB])


def corpus(random_count, seed, lengths=(20, 120), without_esc=False):
    """(name, adapter, tokens or text) for every script to run."""
    scripts = []
    files = sorted(glob.glob(os.path.join(ROOT, "examples", "*.keys")))
    files += sorted(glob.glob(os.path.join(ROOT, "tests", "reliability", "data", "soak_fixtures", "*.keys")))
    files += sorted(glob.glob(os.path.join(HERE, "compare_corpus", "*.keys")))
    for path in files:
        with open(path, encoding="utf-8") as source:
            text = source.read()
        found = re.search(r"--adapter (vga|ega)", text)
        name = os.path.relpath(path, ROOT)
        scripts.append((name, found.group(1) if found else "vga", text))
    # A walk table holds one short script a line: "NAME: keys", "NAME --adapter ega: keys";
    # "$WORD" stands for the keys of an earlier line "WORD = keys".
    for path in sorted(glob.glob(os.path.join(HERE, "compare_corpus", "*.walks"))):
        words = {}
        with open(path, encoding="utf-8") as source:
            for line in source:
                if not line.strip() or line.startswith("#"):
                    continue
                line = re.sub(r"\$(\w+)", lambda m: words[m.group(1)], line)
                defined = re.match(r"(\w+) = (.*)", line)
                if defined:
                    words[defined.group(1)] = defined.group(2).strip()
                    continue
                label, keys = line.split(":", 1)
                found = re.search(r"--adapter (vga|ega)", label)
                name = "%s/%s" % (os.path.basename(path), label.split()[0])
                # A walk that names no adapter runs on both.
                for adapter in [found.group(1)] if found else ["vga", "ega"]:
                    scripts.append((name if found or adapter == "vga" else name + "@ega", adapter, keys.strip() + "\n"))
    # A command table holds one run of a command-line tool a line: "NAME: sparn-filter median IN OUT".
    for path in sorted(glob.glob(os.path.join(HERE, "compare_corpus", "*.commands"))):
        with open(path, encoding="utf-8") as source:
            for line in source:
                if line.strip() and not line.startswith("#"):
                    label, command = line.split(":", 1)
                    scripts.append(("%s/%s" % (os.path.basename(path), label.strip()), "command", command.strip()))
    rng = soak.random.Random(seed)
    for n in range(random_count):
        label, route_adapter, route, _ = soak.ROUTES[n % len(soak.ROUTES)]
        tokens = soak.make_script(rng, rng.randint(*lengths), route)
        if without_esc:
            # Sessions that never end at the main menu get deeper.
            tokens = [token for token in tokens if token != "<Esc>"]
        adapter = route_adapter or ("vga" if (n // len(soak.ROUTES)) % 2 == 0 else "ega")
        scripts.append(("random/%d-%s" % (n, label.replace(" ", "_")), adapter, " ".join(tokens) + "\n"))
    return scripts


def prepare(folder, samples):
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(samples, folder)
    soak.broken_files(folder)
    # Folders where a file is looked for or written: an open that cannot succeed.
    for name in ("FOLDER.DAT", "FOLDER.HDR", "FOLDER.STR", "FOLDER.PAL", "FOLDER.VGA", "DIRHDR.HDR"):
        os.mkdir(os.path.join(folder, name))
    with open(os.path.join(folder, "DIRHDR.DAT"), "wb") as out:
        out.write(bytes(64000))


def run_one(build, box, samples, keys_path, adapter, drive_d, small_disk):
    """Runs the build's program on the script in a fresh folder box/c; returns what
    it left in box, so that a name climbing out of the folder is seen too. Both
    builds run in the same box, one after the other, so that host paths match."""
    if os.path.exists(box):
        shutil.rmtree(box)
    folder = os.path.join(box, "c")
    prepare(folder, samples)
    shutil.rmtree(drive_d, ignore_errors=True)
    os.makedirs(drive_d)
    if adapter == "command":
        with open(keys_path, encoding="utf-8") as source:
            words = shlex.split(source.read())
        command = [os.path.join(build, "src", "hosttools", words[0])] + words[1:]
    else:
        command = [os.path.join(build, "src", "sparn"), "--headless", "--keys", keys_path, "--dump", DUMP,
                   "--png", PICTURE, "--data", os.path.join(build, "data"), "--adapter", adapter,
                   "--drive", "D=" + drive_d]
    try:
        done = subprocess.run(command, cwd=folder, capture_output=True, timeout=TIMEOUT_SECONDS,
                              env=dict(os.environ, SHELL="/bin/true"))
        status, stdout, stderr = done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired:
        status, stdout, stderr = "timeout", b"", b""
    files = {}
    for top, label in ((box, ""), (drive_d, "D:/")):
        for dirpath, _, names in os.walk(top):
            for name in names:
                path = os.path.join(dirpath, name)
                key = TEMPORARY.sub("~sparn~#.tmp", label + os.path.relpath(path, top))
                with open(path, "rb") as content:
                    files[key] = content.read()
    if small_disk:
        shutil.rmtree(drive_d, ignore_errors=True)
    return {"status": status, "stdout": stdout, "stderr": stderr, "files": files}


def header_text(image):
    """The first line of an image file's header text."""
    return image[9:512].split(b"\x1a")[0].split(b"\r\n")[0][:70].decode("cp437")


def differences(base, new):
    """Lines saying what differs between two results, empty when none."""
    found = []
    if base["status"] != new["status"]:
        found.append("exit status %s -> %s" % (base["status"], new["status"]))
    for stream in ("stdout", "stderr"):
        if base[stream] != new[stream]:
            found.append("%s differs: %r -> %r" % (stream, base[stream][-300:], new[stream][-300:]))
    for name in sorted(set(base["files"]) | set(new["files"])):
        a, b = base["files"].get(name), new["files"].get(name)
        if a == b:
            continue
        if a is None:
            found.append("%s written only by the new build" % name)
        elif b is None:
            found.append("%s written only by the base build" % name)
        elif name.endswith(".txt"):
            diff = difflib.unified_diff(a.decode(errors="replace").splitlines(), b.decode(errors="replace").splitlines(),
                                        "base/" + name, "new/" + name, lineterm="", n=0)
            found.append("%s differs:\n      %s" % (name, "\n      ".join(list(diff)[:16])))
        elif a[:4] == b[:4] == SIGNATURE and a[:9] == b[:9] and a[512:] == b[512:]:
            found.append("%s: only the header text differs: %r -> %r" % (name, header_text(a), header_text(b)))
        else:
            first = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            found.append("%s differs (%d and %d bytes, first difference at byte %d)" % (name, len(a), len(b), first))
    return found


def keep(box, target):
    shutil.rmtree(target, ignore_errors=True)
    os.rename(box, target)


def compare(args, script, index):
    name, adapter, text = script
    work = os.path.join(args.work, "run%d" % index)
    os.makedirs(work, exist_ok=True)
    keys_path = os.path.join(work, "script.keys")
    with open(keys_path, "w", encoding="utf-8") as out:
        out.write(text)
    box = os.path.join(work, "box")
    # D: is an empty folder of its own, on the small file system when one is given.
    drive_d = os.path.join(args.small_disk, "run%d" % index) if args.small_disk else os.path.join(work, "d")
    base = run_one(args.base, box, args.samples, keys_path, adapter, drive_d, args.small_disk)
    keep(box, os.path.join(work, "base"))
    new = run_one(args.new, box, args.samples, keys_path, adapter, drive_d, args.small_disk)
    keep(box, os.path.join(work, "new"))
    found = differences(base, new)
    if not found and not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return name, adapter, text, found, base["status"]


def tokens_of(text):
    """The script's tokens without its comments."""
    kept = []
    for line in text.splitlines():
        kept.extend(soak_split(line))
    return kept


def soak_split(line):
    """Splits one line of a key script into tokens, dropping a comment."""
    tokens, token, quoted, i = [], "", False, 0
    while i < len(line):
        c = line[i]
        if quoted:
            token += c
            if c == "\\" and i + 1 < len(line):
                token += line[i + 1]
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            token += c
            quoted = True
        elif c == "#":
            break
        elif c.isspace():
            if token:
                tokens.append(token)
            token = ""
        else:
            token += c
        i += 1
    if token:
        tokens.append(token)
    return tokens


def shrink(args, script, index):
    """The shortest script found by deleting chunks that still shows a difference."""
    name, adapter, text = script
    tokens = tokens_of(text)

    def differs(trial):
        return compare(args, (name, adapter, " ".join(trial) + "\n"), index)[3]

    chunk = len(tokens) // 2
    while chunk >= 1:
        i = 0
        while i < len(tokens):
            trial = tokens[:i] + tokens[i + chunk:]
            if trial and differs(trial):
                tokens = trial
            else:
                i += chunk
        chunk //= 2
    return " ".join(tokens)


def same_tree(a, b):
    """Names of files that differ between two folders (the samples, the data)."""
    build_files = {"Makefile", "CTestTestfile.cmake", "cmake_install.cmake"}
    names = {n for folder in (a, b) for n in os.listdir(folder)
             if os.path.isfile(os.path.join(folder, n)) and n not in build_files}
    return sorted(n for n in names if not (os.path.isfile(os.path.join(a, n)) and os.path.isfile(os.path.join(b, n))
                                         and filecmp.cmp(os.path.join(a, n), os.path.join(b, n), shallow=False)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("base")
    parser.add_argument("new")
    parser.add_argument("--random", type=int, default=300, help="random sessions from the soak generator")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--random-keys", type=int, nargs=2, default=(20, 120), metavar=("MIN", "MAX"),
                        help="keys in a random session")
    parser.add_argument("--random-without-esc", action="store_true", help="random sessions without Esc")
    parser.add_argument("--work", default=None, help="where runs that differ are kept (default BASE/../compare)")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--only", default=None, help="run only scripts whose name contains this")
    parser.add_argument("--small-disk", default=None, metavar="DIR",
                        help="a folder on a small file system (a few hundred KB) to map D: into, so that "
                             "saves to D: run out of space")
    parser.add_argument("--keep", action="store_true", help="keep the folders of runs that match too")
    parser.add_argument("--list", action="store_true", help="print every script with the base build's exit status")
    parser.add_argument("--shrink", action="store_true", help="shrink each differing script to a short one")
    args = parser.parse_args()
    args.base, args.new = os.path.abspath(args.base), os.path.abspath(args.new)
    if args.small_disk:
        # Two runs at once would share the small disk's free space.
        args.small_disk = os.path.abspath(args.small_disk)
        args.jobs = 1
    args.samples = os.path.join(args.base, "samples")
    args.work = os.path.abspath(args.work or os.path.join(args.new, "compare"))
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    for folder in ("samples", "data"):
        differing = same_tree(os.path.join(args.base, folder), os.path.join(args.new, folder))
        if differing:
            print("the builds' %s differ: %s" % (folder, ", ".join(differing)))

    scripts = corpus(args.random, args.seed, args.random_keys, args.random_without_esc)
    if args.only:
        scripts = [s for s in scripts if args.only in s[0]]
    failed = []
    statuses = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for name, adapter, text, found, status in pool.map(lambda p: compare(args, p[1], p[0]), enumerate(scripts)):
            statuses[status] = statuses.get(status, 0) + 1
            if args.list:
                print("%-8s %s" % (status, name))
            if found:
                failed.append((name, adapter, text))
                print("DIFFERS %s (--adapter %s)" % (name, adapter))
                for line in found:
                    print("    " + line)
    print("compare: %d scripts, %d differ; exit statuses of the base build: %s" %
          (len(scripts), len(failed), ", ".join("%s x%d" % (k, v) for k, v in sorted(statuses.items(), key=str))))
    if args.shrink:
        for n, script in enumerate(failed):
            small = shrink(args, script, len(scripts) + n)
            print("SMALLEST %s (--adapter %s): %s" % (script[0], script[1], small))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
