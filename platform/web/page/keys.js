'use strict';
// Part of the page (index.html; the build puts it in the page): a key's KeyboardEvent.code
// as Windows' virtual-key code, and which keys the browser keeps.
var skyraidKeys = (function () {
  var keys = {Enter: 0x0D, NumpadEnter: 0x0D, Escape: 0x1B, Tab: 0x09, Space: 0x20, Backspace: 0x08,
              ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11,
              AltLeft: 0x12, AltRight: 0x12, Pause: 0x13, CapsLock: 0x14,
              PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24,
              ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
              Insert: 0x2D, Delete: 0x2E, MetaLeft: 0x5B, MetaRight: 0x5C, ContextMenu: 0x5D,
              NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D, NumpadDecimal: 0x6E,
              NumpadDivide: 0x6F, Semicolon: 0xBA, Equal: 0xBB, Comma: 0xBC, Minus: 0xBD,
              Period: 0xBE, Slash: 0xBF, Backquote: 0xC0, BracketLeft: 0xDB, Backslash: 0xDC,
              BracketRight: 0xDD, Quote: 0xDE};
  for (var c = 0; c < 26; c++) keys['Key' + String.fromCharCode(65 + c)] = 65 + c;
  for (var d = 0; d < 10; d++) {
    keys['Digit' + d] = 48 + d;
    keys['Numpad' + d] = 0x60 + d;
  }
  for (var f = 1; f <= 12; f++) keys['F' + f] = 0x6F + f;
  var zoomKeys = {Equal: true, Minus: true, NumpadAdd: true, NumpadSubtract: true};

  // The number pad without Num Lock moves, as the arrows and their neighbours do.
  var padMoves = {ArrowLeft: 1, ArrowUp: 1, ArrowRight: 1, ArrowDown: 1, Home: 1, End: 1,
                  PageUp: 1, PageDown: 1, Insert: 1, Delete: 1};
  function keyOf(e) {
    if (/^Numpad/.test(e.code) && padMoves[e.key]) return keys[e.key];
    return keys[e.code] || e.keyCode || 0;
  }
  function modifiers(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }
  // The game's keys stay in the game: no scrolling, no browser menu, no zoom for
  // Ctrl+Plus. Reloading (F5, Ctrl+R), the browser's tools (F12) and other Ctrl keys stay
  // the browser's.
  function keepFromBrowser(e) {
    if (e.metaKey || e.code === 'F5' || e.code === 'F12') return false;
    return !e.ctrlKey || zoomKeys[e.code] === true;
  }

  return {of: keyOf, modifiers: modifiers, keepFromBrowser: keepFromBrowser};
})();
