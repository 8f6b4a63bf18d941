// Part of skyraid.js, ahead of the program (linked with --pre-js): the page's sound over
// Web Audio and the user's files kept in IndexedDB, both beside the program's file system.

// The sound. Browsers start an audio context only on a key or a click: until the first
// one nothing is heard, and the music asked for meanwhile starts then, from its beginning.
// One effect plays at a time, as on the desktop: a new one stops the one before.
var skyraidAudio = (function () {
  var context = null;
  var master = null;       // muting: gain 0 or 1
  var effects = null;      // the effects' and the music's way to the master
  var musicOut = null;
  var decoded = {};        // path → AudioBuffer, or null when it cannot be decoded
  var decoding = {};       // path → Promise of it
  var effect = null;       // the effect source playing
  var music = null;        // the music source playing
  var wantedMusic = null;  // the music the program has asked to play
  var muted = false;

  function note(line) {
    if (typeof skyraidTest !== 'undefined') skyraidTest.soundLog.push(line);
  }

  function decode(path) {
    if (path in decoded) return Promise.resolve(decoded[path]);
    if (decoding[path]) return decoding[path];
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      decoded[path] = null;
      return Promise.resolve(null);
    }
    var data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    decoding[path] = context.decodeAudioData(data).then(function (buffer) {
      decoded[path] = buffer;
      return buffer;
    }, function () {
      decoded[path] = null;
      return null;
    });
    return decoding[path];
  }

  function startMusic(buffer) {
    if (music) music.stop();
    music = context.createBufferSource();
    music.buffer = buffer;
    music.connect(musicOut);
    var self = music;
    music.onended = function () { if (music === self) music = null; };
    music.start();
  }

  // The first key or click: the context, its graph, and every sound decoded ahead.
  function start() {
    if (context) {
      if (context.state === 'suspended') context.resume();
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context();
    master = context.createGain();
    master.gain.value = muted ? 0 : 1;
    // The music and an effect together may pass full scale: a limiter keeps them below.
    var limiter = context.createDynamicsCompressor();
    limiter.threshold.value = -3;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.002;
    limiter.release.value = 0.05;
    effects = context.createGain();
    musicOut = context.createGain();
    effects.connect(limiter);
    musicOut.connect(limiter);
    limiter.connect(master);
    master.connect(context.destination);
    try {
      FS.readdir('/musics').forEach(function (name) {
        if (/\.(wav|ogg)$/i.test(name)) decode('/musics/' + name);
      });
    } catch (e) {}
    if (wantedMusic) playMusic(wantedMusic);
  }

  function absolute(path) { return path.charAt(0) === '/' ? path : '/' + path; }

  function playEffect(path) {
    note('effect ' + path);
    if (!context) return;
    path = absolute(path);
    var buffer = decoded[path];
    if (!buffer) {  // not decoded yet: heard from the next time on
      if (!(path in decoded)) decode(path);
      return;
    }
    if (effect) effect.stop();
    effect = context.createBufferSource();
    effect.buffer = buffer;
    effect.connect(effects);
    effect.start();
  }

  function playMusic(path) {
    note('music play ' + path);
    wantedMusic = path;
    if (music) {
      music.stop();
      music = null;
    }
    if (!context) return;
    decode(absolute(path)).then(function (buffer) {
      if (buffer && wantedMusic === path && !music) startMusic(buffer);
    });
  }

  function stopMusic() {
    note('music stop');
    wantedMusic = null;
    if (music) {
      music.stop();
      music = null;
    }
  }

  function setMuted(on) {
    note(on ? 'mute on' : 'mute off');
    muted = on;
    if (master) master.gain.value = on ? 0 : 1;
  }

  function state() { return context ? context.state : 'none'; }

  return {start: start, playEffect: playEffect, playMusic: playMusic, stopMusic: stopMusic,
          setMuted: setMuted, state: state};
})();

// The user's files: the home folder, where the XDG folders are, is kept in IndexedDB. It
// is read in before the program starts, and written through after each change: a file
// written and closed, one renamed over another (how the program writes its files whole),
// deleted, or a folder made. Only what this page changed is written: another tab of the
// page (a recording watched) keeps the same store, and neither undoes the other's files.
var skyraidFiles = (function () {
  var home = '/home/web_user';
  var syncing = false;
  var again = false;
  var queued = false;
  var waiting = [];  // flush()es waiting for the end of a write-through begun after them
  var dirty = new Set();  // paths written or made since the last write-through began
  var gone = new Set();   // paths removed (or renamed away) since then
  var writing = null;     // the two sets the write-through under way carries

  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    writing = {dirty: dirty, gone: gone};
    dirty = new Set();
    gone = new Set();
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.warn('skyraid: cannot keep the files in IndexedDB: ' + error);
        writing.dirty.forEach(function (path) { dirty.add(path); });
        writing.gone.forEach(function (path) { gone.add(path); });
      } else if (typeof skyraidTest !== 'undefined') {
        skyraidTest.synced++;
      }
      writing = null;
      if (again) {
        again = false;
        sync();
        return;
      }
      var done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(error ? String(error) : ''); });
    });
  }

  // Writes every file through to IndexedDB now; resolves once they are there (with ''),
  // or with the reason they are not.
  function flush() {
    return new Promise(function (resolve) {
      waiting.push(resolve);
      sync();
    });
  }

  function changed(path, removed) {
    if (typeof path !== 'string') return;
    path = PATH.normalize(path);
    if (path.indexOf(home + '/') !== 0) return;
    (removed ? gone : dirty).add(path);
    if (queued) return;
    queued = true;
    setTimeout(function () {
      queued = false;
      sync();
    }, 0);
  }

  // The file system's calls, watched: each change under the home folder is kept.
  // `pathOf` gives the path written or made, `removedOf` the path removed.
  function watch(name, pathOf, removedOf) {
    var call = FS[name];
    FS[name] = function () {
      var result = call.apply(FS, arguments);
      if (removedOf) changed(removedOf.apply(null, arguments), true);
      if (pathOf) changed(pathOf.apply(null, arguments), false);
      return result;
    };
  }

  // IndexedDB gets this page's changes only: the files and folders it wrote (with the
  // folders they are in), and the removal of those it removed. The store's other
  // entries, another tab's among them, stay as they are.
  function writeOwnChanges(reconcile) {
    return function (src, dst, callback) {
      if (dst.type !== 'remote' || !writing) return reconcile(src, dst, callback);
      var mine = {};
      var theirs = {};
      writing.dirty.forEach(function (path) {
        for (var p = path; p.indexOf(home + '/') === 0; p = p.slice(0, p.lastIndexOf('/'))) {
          if (!src.entries[p]) continue;
          mine[p] = src.entries[p];
          if (dst.entries[p]) theirs[p] = dst.entries[p];
        }
      });
      writing.gone.forEach(function (path) {
        if (dst.entries[path] && !src.entries[path]) theirs[path] = dst.entries[path];
      });
      return reconcile({type: src.type, entries: mine}, {type: dst.type, db: dst.db, entries: theirs}, callback);
    };
  }

  function mount() {
    IDBFS.reconcile = writeOwnChanges(IDBFS.reconcile);
    FS.mount(IDBFS, {}, home);
    addRunDependency('skyraid-files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('skyraid: cannot read the files kept in IndexedDB: ' + error);
      removeRunDependency('skyraid-files');
    });
    var written = new Set();  // streams written to since they were opened
    var write = FS.write;
    FS.write = function (stream) {
      written.add(stream);
      return write.apply(FS, arguments);
    };
    watch('close', function (stream) {
      var was = written.delete(stream);
      return was ? stream.path : null;
    });
    watch('rename', function (from, to) { return to; }, function (from) { return from; });
    watch('unlink', null, function (path) { return path; });
    watch('rmdir', null, function (path) { return path; });
    watch('mkdir', function (path) { return path; });
  }

  return {mount: mount, home: home, sync: sync, flush: flush};
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(skyraidFiles.mount);
