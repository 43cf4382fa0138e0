// The game's /files kept in the browser's storage (IndexedDB, laid out as
// emscripten's IDBFS lays it out, so that what earlier pages stored is read):
// read before the game starts, and each change that the game makes there
// written back at once, in the task that made it, so that a page closed right
// after a write still stores it. Every tab of the page holds its own copy, so
// the records file is merged on its way in, as the desktop games merge it: in
// one read-write transaction, which the browser runs alone among those on the
// store in every tab (a lock held from reading the stored file to writing it),
// each line keeps the larger of the stored value and this tab's. A storage that
// cannot be opened, does not answer or fails a write is said once on the page;
// the game plays on with its files for the visit, and what is stored stays.
//
// Module.whenStored() gives a promise of whether everything that the game
// wrote is stored, settled once no write-back is pending; the window's
// "zavolant-stored" event says the same (detail.stored) each time it settles.
(() => {
  const folder = "/files", recordPath = "/files/record", storeName = "FILE_DATA", version = 21;
  // How long the page waits for the storage to open before it starts without it.
  const patienceMs = 4000;

  // Where this page's records wait for their merge (see writeBack).
  const journalPrefix = "unmerged records ", journalKey = journalPrefix + Math.random().toString(36).slice(2);

  let database = null;
  let said = false;
  // Paths changed since their last write-back, and those whose write-back failed.
  const changed = new Set(), unstored = new Set();
  let scheduled = false, writing = 0, ownWrite = false;
  let waiting = [];
  const channel = typeof BroadcastChannel == "function" ? new BroadcastChannel("zavolant-files") : null;

  // `line` names one of the page's texts (index.html), in its language.
  const say = (line, problem) => {
    console.error("zavolant: storage:", problem);
    if (said) return;
    said = true;
    if (Module["say"]) Module["say"](Module["texts"][line]);
  };

  // ---- The records file: two lines of decimal numbers ----

  const linesOf = (bytes) => {
    const text = new TextDecoder().decode(bytes).split("\0")[0];
    const lines = text.split(/\r\n|\r|\n/);
    if (lines[lines.length - 1] === "") lines.pop();
    return lines;
  };
  const numberOf = (line) => {
    if (line === undefined || !/^ *[+-]?\d+$/.test(line)) return null;
    const value = Number(line);
    return value >= -2147483648 && value <= 2147483647 ? value : null;
  };
  // This tab's records file with any larger stored value put in; null when
  // the stored file holds nothing larger.
  const withStoredRecords = (mine, stored) => {
    const lines = linesOf(mine), theirs = linesOf(stored);
    let raised = false;
    for (let line = 0; line < 2; ++line) {
      const their = numberOf(theirs[line]), own = numberOf(lines[line]);
      if (their === null || (own !== null && own >= their)) continue;
      while (lines.length < line) lines.push("0");
      lines[line] = String(their);
      raised = true;
    }
    return raised ? new TextEncoder().encode(lines.map((line) => line + "\r\n").join("")) : null;
  };
  // Puts larger stored records into this tab's file, which the game reads
  // the next time it shows them; not a change to write back.
  const takeRecords = (stored) => {
    let mine;
    try {
      mine = FS.readFile(recordPath);
    } catch (error) {
      mine = new Uint8Array(0);
    }
    const raised = withStoredRecords(mine, stored);
    if (!raised) return null;
    ownWrite = true;
    try {
      FS.writeFile(recordPath, raised);
    } finally {
      ownWrite = false;
    }
    return raised;
  };

  // ---- Writing back ----

  const pending = () => scheduled || writing > 0 || changed.size > 0;
  const allStored = () => database !== null && unstored.size == 0;
  const settle = () => {
    if (pending()) return;
    const stored = allStored(), waiters = waiting;
    waiting = [];
    for (const resolve of waiters) resolve(stored);
    window.dispatchEvent(new CustomEvent("zavolant-stored", { detail: { stored } }));
  };

  // What the storage keeps of a file or folder: null when it is gone.
  const entryOf = (path) => {
    let stat;
    try {
      stat = FS.stat(path);
    } catch (error) {
      return null;
    }
    if (FS.isDir(stat.mode)) return { timestamp: stat.mtime, mode: stat.mode };
    if (!FS.isFile(stat.mode)) return null;
    return { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) };
  };

  // Runs fill(store, transaction, fail) in a read-write transaction of its own; done(error) when it ended.
  const transact = (fill, done) => {
    let ended = false, problem = null, transaction = null;
    const end = (error) => {
      if (ended) return;
      ended = true;
      done(error);
    };
    const fail = (error) => {
      problem = error;
      try {
        transaction.abort();
      } catch (ignored) {
        // Ended already.
      }
      end(error);
    };
    try {
      transaction = database.transaction([ storeName ], "readwrite");
      transaction.oncomplete = () => end(null);
      transaction.onabort = () => end(problem || transaction.error || new DOMException("write-back aborted", "AbortError"));
      fill(transaction.objectStore(storeName), transaction, fail);
    } catch (error) {
      if (transaction) fail(error);
      else end(error);
    }
  };

  const writeBack = () => {
    scheduled = false;
    const paths = [...changed, ...unstored].sort();
    changed.clear();
    unstored.clear();
    if (!database || !paths.length) return settle();
    const recordEntry = paths.includes(recordPath) ? entryOf(recordPath) : null;
    const journaled = recordEntry !== null && recordEntry.contents !== undefined;
    let left = journaled ? 2 : 1, failure = null, record = null;
    ++writing;
    const end = (error) => {
      failure = failure || error;
      if (--left) return;
      --writing;
      if (failure) {
        for (const path of paths) unstored.add(path);
        say("storageFailed", failure);
      } else if (record && channel) {
        channel.postMessage(record);
      }
      settle();
    };
    // The records as this page holds them go first in a write of their own
    // that reads nothing: it is on its way before the page can go, and stays
    // when the page goes before the merge below ends. The next page to open
    // merges it.
    if (journaled) {
      transact((store, transaction) => {
        store.put({ timestamp: new Date(), contents: recordEntry.contents }, journalKey);
        if (transaction.commit) transaction.commit();
      }, end);
    }
    transact((store, transaction, fail) => {
      for (const path of paths) {
        const entry = path === recordPath ? recordEntry : path.startsWith(folder + "/") ? entryOf(path) : null;
        if (!entry) {
          store.delete(path);
        } else if (path !== recordPath || entry.contents === undefined) {
          store.put(entry, path);
        } else {
          const request = store.get(path);
          request.onsuccess = () => {
            try {
              const stored = request.result && request.result.contents;
              const raised = stored ? takeRecords(stored) : null;
              if (raised) {
                entry.contents = raised;
                entry.timestamp = new Date();
              }
              record = entry.contents;
              store.put(entry, path);
              store.delete(journalKey);
            } catch (error) {
              fail(error);
            }
          };
        }
      }
    }, end);
  };

  const scheduleWriteBack = () => {
    if (scheduled) return;
    scheduled = true;
    // After the game's call returns, in the same task: a rename follows the
    // write of its temporary file, and both go in one write-back.
    queueMicrotask(writeBack);
  };

  const noteChange = (path) => {
    if (ownWrite || typeof path != "string") return;
    // The game names its files from the current folder, the root.
    if (!path.startsWith("/")) path = FS.cwd().replace(/\/$/, "") + "/" + path;
    if (!path.startsWith(folder + "/")) return;
    changed.add(path);
    scheduleWriteBack();
  };

  // The game's writes, renames and removals in /files each call for a write-back.
  const watchChanges = () => {
    const after = (name, pathsOf) => {
      const original = FS[name];
      FS[name] = (...args) => {
        const result = original(...args);
        for (const path of pathsOf(...args)) noteChange(path);
        return result;
      };
    };
    after("write", (stream) => [ stream.path ]);
    after("rename", (from, to) => [ from, to ]);
    after("unlink", (path) => [ path ]);
    after("mkdir", (path) => [ path ]);
    after("rmdir", (path) => [ path ]);
    after("truncate", (path) => [ path ]);
    after("ftruncate", (fd) => [ (FS.getStream(fd) || {}).path ]);
    after("chmod", (path) => [ path ]);
  };

  // ---- Reading what is stored, before the game starts ----

  // Puts the stored files in /files, and merges into the records file those
  // that pages which went too soon left unmerged; returns the keys of these.
  const place = (paths, entries) => {
    const order = paths.map((path, index) => [ String(path), entries[index] ]).sort((a, b) => a[0] < b[0] ? -1 : 1);
    const unmerged = [];
    for (const pair of order) {
      const path = pair[0], entry = pair[1];
      if (path.startsWith(journalPrefix) && entry && entry.contents) {
        unmerged.push(pair);
        continue;
      }
      if (!path.startsWith(folder + "/") || !entry) continue;
      try {
        if (FS.isDir(entry.mode)) {
          FS.mkdirTree(path, entry.mode);
        } else if (FS.isFile(entry.mode)) {
          FS.writeFile(path, entry.contents, { canOwn: true });
          FS.chmod(path, entry.mode);
        } else {
          continue;
        }
        FS.utime(path, entry.timestamp, entry.timestamp);
      } catch (error) {
        console.error("zavolant: a stored file cannot be read:", path, error);
      }
    }
    for (const pair of unmerged) takeRecords(pair[1].contents);
    return unmerged.map((pair) => pair[0]);
  };

  const openStorage = () => {
    FS.mkdir(folder);
    addRunDependency("stored files");
    let answered = false;
    const start = (opened, problem) => {
      if (answered) {
        if (opened) opened.close();
        return;
      }
      answered = true;
      clearTimeout(patience);
      database = opened;
      if (!database) say("noStorage", problem);
      watchChanges();
      removeRunDependency("stored files");
    };
    const patience = setTimeout(() => start(null, "the storage did not open within " + patienceMs + " ms"), patienceMs);
    const read = (opened) => {
      try {
        opened.onversionchange = () => opened.close();
        const transaction = opened.transaction([ storeName ], "readonly"), store = transaction.objectStore(storeName);
        const paths = store.getAllKeys(), entries = store.getAll();
        transaction.oncomplete = () => {
          if (answered) return start(opened);
          const unmerged = place(paths.result, entries.result);
          start(opened);
          if (!unmerged.length) return;
          for (const key of unmerged) changed.add(key);
          changed.add(recordPath);
          scheduleWriteBack();
        };
        transaction.onabort = () => {
          opened.close();
          start(null, transaction.error);
        };
      } catch (error) {
        opened.close();
        start(null, error);
      }
    };
    try {
      const request = indexedDB.open(folder, version);
      request.onupgradeneeded = () => {
        const opened = request.result;
        const store = opened.objectStoreNames.contains(storeName) ? request.transaction.objectStore(storeName)
                                                                  : opened.createObjectStore(storeName);
        if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = () => read(request.result);
      request.onerror = (event) => {
        event.preventDefault();
        start(null, request.error);
      };
    } catch (error) {
      start(null, error);
    }
  };

  // Another tab stored records: this tab's game shows them the next time it reads its file.
  if (channel) channel.onmessage = (message) => {
    if (database && message.data instanceof Uint8Array) takeRecords(message.data);
  };

  Module["whenStored"] = () => new Promise((resolve) => {
    if (pending()) waiting.push(resolve);
    else resolve(allStored());
  });
  Module["preRun"] = [].concat(Module["preRun"] || [], [ openStorage ]);
})();
