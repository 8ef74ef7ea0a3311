// The page's saved data: the game's data folder lives in memory while the page runs and is
// kept in IndexedDB, one record a file (the layout the page has always used, so older saves
// load). Several tabs may share the store, and none may lose another's scores, so a save
// takes only what this tab changed since its last save and merges it, key by key for the
// settings file, into the newest stored copy inside one transaction. A save needs a moment
// (a read, then the write); a page reloaded or closed within it aborts it, so the settings
// changes of every save not yet done are also kept in localStorage, written at once, and the
// next page to open merges them in.
'use strict';

const pelvaroStore = (() => {
  const DB_NAME = '/data', DB_VERSION = 21, RECORDS = 'FILE_DATA';
  const SETTINGS_FILE = 'UserDefault.xml';
  const FILE_MODE = 0o100644, FOLDER_MODE = 0o040755, TYPE_BITS = 0o170000;
  // The game's best scores only ever rise; a tab that has not seen another tab's better
  // score still writes its own, lower one.
  const SCORE_KEY = /^(Best_|HighScore$)/;
  // The engine's file being replaced (a temporary file named after its process).
  const TEMPORARY = /\.tmp\.\d+$/;
  // localStorage keys of the settings changes a page has not seen saved, one key a page.
  const UNSAVED = 'pelvaro-unsaved:';

  const say = (text) => console.warn('pelvaro: ' + text);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8', {fatal: true});

  // ---- The settings file, as the engine's store writes it ---------------------------------
  // An XML declaration, then <settings> with one element a value: <int key="K">5</int>.
  // Entries are kept as the text the engine wrote, so a merge changes no byte of them.

  const ENTITIES = {lt: '<', gt: '>', amp: '&', quot: '"', apos: '\''};
  function unescapeXml(text) {
    return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);/g, (whole, name) => {
      if (name[0] !== '#') return ENTITIES[name] || whole;
      const code = name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return code <= 0x10ffff ? String.fromCodePoint(code) : whole;
    });
  }

  const SKIP = /(?:\s+|<!--[\s\S]*?-->|<\?[\s\S]*?\?>)*/y;
  const ROOT = /<settings\s*(\/?)>/y;
  const END = /<\/settings\s*>/y;
  const ENTRY = /<([A-Za-z_][\w.:-]*)((?:\s+[A-Za-z_:][\w.:-]*\s*=\s*(?:"[^"<]*"|'[^'<]*'))*)\s*(?:\/>|>((?:[^<]+|<!\[CDATA\[[\s\S]*?\]\]>)*)<\/\1\s*>)/y;
  const KEY = /(?:^|\s)key\s*=\s*(?:"([^"]*)"|'([^']*)')/;

  function match(pattern, text, at) {
    pattern.lastIndex = at;
    const found = pattern.exec(text);
    return found ? {found, at: pattern.lastIndex} : null;
  }

  // Map of key -> {raw, type, text}, or null when the text is not a settings file in this
  // form. Entries without a key, which the engine skips, are dropped.
  function parseSettings(text) {
    if (typeof text !== 'string') return null;
    const entries = new Map();
    let at = match(SKIP, text, 0).at;
    const root = match(ROOT, text, at);
    if (!root) return null;
    at = root.at;
    if (root.found[1] !== '/') {
      for (;;) {
        at = match(SKIP, text, at).at;
        const end = match(END, text, at);
        if (end) {
          at = end.at;
          break;
        }
        const entry = match(ENTRY, text, at);
        if (!entry) return null;
        at = entry.at;
        const key = KEY.exec(entry.found[2]);
        if (!key) continue;
        const value = (entry.found[3] || '').replace(/<!\[CDATA\[([\s\S]*?)\]\]>/g, (w, data) => data);
        entries.set(unescapeXml(key[1] !== undefined ? key[1] : key[2]),
          {raw: entry.found[0], type: entry.found[1], text: value});
      }
    }
    return match(SKIP, text, at).at === text.length ? entries : null;
  }

  function settingsText(entries) {
    if (entries.size === 0) return '<?xml version="1.0"?>\n<settings />\n';
    const keys = Array.from(entries.keys()).sort();
    return '<?xml version="1.0"?>\n<settings>\n' +
      keys.map((key) => '    ' + entries.get(key).raw + '\n').join('') + '</settings>\n';
  }

  function scoreOf(entry) {
    return entry && entry.type === 'int' && /^\s*[+-]?\d+\s*$/.test(entry.text) ? Number(entry.text) : null;
  }

  // This tab's changes (key -> entry, or null for a key it no longer has, with the value it
  // had) applied to the stored entries. A key another tab changed since is not removed; a
  // best score keeps the higher of the stored one and this tab's.
  function mergeSettings(stored, changes) {
    const merged = new Map(stored);
    for (const [key, change] of changes) {
      const there = stored.get(key);
      if (change.entry === null) {
        if (there && change.before && there.raw === change.before.raw) merged.delete(key);
        continue;
      }
      const mine = scoreOf(change.entry), theirs = scoreOf(there);
      if (SCORE_KEY.test(key) && mine !== null && theirs !== null && theirs > mine) continue;
      merged.set(key, change.entry);
    }
    return merged;
  }

  // ---- Stored records ---------------------------------------------------------------------

  // What can be read of a stored value: {kind: 'file'|'folder', bytes, problem}. A record
  // the page did not write whole has a problem; its bytes are whatever readable contents it
  // holds (null: none).
  function inspect(value) {
    const bytesOf = (contents) => {
      if (contents instanceof Uint8Array) return contents;
      if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
      if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
      if (typeof contents === 'string') return encoder.encode(contents);
      return null;
    };
    if (value === null || typeof value !== 'object' || ArrayBuffer.isView(value) || value instanceof ArrayBuffer) {
      const bytes = bytesOf(value);
      return {kind: 'file', bytes, problem: bytes ? 'is not a record' : `is ${describe(value)}, not a record`};
    }
    const mode = value.mode;
    const bytes = bytesOf(value.contents);
    let problem = null;
    if (typeof mode !== 'number') problem = 'has no mode';
    else if (!(value.timestamp instanceof Date) || isNaN(value.timestamp.getTime()))
      problem = value.timestamp === undefined ? 'has no timestamp' : `has the timestamp ${describe(value.timestamp)}`;
    if (!problem && (mode & TYPE_BITS) === (FOLDER_MODE & TYPE_BITS)) return {kind: 'folder', bytes: null, problem};
    if (!problem && (mode & TYPE_BITS) !== (FILE_MODE & TYPE_BITS)) problem = 'is neither a file nor a folder';
    if (!problem && !bytes) problem = 'has no contents';
    return {kind: 'file', bytes, problem};
  }

  function describe(value) {
    if (typeof value === 'string') return JSON.stringify(value.length > 40 ? value.slice(0, 40) + '…' : value);
    if (value === null || typeof value !== 'object') return String(value);
    return 'an object';
  }

  function fileRecord(bytes) {
    return {timestamp: new Date(), mode: FILE_MODE, contents: bytes};
  }

  // "<file>.20261224-162835.bad" (UTC), numbered when that name is taken, as the engine names
  // a settings file it could not read.
  function asideName(path, taken) {
    const stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
    let name = `${path}.${stamp}.bad`;
    for (let n = 2; n < 1000 && taken(name); ++n) name = `${path}.${stamp}-${n}.bad`;
    return name;
  }

  // A copy of a damaged record as a file the game can show: its readable contents or, with
  // none, what it was. The value itself is kept beside it.
  function asideRecord(value, bytes) {
    const record = fileRecord(bytes || encoder.encode(describe(value) + '\n'));
    record.damaged = value;
    return record;
  }

  function textOf(bytes) {
    try {
      return bytes ? decoder.decode(bytes) : null;
    } catch (error) {
      return null;
    }
  }

  // ---- The store --------------------------------------------------------------------------

  const store = {
    folder: null,
    db: null,
    FS: null,
    ready: false,
    loadedSettings: null,  // the stored settings text this tab started from
    inFlight: 0,
    failureSaid: false,
    // What this tab last handed to a save: per file its size and change time, the settings
    // file's entries (null: none readable). A file gone from the folder stays in the store.
    files: new Map(),
    settings: null,
    // Files and settings keys of saves that failed, carried by the next save.
    unsavedFiles: new Set(),
    unsavedKeys: new Set(),
    // Settings changes handed to saves not yet done: key -> {change, save number}.
    pending: new Map(),
    saves: 0,
    journalKey: UNSAVED + Date.now().toString(36) + Math.random().toString(36).slice(2),

    get saving() {
      return this.inFlight > 0;
    },
    settingsPath() {
      return this.folder + '/' + SETTINGS_FILE;
    },
    // Only records under the data folder, with no way out of it.
    inFolder(key) {
      if (typeof key !== 'string' || !key.startsWith(this.folder + '/')) return false;
      return key.slice(this.folder.length + 1).split('/').every((part) => part !== '' && part !== '.' && part !== '..');
    },

    // Reads the stored data folder into `folder` of the in-memory file system; resolves when
    // done, whatever happened (without IndexedDB the data lasts as long as the page).
    load(FS, folder) {
      this.FS = FS;
      this.folder = folder;
      return this.open().then((db) => {
        this.db = db;
        // Saving still merges into the newest stored copy, so it can go on.
        return this.readAll().catch((error) => say(`reading the saved data failed (${error && error.message || error})`));
      }, (error) => {
        say(`no saved settings (${error && error.message || error}); they last as long as the page`);
      }).then(() => {
        this.ready = true;
      });
    },

    open() {
      return new Promise((resolve, reject) => {
        if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
        const request = indexedDB.open(DB_NAME, DB_VERSION);
        request.onupgradeneeded = () => {
          const upgrade = request.transaction;
          const records = request.result.objectStoreNames.contains(RECORDS) ?
            upgrade.objectStore(RECORDS) : request.result.createObjectStore(RECORDS);
          if (!records.indexNames.contains('timestamp')) records.createIndex('timestamp', 'timestamp', {unique: false});
        };
        request.onsuccess = () => {
          const db = request.result;
          // Another page asking for a newer layout: let it have the store.
          db.onversionchange = () => db.close();
          resolve(db);
        };
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the store is held by an older page'));
      });
    },

    // One transaction: every record in, damaged ones set right with a copy kept aside.
    readAll() {
      return new Promise((resolve, reject) => {
        const transaction = this.db.transaction(RECORDS, 'readwrite');
        const records = transaction.objectStore(RECORDS);
        const outside = [], keys = new Set(), damaged = [];
        const journals = this.readJournals();
        records.openCursor().onsuccess = (event) => {
          const cursor = event.target.result;
          if (!cursor) {
            for (const item of damaged) this.setAside(records, item, (name) => keys.has(name));
            if (!this.recover(records, journals)) journals.length = 0;
            if (outside.length > 0) {
              say(`settings: ${outside.length} stored record(s) outside ${this.folder} left unread: ` +
                outside.slice(0, 3).map(String).join(', '));
            }
            return;
          }
          const key = cursor.key;
          keys.add(key);
          if (!this.inFolder(key)) {
            outside.push(key);
          } else {
            const found = inspect(cursor.value);
            if (found.problem) damaged.push({key, value: cursor.value, found});
            try {
              this.place(key, found);
            } catch (error) {
              say(`settings: ${key} cannot be put in the folder (${error.message || error}); left in the store`);
            }
          }
          cursor.continue();
        };
        transaction.oncomplete = () => {
          this.forgetJournals(journals);
          resolve();
        };
        transaction.onabort = () => reject(transaction.error || new Error('reading the store was cut short'));
      });
    },

    // A stored record into the in-memory folder, remembered as saved.
    place(key, found) {
      const FS = this.FS;
      if (found.kind === 'folder') {
        FS.mkdirTree(key);
        return;
      }
      if (!found.bytes) return;
      FS.mkdirTree(key.slice(0, key.lastIndexOf('/')));
      FS.writeFile(key, found.bytes);
      this.remember(key);
      if (key === this.settingsPath()) {
        this.loadedSettings = textOf(found.bytes);
        this.settings = parseSettings(this.loadedSettings);
      }
    },

    // Changes a page left unsaved, into the stored settings and this page's folder. False
    // when they must wait: a stored settings file the game cannot read is the game's to set
    // aside first.
    recover(records, journals) {
      if (this.loadedSettings !== null && this.settings === null) return false;
      const changes = this.journalChanges(journals);
      if (changes.size === 0) return true;
      const merged = mergeSettings(this.settings || new Map(), changes);
      const text = settingsText(merged);
      if (text === this.loadedSettings) return true;
      const bytes = encoder.encode(text);
      records.put(fileRecord(bytes), this.settingsPath());
      this.place(this.settingsPath(), {kind: 'file', bytes});
      say(`settings: ${changes.size} change(s) a page left unsaved are saved now`);
      return true;
    },

    remember(path) {
      const stat = this.FS.stat(path);
      this.files.set(path, {size: stat.size, mtime: Number(stat.mtime)});
    },

    // A damaged record: a copy set aside, the record replaced by what could be read of it (or
    // removed when nothing could), one line said.
    setAside(records, item, taken) {
      const aside = asideName(item.key, taken);
      records.put(asideRecord(item.value, item.found.bytes), aside);
      if (item.found.bytes) records.put(fileRecord(item.found.bytes), item.key);
      else records.delete(item.key);
      const FS = this.FS;
      try {
        FS.writeFile(aside, item.found.bytes || encoder.encode(describe(item.value) + '\n'));
        this.remember(aside);
      } catch (error) {
        // The copy is in the store; the folder shows it from the next start.
      }
      say(`settings: ${item.key} ${item.found.problem}; ${item.found.bytes ? 'its contents were read' : 'nothing in it could be read'}` +
        `; a copy kept aside as ${aside}`);
    },

    // What this tab changed since its last save, read from the folder now.
    changes() {
      const FS = this.FS;
      const found = new Map();
      const walk = (folder) => {
        for (const name of FS.readdir(folder)) {
          if (name === '.' || name === '..' || TEMPORARY.test(name)) continue;
          const path = folder + '/' + name;
          const stat = FS.stat(path);
          if (FS.isDir(stat.mode)) walk(path);
          else if (FS.isFile(stat.mode)) found.set(path, {size: stat.size, mtime: Number(stat.mtime)});
        }
      };
      walk(this.folder);
      const files = new Map();
      let settings = null;
      for (const [path, now] of found) {
        const before = this.files.get(path);
        // The settings file is always compared, entry by entry: two flushes may fall within
        // one millisecond with the same size.
        const changed = !before || before.size !== now.size || before.mtime !== now.mtime || this.unsavedFiles.has(path);
        if (!changed && path !== this.settingsPath()) continue;
        const bytes = FS.readFile(path);
        if (path === this.settingsPath()) {
          const entries = parseSettings(textOf(bytes));
          if (entries) {
            settings = {entries, now, changes: this.settingsChanges(entries)};
            continue;
          }
        }
        files.set(path, {bytes, now});
      }
      return {files, settings};
    },

    settingsChanges(entries) {
      const before = this.settings || new Map();
      const changes = new Map();
      for (const [key, entry] of entries) {
        const old = before.get(key);
        if (!old || old.raw !== entry.raw || this.unsavedKeys.has(key)) changes.set(key, {entry, before: old || null});
      }
      for (const [key, old] of before) if (!entries.has(key)) changes.set(key, {entry: null, before: old});
      return changes;
    },

    // Saves what changed since the last save, at once: the transaction starts before this
    // returns, so a page being left still has it in hand. Never throws; a save that fails
    // says so (once, until one works again) and its changes go with the next save.
    save() {
      if (!this.db || !this.ready) return;
      let delta = null, transaction = null;
      try {
        delta = this.changes();
        if (delta.files.size === 0 && !(delta.settings && delta.settings.changes.size > 0)) {
          if (delta.settings) this.handed(delta);
          return;
        }
        transaction = this.db.transaction(RECORDS, 'readwrite');
      } catch (error) {
        this.failed(delta, error);
        return;
      }
      ++this.inFlight;
      const number = ++this.saves;
      this.handed(delta);
      if (delta.settings) {
        for (const [key, change] of delta.settings.changes) this.pending.set(key, {change, number});
        this.writeJournal();
      }
      let ended = false;
      const end = (error) => {
        if (ended) return;
        ended = true;
        --this.inFlight;
        if (error) {
          this.failed(delta, error);
          return;
        }
        this.failureSaid = false;
        if (!delta.settings) return;
        for (const [key, pending] of this.pending) if (pending.number <= number) this.pending.delete(key);
        this.writeJournal();
      };
      transaction.oncomplete = () => end(null);
      transaction.onabort = () => end(transaction.error || new Error('the save was cut short'));
      const fail = (error) => {
        end(error);
        try {
          transaction.abort();
        } catch (ignored) {
          // Already over.
        }
      };
      try {
        const records = transaction.objectStore(RECORDS);
        for (const [path, file] of delta.files) records.put(fileRecord(file.bytes), path);
        if (delta.settings) this.mergeInto(records, delta.settings, fail);
      } catch (error) {
        fail(error);
      }
    },

    // The newest stored settings, this tab's changes merged in, written back in the same
    // transaction.
    mergeInto(records, settings, fail) {
      const path = this.settingsPath();
      const read = records.get(path);
      read.onsuccess = () => {
        try {
          let stored = new Map();
          if (read.result !== undefined) {
            const found = inspect(read.result);
            const text = textOf(found.bytes);
            const entries = parseSettings(text);
            // A file this tab's game could not read was set aside by the game itself; one
            // that came after it is set aside here.
            if (found.problem || (!entries && text !== this.loadedSettings)) {
              const problem = found.problem || 'is not a settings file';
              this.setAside(records, {key: path, value: read.result, found: {bytes: found.bytes, problem}},
                (name) => this.FS.analyzePath(name).exists);
            }
            if (entries) stored = entries;
          }
          const merged = mergeSettings(stored, settings.changes);
          records.put(fileRecord(encoder.encode(settingsText(merged))), path);
        } catch (error) {
          fail(error);
        }
      };
    },

    // The state a save took becomes the one the next save compares with.
    handed(delta) {
      for (const [path, file] of delta.files) {
        this.files.set(path, file.now);
        this.unsavedFiles.delete(path);
      }
      if (delta.settings) {
        this.files.set(this.settingsPath(), delta.settings.now);
        this.settings = delta.settings.entries;
        for (const key of delta.settings.changes.keys()) this.unsavedKeys.delete(key);
      }
    },

    // This page's unsaved settings changes, where they outlive the page.
    writeJournal() {
      try {
        if (this.pending.size === 0) {
          localStorage.removeItem(this.journalKey);
          return;
        }
        const changes = Array.from(this.pending, ([key, {change}]) => [key, change.entry, change.before]);
        localStorage.setItem(this.journalKey, JSON.stringify({folder: this.folder, at: Date.now(), changes}));
      } catch (error) {
        // No localStorage (or full): the save itself still runs.
      }
    },

    // The changes of pages that went before their saves were done, oldest first, merged into
    // the stored settings in the loading transaction. Returns the journals' keys and texts,
    // removed once that transaction is done (a page that is still open writes its own again).
    readJournals() {
      const journals = [];
      try {
        for (let i = 0; i < localStorage.length; ++i) {
          const key = localStorage.key(i);
          if (!key || !key.startsWith(UNSAVED)) continue;
          const text = localStorage.getItem(key);
          let journal = null;
          try {
            journal = JSON.parse(text);
          } catch (error) {
            // Removed below.
          }
          const usable = journal !== null && typeof journal === 'object' && Array.isArray(journal.changes);
          if (usable && journal.folder !== this.folder) continue;
          journals.push({key, text, journal: usable ? journal : null});
        }
      } catch (error) {
        return [];
      }
      journals.sort((a, b) => ((a.journal && a.journal.at) || 0) - ((b.journal && b.journal.at) || 0));
      return journals;
    },

    journalChanges(journals) {
      const changes = new Map();
      const entryOf = (entry) => (entry && typeof entry.raw === 'string' && typeof entry.type === 'string' &&
        typeof entry.text === 'string') ? {raw: entry.raw, type: entry.type, text: entry.text} : null;
      for (const {journal} of journals) {
        if (!journal) continue;
        for (const item of journal.changes) {
          if (!Array.isArray(item) || typeof item[0] !== 'string') continue;
          const entry = entryOf(item[1]);
          if (item[1] !== null && !entry) continue;
          changes.set(item[0], {entry, before: entryOf(item[2])});
        }
      }
      return changes;
    },

    forgetJournals(journals) {
      try {
        for (const {key, text} of journals) if (localStorage.getItem(key) === text) localStorage.removeItem(key);
      } catch (error) {
        // Tried again by the next page.
      }
    },

    failed(delta, error) {
      if (delta) {
        for (const path of delta.files.keys()) this.unsavedFiles.add(path);
        if (delta.settings) for (const key of delta.settings.changes.keys()) this.unsavedKeys.add(key);
      }
      if (this.failureSaid) return;
      this.failureSaid = true;
      say(`settings: saving failed (${error && error.message || error}); kept in this page, saved with the next save`);
    },

    // A page being left (reloaded, closed, put behind another tab, frozen) saves at once.
    saveWhenLeft() {
      const leave = () => this.save();
      window.addEventListener('pagehide', leave);
      window.addEventListener('beforeunload', leave);
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') leave();
      });
      document.addEventListener('freeze', leave);
    },
  };
  store.parseSettings = parseSettings;
  store.settingsText = settingsText;
  store.mergeSettings = mergeSettings;
  return store;
})();
