// The browser tests' hooks, put into the page as the tests serve it (driver.py's
// with_test_hooks), before the page's own script; a player's page has none. The page
// tells them what happens (window.skyraidTest.note…); a test reads and asks:
//   ready, readyAt        the first frame is on the canvas, and when (performance.now())
//   fieldFrames, tickTimes  the field's frames so far (one a frame tick), and when each came
//   keepFrames([n…]), frame(n)  field frames kept, as {width, height, rgb}
//                         (rgb: base64 of red, green, blue bytes, rows top to bottom);
//                         also ?test-frames=n,n… in the address
//   screen()              the whole picture last put on the canvas, the same way
//   canvasDiffers()       how many pixels of the canvas differ from that picture
//   errors, stderr, stdout  console errors and uncaught ones; the program's output lines
//   exited, exitStatus    the program has ended, and how
//   aborted               why the program could not go on (emscripten's abort), or null
//   args                  the program's arguments, from the address
//   readFile(path), listFiles(folder)  the program's files
//   synced                how many times the user's files reached IndexedDB
//   downloadRecording()   downloads the newest recording as the player would; its name
//   setPad('BUTTONS X Y')  a gamepad stood in for, reading XInput's button bits and left
//                         stick (as SKYRAID_TEST_PADS does on the desktops); plugged in
//                         at the first reading
//   audioState, soundLog  the audio context's state; each sound request carried out
'use strict';
window.skyraidTest = (function () {
  var wanted = new Set();
  var kept = new Map();
  var shownLast = null;  // the newest frame on the canvas (RGBA bytes): where, and its size

  // The field frame at `ptr` (rows of 0x00RRGGBB words, `pitch` words apart) as red,
  // green, blue bytes.
  function rgbOf(ptr, width, height, pitch) {
    var rgb = new Uint8Array(width * height * 3);
    for (var y = 0, j = 0; y < height; y++) {
      var words = new Uint32Array(HEAPU8.buffer, ptr + 4 * y * pitch, width);
      for (var x = 0; x < width; x++, j += 3) {
        var p = words[x];
        rgb[j] = (p >> 16) & 255;
        rgb[j + 1] = (p >> 8) & 255;
        rgb[j + 2] = p & 255;
      }
    }
    return rgb;
  }
  function base64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }
  function shown(frame) {
    return frame ? {width: frame.width, height: frame.height, rgb: base64(frame.rgb)} : null;
  }

  // The pad setPad stands in for, as navigator.getGamepads() gives it; null: none.
  var testPad = null;
  var padsOfBrowser = navigator.getGamepads ? navigator.getGamepads.bind(navigator) : function () { return []; };
  navigator.getGamepads = function () { return testPad ? [testPad] : padsOfBrowser(); };

  return {
    ready: false, readyAt: null, fieldFrames: 0, tickTimes: [], errors: [], stderr: [], stdout: [],
    exited: false, exitStatus: null, aborted: null, args: [], synced: 0, soundLog: [],
    get audioState() { return typeof skyraidAudio !== 'undefined' ? skyraidAudio.state() : 'none'; },
    keepFrames: function (list) { list.forEach(function (n) { wanted.add(Number(n)); }); },
    frame: function (n) { return shown(kept.get(Number(n))); },
    // The whole picture last put on the canvas (menus and dialogs too).
    screen: function () {
      if (!shownLast) return null;
      var bytes = new Uint8Array(HEAPU8.buffer, shownLast.ptr, shownLast.width * shownLast.height * 4);
      var rgb = new Uint8Array(shownLast.width * shownLast.height * 3);
      for (var i = 0, j = 0; i < bytes.length; i += 4, j += 3) {
        rgb[j] = bytes[i];
        rgb[j + 1] = bytes[i + 1];
        rgb[j + 2] = bytes[i + 2];
      }
      return shown({width: shownLast.width, height: shownLast.height, rgb: rgb});
    },
    // What the page tells.
    noteShown: function (ptr, width, height) {
      shownLast = {ptr: ptr, width: width, height: height};
      if (!this.ready) {
        this.ready = true;
        this.readyAt = performance.now();
      }
    },
    noteArgs: function (args) { this.args = args; },
    noteOut: function (text) { this.stdout.push(text); },
    noteErr: function (text) { this.stderr.push(text); },
    noteExit: function (code) {
      this.exited = true;
      this.exitStatus = code;
    },
    noteAbort: function (what) { this.aborted = what; },
    noteSound: function (line) { this.soundLog.push(line); },
    noteSynced: function () { this.synced++; },
    // How many pixels of the canvas differ from the frame last put on it: the canvas is
    // given only what changed, so a part left out would stay behind.
    canvasDiffers: function () {
      if (!shownLast) return null;
      var canvas = skyraidPage.canvas;
      if (canvas.width !== shownLast.width || canvas.height !== shownLast.height) return canvas.width * canvas.height;
      var onCanvas = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      var frame = new Uint8Array(HEAPU8.buffer, shownLast.ptr, onCanvas.length);
      var differ = 0;
      for (var i = 0; i < onCanvas.length; i += 4) {
        if (onCanvas[i] !== frame[i] || onCanvas[i + 1] !== frame[i + 1] || onCanvas[i + 2] !== frame[i + 2]) differ++;
      }
      return differ;
    },
    // Downloads the newest recording as a player would (the Recordings box's link);
    // its name, or null when there is none.
    downloadRecording: function () { return skyraidPage.downloadRecording(); },
    setPad: function (reading) {
      var words = String(reading).trim().split(/\s+/).map(Number);
      var plugged = testPad !== null;
      var buttons = [];
      for (var i = 0; i < 17; i++) buttons.push({pressed: false, value: 0});
      skyraidPage.padBits.forEach(function (pair) {
        if (words[0] & pair[1]) buttons[pair[0]] = {pressed: true, value: 1};
      });
      testPad = {index: 0, id: 'skyraid test pad', connected: true, mapping: 'standard', buttons: buttons,
                 axes: [(words[1] || 0) / 32767, -(words[2] || 0) / 32767, 0, 0], timestamp: performance.now()};
      if (!plugged) window.dispatchEvent(new Event('gamepadconnected'));
      return reading;
    },
    readFile: function (path) {
      try { return FS.readFile(path, {encoding: 'utf8'}); } catch (e) { return null; }
    },
    listFiles: function (folder) {
      try {
        return FS.readdir(folder).filter(function (name) { return name !== '.' && name !== '..'; });
      } catch (e) { return []; }
    },
    noteFieldFrame: function (ptr, width, height, pitch) {
      var n = ++this.fieldFrames;
      this.tickTimes.push(performance.now());
      if (this.tickTimes.length > 5000) this.tickTimes.shift();
      if (wanted.has(n)) {
        wanted.delete(n);
        kept.set(n, {width: width, height: height, rgb: rgbOf(ptr, width, height, pitch)});
      }
    }
  };
})();

(function () {
  var frames = new URLSearchParams(location.search).get('test-frames');
  if (frames) skyraidTest.keepFrames(frames.split(',').filter(Boolean));

  var errorOf = console.error.bind(console);
  console.error = function () {
    skyraidTest.errors.push(Array.prototype.join.call(arguments, ' '));
    errorOf.apply(null, arguments);
  };
  // The program's abort, said already (Module.onAbort), throws on as it ends: not a
  // second, uncaught error.
  function saidAbort(what) { return skyraidTest.aborted !== null && /Aborted\(/.test(String(what)); }
  window.addEventListener('error', function (e) {
    if (saidAbort(e.message)) return e.preventDefault();
    skyraidTest.errors.push(String(e.message || e));
  });
  window.addEventListener('unhandledrejection', function (e) {
    if (saidAbort(e.reason)) return e.preventDefault();
    skyraidTest.errors.push(String(e.reason));
  });
})();
