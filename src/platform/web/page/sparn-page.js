'use strict';
// The page around the program: it keeps the key events until the program asks
// for them, shows its pictures on the canvas, rings the bell, offers the
// window's keys as buttons (the locks, a screenshot, the recorder), plays the
// class's exercises and looks after drive C:. The program calls in through Module.page.

class SparnPage {
  static command(name) {
    return {code: '', key: name, modifiers: SparnPage.COMMAND};
  }

  constructor() {
    this.events = [];
    this.wake = null;
    this.waiting = false;
    this.idleWatchers = [];
    this.started = false;
    this.ended = false;
    this.keysTyped = 0;
    this.firstScreenMs = null;
    this.keyFrameMs = [];
    this.pendingKeyTime = null;
    this.audio = null;
    this.bells = 0;
    this.player = null;
    this.recording = '';

    this.canvas = document.getElementById('screen');
    this.status = document.getElementById('status');
    this.screen = new SparnScreen(this.canvas, document.getElementById('screen-area'));
    this.drive = new SparnDrive(this);
    this.exercises = new SparnExercises(this);

    document.addEventListener('keydown', (event) => this.onKeyDown(event));
    this.canvas.addEventListener('focus', () => this.showFocus());
    this.canvas.addEventListener('blur', () => this.showFocus());
    this.button('caps-lock', () => this.push({code: '', key: 'CapsLock', modifiers: 0, time: performance.now()}));
    this.button('scroll-lock', () => this.push({code: '', key: 'ScrollLock', modifiers: 0, time: performance.now()}));
    this.button('screenshot', () => this.push(SparnPage.command('screenshot')));
    this.button('record', () => this.push(SparnPage.command('record')));
    this.button('play-pause', () => this.player && this.player.togglePause());
    this.button('start-again', () => this.restart());
    this.button('clear-storage', () => this.clearStorage());
    document.getElementById('upload').addEventListener('change', (event) => this.addFiles(event.target));
    // The size chosen stays for the next visits (and the reload a play makes).
    const sizes = document.getElementById('screen-size');
    sizes.value = SparnPage.remembered('sparn-screen-size') || 'fill';
    this.screen.setSize(sizes.value);
    sizes.addEventListener('change', (event) => {
      this.screen.setSize(event.target.value);
      SparnPage.remember('sparn-screen-size', event.target.value);
      this.canvas.focus();
    });
    window.addEventListener('beforeunload', (event) => {
      // Files not yet in the browser's storage, or refused by it, would be lost with the tab.
      if (this.drive.hasPending() || this.drive.lostOnReload().length > 0) {
        event.preventDefault();
        event.returnValue = '';
      }
    });
    // A script's own fault (not the browser's notes, such as a resize observer's loop, which carry no error).
    window.addEventListener('error', (event) => {
      if (event.error) this.fault(event.message || 'a script failed');
    });
    window.addEventListener('unhandledrejection', (event) => this.fault(String(event.reason)));
    // A copy of the page without its program, or a program that never starts, says so.
    this.watchdog = setTimeout(() => {
      if (!this.started) this.fault('the program has not started after 30 seconds');
    }, 30000);
    this.takePlayRequest();
    this.canvas.focus();
    this.showFocus();
  }

  // The page's settings in the browser's local storage, where it has one for the page.
  static remembered(key) {
    try {
      return localStorage.getItem(key);
    } catch (error) {
      return null;
    }
  }

  static remember(key, value) {
    try {
      localStorage.setItem(key, value);
    } catch (error) {
      // Without site data the setting lasts this visit.
    }
  }

  button(id, action) {
    document.getElementById(id).addEventListener('click', () => {
      action();
      if (!this.ended) this.canvas.focus();  // keys go to the program again, not to the button
    });
  }

  note(text) {
    this.status.textContent = text;
  }

  storageProblem(text) {
    const line = document.getElementById('storage-problem');
    line.textContent = text;
    line.hidden = text === '';
  }

  fault(what) {
    if (this.ended) return;
    this.ended = true;
    const line = document.getElementById('fault');
    line.textContent = 'sparn has stopped: ' + what + '. Files listed on C: can still be downloaded; ' +
                       '"Start again" reloads the page.';
    line.hidden = false;
    document.getElementById('start-again').hidden = false;
    this.note('');
    this.wakeIdleWatchers();
  }

  showFocus() {
    const focused = document.activeElement === this.canvas;
    document.getElementById('keyboard-note').textContent =
        this.ended ? '' : focused ? 'The keys go to sparn.' : 'Click the screen to type into sparn.';
  }

  // Keys: while the screen has the keyboard every key is the program's, but for
  // the browser's F11 and the system's shortcuts with the Meta key. F12 and
  // Shift+F12 are the screenshot and the recorder, as in the window; Shift+F11
  // hands the keyboard to the page's buttons, and Esc on a button brings it back.
  onKeyDown(event) {
    const target = event.target;
    if (target !== this.canvas && target !== document.body && target !== document.documentElement) {
      if (event.key === 'Escape' && !this.ended) {
        event.preventDefault();
        this.canvas.focus();
      }
      return;
    }
    if (this.ended || event.metaKey) return;
    const plain = !event.ctrlKey && !event.altKey;
    if (event.key === 'F11' && plain && !event.shiftKey) return;
    event.preventDefault();
    if (event.key === 'F11' && plain && event.shiftKey) {
      document.getElementById('caps-lock').focus();
      return;
    }
    if (event.key === 'F12' && plain) {
      this.push(SparnPage.command(event.shiftKey ? 'record' : 'screenshot'));
      return;
    }
    if (SparnPage.MODIFIER_KEYS.includes(event.key)) return;  // they only change what the next key means
    if (this.player && this.player.playing()) {
      // While a script plays, Space and Pause pause it; other keys wait for its end.
      if (event.key === ' ' || event.key === 'Pause') this.player.togglePause();
      return;
    }
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    this.keysTyped += 1;
    this.push({code: event.code, key: event.key, modifiers: modifiers, time: event.timeStamp});
  }

  push(event) {
    if (this.ended) return;
    this.events.push(event);
    this.waiting = false;
    if (this.wake) this.wake();
  }

  // The program's side.
  takeEvent() {
    const event = this.events.shift();
    if (!event) return null;
    if (this.pendingKeyTime === null && event.time !== undefined) this.pendingKeyTime = event.time;
    return event;
  }

  nextEvent(timeoutMs) {
    if (this.events.length > 0) return Promise.resolve();
    this.waiting = true;
    this.wakeIdleWatchers();
    if (this.player) this.player.waiting();
    return new Promise((resolve) => {
      let timer = null;
      this.wake = () => {
        if (timer !== null) clearTimeout(timer);
        this.wake = null;
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(() => this.wake(), timeoutMs);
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
    if (!this.started) {
      this.started = true;
      clearTimeout(this.watchdog);
      this.firstScreenMs = performance.now();
      this.note('');
    }
    if (this.pendingKeyTime !== null) {
      this.keyFrameMs.push(performance.now() - this.pendingKeyTime);
      this.pendingKeyTime = null;
    }
    this.drive.look();
    // After the picture is painted.
    if (this.audio === null) setTimeout(() => this.prepareSound(), 100);
  }

  whenIdle() {
    if (this.ended || (this.waiting && this.events.length === 0)) return Promise.resolve();
    return new Promise((resolve) => this.idleWatchers.push(resolve));
  }

  // Tells whoever waits in whenIdle that the program waits, or has stopped.
  wakeIdleWatchers() {
    const watchers = this.idleWatchers;
    this.idleWatchers = [];
    watchers.forEach((watcher) => watcher());
  }

  showLocks(caps, scroll) {
    document.getElementById('locks').textContent =
        'Caps Lock ' + (caps ? 'on' : 'off') + ' \u00b7 Scroll Lock ' + (scroll ? 'on' : 'off');
    document.getElementById('caps-lock').setAttribute('aria-pressed', String(caps));
    document.getElementById('scroll-lock').setAttribute('aria-pressed', String(scroll));
  }

  showRecording(name) {
    this.recording = name;
    const button = document.getElementById('record');
    button.textContent = name ? 'Stop recording' : 'Record';
    button.setAttribute('aria-pressed', String(name !== ''));
    document.getElementById('recording').textContent = name ? 'Recording ' + name : '';
  }

  programEnded(status) {
    this.drive.look();
    if (status !== 0) {
      // A fault of the program ends it with a status of its own and a line on standard error.
      this.fault('it ended with status ' + status + (this.lastError ? ' (' + this.lastError + ')' : ''));
    } else {
      this.ended = true;
      this.note('sparn has ended. "Start again" starts it anew; your files stay on C:.');
    }
    document.getElementById('start-again').hidden = false;
    document.getElementById('start-again').focus();
    this.showFocus();
    this.wakeIdleWatchers();
  }

  async restart() {
    await this.drive.flush();
    const lost = this.drive.lostOnReload();
    if (lost.length > 0 && !window.confirm('Starting again loses the files that last this visit only (' +
                                           lost.join(', ') + '): download them first. Start again?')) {
      return;
    }
    location.reload();
  }

  // The browser lets a page sound once a key was pressed in it. Making the sound
  // device can take a while, so it is made while the program waits, not in a key's frame.
  prepareSound() {
    if (this.audio !== null || !window.AudioContext) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    this.audio = new AudioContext();
  }

  // The BIOS bell: about 896 Hz for a tenth of a second.
  bell() {
    this.bells += 1;
    this.prepareSound();
    const audio = this.audio;
    if (audio === null) return;
    if (audio.state === 'suspended') audio.resume();
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 896;
    gain.gain.value = 0.05;
    tone.connect(gain).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  }

  // The screen.
  draw(image, x, y, width, height) {
    this.screen.draw(image, x, y, width, height);
  }

  // A picture the program asked for, as a PNG file on C:, and downloaded when offered.
  async savePicture(name, image, offer) {
    const bytes = await SparnScreen.pngBytes(image);
    if (bytes === null) {
      this.note('No picture: the browser could not make ' + name + '.');
      return;
    }
    Module.FS.writeFile(this.drive.folder + '/' + name, bytes);
    this.drive.look();
    if (offer) this.offerFile(name);
  }

  offerFile(name) {
    this.drive.look();
    this.download(name);
    this.note('Downloaded ' + name + ' (also on C:).');
  }

  download(name) {
    const bytes = Module.FS.readFile(this.drive.folder + '/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    if (!this.ended) this.canvas.focus();
  }

  async addFiles(input) {
    const chosen = [...input.files];
    input.value = '';
    await this.drive.add(chosen);
    if (!this.ended) this.canvas.focus();
  }

  async clearStorage() {
    if (!window.confirm('Remove every file you added or saved with this page (in every tab), and start again ' +
                        'with the samples?')) {
      return;
    }
    if (await this.drive.clear()) location.reload();
  }

  // Exercises: a play starts the program anew, so the script runs from its title screen.
  async play(name, text) {
    try {
      SparnScripts.parse(text);
    } catch (error) {
      this.note(name + ' cannot be played: ' + error.message + '.');
      return;
    }
    const lost = this.drive.lostOnReload();
    const files = lost.length > 0 ? 'The files that last this visit only (' + lost.join(', ') +
                                        ') will be gone: download them first. '
                                  : 'Your files on C: stay. ';
    if ((this.keysTyped > 0 || lost.length > 0) && !this.ended &&
        !window.confirm('Playing ' + name + ' starts sparn again from its title screen. ' + files + 'Go on?')) {
      return;
    }
    const speed = Number(document.getElementById('play-speed').value) || 1;
    // The request rides on the tab's name, which a reload keeps and which needs no site data.
    window.name = SparnPage.PLAY_REQUEST + JSON.stringify({name: name, text: text, speed: speed});
    await this.drive.flush();
    // The class watches the screen, not the list the Play button is in.
    window.scrollTo(0, 0);
    location.reload();
  }

  takePlayRequest() {
    if (!window.name.startsWith(SparnPage.PLAY_REQUEST)) return;
    let request = null;
    try {
      request = JSON.parse(window.name.slice(SparnPage.PLAY_REQUEST.length));
    } catch (error) {
      request = null;
    }
    window.name = '';
    if (request === null) return;
    this.player = new SparnPlayer(this, request.name, request.text, request.speed);
    document.getElementById('play-speed').value = String(request.speed);
    this.player.show();
  }

  playEnded() {
    this.canvas.focus();
  }
}

SparnPage.COMMAND = 16;
SparnPage.PLAY_REQUEST = 'sparn-play:';
SparnPage.MODIFIER_KEYS = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'NumLock', 'OS'];

(function () {
  const page = new SparnPage();
  window.Module = {
    page: page,
    print: (text) => console.log(text),
    printErr: (text) => {
      page.lastError = text;
      console.warn(text);
    },
    onAbort: (what) => page.fault('a fault in the program (' + what + ')'),
  };
  // For the browser tests: when the program waits, the page's timings, the drive's storage.
  window.sparnTest = {
    whenIdle: () => page.whenIdle(),
    timings: () => ({firstScreenMs: page.firstScreenMs, keyFrameMs: page.keyFrameMs.slice()}),
    ended: () => page.ended,
    flushed: () => page.drive.flush(),
    storageName: () => SparnDrive.storageName(),
  };
})();
