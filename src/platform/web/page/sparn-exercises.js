'use strict';
// The class's exercises on the page: key scripts, listed with the explanation
// in the comment at their top, played to a class at the window's pace (half a
// second before each key, a second and a half before each new line, less
// between the letters of typed text), from the program's start.

const SparnScripts = (function () {
  const NAMED = {
    Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Backspace: 'Backspace', Space: ' ', Up: 'ArrowUp',
    Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp',
    PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
  };
  const SHIFT = 1, CTRL = 2, ALT = 4;

  // The page event a key script's <Name> stands for, or null for a name no key has.
  function namedKey(name) {
    if (NAMED[name] !== undefined) return {code: '', key: NAMED[name], modifiers: 0};
    if (name === 'Shift-Tab') return {code: '', key: 'Tab', modifiers: SHIFT};
    let match = /^(Shift-|Ctrl-|Alt-)?F([1-9]|10)$/.exec(name);
    if (match) {
      const modifiers = {'Shift-': SHIFT, 'Ctrl-': CTRL, 'Alt-': ALT}[match[1]] || 0;
      return {code: '', key: 'F' + match[2], modifiers: modifiers};
    }
    match = /^Ctrl-([A-Z])$/.exec(name);
    if (match) return {code: '', key: match[1].toLowerCase(), modifiers: CTRL};
    return null;
  }

  // The script's steps: {kind: 'key' | 'command', event, line, letter}. Throws
  // an Error naming the line of the first malformed token.
  function parse(text) {
    const steps = [];
    let line = 1, at = 0;
    const fail = (what) => {
      throw new Error('line ' + line + ': ' + what);
    };
    while (at < text.length) {
      const c = text[at];
      if (c === '\n') {
        line += 1;
        at += 1;
      } else if (/\s/.test(c)) {
        at += 1;
      } else if (c === '#') {
        while (at < text.length && text[at] !== '\n') at += 1;
      } else if (c === '"') {
        at += 1;
        let typed = '';
        for (;;) {
          if (at >= text.length || text[at] === '\n') fail('a quoted text without its closing "');
          if (text[at] === '\\' && (text[at + 1] === '"' || text[at + 1] === '\\')) {
            typed += text[at + 1];
            at += 2;
          } else if (text[at] === '"') {
            at += 1;
            break;
          } else {
            typed += text[at];
            at += 1;
          }
        }
        for (const character of typed) steps.push(letter(character, line));
      } else {
        let end = at;
        while (end < text.length && !/\s/.test(text[end])) end += 1;
        const token = text.slice(at, end);
        at = end;
        if (token.startsWith('<') && token.endsWith('>') && token.length > 2) {
          const event = namedKey(token.slice(1, -1));
          if (event === null) fail('no key is called ' + token);
          steps.push({kind: 'key', event: event, line: line, letter: false});
        } else if (token === '{caps}' || token === '{scroll}') {
          steps.push({kind: 'command', event: {code: '', key: token === '{caps}' ? 'CapsLock' : 'ScrollLock',
                                               modifiers: 0}, line: line, letter: false});
        } else if (/^\{snap:[^{}]+\}$/.test(token)) {
          steps.push({kind: 'command', event: SparnPage.command('snap:' + token.slice(6, -1)), line: line,
                      letter: false});
        } else if (token.startsWith('{')) {
          fail('unknown ' + token);
        } else {
          for (const character of token) steps.push(letter(character, line));
        }
      }
    }
    return steps;
  }

  function letter(character, line) {
    return {kind: 'key', event: {code: '', key: character, modifiers: 0}, line: line, letter: true};
  }

  // The explanation at the top of a script: its first comment lines, without '#'.
  function explanation(text) {
    const lines = [];
    for (const line of text.split('\n')) {
      if (!line.startsWith('#')) break;
      lines.push(line.replace(/^# ?/, ''));
    }
    return lines.join('\n').trim();
  }

  return {parse: parse, explanation: explanation};
})();

// Plays a script's steps into the page, a step when its time has come and the
// program waits with nothing typed ahead. Lock toggles and snapshots go with
// the key that follows them.
class SparnPlayer {
  constructor(page, name, text, speed) {
    this.page = page;
    this.name = name;
    this.lines = text.split('\n');
    this.steps = SparnScripts.parse(text);
    this.pace = {key: 500 / speed, letter: 150 / speed, line: 1500 / speed};
    this.next = 0;
    this.timer = null;
    this.dueAt = null;
    this.paused = false;
    this.pausedLeft = 0;
    this.shownLine = 0;
  }

  playing() {
    return this.next < this.steps.length;
  }

  pauseBefore(index) {
    if (index === 0) return this.pace.line;
    const step = this.steps[index], before = this.steps[index - 1];
    if (step.line !== before.line) return this.pace.line;
    if (step.letter && before.letter) return this.pace.letter;
    return this.pace.key;
  }

  // The program waits with nothing typed ahead.
  waiting() {
    if (!this.playing() || this.paused || this.timer !== null) return;
    if (this.dueAt === null) this.dueAt = performance.now() + this.pauseBefore(this.next);
    this.timer = setTimeout(() => this.feed(), Math.max(0, this.dueAt - performance.now()));
  }

  feed() {
    this.timer = null;
    if (this.paused) return;
    this.dueAt = null;
    while (this.playing()) {
      const step = this.steps[this.next++];
      this.shownLine = step.line;
      this.page.push(Object.assign({time: performance.now()}, step.event));
      if (step.kind === 'key') break;
    }
    this.show();
  }

  togglePause() {
    if (!this.playing()) return;
    if (this.paused) {
      this.paused = false;
      if (this.dueAt !== null) this.dueAt = performance.now() + this.pausedLeft;
      this.waiting();
    } else {
      this.paused = true;
      if (this.timer !== null) clearTimeout(this.timer);
      this.timer = null;
      this.pausedLeft = this.dueAt === null ? 0 : Math.max(0, this.dueAt - performance.now());
    }
    this.show();
  }

  show() {
    const status = document.getElementById('play-status');
    const pause = document.getElementById('play-pause');
    if (!this.playing()) {
      status.textContent = this.name + ' has ended: the keyboard is yours.';
      pause.hidden = true;
      this.page.playEnded();
      return;
    }
    const line = this.shownLine > 0 ? this.shownLine : this.steps[this.next].line;
    const text = (this.lines[line - 1] || '').replace(/#.*$/, '').trim();
    status.textContent = (this.paused ? 'Paused at ' : 'Playing ') + this.name + ' line ' + line + ' of ' +
                         this.lines.length + (text ? ': ' + text : '') +
                         (this.paused ? ' (Space or Pause goes on)' : ' (Space or Pause pauses)');
    pause.hidden = false;
    pause.textContent = this.paused ? 'Go on' : 'Pause';
  }
}

// The list of exercises: the class's (exercises.js, made by the build), those a
// teacher lists there by file, and any the user opens.
class SparnExercises {
  constructor(page) {
    this.page = page;
    this.list = document.getElementById('exercise-list');
    const given = Array.isArray(window.sparnExercises) ? window.sparnExercises : [];
    for (const entry of given) this.add(entry.file, entry.script);
    document.getElementById('exercise-file').addEventListener('change', (event) => this.open(event.target));
  }

  add(file, script) {
    const name = file.replace(/^.*\//, '');
    const item = document.createElement('li');
    const title = document.createElement('details');
    const summary = document.createElement('summary');
    const text = document.createElement('pre');
    const play = document.createElement('button');
    play.type = 'button';
    play.textContent = 'Play';
    play.dataset.exercise = name;
    summary.textContent = name;
    title.append(summary, text);
    item.append(play, ' ', title);
    this.list.appendChild(item);
    const ready = (body) => {
      const explanation = SparnScripts.explanation(body);
      summary.textContent = (explanation.split('\n')[0] || name) + ' (' + name + ')';
      text.textContent = explanation;
      play.onclick = () => this.page.play(name, body);
    };
    if (typeof script === 'string') {
      ready(script);
      return;
    }
    // A teacher's exercise listed by file: its text from beside the page.
    play.onclick = () => this.page.note(name + ' could not be read beside the page; open it with "Open an exercise".');
    fetch(file).then((response) => {
      if (!response.ok) throw new Error(response.status);
      return response.text();
    }).then(ready, () => {
      text.textContent = 'Not found beside the page (a page opened from the disk cannot read it): open the file ' +
                         'with "Open an exercise".';
    });
  }

  async open(input) {
    for (const file of input.files) {
      const text = await file.text();
      try {
        SparnScripts.parse(text);
      } catch (error) {
        this.page.note(file.name + ' is not a key script (' + error.message + ').');
        continue;
      }
      this.add(file.name, text);
      this.page.note('Added ' + file.name + ' to the exercises: Play starts it.');
    }
    input.value = '';
  }
}
