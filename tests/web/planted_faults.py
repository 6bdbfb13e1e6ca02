#!/usr/bin/env python3
"""The checks of the checks: faults planted in copies of the built page, each of which web_test.py must catch.

Each fault is one change to one file of the page, of a kind a broken page has
shown: a blank or wrongly coloured screen, files that never reach the browser's
storage or that one tab's save takes from another, a silent bell, a page that
repaints while idle, keys the browser also acts on, a dead button, a missing
icon. Every change must apply exactly once, so a fault that no longer fits the
page is reported rather than passed.

  planted_faults.py --page build/web --sparn ... --data ... --samples ... --examples ... --work DIR
"""
import argparse
import os
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))

# (name, file, text, planted text)
FAULTS = [
    ('blank canvas', 'sparn-screen.js',
     "const context = canvas.getContext('2d');\n    const scaleX",
     "const context = document.createElement('canvas').getContext('2d');\n    const scaleX"),
    ('red and blue swapped', 'sparn-page.js',
     '    this.screen.draw(image, x, y, width, height);',
     '    for (let i = 0; i < image.data.length; i += 4) {\n'
     '      const red = image.data[i];\n      image.data[i] = image.data[i + 2];\n      image.data[i + 2] = red;\n'
     '    }\n    this.screen.draw(image, x, y, width, height);'),
    ('storage never written', 'sparn-drive.js',
     '      this.list();\n      this.write();\n', '      this.list();\n'),
    ('the whole drive stored from one tab', 'sparn-drive.js',
     "await this.request((store) => store.put({name: name, bytes: bytes, mtime: Date.now()}));",
     "await this.request((store) => {\n"
     "          store.clear();\n"
     "          for (const whole of this.files().keys()) {\n"
     "            store.put({name: whole, bytes: Module.FS.readFile(this.folder + '/' + whole), mtime: 0});\n"
     "          }\n"
     "          return store.count();\n"
     "        });"),
    ('one storage for every copy of the page', 'sparn-drive.js',
     "return 'sparn drive ' + folder;", "return 'sparn drive';"),
    ('silent bell', 'sparn-page.js', 'gain.gain.value = 0.05;', 'gain.gain.value = 0;'),
    ('idle animation loop', 'sparn-page.js',
     '    this.takePlayRequest();\n',
     '    const spin = () => {\n'
     '      this.screen.paint(0, 0, this.screen.picture.width, this.screen.picture.height);\n'
     '      requestAnimationFrame(spin);\n'
     '    };\n    requestAnimationFrame(spin);\n    this.takePlayRequest();\n'),
    ('keys without preventDefault', 'sparn-page.js',
     "    event.preventDefault();\n    if (event.key === 'F11' && plain && event.shiftKey) {",
     "    if (event.key === 'F11' && plain && event.shiftKey) {"),
    ('dead Caps Lock button', 'sparn-page.js',
     "this.button('caps-lock', () => this.push(", "this.button('caps-lock', () => void ("),
    ('no favicon', 'index.html',
     '<link rel="icon" href="favicon.svg" type="image/svg+xml">\n', ''),
]


def plant(page, folder, fault):
    name, file_name, text, planted = fault
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(page, folder)
    path = os.path.join(folder, file_name)
    with open(path, encoding='utf-8') as source:
        content = source.read()
    if content.count(text) != 1:
        raise ValueError('the fault "%s" no longer fits %s (its text is there %d times)' %
                         (name, file_name, content.count(text)))
    with open(path, 'w', encoding='utf-8') as out:
        out.write(content.replace(text, planted))


def check(args, index, fault):
    """(fault, caught, the first failure web_test.py told)."""
    folder = os.path.join(args.work, 'fault%d' % index)
    plant(args.page, os.path.join(folder, 'page'), fault)
    command = [sys.executable, os.path.join(HERE, 'web_test.py'), '--page', os.path.join(folder, 'page'),
               '--sparn', args.sparn, '--data', args.data, '--samples', args.samples, '--examples', args.examples,
               '--work', os.path.join(folder, 'work'), '--fail-fast']
    done = subprocess.run(command, capture_output=True, text=True, timeout=900)
    failures = [line for line in done.stdout.splitlines() if line.startswith('FAILED')]
    return fault[0], done.returncode != 0, failures[0] if failures else done.stdout[-300:] + done.stderr[-300:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ('--page', '--sparn', '--data', '--samples', '--examples', '--work'):
        parser.add_argument(option, required=True)
    parser.add_argument('--jobs', type=int, default=3, help='faults checked at once')
    args = parser.parse_args()
    for option in ('page', 'sparn', 'data', 'samples', 'examples', 'work'):
        setattr(args, option, os.path.abspath(getattr(args, option)))
    os.makedirs(args.work, exist_ok=True)
    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda item: check(args, *item), enumerate(FAULTS)))
    missed = 0
    for name, caught, failure in results:
        if caught:
            print('caught  %s: %s' % (name, failure))
        else:
            missed += 1
            print('MISSED  %s: web_test.py passed with it' % name)
    print('%d of %d planted faults caught in %.0f s' % (len(FAULTS) - missed, len(FAULTS), time.monotonic() - started))
    print('%d passed, %d failed' % (len(FAULTS) - missed, missed))
    return 1 if missed else 0


if __name__ == '__main__':
    sys.exit(main())
