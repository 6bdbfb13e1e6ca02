#!/usr/bin/env python3
"""The page in headless Chromium, read as a student sees it and driven as a student drives it.

The painted canvas, read back at its real size, must be the picture `sparn
--headless --png-shape 4:3` writes for the same keys; files saved in the page
and downloaded must be the native saves' bytes; the browser's storage must keep
every tab's and every course's files, and a full or blocked storage must be told
while the workbench goes on; the bell must be heard, and an idle page must cost
next to no CPU. The page's timings (first screen, a key's frame, idle CPU) are printed.

  web_test.py --page build/web --sparn build/dev/src/sparn --data build/dev/data \
              --samples build/dev/samples --examples examples --work build/web-test [--fail-fast]
"""
import argparse
import functools
import http.server
import io
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time
import traceback

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from page_browser import WAIT_SECONDS, Browser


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
# The transect's second marker moves with Scroll Lock on, in steps of 20 with Caps Lock.
TRANSECT = ('<Space> <Enter> LANDNIR <Enter> <Enter> <Down> <Down> <Down> <Enter> <Space> '
            '<Down> <Down> <Down> <Down> <Down> <Down> <Right> <Enter> {caps} <Right> {caps} <Left> <Left> '
            '{scroll} {caps} <Left> <Left> <Left> <Down> {caps} {scroll} <Space> <Enter>')
SAVE_LUT = STRETCH + ' <Space> <Right> <Down> <Enter> {name} <Enter>'
# The median filter over NOISY through STRETCH into a new file, which is then
# loaded and shown: a long run, during which the page gets its turns.
MEDIAN = ('<Space> <Enter> NOISY <Enter> <Enter> <Down> <Enter> STRETCH <Enter> <Down> <Down> <Enter> <Space> '
          '<Down> <Down> <Down> <Down> <Right> <Enter> <Down> <Down> <Down> <Down> <Enter> noisy <Enter> <Esc> '
          '<Enter> median <Enter> <Enter> <Down> <Down> <Down> <Enter>')
# Save image. with no name: the dialog rings and asks again, its cursor blinking.
BLANK_SAVE = LOAD_AND_DISPLAY.format(name='LANDRED') + ' <Space> <Right> <Enter> <Enter>'
# Save LUT. of the default LUT under a name.
PLAIN_SAVE_LUT = '<Space> <Right> <Down> <Enter> {name} <Enter>'
# Idle CPU: a page waiting for a key must cost next to nothing, with a blinking
# cursor too: on the tab's main thread (a page that repaints every frame costs a
# quarter of a core and more), and in all of the browser's processes, which idle
# at one or two per cent by themselves (the clock counts in steps of 0.25 % here).
IDLE_SECONDS = 4
IDLE_BOUND = 0.03
IDLE_PROCESSES_BOUND = 0.08
SCREEN_SIZE = (640, 480)


def decode_png(data):
    picture = Image.open(io.BytesIO(data)).convert('RGB')
    return picture.width, picture.height, picture.tobytes()


def enlarged(picture, factor):
    width, height, rgb = picture
    image = Image.frombytes('RGB', (width, height), rgb).resize((width * factor, height * factor), Image.NEAREST)
    return image.width, image.height, image.tobytes()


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
        """The drive after the run, and the final picture at the monitor's 4:3, as (width, height, rgb)."""
        folder = self.drive(name, extra_files)
        keys = os.path.join(os.path.dirname(folder), 'keys')
        png = os.path.join(os.path.dirname(folder), 'screen.png')
        self.dump = os.path.join(os.path.dirname(folder), 'screen.txt')
        with open(keys, 'w') as out:
            out.write(script + '\n')
        done = subprocess.run([self.sparn, '--headless', '--keys', keys, '--png', png, '--png-shape', '4:3',
                               '--dump', self.dump, '--data', self.data], cwd=folder, capture_output=True,
                              text=True, timeout=120)
        # Status 3: the script was used up while the program waited for a key; 0: it ended the program.
        if done.returncode not in (0, 3):
            raise AssertionError('native run %s ended with %d: %s' % (name, done.returncode, done.stderr))
        with open(png, 'rb') as picture:
            return folder, decode_png(picture.read())

    def bells(self):
        with open(self.dump, encoding='utf-8') as dump:
            for line in dump:
                if line.startswith('bells '):
                    return int(line.split()[1])
        raise AssertionError('the dump tells no bells')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    missing = []

    def log_message(self, *args):
        pass

    def send_error(self, code, *args, **kwargs):
        QuietHandler.missing.append('%d %s' % (code, self.path))
        super().send_error(code, *args, **kwargs)


class StaticServer:
    """A folder on a static server on localhost, as make web-serve gives it."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.root = 'http://127.0.0.1:%d/' % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def same_picture(name, page, native, work):
    width, height, rgb = page
    native_width, native_height, native_rgb = native
    if (width, height) != (native_width, native_height):
        return '%s: the canvas is %d x %d, the native picture %d x %d' % (name, width, height, native_width,
                                                                         native_height)
    if rgb == native_rgb:
        return None
    differing = sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != native_rgb[i:i + 3])
    for label, pixels in (('page', rgb), ('native', native_rgb)):
        Image.frombytes('RGB', (width, height), pixels).save(os.path.join(work, '%s-%s.png' % (name, label)))
    return '%s: %d of %d pixels of the canvas differ from the native picture (both in %s)' % (
        name, differing, width * height, work)


def canvas_shows(browser, name, native, work):
    """The canvas shows the native picture, in one of the blink phases within a second."""
    deadline = time.monotonic() + 1.2
    while True:
        problem = same_picture(name, browser.canvas(), native, work)
        if problem is None:
            return
        if time.monotonic() > deadline:
            raise AssertionError(problem)
        time.sleep(0.09)


def native_file(folder, name):
    found = [entry for entry in os.listdir(folder) if entry.upper() == name]
    if len(found) != 1:
        raise AssertionError('the native run left no %s: %s' % (name, sorted(os.listdir(folder))))
    with open(os.path.join(folder, found[0]), 'rb') as saved:
        return saved.read()


class WebTests:
    def __init__(self, args):
        self.args = args
        self.native = Native(args)
        self.work = os.path.abspath(args.work)
        os.makedirs(self.work, exist_ok=True)
        self.page_folder = os.path.abspath(args.page)
        # Two copies of the page under one server, as two courses would put it.
        self.site = os.path.join(self.work, 'site')
        shutil.rmtree(self.site, ignore_errors=True)
        for course in ('course1', 'course2'):
            shutil.copytree(self.page_folder, os.path.join(self.site, course))
        self.server = StaticServer(self.site)
        self.url = self.server.root + 'course1/index.html'
        self.first_screens = []
        self.key_frames = []
        self.idle = []
        self.browsers = []

    def browser(self, name, **options):
        downloads = os.path.join(self.work, name, 'downloads')
        shutil.rmtree(downloads, ignore_errors=True)
        os.makedirs(downloads)
        browser = Browser(downloads, **options)
        self.browsers.append(browser)
        return browser

    def record(self, browser):
        timings = browser.timings()
        self.first_screens.append(timings['firstScreenMs'])
        self.key_frames.extend(timings['keyFrameMs'])

    def at_size(self, browser, factor=1):
        """The screen at a whole multiple of the 4:3 picture, through the page's own choice."""
        browser.choose('screen-size', str(factor))

    # The screens.
    def test_screens_are_the_native_pictures(self):
        # (name, script, how the locks are pressed)
        cases = [('title', '', 'keys'), ('main_menu', TITLE_AND_MENU, 'keys'), ('stretch', STRETCH, 'buttons'),
                 ('vga_256', VGA_256, 'ctrl'), ('transect', TRANSECT, 'keys'), ('median', MEDIAN, 'keys')]
        browser = self.browser('screens')
        for name, script, locks in cases:
            _, native = self.native.run(name, script)
            browser.open(self.url)
            self.at_size(browser)
            browser.type(script, locks)
            canvas_shows(browser, name, native, self.work)
            self.record(browser)

    def test_screen_from_file_url_at_device_scale_2(self):
        _, native = self.native.run('scale2', TITLE_AND_MENU)
        browser = self.browser('scale2', width=2800, height=1800, scale=2)
        browser.open('file://' + os.path.join(self.site, 'course2', 'index.html'))
        self.at_size(browser)
        browser.type(TITLE_AND_MENU)
        canvas_shows(browser, 'scale2', enlarged(native, 2), self.work)

    def test_screen_fills_the_window_sharply(self):
        # (window, device scale factor): the picture fills the room at 4:3 in
        # device pixels, and the lines below the screen stay in sight.
        for width, height, scale in ((1920, 1080, 1), (1280, 800, 1.25), (1366, 768, 1.5), (800, 600, 1),
                                     (1280, 800, 2)):
            name = 'fill_%dx%d_%g' % (width, height, scale)
            browser = self.browser(name, width=width, height=height, scale=scale)
            browser.open(self.url)
            browser.type(TITLE_AND_MENU)
            shape = browser.driver.execute_script('''
                const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
                const status = document.getElementById('status').getBoundingClientRect();
                return {cssWidth: box.width, cssHeight: box.height, width: canvas.width, height: canvas.height,
                        ratio: devicePixelRatio, room: document.getElementById('screen-area').clientWidth,
                        viewHeight: innerHeight, statusBottom: status.bottom};''')
            browser.driver.save_screenshot(os.path.join(self.work, name + '.png'))
            if abs(shape['cssWidth'] * 3 - shape['cssHeight'] * 4) > 4:
                raise AssertionError('%s: the screen is %s, not 4:3' % (name, shape))
            if abs(shape['width'] - shape['cssWidth'] * shape['ratio']) > 1:
                raise AssertionError('%s: the canvas has %d device pixels for %.1f CSS pixels at %g' % (
                    name, shape['width'], shape['cssWidth'], shape['ratio']))
            if shape['cssWidth'] < min(shape['room'], (shape['viewHeight'] - 120) * 4 / 3) - 2:
                raise AssertionError('%s: the screen leaves room unused: %s' % (name, shape))
            if shape['statusBottom'] > shape['viewHeight']:
                raise AssertionError('%s: the line below the screen is out of sight: %s' % (name, shape))
            browser.close()
            self.browsers.remove(browser)

    # Files and the browser's storage.
    def test_saved_lut_downloads_as_the_native_save_and_stays(self):
        script = SAVE_LUT.replace('{name}', 'MYLUT')
        folder, _ = self.native.run('save_lut', script)
        saved = native_file(folder, 'MYLUT.STR')
        browser = self.browser('save_lut')
        browser.open(self.url)
        browser.type(script, 'ctrl')
        if browser.download('MYLUT.STR') != saved:
            raise AssertionError('the downloaded MYLUT.STR differs from the native save')
        browser.flushed()
        browser.open(self.url)
        if not browser.file_named('MYLUT.STR'):
            raise AssertionError('MYLUT.STR was gone after reloading the page')
        if browser.download('MYLUT.STR') != saved:
            raise AssertionError('MYLUT.STR came back from the storage changed')
        browser.element('clear-storage').click()
        browser.driver.switch_to.alert.accept()
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: not browser.file_named('MYLUT.STR'))
        browser.wait_for_screen()
        names = browser.file_names()
        if browser.file_named('MYLUT.STR') or 'LANDRED.DAT' not in names:
            raise AssertionError('after clearing, C: holds %s' % names)

    def test_two_tabs_and_two_courses_keep_every_file(self):
        stretched_folder, _ = self.native.run('same_a', SAVE_LUT.replace('{name}', 'SAME'))
        plain_folder, _ = self.native.run('same_b', PLAIN_SAVE_LUT.replace('{name}', 'SAME'))
        later = native_file(plain_folder, 'SAME.STR')
        if later == native_file(stretched_folder, 'SAME.STR'):
            raise AssertionError('the two saves of SAME.STR should differ')
        browser = self.browser('tabs')
        tab_a = browser.new_tab(self.url)
        tab_b = browser.new_tab(self.url)
        browser.driver.switch_to.window(tab_a)
        browser.type(SAVE_LUT.replace('{name}', 'TABA'), 'ctrl')
        browser.flushed()
        browser.driver.switch_to.window(tab_b)
        browser.type(PLAIN_SAVE_LUT.replace('{name}', 'TABB'))
        browser.flushed()
        # One name from both tabs: the later save is the one kept, whole.
        # Save LUT. stays chosen after a save.
        browser.driver.switch_to.window(tab_a)
        browser.type('<Enter> SAME <Enter>')
        browser.flushed()
        browser.driver.switch_to.window(tab_b)
        browser.type('<Enter> SAME <Enter>')
        browser.flushed()
        browser.new_tab(self.url)
        names = browser.file_names()
        if not all(browser.file_named(name) for name in ('TABA.STR', 'TABB.STR', 'SAME.STR')):
            raise AssertionError('a third tab finds %s, not TABA.STR, TABB.STR and SAME.STR' % names)
        if browser.download('SAME.STR') != later:
            raise AssertionError('SAME.STR is not the later of the two saves')
        # Another course on the same server, over HTTP and from the disk, has a drive of its own.
        for other in (self.server.root + 'course2/index.html',
                      'file://' + os.path.join(self.site, 'course2', 'index.html')):
            browser.new_tab(other)
            if browser.file_named('TABA.STR'):
                raise AssertionError('%s sees the files of course1' % other)
        browser.new_tab('file://' + os.path.join(self.site, 'course1', 'index.html'))
        browser.type(PLAIN_SAVE_LUT.replace('{name}', 'DISK1'))
        browser.flushed()
        browser.new_tab('file://' + os.path.join(self.site, 'course2', 'index.html'))
        if browser.file_named('DISK1.STR'):
            raise AssertionError('the copy of the page in course2 on the disk sees course1\'s DISK1.STR')

    def test_files_of_the_earlier_page_come_over(self):
        # The earlier page kept C: in the site's storage "/c", as the program's file system lays it out.
        with open(os.path.join(self.site, 'blank.html'), 'w') as out:
            out.write('<!DOCTYPE html><link rel="icon" href="data:,"><title>blank</title>')
        browser = self.browser('earlier')
        browser.driver.get(self.server.root + 'blank.html')
        browser.driver.execute_async_script('''
            const done = arguments[arguments.length - 1];
            const opening = indexedDB.open('/c', 21);
            opening.onupgradeneeded = () => opening.result.createObjectStore('FILE_DATA');
            opening.onsuccess = () => {
                const transaction = opening.result.transaction('FILE_DATA', 'readwrite');
                transaction.objectStore('FILE_DATA').put(
                    {timestamp: new Date(), mode: 33206, contents: new Uint8Array([1, 2, 3, 4])}, '/c/OLD.STR');
                transaction.oncomplete = () => {
                    opening.result.close();
                    done(true);
                };
            };''')
        browser.open(self.url)
        if browser.download('OLD.STR') != bytes([1, 2, 3, 4]):
            raise AssertionError('the earlier page\'s OLD.STR did not come over')

    def own_scene(self, name, size=None):
        """LANDRED with every value turned over (or size bytes of it), under a name no sample has."""
        with open(os.path.join(self.args.samples, 'LANDRED.DAT'), 'rb') as sample:
            scene = bytearray(sample.read())
        for i in range(512, len(scene)):
            scene[i] = 255 - scene[i]
        if size is not None:
            scene = (scene * (size // len(scene) + 1))[:size]
        path = os.path.join(self.work, name)
        with open(path, 'wb') as out:
            out.write(scene)
        return path

    def test_added_file_loads_and_outlives_a_reload(self):
        own = self.own_scene('MYSCENE.DAT')
        script = LOAD_AND_DISPLAY.format(name='MYSCENE')
        _, native = self.native.run('added_file', script, extra_files=[own])
        browser = self.browser('added_file')
        browser.open(self.url)
        browser.element('upload').send_keys(own)
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: 'Added to C: MYSCENE.DAT' in browser.text('status'))
        browser.flushed()
        browser.open(self.url)
        self.at_size(browser)
        browser.type(script)
        canvas_shows(browser, 'added_file', native, self.work)

    def test_upload_names_follow_the_workbench_rules(self):
        own = self.own_scene('nul.dat')
        browser = self.browser('names')
        browser.open(self.url)
        browser.element('upload').send_keys(own)
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: self.alert(d))
        alert = browser.driver.switch_to.alert
        if 'device' not in alert.text:
            raise AssertionError('NUL.DAT is refused as "%s", not as a device' % alert.text)
        alert.accept()  # the name offered
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: browser.file_named('NUL_.DAT'))
        # A file named like a sample replaces it only when the student says so.
        landred = os.path.join(self.work, 'landred.dat')
        shutil.copy(own, landred)
        before = browser.download('LANDRED.DAT')
        browser.element('upload').send_keys(landred)
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: self.alert(d))
        browser.driver.switch_to.alert.dismiss()
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: 'Not added' in browser.text('status'))
        if browser.download('LANDRED.DAT') != before:
            raise AssertionError('an upload replaced the sample LANDRED.DAT without asking')
        if [name for name in browser.file_names() if name.upper() == 'LANDRED.DAT'] != ['LANDRED.DAT']:
            raise AssertionError('C: holds two LANDRED.DATs: %s' % browser.file_names())

    @staticmethod
    def alert(driver):
        try:
            return driver.switch_to.alert is not None
        except Exception:  # no alert yet
            return False

    def test_full_storage_says_so_and_the_workbench_goes_on(self):
        browser = self.browser('quota')
        browser.open(self.url)
        browser.cdp('Storage.overrideQuotaForOrigin', {'origin': self.server.root.rstrip('/'),
                                                       'quotaSize': 1 << 20})
        big = self.own_scene('BIG.DAT', size=3 << 20)
        browser.element('upload').send_keys(big)
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: browser.text('storage-problem'))
        problem = browser.text('storage-problem')
        if 'BIG.DAT' not in problem or 'full' not in problem:
            raise AssertionError('the full storage is told as "%s"' % problem)
        if 'Added to C: BIG.DAT' in browser.text('status'):
            raise AssertionError('the page says BIG.DAT was added though the storage refused it')
        if 'stays in this browser' in browser.text('drive-note'):
            raise AssertionError('the drive note still promises that files stay: %s' % browser.text('drive-note'))
        # The workbench answers and saves, in memory at once.
        browser.type(PLAIN_SAVE_LUT.replace('{name}', 'AFTER'))
        if not browser.file_named('AFTER.STR'):
            raise AssertionError('the save after a full storage is not on C:')
        browser.type('<Enter> AFTER2 <Enter>')
        if not browser.file_named('AFTER2.STR'):
            raise AssertionError('the workbench stopped answering after a full storage')

    def test_blocked_site_data_says_so_and_the_workbench_goes_on(self):
        browser = self.browser('blocked', block_site_data=True)
        browser.open(self.url)
        note = browser.text('drive-note')
        if 'keeps no files' not in note:
            raise AssertionError('with site data blocked the drive note says "%s"' % note)
        browser.type(PLAIN_SAVE_LUT.replace('{name}', 'BLOCKED'))
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: browser.text('storage-problem'))
        problem = browser.text('storage-problem')
        if 'BLOCKED.STR' not in problem.upper() or 'allow site data' not in problem:
            raise AssertionError('a save with site data blocked is told as "%s"' % problem)
        if browser.text('fault'):
            raise AssertionError('the page shows a fault: %s' % browser.text('fault'))
        browser.type('<Enter> AGAIN <Enter>')
        if not browser.file_named('AGAIN.STR'):
            raise AssertionError('the workbench stopped answering with site data blocked')
        # The exercises play without site data too.
        browser.choose('play-speed', '100')
        browser.driver.find_element(By.CSS_SELECTOR, 'button[data-exercise="1_linear_stretch.keys"]').click()
        # Starting anew loses the files that lasted this visit only, and the page says so first.
        question = browser.driver.switch_to.alert.text
        if 'BLOCKED' not in question.upper() or 'gone' not in question:
            raise AssertionError('Play with unkept files asks "%s"' % question)
        browser.driver.switch_to.alert.accept()
        WebDriverWait(browser.driver, WAIT_SECONDS).until(
            lambda d: 'has ended: the keyboard is yours' in browser.text('play-status'))

    # The class material.
    def test_exercise_plays_to_the_headless_screen(self):
        with open(os.path.join(self.args.examples, '4_river_transects.keys')) as script:
            text = script.read()
        folder, native = self.native.run('play', text)
        browser = self.browser('play')
        browser.open(self.url)
        self.at_size(browser)
        browser.choose('play-speed', '100')
        browser.driver.find_element(By.CSS_SELECTOR, 'button[data-exercise="4_river_transects.keys"]').click()
        WebDriverWait(browser.driver, WAIT_SECONDS * 2).until(
            lambda d: 'has ended: the keyboard is yours' in browser.text('play-status'))
        browser.wait_idle()
        canvas_shows(browser, 'play', native, self.work)
        # The snapshots the script asks for are the headless run's: its dump byte for byte, its picture.
        for snapshot in ('transect_red', 'transect_nir'):
            if browser.download(snapshot + '.txt') != native_file(folder, snapshot.upper() + '.TXT'):
                raise AssertionError('the played %s.txt differs from the headless one' % snapshot)
            problem = same_picture(snapshot, decode_png(browser.download(snapshot + '.png')),
                                   decode_png(native_file(folder, snapshot.upper() + '.PNG')), self.work)
            if problem:
                raise AssertionError(problem)

    def test_opened_exercise_plays_and_the_help_names_the_page_keys(self):
        # An exercise a teacher opens from the computer; its snapshot shows the overview's help.
        opened = os.path.join(self.work, 'helpview.keys')
        with open(opened, 'w') as out:
            out.write('# Exercise: the overview.\n\nh {snap:helpview} <Esc>\n')
        browser = self.browser('opened')
        browser.open(self.url)
        browser.element('exercise-file').send_keys(opened)
        browser.choose('play-speed', '100')
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: d.find_elements(
            By.CSS_SELECTOR, 'button[data-exercise="helpview.keys"]'))
        browser.driver.find_element(By.CSS_SELECTOR, 'button[data-exercise="helpview.keys"]').click()
        WebDriverWait(browser.driver, WAIT_SECONDS).until(
            lambda d: 'has ended: the keyboard is yours' in browser.text('play-status'))
        browser.wait_idle()
        help_text = browser.download('helpview.txt').decode('utf-8')
        if 'F12 screenshot, Shift+F12 record' not in help_text or 'F11 full screen' in help_text:
            raise AssertionError('the page\'s help names the window\'s keys:\n' + help_text)

    def test_teacher_exercise_beside_the_page_plays_and_pauses(self):
        # A teacher's exercise: a file in exercises/ and its entry in exercises.js.
        course = os.path.join(self.site, 'course2')
        with open(os.path.join(course, 'exercises', 'mine.keys'), 'w') as out:
            out.write('# My exercise: the menu, slowly.\n\n<Space>\n<Down>\n<Down>\n<Down>\n<Down>\n')
        listing = os.path.join(course, 'exercises.js')
        with open(listing) as source:
            text = source.read()
        with open(listing, 'w') as out:
            out.write(text + 'window.sparnExercises.push({"file": "exercises/mine.keys"});\n')
        browser = self.browser('teacher')
        browser.open(self.server.root + 'course2/index.html')
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: 'My exercise' in d.execute_script(
            'return document.getElementById("exercise-list").textContent'))
        browser.driver.find_element(By.CSS_SELECTOR, 'button[data-exercise="mine.keys"]').click()
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: 'line 4 of' in browser.text('play-status'))
        browser.press(' ')
        if not browser.text('play-status').startswith('Paused at mine.keys'):
            raise AssertionError('Space did not pause the play: "%s"' % browser.text('play-status'))
        keys = len(browser.timings()['keyFrameMs'])
        time.sleep(2)
        if len(browser.timings()['keyFrameMs']) != keys:
            raise AssertionError('the paused play went on')
        browser.press(' ')
        WebDriverWait(browser.driver, WAIT_SECONDS).until(
            lambda d: 'has ended: the keyboard is yours' in browser.text('play-status'))
        browser.wait_idle()
        _, native = self.native.run('teacher', '<Space> <Down> <Down> <Down> <Down>')
        self.at_size(browser)
        canvas_shows(browser, 'teacher', native, self.work)
        # The keyboard is the student's again.
        browser.type('<Up>')
        _, native = self.native.run('teacher_after', '<Space> <Down> <Down> <Down>')
        canvas_shows(browser, 'teacher_after', native, self.work)

    def test_recording_downloads_a_script_that_replays(self):
        browser = self.browser('recording')
        browser.open(self.url)
        self.at_size(browser)
        browser.element('record').click()
        browser.wait_idle()
        browser.type(STRETCH, 'buttons')
        browser.press(Keys.F12)  # a screenshot while recording: its snapshot is in the script
        shot = browser.downloaded('sparn-0001.png')
        browser.element('record').click()
        browser.wait_idle()
        script = browser.downloaded('sparn-0001.keys').decode('utf-8')
        if '{snap:sparn-0001}' not in script:
            raise AssertionError('the recording has no snapshot of its screenshot:\n' + script)
        _, native = self.native.run('recording', script)
        canvas_shows(browser, 'recording', native, self.work)
        if decode_png(shot) != native:
            raise AssertionError('the screenshot is not the native 4:3 picture of the screen')

    def test_program_end_offers_start_again(self):
        browser = self.browser('end')
        browser.open(self.url)
        browser.type('<Space> <Esc>')
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: d.execute_script('return sparnTest.ended()'))
        if 'has ended' not in browser.text('status') or not browser.text('start-again'):
            raise AssertionError('the end is told as "%s"' % browser.text('status'))
        # The browser's own keys work again.
        prevented = browser.driver.execute_script('''
            const event = new KeyboardEvent('keydown', {key: 'F5', code: 'F5', bubbles: true, cancelable: true});
            document.getElementById('screen').dispatchEvent(event);
            return event.defaultPrevented;''')
        if prevented:
            raise AssertionError('F5 does not reach the browser after the program ended')
        browser.element('start-again').click()
        browser.wait_for_screen()

    def test_broken_copy_says_so(self):
        broken = os.path.join(self.site, 'broken')
        shutil.copytree(self.page_folder, broken, dirs_exist_ok=True)
        os.remove(os.path.join(broken, 'sparn.js'))
        browser = self.browser('broken')
        browser.driver.get(self.server.root + 'broken/index.html')
        WebDriverWait(browser.driver, WAIT_SECONDS).until(lambda d: 'sparn.js' in browser.text('fault'))
        if 'Loading' in browser.text('status'):
            raise AssertionError('a copy without sparn.js still says "%s"' % browser.text('status'))
        QuietHandler.missing = [entry for entry in QuietHandler.missing if '/broken/' not in entry]

    # Keys, the bell, idle.
    def test_keys_stay_with_the_workbench(self):
        browser = self.browser('keys')
        browser.open(self.url)
        browser.driver.execute_script('''
            window.keysLeft = [];
            window.addEventListener('keydown', (event) => {
              if (!event.defaultPrevented) window.keysLeft.push(event.key);
            });''')
        browser.type('<Space> <Down> <Up> <Tab> <Backspace> <F1> <PgDn> <Home> x h <Esc>')
        browser.chord(Keys.CONTROL, 's')
        left = browser.driver.execute_script('return window.keysLeft')
        if left:
            raise AssertionError('the browser also acted on %s' % left)
        focused = browser.driver.execute_script('return document.activeElement.id')
        if focused != 'screen':
            raise AssertionError('after the keys the keyboard is with "%s", not the screen' % focused)
        # Shift+F11 hands the keyboard to the page's buttons, Esc gives it back.
        browser.chord(Keys.SHIFT, Keys.F11)
        if browser.driver.execute_script('return document.activeElement.id') != 'caps-lock':
            raise AssertionError('Shift+F11 did not take the keyboard to the buttons')
        browser.press(Keys.ESCAPE)
        if browser.driver.execute_script('return document.activeElement.id') != 'screen':
            raise AssertionError('Esc on a button did not give the keyboard back to the screen')

    def test_bell_is_heard(self):
        self.native.run('bell', BLANK_SAVE)
        native_bells = self.native.bells()
        if native_bells < 1:
            raise AssertionError('the native run rang no bell')
        browser = self.browser('bell')
        browser.open(self.url)
        browser.type(BLANK_SAVE)
        time.sleep(0.5)
        bursts = browser.sound()
        if len(bursts) != native_bells:
            raise AssertionError('the page sounded %d times (%s), the native run rang %d bells' % (
                len(bursts), bursts, native_bells))
        for burst in bursts:
            if not 700 < burst.get('hz', 0) < 1100:
                raise AssertionError('the bell sounds at %.0f Hz, not near 896 Hz' % burst.get('hz', 0))

    def test_idle_page_costs_next_to_no_cpu(self):
        # A large screen at a display scale of 2, as on a laptop with a sharp screen:
        # there, painting more than the blinking cells shows most.
        browser = self.browser('idle', width=1400, height=900, scale=1)
        browser.open(self.url)
        browser.cdp('Performance.enable')
        # The main menu (nothing blinks), then the name field of Load image. (its cursor blinks).
        for name, script in (('main menu', TITLE_AND_MENU), ('blinking cursor', '<Enter>')):
            browser.type(script)
            time.sleep(0.5)
            before, started = browser.task_seconds(), time.monotonic()
            processes_before = browser.process_seconds()
            time.sleep(IDLE_SECONDS)
            share = (browser.task_seconds() - before) / (time.monotonic() - started)
            process_share = (browser.process_seconds() - processes_before) / (time.monotonic() - started)
            self.idle.append((name, share, process_share))
            if share > IDLE_BOUND:
                raise AssertionError('the idle page at the %s used %.1f %% of a core (bound %.0f %%)' % (
                    name, share * 100, IDLE_BOUND * 100))
            if process_share > IDLE_PROCESSES_BOUND:
                raise AssertionError('the browser with the idle page at the %s used %.1f %% of a core (bound %.0f %%)'
                                     % (name, process_share * 100, IDLE_PROCESSES_BOUND * 100))

    def run(self):
        tests = [getattr(self, name) for name in sorted(dir(self)) if name.startswith('test_')]
        if self.args.only:
            tests = [test for test in tests if self.args.only in test.__name__]
        failed = 0
        for test in tests:
            started = time.monotonic()
            try:
                test()
                print('ok      %s (%.1f s)' % (test.__name__, time.monotonic() - started), flush=True)
            except Exception as fault:  # every test runs, and each failure is told
                failed += 1
                print('FAILED  %s: %s' % (test.__name__, fault), flush=True)
                if not self.args.fail_fast:
                    traceback.print_exc()
            finally:
                for browser in self.browsers:
                    browser.close()
                self.browsers = []
            if failed and self.args.fail_fast:
                break
        passed = len(tests) - failed
        if QuietHandler.missing:
            failed += 1
            print('FAILED  the server was asked for files the page lacks: %s' % sorted(set(QuietHandler.missing)))
        self.server.close()
        self.report()
        print('%d passed, %d failed' % (passed, failed))
        return 1 if failed else 0

    def report(self):
        first = [ms for ms in self.first_screens if ms is not None]
        if first:
            print('first screen after loading: median %.0f ms, slowest %.0f ms' % (statistics.median(first),
                                                                                 max(first)))
        if self.key_frames:
            frames = sorted(self.key_frames)
            print("a key's frame: median %.1f ms, 95th percentile %.1f ms, slowest %.1f ms over %d keys" %
                  (statistics.median(frames), frames[int(len(frames) * 0.95)], frames[-1], len(frames)))
        for name, share, process_share in self.idle:
            print('idle CPU at the %s: %.2f %% of a core on the main thread, %.2f %% in all of the browser' %
                  (name, share * 100, process_share * 100))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ('--page', '--sparn', '--data', '--samples', '--examples', '--work'):
        parser.add_argument(option, required=True)
    parser.add_argument('--fail-fast', action='store_true', help='stop at the first failure')
    parser.add_argument('--only', help='run only the tests whose name holds this')
    args = parser.parse_args()
    return WebTests(args).run()


if __name__ == '__main__':
    sys.exit(main())
