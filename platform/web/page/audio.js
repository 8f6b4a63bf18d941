// Part of skyraid.js, ahead of the program (linked with --pre-js): the page's sound over
// Web Audio, beside the program's file system.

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
    skyraidTell('noteSound', line);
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
