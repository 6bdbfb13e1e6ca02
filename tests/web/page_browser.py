"""Headless Chromium with a profile of its own, driven as a student drives the page.

Keys go in as the browser's own key events (Selenium's, and the DevTools
protocol's for the lock keys Selenium lacks); the screen is read back from the
painted canvas at its real size; the DevTools protocol lowers the storage quota
and reads the tab's CPU time.
"""
import base64
import os
import shutil
import tempfile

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
NAMED_KEYS.update({'F%d' % n: getattr(Keys, 'F%d' % n) for n in range(1, 13)})

# The real lock keys, as the keyboard sends them.
LOCK_KEYS = {'{caps}': ('CapsLock', 20), '{scroll}': ('ScrollLock', 145)}
LOCK_BUTTONS = {'{caps}': 'caps-lock', '{scroll}': 'scroll-lock'}

# Measures what the page's sound actually gives out: every node connected to a
# context's output is also connected to a tap that finds the stretches of sound
# (blocks louder than a whisper) and their pitch from the zero crossings.
SOUND_TAP = r'''
(() => {
  const sound = window.sparnSound = {bursts: [], sounding: false};
  const connect = AudioNode.prototype.connect;
  const taps = new WeakMap();
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      let tap = taps.get(target.context);
      if (!tap) {
        tap = target.context.createScriptProcessor(1024, 1, 1);
        tap.onaudioprocess = (event) => {
          const data = event.inputBuffer.getChannelData(0);
          let sum = 0, crossings = 0;
          for (let i = 0; i < data.length; i++) {
            sum += data[i] * data[i];
            if (i > 0 && (data[i - 1] < 0) !== (data[i] < 0)) crossings++;
          }
          const loud = Math.sqrt(sum / data.length) > 0.003;
          if (loud && !sound.sounding) sound.bursts.push({blocks: 0, crossings: 0});
          if (loud) {
            const burst = sound.bursts[sound.bursts.length - 1];
            burst.blocks += 1;
            burst.crossings += crossings;
            burst.hz = burst.crossings / 2 / (burst.blocks * data.length / event.inputBuffer.sampleRate);
          }
          sound.sounding = loud;
        };
        connect.call(tap, target);
        taps.set(target.context, tap);
      }
      connect.call(this, tap);
    }
    return connect.call(this, target, ...rest);
  };
})();
'''


class Browser:
    """One Chromium with an empty profile; tabs share its storage, as a student's do."""

    def __init__(self, downloads, width=1400, height=900, scale=1.0, block_site_data=False):
        self.profile = tempfile.mkdtemp(prefix='sparn-chromium-')
        self.downloads = downloads
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--window-size=%d,%d' % (width, height), '--force-device-scale-factor=%g' % scale,
                     '--autoplay-policy=user-gesture-required', '--user-data-dir=' + self.profile):
            options.add_argument(flag)
        if os.getuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
        # CI containers give /dev/shm a few megabytes, too few for the renderer.
        options.add_argument('--disable-dev-shm-usage')
        if block_site_data:
            options.add_experimental_option('prefs', {'profile.default_content_setting_values.cookies': 2})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(WAIT_SECONDS)
        self.cdp('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
        self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': SOUND_TAP})

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, url):
        self.driver.get(url)
        self.wait_for_screen()

    def new_tab(self, url):
        self.driver.switch_to.new_window('tab')
        self.cdp('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': self.downloads})
        self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': SOUND_TAP})
        self.open(url)
        return self.driver.current_window_handle

    def wait_for_screen(self):
        """Until the program shows its first screen and waits for a key."""
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda d: d.execute_script(
            'return window.sparnTest !== undefined && sparnTest.timings().firstScreenMs !== null'))
        self.wait_idle()

    def wait_idle(self):
        self.driver.execute_async_script('const done = arguments[arguments.length - 1];'
                                         'sparnTest.whenIdle().then(() => done(true));')

    def flushed(self):
        self.driver.execute_async_script('const done = arguments[arguments.length - 1];'
                                         'sparnTest.flushed().then(() => done(true));')

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def choose(self, element_id, value):
        """Chooses a value of one of the page's lists, as picking it from the list does
        (a list opened in a headless browser would keep the next key)."""
        self.driver.execute_script('const list = document.getElementById(arguments[0]); list.value = arguments[1];'
                                   'list.dispatchEvent(new Event("change"));', element_id, value)
        self.wait_idle()

    def text(self, element_id):
        return self.driver.execute_script('const e = document.getElementById(arguments[0]);'
                                          'return e.hidden ? "" : e.textContent', element_id)

    def type(self, script, locks='keys'):
        """Types a key script's keys, each once the program waits for it. locks:
        'keys' presses the keyboard's own Caps Lock and Scroll Lock, 'buttons'
        clicks the page's buttons, 'ctrl' presses Ctrl+F11 and Ctrl+F12."""
        for token in script.split():
            if token in LOCK_KEYS:
                if locks == 'buttons':
                    self.element(LOCK_BUTTONS[token]).click()
                elif locks == 'ctrl':
                    self.chord(Keys.CONTROL, Keys.F11 if token == '{caps}' else Keys.F12)
                else:
                    self.lock_key(token)
                self.wait_idle()
            elif token.startswith('<') and token.endswith('>'):
                self.press(NAMED_KEYS[token[1:-1]])
            else:
                for character in token:
                    self.press(character)

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()
        self.wait_idle()

    def chord(self, modifier, key):
        """key pressed with modifier held."""
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()
        self.wait_idle()

    def lock_key(self, token):
        name, code = LOCK_KEYS[token]
        for kind in ('rawKeyDown', 'keyUp'):
            self.cdp('Input.dispatchKeyEvent', {'type': kind, 'key': name, 'code': name,
                                                'windowsVirtualKeyCode': code, 'nativeVirtualKeyCode': code})

    def canvas(self):
        """The painted canvas as (width, height, rgb), at its real size in device pixels."""
        shot = self.driver.execute_script('''
            const canvas = document.getElementById('screen');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const rgb = new Uint8Array(data.length / 4 * 3);
            for (let i = 0, j = 0; i < data.length; i += 4, j += 3) {
              rgb[j] = data[i]; rgb[j + 1] = data[i + 1]; rgb[j + 2] = data[i + 2];
            }
            let binary = '';
            for (let i = 0; i < rgb.length; i += 0x8000) {
              binary += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
            }
            const box = canvas.getBoundingClientRect();
            return {width: canvas.width, height: canvas.height, rgb: btoa(binary),
                    shown: box.width > 0 && document.elementFromPoint(box.left + box.width / 2,
                                                                      box.top + box.height / 2) === canvas};
        ''')
        if not shot['shown']:
            raise AssertionError('the screen is hidden or covered on the page (%s)' % self.driver.execute_script(
                'const box = document.getElementById("screen").getBoundingClientRect();'
                'const at = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);'
                'return [box.left, box.top, box.width, box.height, innerWidth, innerHeight, scrollY, '
                'at && (at.id || at.tagName)];'))
        return shot['width'], shot['height'], base64.b64decode(shot['rgb'])

    def timings(self):
        return self.driver.execute_script('return sparnTest.timings()')

    def file_names(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#files button')].map((button) => button.dataset.file)")

    def file_named(self, name):
        """The file of C: that is name in some letter case, as the program finds names; None if none is."""
        found = [listed for listed in self.file_names() if listed.upper() == name.upper()]
        return found[0] if found else None

    def download(self, name):
        """Clicks the Download button of the file that is name in some letter case; the downloaded bytes."""
        name = self.file_named(name) or name
        target = os.path.join(self.downloads, name)
        if os.path.exists(target):
            os.remove(target)
        self.driver.find_element(By.CSS_SELECTOR, '#files button[data-file="%s"]' % name).click()
        return self.downloaded(name)

    def downloaded(self, name):
        target = os.path.join(self.downloads, name)
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda d: os.path.exists(target) and not os.path.exists(target + '.crdownload'))
        with open(target, 'rb') as downloaded:
            return downloaded.read()

    def task_seconds(self):
        """The tab's main-thread time so far (the DevTools protocol's TaskDuration)."""
        metrics = self.cdp('Performance.getMetrics')['metrics']
        return next(metric['value'] for metric in metrics if metric['name'] == 'TaskDuration')

    def process_seconds(self):
        """The CPU time so far of every process of this browser (the browser, its
        renderers, its GPU and utility processes), from /proc."""
        parents = {}
        times = {}
        for entry in os.listdir('/proc'):
            if not entry.isdigit():
                continue
            try:
                with open('/proc/%s/stat' % entry) as stat:
                    fields = stat.read().rsplit(')', 1)[1].split()
            except OSError:
                continue  # ended meanwhile
            parents[int(entry)] = int(fields[1])
            times[int(entry)] = int(fields[11]) + int(fields[12])
        ours = {self.driver.service.process.pid}
        grown = True
        while grown:
            grown = False
            for pid, parent in parents.items():
                if parent in ours and pid not in ours:
                    ours.add(pid)
                    grown = True
        ours.discard(self.driver.service.process.pid)  # chromedriver itself is the test's, not the page's
        return sum(times.get(pid, 0) for pid in ours) / os.sysconf('SC_CLK_TCK')

    def sound(self):
        return self.driver.execute_script('return window.sparnSound.bursts')
