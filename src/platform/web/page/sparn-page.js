'use strict';
// The page around the program: it keeps the key events until the program asks
// for them, shows its frames on the canvas at the monitor's 4:3 shape, rings
// the bell, and looks after drive C: (adding files, downloads, the browser's
// storage). The program calls in through Module.page.

(function () {
  // The files a student may add: images, headers, stretch tables and palettes.
  const ADDABLE = ['DAT', 'HDR', 'STR', 'PAL', 'VGA'];
  const DOS_NAME = /^[A-Z0-9_$~!#%&@^(){}'`-]{1,8}\.[A-Z0-9_$~!#%&@^(){}'`-]{1,3}$/;
  const MODIFIER_SHIFT = 1, MODIFIER_CTRL = 2, MODIFIER_ALT = 4, MODIFIER_META = 8;
  const MODIFIER_KEYS = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'NumLock'];
  // The BIOS bell: about 896 Hz for a tenth of a second.
  const BELL_HZ = 896, BELL_SECONDS = 0.1;

  class Page {
    constructor() {
      this.events = [];
      this.wake = null;
      this.waiting = false;
      this.idleWatchers = [];
      this.ended = false;
      this.frame = null;      // the last frame shown: {width, height, rgb}
      this.reference = null;  // the screen's picture in the phase that shows blinking text
      this.firstScreenMs = null;
      this.keyFrameMs = [];
      this.pendingKeyTime = null;
      this.drive = null;
      this.known = new Map();  // name -> "size mtime" at the last look
      this.saved = new Set();  // names written or added in this visit
      this.syncing = false;
      this.syncAgain = false;
      this.audio = null;
      this.bells = 0;
      this.timerWakes = 0;  // wake-ups with no event: the blink phases of the cursor and of blinking text

      this.canvas = document.getElementById('screen');
      this.status = document.getElementById('status');
      this.frameCanvas = document.createElement('canvas');
      this.scaledCanvas = document.createElement('canvas');
      document.addEventListener('keydown', (event) => this.onKeyDown(event));
      window.addEventListener('resize', () => this.paint());
      this.button('caps-lock', () => this.push({code: '', key: 'CapsLock', modifiers: 0, time: performance.now()}));
      this.button('scroll-lock', () => this.push({code: '', key: 'ScrollLock', modifiers: 0, time: performance.now()}));
      this.button('clear-storage', () => this.clearStorage());
      document.getElementById('upload').addEventListener('change', (event) => this.addFiles(event.target));
      this.canvas.focus();
    }

    button(id, action) {
      document.getElementById(id).addEventListener('click', () => {
        action();
        this.canvas.focus();  // keys go to the program again, not to the button
      });
    }

    note(text) {
      this.status.textContent = text;
    }

    // Keys: every key press is the program's, but for the browser's own F11 and
    // F12 and the system's shortcuts with the Meta key.
    onKeyDown(event) {
      if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
      const ctrl = event.ctrlKey;
      if (event.metaKey || ((event.key === 'F11' || event.key === 'F12') && !ctrl)) return;
      event.preventDefault();
      if (MODIFIER_KEYS.includes(event.key)) return;  // they only change what the next key means
      if (this.ended) return;
      const modifiers = (event.shiftKey ? MODIFIER_SHIFT : 0) | (ctrl ? MODIFIER_CTRL : 0) |
                        (event.altKey ? MODIFIER_ALT : 0) | (event.metaKey ? MODIFIER_META : 0);
      this.push({code: event.code, key: event.key, modifiers: modifiers, time: event.timeStamp});
    }

    push(event) {
      this.events.push(event);
      this.waiting = false;
      if (this.wake) this.wake();
    }

    // The program's side.
    takeEvent() {
      const event = this.events.shift();
      if (!event) return null;
      if (this.pendingKeyTime === null) this.pendingKeyTime = event.time;
      return event;
    }

    nextEvent(timeoutMs) {
      if (this.events.length > 0) return Promise.resolve();
      this.waiting = true;
      const watchers = this.idleWatchers;
      this.idleWatchers = [];
      watchers.forEach((watcher) => watcher());
      return new Promise((resolve) => {
        let timer = null;
        this.wake = () => {
          if (timer !== null) clearTimeout(timer);
          this.wake = null;
          resolve();
        };
        if (timeoutMs >= 0) {
          timer = setTimeout(() => {
            this.timerWakes += 1;
            this.wake();
          }, timeoutMs);
        }
      });
    }

    // A turn for the page while the program is busy: a message to itself, which,
    // unlike a timer, is neither held back to 4 ms nor slowed in a hidden tab.
    giveTurn() {
      if (this.turns === undefined) {
        this.turns = new MessageChannel();
        this.turnEnds = [];
        this.turns.port1.onmessage = () => this.turnEnds.shift()();
      }
      return new Promise((resolve) => {
        this.turnEnds.push(resolve);
        this.turns.port2.postMessage(null);
      });
    }

    // The program has shown what a key did and waits for the next one.
    idle() {
      if (this.pendingKeyTime !== null) {
        this.keyFrameMs.push(performance.now() - this.pendingKeyTime);
        this.pendingKeyTime = null;
      }
      this.lookAtDrive();
      // After the frame is painted.
      if (this.audio === null) setTimeout(() => this.prepareSound(), 100);
    }

    whenIdle() {
      if (this.ended || (this.waiting && this.events.length === 0)) return Promise.resolve();
      return new Promise((resolve) => this.idleWatchers.push(resolve));
    }

    showLocks(caps, scroll) {
      document.getElementById('locks').textContent =
          'Caps Lock ' + (caps ? 'on' : 'off') + ' \u00b7 Scroll Lock ' + (scroll ? 'on' : 'off');
    }

    programEnded(status) {
      this.ended = true;
      this.lookAtDrive();
      this.note('sparn has ended' + (status === 0 ? '' : ' (status ' + status + ')') +
                '. Reload the page to start it again.');
      this.idleWatchers.forEach((watcher) => watcher());
      this.idleWatchers = [];
    }

    // The browser lets a page sound once a key was pressed in it. Making the sound
    // device can take a while, so it is made while the program waits, not in a key's frame.
    prepareSound() {
      if (this.audio !== null || !window.AudioContext) return;
      if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
      this.audio = new AudioContext();
    }

    bell() {
      this.bells += 1;
      this.prepareSound();
      const audio = this.audio;
      if (audio === null) return;
      if (audio.state === 'suspended') audio.resume();
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = BELL_HZ;
      gain.gain.value = 0.05;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + BELL_SECONDS);
    }

    // The screen.
    draw(rgb, width, height, reference, shown) {
      if (reference) this.reference = {width: width, height: height, rgb: rgb.slice()};
      if (!shown) return;
      this.frame = {width: width, height: height, rgb: rgb};
      const frameCanvas = this.frameCanvas;
      if (frameCanvas.width !== width || frameCanvas.height !== height) {
        frameCanvas.width = width;
        frameCanvas.height = height;
      }
      const context = frameCanvas.getContext('2d');
      const image = context.createImageData(width, height);
      const rgba = image.data;
      for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
        rgba[j] = rgb[i];
        rgba[j + 1] = rgb[i + 1];
        rgba[j + 2] = rgb[i + 2];
        rgba[j + 3] = 255;
      }
      context.putImageData(image, 0, 0);
      this.paint();
      if (this.firstScreenMs === null) {
        this.firstScreenMs = performance.now();
        this.note('');
      }
    }

    // The frame at 4:3 (640 x 350 shows as 640 x 480), the largest whole multiple
    // that fits; every frame pixel is first copied to a whole block of screen
    // pixels, and only the last step to the canvas's size smooths, so pixels stay sharp.
    paint() {
      if (this.frame === null) return;
      const width = this.frame.width, height = this.frame.height;
      const shownWidth = width, shownHeight = width * 3 / 4;
      const area = document.getElementById('screen-area');
      const roomWidth = Math.max(1, area.clientWidth);
      const roomHeight = Math.max(1, window.innerHeight - this.canvas.getBoundingClientRect().top -
                                         this.status.offsetHeight - 24);
      // A low window scrolls rather than shrinking the screen; only a narrow one shrinks it.
      let scale = Math.floor(Math.min(roomWidth / shownWidth, roomHeight / shownHeight));
      if (scale < 1) scale = Math.min(1, roomWidth / shownWidth);
      const cssWidth = Math.round(shownWidth * scale), cssHeight = Math.round(shownHeight * scale);
      const ratio = window.devicePixelRatio || 1;
      const targetWidth = Math.round(cssWidth * ratio), targetHeight = Math.round(cssHeight * ratio);
      const canvas = this.canvas;
      canvas.style.width = cssWidth + 'px';
      canvas.style.height = cssHeight + 'px';
      if (canvas.width !== targetWidth || canvas.height !== targetHeight) {
        canvas.width = targetWidth;
        canvas.height = targetHeight;
      }
      const blockWidth = Math.max(1, Math.ceil(targetWidth / width));
      const blockHeight = Math.max(1, Math.ceil(targetHeight / height));
      const scaled = this.scaledCanvas;
      if (scaled.width !== width * blockWidth || scaled.height !== height * blockHeight) {
        scaled.width = width * blockWidth;
        scaled.height = height * blockHeight;
      }
      const scaledContext = scaled.getContext('2d');
      scaledContext.imageSmoothingEnabled = false;
      scaledContext.drawImage(this.frameCanvas, 0, 0, scaled.width, scaled.height);
      const context = canvas.getContext('2d');
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      context.drawImage(scaled, 0, 0, targetWidth, targetHeight);
    }

    // Drive C: in the browser's storage.
    setDrive(path) {
      this.drive = path;
      this.lookAtDrive();
    }

    driveFiles() {
      const files = new Map();
      for (const name of Module.FS.readdir(this.drive)) {
        if (name === '.' || name === '..') continue;
        const stat = Module.FS.stat(this.drive + '/' + name);
        if (Module.FS.isFile(stat.mode)) files.set(name, stat.size + ' ' + stat.mtime.getTime());
      }
      return files;
    }

    // After each key: what changed on C: is stored, and the list shows it.
    lookAtDrive() {
      if (this.drive === null) return;
      const files = this.driveFiles();
      let changed = files.size !== this.known.size;
      for (const [name, signature] of files) {
        if (this.known.get(name) === signature) continue;
        changed = true;
        if (this.known.size > 0 || this.listed) this.saved.add(name);
      }
      this.known = files;
      if (!changed && this.listed) return;
      this.listed = true;
      this.listFiles(files);
      this.store();
    }

    store() {
      if (this.syncing) {
        this.syncAgain = true;
        return;
      }
      this.syncing = true;
      Module.FS.syncfs(false, (error) => {
        this.syncing = false;
        if (error) this.note('Your files could not be kept in the browser\'s storage (' + error + ').');
        if (this.syncAgain) {
          this.syncAgain = false;
          this.store();
        }
      });
    }

    listFiles(files) {
      const body = document.querySelector('#files tbody');
      body.textContent = '';
      const names = [...files.keys()].sort((a, b) => {
        const savedFirst = Number(this.saved.has(b)) - Number(this.saved.has(a));
        return savedFirst !== 0 ? savedFirst : a.localeCompare(b);
      });
      for (const name of names) {
        const row = document.createElement('tr');
        if (this.saved.has(name)) row.className = 'saved';
        const label = document.createElement('td');
        label.textContent = name;
        const bytes = document.createElement('td');
        bytes.className = 'bytes';
        bytes.textContent = files.get(name).split(' ')[0];
        const action = document.createElement('td');
        const download = document.createElement('button');
        download.type = 'button';
        download.textContent = 'Download';
        download.dataset.file = name;
        download.addEventListener('click', () => {
          this.download(name);
          this.canvas.focus();
        });
        action.appendChild(download);
        row.append(label, bytes, action);
        body.appendChild(row);
      }
    }

    download(name) {
      const bytes = Module.FS.readFile(this.drive + '/' + name);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    async addFiles(input) {
      const added = [];
      const refused = [];
      for (const file of input.files) {
        const name = file.name.toUpperCase();
        const extension = name.slice(name.lastIndexOf('.') + 1);
        if (!DOS_NAME.test(name) || !ADDABLE.includes(extension)) {
          refused.push(file.name);
          continue;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        Module.FS.writeFile(this.drive + '/' + name, bytes);
        added.push(name);
      }
      input.value = '';
      this.lookAtDrive();
      let text = added.length > 0 ? 'Added to C: ' + added.join(', ') + '.' : '';
      if (refused.length > 0) {
        text += (text ? ' ' : '') + 'Not added: ' + refused.join(', ') + ' (a name of up to 8 letters with .' +
                ADDABLE.join(', .') + ').';
      }
      this.note(text);
      this.canvas.focus();
    }

    clearStorage() {
      if (this.drive === null) return;
      if (!window.confirm('Remove every file you added or saved, and start again with the samples?')) return;
      for (const name of this.driveFiles().keys()) Module.FS.unlink(this.drive + '/' + name);
      this.known = new Map();
      Module.FS.syncfs(false, () => location.reload());
    }

    // For the browser tests: the unscaled screen, and the page's timings.
    frameForTest() {
      const frame = this.reference;
      if (frame === null) return null;
      let binary = '';
      const chunk = 0x8000;
      for (let i = 0; i < frame.rgb.length; i += chunk) {
        binary += String.fromCharCode.apply(null, frame.rgb.subarray(i, i + chunk));
      }
      return {width: frame.width, height: frame.height, rgb: btoa(binary)};
    }
  }

  const page = new Page();
  window.Module = {
    page: page,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  window.sparnTest = {
    frame: () => page.frameForTest(),
    whenIdle: () => page.whenIdle(),
    timings: () => ({firstScreenMs: page.firstScreenMs, keyFrameMs: page.keyFrameMs.slice()}),
    ended: () => page.ended,
    bells: () => page.bells,
    timerWakes: () => page.timerWakes,
  };
})();
