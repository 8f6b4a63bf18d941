'use strict';
// Part of the page (index.html; the build puts it in the page): the canvas, the player's
// input and the seam the program calls.

// The browser tests put hooks of their own in the page (tests/web/page_hooks.js) and
// hear what happens through this; a player's page has none.
function skyraidTell(what) {
  var hooks = window.skyraidTest;
  if (hooks && hooks[what]) hooks[what].apply(hooks, Array.prototype.slice.call(arguments, 1));
}

// The page: the canvas, what the player does, and the seam the program calls
// (platform/web/page.cpp).
window.skyraidPage = (function () {
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  // The frame's changed tiles are written 25 times a second and never read back (but by
  // the tests): a desynchronised canvas kept in memory costs the browser about a third
  // less on the idle title than the default one (measured in headless Chromium; a WebGL
  // texture and an ImageBitmap both cost more).
  var context = canvas.getContext('2d', {alpha: false, desynchronized: true, willReadFrequently: true});
  var status = document.getElementById('status');
  // The factor asked for in the page, and the one asked for while fullscreen (0: the
  // largest that fits): the screen covered shows the picture as large as fits, as the
  // desktop does, until the player steps the factor there.
  var scale = {factor: 0, full: 0, fit: false};
  var events = [];      // [kind, key, modifiers, repeat, x, y, button], as page.h numbers them
  var wake = null;      // ends the program's wait, when it waits
  var focused = document.hasFocus() && !document.hidden;
  var boxOpen = null;   // closes the open message box
  var Kind = {KeyDown: 0, KeyUp: 1, MouseDown: 2, MouseUp: 3, MouseMove: 4, FocusLost: 5,
              FocusGained: 6, PadReading: 100, PadGone: 101, Called: 102};

  function push(event) {
    events.push(event);
    if (wake) wake();
  }

  // --- The frame on the canvas, scaled ---------------------------------------------
  function room() {
    return {width: Math.max(1, stage.clientWidth), height: Math.max(1, stage.clientHeight),
            ratio: window.devicePixelRatio || 1};
  }
  function largestFactor(width, height) {
    var r = room();
    return Math.max(1, Math.floor(Math.min(r.width * r.ratio / width, r.height * r.ratio / height)));
  }
  // Each frame pixel a square of whole device pixels, the largest that fits or the one
  // asked for; or, fitted, as large as fits.
  function layout() {
    var r = room();
    var w = canvas.width, h = canvas.height;
    var cssWidth, cssHeight;
    var fits = Math.min(r.width * r.ratio / w, r.height * r.ratio / h) >= 1;
    // Too small a page for even 1x: fitted, rather than cut off.
    if (scale.fit || !fits) {
      var f = Math.min(r.width / w, r.height / h);
      cssWidth = w * f;
      cssHeight = h * f;
    } else {
      var largest = largestFactor(w, h);
      var asked = document.fullscreenElement ? scale.full : scale.factor;
      var factor = asked > 0 ? Math.min(asked, largest) : largest;
      cssWidth = w * factor / r.ratio;
      cssHeight = h * factor / r.ratio;
    }
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    // Shrunk below 1x, square pixels would drop whole rows and columns: smoothed instead.
    canvas.style.imageRendering = cssWidth * r.ratio < w ? 'auto' : '';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', function () {
    scale.full = 0;
    layout();
  });
  layout();

  // A canvas that was resized, or lost and given back, is blank: it takes the whole frame.
  var blank = true;
  canvas.addEventListener('contextrestored', function () { blank = true; });
  // The program's frame buffer as an image, made again only when the buffer moves (a
  // new size, or the program's memory grown), not every tick.
  var image = null;
  var ready = false;  // a frame is on the canvas
  function imageAt(ptr, width, height) {
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== ptr ||
        image.width !== width || image.height !== height) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, width * height * 4), width, height);
    }
    return image;
  }
  // The frame at `ptr`, of which only the `count` boxes at `changed` (x, y, width, height
  // each) differ from the one before.
  function showFrame(ptr, width, height, changed, count) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      layout();
      blank = true;
    }
    var frame = imageAt(ptr, width, height);
    if (blank) {
      context.putImageData(frame, 0, 0);
      blank = false;
    } else {
      for (var i = 0, at = changed >> 2; i < count; i++, at += 4) {
        context.putImageData(frame, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
      }
    }
    skyraidTell('noteShown', ptr, width, height);
    if (!ready) {
      ready = true;
      if (!status.classList.contains('notice')) status.textContent = '';
    }
  }

  // --- Keys, as Windows' virtual-key codes (keys.js) --------------------------------
  function onKey(down, e) {
    if (boxOpen) {
      if (down && (e.code === 'Enter' || e.code === 'Escape' || e.code === 'Space')) {
        e.preventDefault();
        boxOpen();
      }
      return;
    }
    if (skyraidEnding.hasEnded()) {
      // Any key but the browser's own and a modifier alone starts the program again.
      if (down && !e.repeat && skyraidKeys.keepFromBrowser(e) && !/^(Shift|Control|Alt|Meta)/.test(e.code)) {
        e.preventDefault();
        skyraidEnding.startAgain();
      }
      return;
    }
    var key = skyraidKeys.of(e);
    if (!key) return;
    if (skyraidKeys.keepFromBrowser(e)) e.preventDefault();
    if (down) gesture();
    push([down ? Kind.KeyDown : Kind.KeyUp, key, skyraidKeys.modifiers(e), e.repeat ? 1 : 0, 0, 0, 0]);
  }
  window.addEventListener('keydown', function (e) { onKey(true, e); });
  window.addEventListener('keyup', function (e) { onKey(false, e); });

  // --- The mouse, in frame pixels -----------------------------------------------------
  function mouse(kind, e) {
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * canvas.width / Math.max(r.width, 1));
    var y = Math.floor((e.clientY - r.top) * canvas.height / Math.max(r.height, 1));
    var button = e.button === 2 ? 2 : 0;
    push([kind, 0, skyraidKeys.modifiers(e), 0, x, y, button]);
  }
  canvas.addEventListener('mousedown', function (e) {
    if (e.button !== 0 && e.button !== 2) return;
    e.preventDefault();
    canvas.focus();
    gesture();
    mouse(Kind.MouseDown, e);
  });
  window.addEventListener('mouseup', function (e) {
    if (e.button === 0 || e.button === 2) mouse(Kind.MouseUp, e);
  });
  canvas.addEventListener('mousemove', function (e) { mouse(Kind.MouseMove, e); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // --- Focus: the game pauses while the page is not in front ------------------------
  function setFocus(now) {
    if (now === focused) return;
    focused = now;
    push([now ? Kind.FocusGained : Kind.FocusLost, 0, 0, 0, 0, 0, 0]);
  }
  window.addEventListener('blur', function () { setFocus(false); });
  window.addEventListener('focus', function () { setFocus(!document.hidden); });
  document.addEventListener('visibilitychange', function () {
    setFocus(!document.hidden && document.hasFocus());
  });

  // --- Gamepads: polled while any is there, each change handed over as a reading of
  // XInput's shape (button bits, the left stick with y up), which the program maps ----
  var padBits = [[0, 0x1000], [1, 0x2000], [2, 0x4000], [3, 0x8000], [8, 0x0020], [9, 0x0010],
                 [12, 0x0001], [13, 0x0002], [14, 0x0004], [15, 0x0008]];
  var pads = {};  // index → the last reading handed over, as a string
  var polling = null;
  function readPad(pad) {
    var buttons = 0;
    padBits.forEach(function (pair) {
      var b = pad.buttons[pair[0]];
      if (b && (b.pressed || b.value > 0.5)) buttons |= pair[1];
    });
    var x = Math.round((pad.axes[0] || 0) * 32767);
    var y = Math.round(-(pad.axes[1] || 0) * 32767);
    return [Kind.PadReading, buttons, 0, 0, x, y, pad.index];
  }
  function pollPads() {
    var list = navigator.getGamepads ? navigator.getGamepads() : [];
    var seen = {};
    for (var i = 0; i < list.length; i++) {
      var pad = list[i];
      if (!pad || !pad.connected) continue;
      seen[pad.index] = true;
      var reading = readPad(pad);
      var text = reading.join(' ');
      if (pads[pad.index] !== text) {
        pads[pad.index] = text;
        push(reading);
      }
    }
    Object.keys(pads).forEach(function (index) {
      if (seen[index]) return;
      delete pads[index];
      push([Kind.PadGone, 0, 0, 0, 0, 0, Number(index)]);
    });
    if (Object.keys(pads).length === 0 && polling) {
      clearInterval(polling);
      polling = null;
    }
  }
  window.addEventListener('gamepadconnected', function () {
    if (!polling) polling = setInterval(pollPads, 16);
    pollPads();
  });
  window.addEventListener('gamepaddisconnected', pollPads);

  // --- Sound may start only now -------------------------------------------------------
  function gesture() {
    if (typeof skyraidAudio !== 'undefined') skyraidAudio.start();
    if (fullscreenWanted) setFullscreen(true);
  }

  // --- The seam ------------------------------------------------------------------------
  function nextEvent(out) {
    if (events.length === 0) return 0;
    var e = events.shift();
    for (var i = 0; i < 7; i++) HEAP32[(out >> 2) + i] = e[i];
    return 1;
  }
  // Resolves at the next event, or after `ms`.
  var zeros = [];
  var channel = new MessageChannel();
  channel.port1.onmessage = function () {
    var f = zeros.shift();
    if (f) f();
  };
  function wait(ms) {
    if (events.length) return Promise.resolve();
    return new Promise(function (resolve) {
      var timer = null;
      function finish() {
        if (wake !== finish) return;
        wake = null;
        if (timer !== null) clearTimeout(timer);
        resolve();
      }
      wake = finish;
      if (ms > 0) {
        timer = setTimeout(finish, ms);
      } else {
        zeros.push(finish);
        channel.port2.postMessage(0);
      }
    });
  }
  function setScale(factor, fit) {
    if (document.fullscreenElement) {
      scale.full = factor;
    } else {
      scale.factor = factor;
    }
    scale.fit = fit;
    layout();
  }
  // The browser grants fullscreen only just after a key or a click: asked for without
  // one (at start-up), it comes at the next.
  var fullscreenWanted = false;
  function setFullscreen(on) {
    fullscreenWanted = false;
    if (on && !document.fullscreenElement && stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () { fullscreenWanted = true; });
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    }
  }

  // --- Boxes over the page -------------------------------------------------------------
  function openBox(id, onClose) {
    var box = document.getElementById(id);
    box.classList.add('open');
    boxOpen = function () {
      box.classList.remove('open');
      boxOpen = null;
      canvas.focus();
      if (onClose) onClose();
    };
  }
  function messageBox(text, warning) {
    document.getElementById('message-text').textContent = (warning ? '⚠ ' : '') + text;
    return new Promise(function (resolve) { openBox('message', resolve); });
  }
  document.getElementById('message-ok').addEventListener('click', function () { if (boxOpen) boxOpen(); });

  // The recordings of the player's games, each a download, byte for byte.
  var replays = '/home/web_user/.local/state/skyraid/replays';
  function recordings() {
    try {
      return FS.readdir(replays).filter(function (name) { return name !== '.' && name !== '..'; }).sort().reverse();
    } catch (e) {
      return [];
    }
  }
  function downloadLink(name) {
    var bytes;
    try { bytes = FS.readFile(replays + '/' + name); } catch (e) { return null; }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    link.download = name;
    link.textContent = name;
    return link;
  }
  function downloadRecording() {
    var name = recordings()[0];
    var link = name ? downloadLink(name) : null;
    if (!link) return null;
    document.body.appendChild(link);
    link.click();
    link.remove();
    return name;
  }
  document.getElementById('recordings-button').addEventListener('click', function () {
    var list = document.getElementById('recordings-list');
    list.textContent = '';
    var names = recordings();
    if (names.length === 0) list.textContent = 'None yet: every game you play is recorded.';
    names.forEach(function (name) {
      var link = downloadLink(name);
      if (link) list.appendChild(link);
    });
    openBox('recordings', null);
  });
  document.getElementById('recordings-close').addEventListener('click', function () { if (boxOpen) boxOpen(); });

  // --- A second copy of the program: this page in a new tab ---------------------------
  // Its arguments go in the address the way the page reads them back (--key value as
  // key=value, --key alone as key), and the page's language with them. '' when the tab
  // opened, else why not: the browser opens one only just after a key or a click.
  function openCopy(args) {
    var query = new URLSearchParams();
    var mine = new URLSearchParams(location.search);
    ['lang', 'language'].forEach(function (key) {
      if (mine.has(key)) query.append(key, mine.get(key));
    });
    for (var i = 0; i < args.length; i++) {
      var key = /^--[^-=&#]/.test(args[i]) ? args[i].slice(2) : null;
      if (!key || key.indexOf('test-') === 0) return 'the argument "' + args[i] + '" cannot go in the page\'s address';
      var value = args[i + 1];
      if (value === undefined || value.indexOf('--') === 0) {
        query.append(key, '');
        continue;
      }
      if (value === '') return 'the empty value of "' + args[i] + '" cannot go in the page\'s address';
      // A recording is named in the address by its name alone: the page finds it among
      // the player's recordings.
      if (key === 'replay' && value.indexOf(replays + '/') === 0) value = value.slice(replays.length + 1);
      query.append(key, value);
      i++;
    }
    if (navigator.userActivation && !navigator.userActivation.isActive) {
      return 'the browser opens a new tab only just after a key or a click, and none was recent';
    }
    var url = location.origin + location.pathname + '?' + query.toString().replace(/=(&|$)/g, '$1');
    var tab = window.open(url, '_blank');
    return tab ? '' : 'the browser did not open a new tab (a pop-up blocker?)';
  }


  return {canvas: canvas, showFrame: showFrame, nextEvent: nextEvent, wait: wait,
          setScale: setScale, largestFactor: largestFactor, setFullscreen: setFullscreen,
          messageBox: messageBox, downloadRecording: downloadRecording, openCopy: openCopy,
          setStatus: function (text) {
            if (!ready && !status.classList.contains('notice')) status.textContent = text;
          },
          notice: skyraidEnding.notice, aborted: skyraidEnding.aborted,
          // Which of the Standard Gamepad's buttons carry which of XInput's bits.
          padBits: padBits,
          // What the program waits for is due: a request answered, a time come
          // (network.js).
          called: function (number) { push([Kind.Called, 0, 0, 0, 0, 0, number]); },
          // The program has ended (once: emscripten's exit may follow the program's word).
          ended: skyraidEnding.ended};
})();
