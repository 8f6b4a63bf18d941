'use strict';
// Part of the page (index.html; the build puts it in the page): the program's end. A page
// cannot close itself, so it says so over the field, and a key or a click starts the
// program again.
var skyraidEnding = (function () {
  var status = document.getElementById('status');
  var endedBox = document.getElementById('ended');
  var againQuery = location.search;
  function startAgain() {
    if (againQuery === location.search) {
      location.reload();
    } else {
      location.search = againQuery;
    }
  }
  endedBox.addEventListener('mousedown', function (e) {
    e.preventDefault();
    startAgain();
  });
  // The page's own words, where the program cannot give them (it never started, or it
  // ended without a word): in the address's language, else the browser's.
  var pageTexts = (function () {
    var query = new URLSearchParams(location.search);
    var asked = query.get('lang') || query.get('language');
    var zh = asked === 'zh' || (asked !== 'en' && /^zh/i.test((navigator.languages || [])[0] || navigator.language || ''));
    return zh ? {ended: 'Skyraid 已结束', again: '按任意键或点击鼠标，重新开始',
                 broken: 'Skyraid 没有下载完整：请重新载入网页。',
                 old: 'Skyraid 需要更新的浏览器：Chrome 91、Firefox 89、Safari 16.4 或更新的版本。',
                 stopped: 'Skyraid 无法继续运行：'}
              : {ended: 'Skyraid has ended', again: 'Press a key or click to play again',
                 broken: "Skyraid's download is broken: reload the page.",
                 old: 'Skyraid needs a newer browser: Chrome 91, Firefox 89, Safari 16.4 or later.',
                 stopped: 'Skyraid cannot go on: '};
  })();
  // Whether this browser runs WebAssembly's SIMD, which the program is built with.
  function hasSimd() {
    try {
      return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                                                  10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
    } catch (e) {
      return false;
    }
  }
  var exited = false;
  function ended(code, title, line) {
    if (exited) return;
    exited = true;
    skyraidTell('noteExit', code);
    // Status 2: the address asked for what cannot be (a recording that is not there):
    // the program starts again without it.
    if (code === 2) {
      var query = new URLSearchParams(location.search);
      query.delete('replay');
      query.delete('watch');
      query.delete('game');
      againQuery = query.toString() ? '?' + query.toString() : '';
    }
    document.getElementById('ended-title').textContent = title || pageTexts.ended;
    document.getElementById('ended-line').textContent = line || pageTexts.again;
    endedBox.classList.add('open');
  }
  // A word for the player below the field, kept there (the first frame takes away only
  // the loading status).
  function notice(text) {
    status.textContent = status.classList.contains('notice') ? status.textContent + ' ' + text : text;
    status.classList.add('notice');
  }
  // The program could not go on: the download cut short, a browser too old for its
  // instructions, or something else, said as it is.
  function aborted(what) {
    skyraidTell('noteAbort', String(what));
    var compile = /CompileError|LinkError/.test(String(what));
    notice(compile ? (hasSimd() ? pageTexts.broken : pageTexts.old) : pageTexts.stopped + what);
    ended(1);
  }

  return {ended: ended, notice: notice, aborted: aborted, startAgain: startAgain,
          hasEnded: function () { return exited; }};
})();
