// page_sys_records.js -- the player's records: read from the browser's IndexedDB at the start, each change the game makes copied back into it.
// The game writes its records to /records in memory; each change is copied into the browser's
// IndexedDB as Emscripten's IDBFS kept them (database "/records", store "FILE_DATA", keyed by the
// file's path), so records kept by earlier builds of the page are read. The game waits for the
// outcome of each write (recordsState); a store that refuses, cancels or never answers is a write
// that failed, and the game says so as for a file it cannot write. Without a store at all the
// records live in memory and the page says once that progress will not be kept.
(function (local) {
  const RECORDS = local.RECORDS;
  const keptNote = document.getElementById('kept');
  const DB_VERSION = 21, DB_STORE = 'FILE_DATA';
  const FILE_MODE = 0o100644;
  const TEMPORARY_MARK = '.tmp.';                   // a write's temporary file: never kept, never read
  const PENDING = 0, KEPT = 1, REFUSED = 2;
  let db = null;                                    // null: records in memory only
  let storeGivenUp = false;                         // the game started without the store: a late answer is turned away
  const stored = new Map();                         // name -> bytes the store is known to hold
  let writeTicket = 0, writeState = KEPT;           // the latest write and its outcome

  const isTemporary = (name) => name.includes(TEMPORARY_MARK);
  const sameBytes = (a, b) => a !== undefined && a.length === b.length && a.every((x, i) => x === b[i]);
  function recordFiles() {
    const files = new Map();
    for (const name of FS.readdir(RECORDS)) {
      if (name === '.' || name === '..' || isTemporary(name)) continue;
      const path = RECORDS + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) files.set(name, FS.readFile(path));
    }
    return files;
  }

  function keepInMemory(why) {
    if (db) { try { db.close(); } catch (err) { /* already closed */ } }
    db = null;
    console.warn('records kept in memory only:', why);
    if (!keptNote.textContent) keptNote.textContent = 'Progress will not be kept: the browser gives this page no storage.';
  }

  // Opens the store and reads the records into /records; done(why) with why '' when they were read.
  function openRecords(done) {
    let req;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) return done('this browser has no IndexedDB');
      req = indexedDB.open(RECORDS, DB_VERSION);
    } catch (err) {
      return done(err.message || String(err));
    }
    req.onupgradeneeded = () => {
      const d = req.result;
      const store = d.objectStoreNames.contains(DB_STORE) ? req.transaction.objectStore(DB_STORE) : d.createObjectStore(DB_STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onblocked = () => console.warn('records: the store is held by another page');
    req.onerror = (e) => { e.preventDefault(); done((req.error && req.error.message) || 'the store would not open'); };
    req.onsuccess = () => {
      if (storeGivenUp) { req.result.close(); return; }
      db = req.result;
      db.onversionchange = () => db && db.close();
      readRecords(done);
    };
  }
  function readRecords(done) {
    const prefix = RECORDS + '/', found = [], leftovers = [];
    let tx;
    try {
      tx = db.transaction([DB_STORE], 'readonly');
      const cursor = tx.objectStore(DB_STORE).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        const key = String(c.key), entry = c.value, name = key.startsWith(prefix) ? key.slice(prefix.length) : '';
        if (name && isTemporary(name)) leftovers.push(key);
        else if (name && !name.includes('/') && entry && entry.contents && FS.isFile(entry.mode)) found.push({ name, bytes: new Uint8Array(entry.contents) });
        c.continue();
      };
    } catch (err) {
      return done(err.message || String(err));
    }
    tx.oncomplete = () => {
      if (storeGivenUp) return;
      for (const f of found) { FS.writeFile(prefix + f.name, f.bytes); stored.set(f.name, f.bytes); }
      // A write cut short by an earlier page may have left its temporary file in the store.
      if (leftovers.length) {
        try {
          const sweep = db.transaction([DB_STORE], 'readwrite');
          for (const key of leftovers) sweep.objectStore(DB_STORE).delete(key);
        } catch (err) { console.warn('records: leftovers stay:', err.message); }
      }
      done('');
    };
    tx.onabort = () => done((tx.error && tx.error.message) || 'the records could not be read');
  }

  function settle(ticket, state, why) {
    if (state === REFUSED) console.warn('records not kept:', why);
    if (ticket === writeTicket) writeState = state;
  }
  // Copies what changed in /records into the store in one transaction: all of it is kept or none.
  function syncRecords() {
    const ticket = ++writeTicket;
    if (!db) { writeState = KEPT; return; }         // in memory only: the player has been told
    let files;
    try { files = recordFiles(); } catch (err) { settle(ticket, REFUSED, err.message); return; }
    // (no destructuring here: the page build's JavaScript optimizer mangles it in loops)
    const puts = [...files.keys()].filter((name) => !sameBytes(stored.get(name), files.get(name)));
    const gone = [...stored.keys()].filter((name) => !files.has(name));
    if (!puts.length && !gone.length) { writeState = KEPT; return; }
    writeState = PENDING;
    let tx;
    try {
      tx = db.transaction([DB_STORE], 'readwrite');
      const store = tx.objectStore(DB_STORE), now = new Date();
      for (const name of puts) store.put({ timestamp: now, mode: FILE_MODE, contents: files.get(name) }, RECORDS + '/' + name);
      for (const name of gone) store.delete(RECORDS + '/' + name);
    } catch (err) {
      if (tx) { try { tx.abort(); } catch (e) { /* it ended already */ } }
      settle(ticket, REFUSED, err.message || String(err));
      return;
    }
    // A failed request aborts the whole transaction, so abort is the one way a write fails.
    tx.oncomplete = () => {
      for (const name of puts) stored.set(name, files.get(name));
      for (const name of gone) stored.delete(name);
      settle(ticket, KEPT);
    };
    tx.onabort = () => settle(ticket, REFUSED, (tx.error && (tx.error.name + ': ' + tx.error.message)) || 'the write was cancelled');
  }

  local.openRecords = openRecords;
  // The game started without the store: a late answer is turned away and the records stay in memory.
  local.giveUpStore = (why) => { storeGivenUp = true; keepInMemory(why); };

  Object.assign(Module.page, {
    readRecord(name) {
      try { return FS.readFile(RECORDS + '/' + name, { encoding: 'utf8' }); } catch (err) { return null; }
    },
    recordsKept() { return writeState !== PENDING; },
    recordsState() { return writeState; },
    syncRecords,
  });
})(pageLocal);
