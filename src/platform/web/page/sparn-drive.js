'use strict';
// Drive C: of the page. The program's files live in memory (the program's own
// file system), and the page keeps them in the browser's storage (IndexedDB)
// one file at a time: after each key, every file this tab wrote, renamed or
// removed is written or removed there, in a transaction of its own, and nothing
// else. So two tabs that save different files both keep them, and two that save
// one name leave the later file whole. The storage is named after the folder
// the page lies in, so each copy of the page (two courses on one server, two
// copies on a disk) has a drive of its own. The program never waits on the
// storage: a write that fails is told on the page and the file stays in the visit.

class SparnDrive {
  constructor(page) {
    this.page = page;
    this.folder = null;
    this.database = null;
    this.refusal = null;      // why the browser keeps no files, when it does not
    this.known = new Map();   // name -> "size mtime" at the last look
    this.saved = new Set();   // names written or added in this visit
    this.notKept = new Map(); // name -> why the storage has no copy of it
    this.pending = new Set(); // names whose storage copy is behind
    this.writing = null;      // the promise of the writes under way
    this.listed = false;
    this.persistent = false;  // whether the browser promised not to clear the storage by itself
  }

  static storageName() {
    const folder = location.href.replace(/[?#].*$/, '').replace(/[^/]*$/, '');
    return 'sparn drive ' + folder;
  }

  // Called by the program before it starts: fills the folder with the files
  // that earlier visits kept. Resolves to whether the browser keeps files.
  async open(folder) {
    this.folder = folder;
    Module.FS.mkdir(folder);
    try {
      const opened = await SparnDrive.openDatabase(SparnDrive.storageName());
      this.database = opened.database;
      if (opened.created) {
        try {
          await this.takeEarlierDrive(folder);
        } catch (error) {
          console.warn('sparn: the earlier drive could not be read: ' + error);
        }
      }
      const records = await this.request((store) => store.getAll(), 'readonly');
      for (const record of records) {
        Module.FS.writeFile(folder + '/' + record.name, record.bytes);
      }
    } catch (error) {
      this.database = null;
      this.refusal = SparnDrive.reason(error);
    }
    if (this.database !== null && navigator.storage && navigator.storage.persisted) {
      // Storage the browser may clear when it runs short of space is said to be so.
      try {
        this.persistent = await navigator.storage.persisted();
      } catch (error) {
        this.persistent = false;
      }
    }
    this.showNote();
    return this.database !== null;
  }

  // {database, created}: created when this visit is the copy's first.
  static openDatabase(name) {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) {
        reject(new DOMException('no IndexedDB', 'SecurityError'));
        return;
      }
      let created = false;
      const opening = indexedDB.open(name, 1);
      opening.onupgradeneeded = () => {
        created = true;
        opening.result.createObjectStore('files', {keyPath: 'name'});
      };
      opening.onsuccess = () => resolve({database: opening.result, created: created});
      opening.onerror = () => reject(opening.error);
      opening.onblocked = () => reject(new DOMException('blocked by another tab', 'InvalidStateError'));
    });
  }

  // The page's earlier versions kept the whole of C: in one storage of the
  // site ("/c", the file system's own layout); at a copy's first visit its
  // files come over, so that nothing a student kept is lost with the update.
  async takeEarlierDrive(folder) {
    if (!indexedDB.databases || !(await indexedDB.databases()).some((entry) => entry.name === folder)) return;
    const earlier = await new Promise((resolve) => {
      const opening = indexedDB.open(folder);
      opening.onsuccess = () => resolve(opening.result);
      opening.onerror = () => resolve(null);
    });
    if (earlier === null) return;
    try {
      if (!earlier.objectStoreNames.contains('FILE_DATA')) return;
      const files = await new Promise((resolve, reject) => {
        const found = [];
        const cursor = earlier.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) {
            resolve(found);
            return;
          }
          const name = String(at.key).slice(folder.length + 1);
          if (at.value && at.value.contents && name && !name.includes('/') &&
              !SparnDrive.isSample(name, at.value.contents)) {
            found.push({name: name, bytes: new Uint8Array(at.value.contents), mtime: Date.now()});
          }
          at.continue();
        };
        cursor.onerror = () => reject(cursor.error);
      });
      for (const file of files) await this.request((store) => store.put(file));
    } finally {
      earlier.close();
    }
  }

  // A sample as the program packs it (the earlier versions stored those too).
  static isSample(name, contents) {
    let sample;
    try {
      sample = Module.FS.readFile('/samples/' + name);
    } catch (error) {
      return false;
    }
    const bytes = new Uint8Array(contents);
    return bytes.length === sample.length && bytes.every((byte, i) => byte === sample[i]);
  }

  // One transaction on the files; resolves with its request's result once the
  // transaction is complete (written), rejects with the reason it failed.
  request(make, mode) {
    return new Promise((resolve, reject) => {
      let transaction, request;
      try {
        transaction = this.database.transaction('files', mode || 'readwrite');
        request = make(transaction.objectStore('files'));
      } catch (error) {
        reject(error);
        return;
      }
      transaction.oncomplete = () => resolve(request.result);
      transaction.onabort = () => reject(transaction.error || request.error ||
                                         new DOMException('the write was aborted', 'AbortError'));
      transaction.onerror = (event) => event.preventDefault();  // the abort that follows tells it
    });
  }

  static reason(error) {
    const name = error && error.name ? error.name : String(error);
    if (name === 'QuotaExceededError') return 'full';
    if (name === 'SecurityError' || name === 'UnknownError' || name === 'InvalidStateError') return 'blocked';
    return name;
  }

  // The program has put the samples it lacked on C: and starts: what is there
  // now is known, and only changes from here on are stored.
  start(folder) {
    this.folder = folder;
    this.known = this.files();
    this.list();
  }

  files() {
    const files = new Map();
    for (const name of Module.FS.readdir(this.folder)) {
      if (name === '.' || name === '..') continue;
      const stat = Module.FS.stat(this.folder + '/' + name);
      if (Module.FS.isFile(stat.mode)) files.set(name, stat.size + ' ' + stat.mtime.getTime());
    }
    return files;
  }

  has(name) {
    return this.folder !== null && this.files().has(name);
  }

  // After each key, and whenever the page itself changed C:: what this tab
  // changed is queued for the storage, and the list shows it.
  look() {
    if (this.folder === null) return;
    const files = this.files();
    let changed = false;
    for (const [name, signature] of files) {
      if (this.known.get(name) === signature) continue;
      changed = true;
      this.saved.add(name);
      this.pending.add(name);
    }
    for (const name of this.known.keys()) {
      if (files.has(name)) continue;
      changed = true;
      this.saved.delete(name);
      this.notKept.delete(name);
      this.pending.add(name);
    }
    this.known = files;
    if (changed) {
      this.list();
      this.write();
    }
  }

  // The files a reload would take away: those the browser's storage does not hold.
  lostOnReload() {
    return [...this.notKept.keys()].filter((name) => this.known.has(name));
  }

  hasPending() {
    return this.pending.size > 0 || this.writing !== null;
  }

  // Resolves when the storage has caught up with C: (or has failed to).
  flush() {
    return this.writing === null ? Promise.resolve() : this.writing.then(() => this.flush());
  }

  write() {
    if (this.writing !== null) return;
    this.writing = (async () => {
      while (this.pending.size > 0) {
        const name = this.pending.values().next().value;
        this.pending.delete(name);
        await this.keep(name);
      }
      this.writing = null;
    })();
  }

  async keep(name) {
    const path = this.folder + '/' + name;
    const exists = this.files().has(name);
    if (this.database === null) {
      if (exists) this.failed(name, this.refusal || 'blocked');
      return;
    }
    try {
      if (exists) {
        const bytes = Module.FS.readFile(path);
        await this.request((store) => store.put({name: name, bytes: bytes, mtime: Date.now()}));
      } else {
        await this.request((store) => store.delete(name));
      }
      if (this.notKept.delete(name)) {
        this.list();
        if (this.notKept.size === 0) this.page.storageProblem('');
      }
    } catch (error) {
      if (exists) this.failed(name, SparnDrive.reason(error));
    }
  }

  failed(name, reason) {
    this.notKept.set(name, reason);
    this.list();
    this.showNote();
    const names = [...this.notKept.keys()].join(', ');
    let text;
    if (reason === 'full') {
      text = names + ' is on C: for this visit only: the browser\'s storage for this page is full. ' +
             'Download it to keep it, or free space (Clear saved files) and save or add it again.';
    } else if (reason === 'blocked') {
      text = names + ' is on C: for this visit only: this browser keeps no files for this page (site data is ' +
             'blocked, or this is a private window). Download it to keep it, or allow site data for this page.';
    } else {
      text = names + ' is on C: for this visit only: the browser\'s storage refused it (' + reason + '). ' +
             'Download it to keep it.';
    }
    this.page.storageProblem(text);
  }

  showNote() {
    const note = document.getElementById('drive-note');
    if (this.database === null) {
      note.textContent = 'This browser keeps no files for this page (site data is blocked, or this is a private ' +
                         'window): what you add or save lasts until you leave. Download what you want to keep.';
    } else if ([...this.notKept.values()].includes('full')) {
      note.textContent = 'The browser\'s storage for this page is full: files marked "this visit only" are ' +
                         'gone when you leave. Download them, or clear saved files to make room.';
    } else if (this.persistent) {
      note.textContent = 'What you add or save stays in this browser between visits, for this copy of the page. ' +
                         'Download what you want to keep elsewhere.';
    } else {
      note.textContent = 'What you add or save stays in this browser between visits, for this copy of the page, ' +
                         'unless the browser clears its site data to make room. Download what matters to you.';
    }
    note.className = this.database === null || this.notKept.size > 0 ? 'warning' : '';
  }

  list() {
    if (this.folder === null) return;
    this.listed = true;
    const files = this.known;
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
      if (this.notKept.has(name)) {
        const mark = document.createElement('span');
        mark.className = 'not-kept';
        mark.textContent = ' this visit only';
        label.appendChild(mark);
      }
      const bytes = document.createElement('td');
      bytes.className = 'bytes';
      bytes.textContent = files.get(name).split(' ')[0];
      const action = document.createElement('td');
      const download = document.createElement('button');
      download.type = 'button';
      download.textContent = 'Download';
      download.dataset.file = name;
      download.addEventListener('click', () => this.page.download(name));
      action.appendChild(download);
      row.append(label, bytes, action);
      body.appendChild(row);
    }
  }

  // The file of C: that is name in some letter case, as the program finds names.
  nameOnDrive(name) {
    for (const known of this.files().keys()) {
      if (known.toUpperCase() === name.toUpperCase()) return known;
    }
    return null;
  }

  // Files the student chose: each under its DOS name, asking before one
  // replaces a file of C:, and told whether the browser kept it.
  async add(chosen) {
    const added = [], refused = [];
    for (const file of chosen) {
      let name = this.dosName(file.name);
      if (name === null) {
        refused.push(file.name);
        continue;
      }
      const existing = this.nameOnDrive(name);
      if (existing !== null && !window.confirm('C: already has ' + existing + '. Replace it with your file ' +
                                               file.name + '?')) {
        refused.push(file.name);
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (existing !== null && existing !== name) Module.FS.unlink(this.folder + '/' + existing);
      Module.FS.writeFile(this.folder + '/' + name, bytes);
      added.push(name);
    }
    this.look();
    await this.flush();
    const kept = added.filter((name) => !this.notKept.has(name));
    const lost = added.filter((name) => this.notKept.has(name));
    const parts = [];
    if (kept.length > 0) parts.push('Added to C: ' + kept.join(', ') + '.');
    if (refused.length > 0) parts.push('Not added: ' + refused.join(', ') + '.');
    this.page.note(parts.join(' '));
    if (lost.length === 0 && this.notKept.size === 0) this.page.storageProblem('');
    return added;
  }

  // The DOS name a chosen file goes under, the student asked where its own
  // name is none; null when it is not added.
  dosName(fileName) {
    let checked = SparnNames.check(fileName);
    let asked = fileName;
    while (checked.name === undefined) {
      if (checked.suggestion === null) {
        window.alert(fileName + ' cannot go on C:: ' + checked.problem + '.');
        return null;
      }
      const answer = window.prompt(asked + ' is no DOS name (' + checked.problem + '). Add ' + fileName + ' as:',
                                   checked.suggestion);
      if (answer === null || answer.trim() === '') return null;
      asked = answer.trim();
      checked = SparnNames.check(asked);
    }
    return checked.name;
  }

  // Empties the storage of this copy of the page (other tabs' files too).
  async clear() {
    if (this.database !== null) {
      try {
        await this.request((store) => store.clear());
      } catch (error) {
        this.page.storageProblem('The saved files could not be removed (' + error.name + ').');
        return false;
      }
    }
    this.pending.clear();
    return true;
  }
}
