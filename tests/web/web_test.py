#!/usr/bin/env python3
"""The page in headless Chromium, against the native headless runs of the same keys.

The same key scripts typed into the page and given to `sparn --headless` must show
the same screen (the page's unscaled frame against the headless PNG); a file saved
in the page and downloaded must be the bytes the native save writes; a file added
to the page's drive must load. The page's own timings (first screen after loading,
a key's frame) are printed, never judged: speed belongs to benchmarks.

  web_test.py --page build/web --sparn build/dev/src/sparn --data build/dev/data \
              --samples build/dev/samples --work build/web-test
"""
import argparse
import base64
import functools
import http.server
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'
# Generous: a two-core CI machine running other builds.
WAIT_SECONDS = 60

# The key scripts' names as the keys a person presses.
NAMED_KEYS = {
    'Enter': Keys.ENTER, 'Esc': Keys.ESCAPE, 'Tab': Keys.TAB, 'Backspace': Keys.BACKSPACE, 'Space': ' ',
    'Up': Keys.ARROW_UP, 'Down': Keys.ARROW_DOWN, 'Left': Keys.ARROW_LEFT, 'Right': Keys.ARROW_RIGHT,
    'Home': Keys.HOME, 'End': Keys.END, 'PgUp': Keys.PAGE_UP, 'PgDn': Keys.PAGE_DOWN, 'Ins': Keys.INSERT,
    'Del': Keys.DELETE,
}
NAMED_KEYS.update({'F%d' % n: getattr(Keys, 'F%d' % n) for n in range(1, 11)})


def repeat(token, times):
    return ' '.join([token] * times)


TITLE_AND_MENU = '<Space>'
LOAD_AND_DISPLAY = '<Space> <Enter> {name} <Enter> <Enter> <Down> <Down> <Down> <Enter>'
# LANDRED displayed, then a linear stretch from 20 to 130 (Caps Lock moves the right limit).
STRETCH = (LOAD_AND_DISPLAY.format(name='LANDRED') + ' <Space> <Down> <Down> <Down> <Down> <Down> <Enter> <Enter> ' +
           repeat('<Right>', 20) + ' {caps} ' + repeat('<Left>', 125) + ' {caps} <Enter> n')
# LANDRED in the 256-colour view, through the RAINBOW palette, the cursor moved right.
VGA_256 = (LOAD_AND_DISPLAY.format(name='LANDRED') + ' <Space> <Up> <Enter> <Down> <Enter> y RAINBOW.VGA <Enter> '
           '{caps} <Right> <Right> <Right> {caps} <Enter>')
SAVE_LUT = STRETCH + ' <Space> <Right> <Down> <Enter> MYLUT <Enter>'
# The median filter over NOISY through STRETCH into a new file, which is then
# loaded and shown: a long run, during which the page gets its turns.
MEDIAN = ('<Space> <Enter> NOISY <Enter> <Enter> <Down> <Enter> STRETCH <Enter> <Down> <Down> <Enter> <Space> '
          '<Down> <Down> <Down> <Down> <Right> <Enter> <Down> <Down> <Down> <Down> <Enter> noisy <Enter> <Esc> '
          '<Enter> median <Enter> <Enter> <Down> <Down> <Down> <Enter>')
# Save image. with no name: the dialog rings and asks again, its cursor blinking.
BLANK_SAVE = LOAD_AND_DISPLAY.format(name='LANDRED') + ' <Space> <Right> <Enter> <Enter>'
# Long enough for a few blink phases (0.27 s each).
QUIET_SECONDS = 1.2


def decode_png(data):
    """(width, height, rgb bytes) of an 8-bit RGB PNG without interlace."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG file')
    at, packed, width, height = 8, b'', 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if (depth, colour, interlace) != (8, 2, 0):
                raise ValueError('not an 8-bit RGB picture without interlace')
        elif kind == b'IDAT':
            packed += body
    raw = zlib.decompress(packed)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up = previous[x]
            up_left = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, b''.join(rows)


def script_tokens(script):
    return script.split()


class Native:
    """sparn --headless on a copy of the samples as C:."""

    def __init__(self, args):
        self.sparn = os.path.abspath(args.sparn)
        self.data = os.path.abspath(args.data)
        self.samples = os.path.abspath(args.samples)
        self.work = os.path.abspath(args.work)

    def drive(self, name, extra_files=()):
        folder = os.path.join(self.work, name, 'c')
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
        os.makedirs(folder)
        for entry in os.listdir(self.samples):
            if not entry.startswith('.'):
                shutil.copy(os.path.join(self.samples, entry), folder)
        for path in extra_files:
            shutil.copy(path, folder)
        return folder

    def run(self, name, script, extra_files=()):
        """The drive after the run, and the final screen as (width, height, rgb)."""
        folder = self.drive(name, extra_files)
        keys = os.path.join(os.path.dirname(folder), 'keys')
        png = os.path.join(os.path.dirname(folder), 'screen.png')
        self.dump = os.path.join(os.path.dirname(folder), 'screen.txt')
        with open(keys, 'w') as out:
            out.write(script + '\n')
        done = subprocess.run([self.sparn, '--headless', '--keys', keys, '--png', png, '--dump', self.dump,
                               '--data', self.data], cwd=folder, capture_output=True, text=True, timeout=120)
        # Status 3: the script was used up while the program waited for a key.
        if done.returncode != 3:
            raise AssertionError('native run %s ended with %d: %s' % (name, done.returncode, done.stderr))
        with open(png, 'rb') as picture:
            return folder, decode_png(picture.read())

    def bells(self):
        """The bells of the last run, from its dump."""
        with open(self.dump, encoding='utf-8') as dump:
            for line in dump:
                if line.startswith('bells '):
                    return int(line.split()[1])
        raise AssertionError('the dump tells no bells')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class StaticServer:
    """The page folder on a static server on localhost, as make web-serve gives it."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = 'http://127.0.0.1:%d/index.html' % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """Headless Chromium with a profile of its own: an empty browser storage."""

    def __init__(self, downloads):
        self.profile = tempfile.mkdtemp(prefix='sparn-chromium-')
        self.downloads = downloads
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ('--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--window-size=1400,900',
                     '--user-data-dir=' + self.profile):
            options.add_argument(flag)
        if os.getuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
        # CI containers give /dev/shm a few megabytes, too few for the renderer.
        options.add_argument('--disable-dev-shm-usage')
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.frame_keys = []  # the key that ended each of the page's key frames, for the timings
        self.driver.set_script_timeout(WAIT_SECONDS)
        self.driver.execute_cdp_cmd('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, url):
        self.driver.get(url)
        self.wait_for_screen()

    def wait_for_screen(self, reloaded=False):
        """Until the program shows its first screen and waits; reloaded: in a page loaded anew."""
        ready = 'return window.sparnTest !== undefined && sparnTest.frame() !== null'
        self.frame_keys = []  # a page loaded anew counts its frames from the start
        if reloaded:
            ready += ' && window.beforeClearing === undefined'
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda d: d.execute_script(ready))
        self.wait_idle()

    def wait_idle(self):
        self.driver.execute_async_script('const done = arguments[arguments.length - 1];'
                                         'sparnTest.whenIdle().then(() => done(true));')

    def type(self, script):
        """Types the script's keys into the page, each once the program waits for it."""
        for token in script_tokens(script):
            if token == '{caps}':
                # The page's stand-in for Caps Lock, as in the window.
                self.press(token, lambda actions: actions.key_down(Keys.CONTROL).send_keys(Keys.F11).key_up(
                    Keys.CONTROL))
            elif token.startswith('<') and token.endswith('>'):
                self.press(token, lambda actions: actions.send_keys(NAMED_KEYS[token[1:-1]]))
            else:
                for character in token:
                    self.press(character, lambda actions: actions.send_keys(character))

    def press(self, label, act):
        actions = ActionChains(self.driver)
        act(actions)
        actions.perform()
        self.wait_idle()
        # A key the program takes without a frame of its own (a lock key, say) adds none.
        frames = self.driver.execute_script('return sparnTest.timings().keyFrameMs.length')
        self.frame_keys.extend([label] * max(0, frames - len(self.frame_keys)))

    def frame(self):
        frame = self.driver.execute_script('return sparnTest.frame()')
        return frame['width'], frame['height'], base64.b64decode(frame['rgb'])

    def timings(self):
        return self.driver.execute_script('return sparnTest.timings()')

    def file_names(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#files button')].map((button) => button.dataset.file)")


def same_screen(name, page, native, work, size):
    width, height, rgb = page
    native_width, native_height, native_rgb = native
    # The screen the script is written to reach: 640 x 350 for text and the EGA
    # pictures, 320 x 200 for the 256-colour view.
    if (native_width, native_height) != size:
        raise AssertionError('%s: the script ends on a %d x %d screen, not %d x %d' %
                             ((name, native_width, native_height) + size))
    if (width, height) != (native_width, native_height):
        raise AssertionError('%s: the page shows %d x %d, headless %d x %d' %
                             (name, width, height, native_width, native_height))
    if rgb != native_rgb:
        differing = sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != native_rgb[i:i + 3])
        for label, pixels in (('page', rgb), ('headless', native_rgb)):
            with open(os.path.join(work, '%s-%s.ppm' % (name, label)), 'wb') as out:
                out.write(b'P6 %d %d 255\n' % (width, height) + pixels)
        raise AssertionError('%s: %d of %d pixels differ from headless (pictures in %s)' %
                             (name, differing, width * height, work))


def native_file(folder, name):
    """The one file of the native drive that is name in some letter case."""
    found = [entry for entry in os.listdir(folder) if entry.upper() == name]
    if len(found) != 1:
        raise AssertionError('the native run left no %s: %s' % (name, sorted(os.listdir(folder))))
    return found[0]


def download_matches(browser, folder, name):
    """Downloads the file from the page's list and compares it with the native run's."""
    if name not in browser.file_names():
        raise AssertionError('the page lists no %s: %s' % (name, browser.file_names()))
    browser.driver.find_element(By.CSS_SELECTOR, '#files button[data-file="%s"]' % name).click()
    target = os.path.join(browser.downloads, name)
    WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: os.path.exists(target))
    with open(target, 'rb') as downloaded, open(os.path.join(folder, name), 'rb') as native:
        if downloaded.read() != native.read():
            raise AssertionError('the downloaded %s differs from the native one' % name)


class WebTests:
    def __init__(self, args):
        self.args = args
        self.native = Native(args)
        self.work = os.path.abspath(args.work)
        self.page_folder = os.path.abspath(args.page)
        self.server = StaticServer(self.page_folder)
        self.first_screens = []
        self.key_frames = []

    def browser(self, name):
        downloads = os.path.join(self.work, name, 'downloads')
        shutil.rmtree(downloads, ignore_errors=True)
        os.makedirs(downloads)
        return Browser(downloads)

    def record(self, browser, name):
        timings = browser.timings()
        self.first_screens.append(timings['firstScreenMs'])
        frames = timings['keyFrameMs']
        labels = browser.frame_keys + [''] * (len(frames) - len(browser.frame_keys))
        self.key_frames.extend((ms, name, label) for ms, label in zip(frames, labels))

    def screens_match(self, name, script, size=(640, 350), url=None):
        _, native = self.native.run(name, script)
        browser = self.browser(name)
        try:
            browser.open(url or self.server.url)
            browser.type(script)
            same_screen(name, browser.frame(), native, self.work, size)
            self.record(browser, name)
        finally:
            browser.close()

    def test_title_from_file_url(self):
        self.screens_match('title', '', url='file://' + os.path.join(self.page_folder, 'index.html'))

    def test_title_and_main_menu(self):
        self.screens_match('main_menu', TITLE_AND_MENU)

    def test_displayed_sample_with_a_stretch(self):
        self.screens_match('stretch', STRETCH)

    def test_256_colour_view(self):
        self.screens_match('vga_256', VGA_256, size=(320, 200))

    def test_saved_lut_downloads_as_the_native_save(self):
        folder, _ = self.native.run('save_lut', SAVE_LUT)
        saved = native_file(folder, 'MYLUT.STR')
        browser = self.browser('save_lut')
        try:
            browser.open(self.server.url)
            browser.type(SAVE_LUT)
            download_matches(browser, folder, saved)
            # The save outlives the visit; clearing the storage takes it away again.
            browser.open(self.server.url)
            if saved not in browser.file_names():
                raise AssertionError('%s was gone after reloading the page' % saved)
            browser.driver.execute_script('window.beforeClearing = true')
            browser.driver.find_element(By.ID, 'clear-storage').click()
            browser.driver.switch_to.alert.accept()
            browser.wait_for_screen(reloaded=True)
            names = browser.file_names()
            if saved in names or 'LANDRED.DAT' not in names:
                raise AssertionError('after clearing, C: holds %s' % names)
            self.record(browser, 'save_lut')
        finally:
            browser.close()

    def test_filtered_file_matches_the_native_one(self):
        folder, native = self.native.run('median', MEDIAN)
        saved = native_file(folder, 'MEDIAN.DAT')
        browser = self.browser('median')
        try:
            browser.open(self.server.url)
            browser.type(MEDIAN)
            same_screen('median', browser.frame(), native, self.work, (640, 350))
            download_matches(browser, folder, saved)
            self.record(browser, 'median')
        finally:
            browser.close()

    def test_added_file_loads(self):
        # A scene of its own: LANDRED with every value turned over, under a name no sample has.
        with open(os.path.join(self.args.samples, 'LANDRED.DAT'), 'rb') as sample:
            scene = bytearray(sample.read())
        header = 512
        for i in range(header, len(scene)):
            scene[i] = 255 - scene[i]
        own = os.path.join(self.work, 'MYSCENE.DAT')
        os.makedirs(self.work, exist_ok=True)
        with open(own, 'wb') as out:
            out.write(scene)
        script = LOAD_AND_DISPLAY.format(name='MYSCENE')
        _, native = self.native.run('added_file', script, extra_files=[own])
        browser = self.browser('added_file')
        try:
            browser.open(self.server.url)
            browser.driver.find_element(By.ID, 'upload').send_keys(own)
            WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: 'MYSCENE.DAT' in browser.file_names())
            browser.type(script)
            same_screen('added_file', browser.frame(), native, self.work, (640, 350))
            self.record(browser, 'added_file')
        finally:
            browser.close()

    def test_bell_rings_and_idle_sleeps(self):
        self.native.run('bell', BLANK_SAVE)
        native_bells = self.native.bells()
        if native_bells < 1:
            raise AssertionError('the native run rang no bell')
        browser = self.browser('bell')
        try:
            browser.open(self.server.url)
            browser.type(TITLE_AND_MENU)
            # The main menu shows no cursor and nothing blinks: the page sleeps until a key.
            before = browser.driver.execute_script('return sparnTest.timerWakes()')
            time.sleep(QUIET_SECONDS)
            woken = browser.driver.execute_script('return sparnTest.timerWakes()') - before
            if woken != 0:
                raise AssertionError('the idle main menu woke %d times without a key' % woken)
            browser.type(BLANK_SAVE.replace(TITLE_AND_MENU, '', 1))
            bells = browser.driver.execute_script('return sparnTest.bells()')
            if bells != native_bells:
                raise AssertionError('the page rang %d bells, the native run %d' % (bells, native_bells))
            # The name field's cursor blinks: the page wakes for its phases, and only for them.
            before = browser.driver.execute_script('return sparnTest.timerWakes()')
            time.sleep(QUIET_SECONDS)
            woken = browser.driver.execute_script('return sparnTest.timerWakes()') - before
            if not 1 <= woken <= QUIET_SECONDS * 1000 / 267 + 2:
                raise AssertionError('a blinking cursor woke the page %d times in %.1f s' % (woken, QUIET_SECONDS))
            self.record(browser, 'bell')
        finally:
            browser.close()

    def run(self):
        tests = [getattr(self, name) for name in sorted(dir(self)) if name.startswith('test_')]
        failed = 0
        for test in tests:
            started = time.monotonic()
            try:
                test()
                print('ok      %s (%.1f s)' % (test.__name__, time.monotonic() - started), flush=True)
            except Exception as fault:  # every test runs, and each failure is told
                failed += 1
                print('FAILED  %s: %s' % (test.__name__, fault), flush=True)
                traceback.print_exc()
        self.server.close()
        first = [ms for ms in self.first_screens if ms is not None]
        if first:
            print('first screen after loading: median %.0f ms, slowest %.0f ms (goal 1000 ms)' %
                  (statistics.median(first), max(first)))
        if self.key_frames:
            frames = sorted(ms for ms, _, _ in self.key_frames)
            print("a key's frame: median %.1f ms, 95th percentile %.1f ms, slowest %.1f ms over %d keys (goal 16 ms)" %
                  (statistics.median(frames), frames[int(len(frames) * 0.95)], frames[-1], len(frames)))
            over = sorted((frame for frame in self.key_frames if frame[0] > 16), reverse=True)
            print('  over 16 ms: %d keys%s' % (len(over), ''.join(
                '\n    %.1f ms  %s, key %s' % frame for frame in over[:8])))
        print('%d of %d web tests passed' % (len(tests) - failed, len(tests)))
        return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ('--page', '--sparn', '--data', '--samples', '--work'):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    return WebTests(args).run()


if __name__ == '__main__':
    sys.exit(main())
