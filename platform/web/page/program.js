'use strict';
// Part of the page (index.html; the build puts it in the page): what the program starts
// with, read from the page's address, and what emscripten's runtime hears from it.

// ?watch=/PATH: a recording on this page's own server (the hall of fame's 观看), fetched
// before the program starts and watched as ?replay= watches one of the player's own.
var skyraidWatch = (function () {
  var address = new URLSearchParams(location.search).get('watch');
  if (address === null) return {name: '', fetch: function () {}};
  var url = new URL(address, location.href);
  var name = 'watched-' + (url.pathname.match(/[0-9]+/g) || ['run']).join('-') + '.replay';
  // A failed fetch leaves no file: the program says the recording is not there.
  function fetchIt() {
    if (url.origin !== location.origin) return;
    addRunDependency('skyraid-watch');
    fetch(url.href).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      return skyraidFiles.putForThisTab(skyraidFiles.home + '/.local/state/skyraid/replays/' + name,
                                        new Uint8Array(bytes));
    }).catch(function (error) {
      console.warn('skyraid: cannot fetch ' + url.href + ': ' + error);
    }).then(function () { removeRunDependency('skyraid-watch'); });
  }
  return {name: name, fetch: fetchIt};
})();

// The program's arguments from the page's address: ?language=en (or ?lang=en),
// ?scale=2, ?fullscreen… each key=value is --key value, a bare key is --key. Keys
// starting "test-" are the tests' own.
var skyraidArguments = (function () {
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (key.indexOf('test-') === 0) return;
    if (key === 'watch') {
      args.push('--replay', skyraidWatch.name);
      return;
    }
    args.push('--' + (key === 'lang' ? 'language' : key));
    if (value !== '') args.push(value);
  });
  skyraidTell('noteArgs', args);
  return args;
})();

var Module = {
  arguments: skyraidArguments,
  preRun: [function () { skyraidWatch.fetch(); }],
  print: function (text) {
    skyraidTell('noteOut', text);
    console.log(text);
  },
  printErr: function (text) {
    skyraidTell('noteErr', text);
    console.warn(text);
  },
  setStatus: function (text) { skyraidPage.setStatus(text); },
  onExit: function (status) { skyraidPage.ended(status); },
  // A browser too old for the program's instructions, or a download cut short, ends here
  // too, before any frame.
  onAbort: function (what) { skyraidPage.aborted(what); }
};
