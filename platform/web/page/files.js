// Part of skyraid.js, ahead of the program (linked with --pre-js): the user's files, kept
// in IndexedDB beside the program's file system.
//
// The home folder, where the XDG folders are, is read in from IndexedDB before the program
// starts. From then on the page writes through only what it changed itself: a file
// written and closed, one renamed over another (how the program writes its files whole),
// deleted, or a folder made. Every tab of the page keeps a copy of the files of its own
// and shares the store, so a tab never writes a file it only read: another tab's
// recording stays as that tab left it. A file that tabs share (the table of high scores)
// is taken under a lock (the Web Locks API), brought in from the store afresh, changed,
// and written through before the lock is given back: platform/web/store_files.cpp.
var skyraidFiles = (function () {
  var home = '/home/web_user';
  var changed = new Set();  // paths written, made or removed since the last write-through
  var quiet = 0;            // > 0 while the store's entries are copied in: no change of ours
  var queued = false;
  var last = Promise.resolve('');  // the last write-through: '' once it is in, or why not
  var writing = 0;          // write-throughs under way
  var saving = false;       // the program is saving what it has as the page is hidden
  var held = new Map();     // lock number → what gives the lock back
  var lockCount = 0;

  function store(mode) {
    var db = IDBFS.dbs[home];
    return db.transaction([IDBFS.DB_STORE_NAME], mode).objectStore(IDBFS.DB_STORE_NAME);
  }
  function exists(path) { return FS.analyzePath(path).exists; }
  function quietly(work) {
    quiet++;
    try { return work(); } finally { quiet--; }
  }

  // Writes this page's changes through in one transaction, committed at once: begun as a
  // tab is closed, it still reaches the store. Resolves with '' when they are there, or
  // with the reason they are not (they are tried again with the next).
  function writeThrough() {
    if (changed.size === 0) return last;
    var paths = new Set();
    changed.forEach(function (path) {
      paths.add(path);
      // The folders a file is in go with it, as the store keeps them too.
      for (var p = PATH.dirname(path); p.indexOf(home + '/') === 0; p = PATH.dirname(p)) paths.add(p);
    });
    var mine = changed;
    changed = new Set();
    writing++;
    last = new Promise(function (resolve) {
      var settled = false;
      function failed(why) {
        if (settled) return;
        settled = true;
        writing--;
        mine.forEach(function (path) { changed.add(path); });
        console.warn('skyraid: cannot keep the files in IndexedDB: ' + why);
        resolve(String(why));
      }
      var transaction = null;
      try {
        var files = store('readwrite');
        transaction = files.transaction;
        transaction.oncomplete = function () {
          settled = true;
          writing--;
          skyraidTell('noteSynced');
          resolve('');
        };
        transaction.onabort = function () { failed(transaction.error || 'the write was abandoned'); };
        Array.from(paths).sort().forEach(function (path) {
          if (!exists(path)) {
            files.delete(path);
            return;
          }
          IDBFS.loadLocalEntry(path, function (error, entry) {
            if (error) throw error;
            files.put(entry, path);
          });
        });
        if (transaction.commit) transaction.commit();
      } catch (e) {
        failed(e);
        try { if (transaction) transaction.abort(); } catch (ignored) {}
      }
    });
    return last;
  }

  function changedPath(path) {
    if (quiet || typeof path !== 'string') return;
    path = PATH.normalize(path);
    if (path.indexOf(home + '/') !== 0) return;
    changed.add(path);
    if (queued) return;
    queued = true;
    setTimeout(function () {
      queued = false;
      writeThrough();
    }, 0);
  }

  // Brings `path` in as the store has it now (another tab may have written or removed it
  // since this page read it in); a change of this page's not yet written through stays.
  function bringIn(path) {
    return new Promise(function (resolve) {
      if (changed.has(path)) return resolve();
      var request;
      try {
        request = store('readonly').get(path);
      } catch (e) {
        return resolve();
      }
      request.onerror = function (e) {
        e.preventDefault();
        resolve();
      };
      request.onsuccess = function () {
        var entry = request.result;
        quietly(function () {
          try {
            if (entry && FS.isFile(entry.mode)) {
              FS.mkdirTree(PATH.dirname(path));
              IDBFS.storeLocalEntry(path, entry, function () {});
            } else if (!entry && exists(path) && FS.isFile(FS.stat(path).mode)) {
              FS.unlink(path);
            }
          } catch (e) {
            console.warn('skyraid: ' + path + ' cannot be read from IndexedDB: ' + e);
          }
        });
        resolve();
      };
    });
  }

  // Takes the lock called `name` among the page's tabs, then runs `work`, which gives a
  // promise of {released, …}: the lock goes when `released` resolves. Without the Web
  // Locks API (an address that is not secure) the work runs unlocked.
  function underLock(name, work) {
    if (!navigator.locks) return work();
    var started = false;
    return new Promise(function (resolve) {
      navigator.locks.request('skyraid ' + name, function () {
        started = true;
        var done = work();
        resolve(done);
        return done.then(function (result) { return result.released; });
      }).catch(function (e) {
        console.warn('skyraid: the lock on ' + name + ' failed: ' + e);
        if (!started) resolve(work());
      });
    });
  }

  // The lock on the shared `file`, which is then brought in from the store. Resolves with
  // a number for unlock(), which writes the changes through before the lock goes.
  function lock(file) {
    return underLock(file, function () {
      var number = ++lockCount;
      var released = new Promise(function (release) { held.set(number, release); });
      return bringIn(file).then(function () { return {number: number, released: released}; });
    }).then(function (taken) { return taken.number; });
  }
  function unlock(number) {
    var release = held.get(number);
    if (!release) return;
    held.delete(number);
    writeThrough().then(function () { release(); });
  }

  // Makes `path` an empty file unless the store or this page has one there: a name
  // claimed among the page's tabs (two tabs started in the same second each get a
  // recording of their own). Resolves with 1 (made), 0 (there is one) or -1 (no folder).
  function makeNew(path) {
    var folder = PATH.dirname(path);
    return underLock(folder + '/', function () {
      return bringIn(path).then(function () {
        var made = !exists(folder) ? -1 : exists(path) ? 0 : 1;
        if (made === 1) FS.writeFile(path, '');
        var done = made === 1 ? writeThrough() : Promise.resolve();
        return {made: made, released: done};
      });
    }).then(function (result) { return result.made; });
  }

  // Resolves once every change so far is in IndexedDB (''), or with the reason it is not.
  function flush() {
    if (queued) writeThrough();
    return writeThrough();
  }

  // A hidden page may be closed, reloaded or put away without another word: the program
  // writes what it has (platform::SaveNow, while it runs), and that goes to the store at
  // once.
  function keepNow() {
    var save = Module['_skyraid_save_now'];
    if (save && runtimeInitialized && !runtimeExited && !ABORT) {
      saving = true;
      try {
        save();
      } catch (e) {
        console.warn('skyraid: ' + e);
      } finally {
        saving = false;
      }
    }
    writeThrough();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) keepNow();
  });
  window.addEventListener('pagehide', keepNow);

  // The file system's calls, watched: each change under the home folder is noted.
  // `pathsOf` gives the paths a call changed.
  function watch(name, pathsOf) {
    var call = FS[name];
    FS[name] = function () {
      var result = call.apply(FS, arguments);
      pathsOf.apply(null, arguments).forEach(changedPath);
      return result;
    };
  }
  function watchChanges() {
    var written = new Set();  // streams written to since they were opened
    var write = FS.write;
    FS.write = function (stream) {
      written.add(stream);
      return write.apply(FS, arguments);
    };
    watch('close', function (stream) { return written.delete(stream) ? [stream.path] : []; });
    watch('rename', function (from, to) { return [from, to]; });
    watch('unlink', function (path) { return [path]; });
    watch('rmdir', function (path) { return [path]; });
    watch('mkdir', function (path) { return [path]; });
  }

  // The program's fsync() waits until this page's changes are in the store, rather than
  // write the whole folder through as IDBFS would (every file this page read in, another
  // tab's among them). While the page is being hidden the program may not wait: the
  // write-through follows at once (keepNow).
  function syncOwnChanges(mount, populate, callback) {
    if (saving || (changed.size === 0 && writing === 0)) return callback(null);
    writeThrough().then(function () { callback(null); });
  }

  // A file renamed over another (how the program writes its files whole) leaves the node
  // it replaced in the file system's table of names, where the next lookup after the new
  // file is removed finds it again, with its old contents: it goes from there.
  function renameWhole() {
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var replaced = null;
      try {
        replaced = FS.lookupPath(to).node;
      } catch (e) {}
      var result = rename.apply(FS, arguments);
      if (replaced && !FS.isDir(replaced.mode) && replaced !== FS.lookupPath(to).node) FS.hashRemoveNode(replaced);
      return result;
    };
  }

  // The home folder read in before the program starts: the only whole-store sync, as the
  // changes are watched from then on.
  var readIn;
  var whenRead = new Promise(function (resolve) { readIn = resolve; });
  function mount() {
    renameWhole();
    FS.mount(IDBFS, {}, home);
    addRunDependency('skyraid-files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('skyraid: cannot read the files kept in IndexedDB: ' + error);
      IDBFS.syncfs = syncOwnChanges;
      watchChanges();
      readIn();
      removeRunDependency('skyraid-files');
    });
  }

  // A file for this tab only, never written through to the store: a recording fetched to
  // be watched is not one of the player's. Once the home folder is read in (before, the
  // read would take it away again).
  function putForThisTab(path, bytes) {
    return whenRead.then(function () {
      quietly(function () {
        FS.mkdirTree(PATH.dirname(path));
        FS.writeFile(path, bytes);
      });
    });
  }

  return {mount: mount, home: home, flush: flush, lock: lock, unlock: unlock, makeNew: makeNew,
          putForThisTab: putForThisTab};
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(skyraidFiles.mount);
