// Part of skyraid.js, ahead of the program (linked with --pre-js): the program's requests
// through fetch, and the calls it wants made later (platform/web/page_network.cpp). Each
// is numbered; once it is due (an answer in, a time come) its number goes to the program
// as one of the page's events, which the program takes between two of its own: nothing
// of it runs inside a tick or a key's handling, and the program never waits for it.
var skyraidNetwork = (function () {
  var answers = new Map();  // number → {status, body (bytes), error}

  function send(number, method, url, contentType, body, token, timeoutSeconds) {
    var headers = {};
    if (contentType) headers['Content-Type'] = contentType;
    if (token) headers['Authorization'] = 'Bearer ' + token;
    var controller = new AbortController();
    var timer = setTimeout(function () { controller.abort(); }, timeoutSeconds * 1000);
    var request;
    try {
      // The server may be on another origin than the page: it says whether the page may
      // ask it (CORS). No cookies go: the token in the header is the player's whole word.
      request = fetch(url, {method: method, headers: headers, body: method === 'POST' ? body : undefined,
                            signal: controller.signal, mode: 'cors', credentials: 'omit', cache: 'no-store',
                            referrerPolicy: 'no-referrer'});
    } catch (e) {
      request = Promise.reject(e);
    }
    request.then(function (response) {
      return response.arrayBuffer().then(function (bytes) {
        return {status: response.status, body: new Uint8Array(bytes), error: ''};
      });
    }).catch(function (e) {
      var why = controller.signal.aborted ? 'no answer within ' + timeoutSeconds + ' s' : String((e && e.message) || e);
      return {status: 0, body: new Uint8Array(0), error: why};
    }).then(function (answer) {
      clearTimeout(timer);
      answers.set(number, answer);
      skyraidPage.called(number);
    });
  }

  function later(number, ms) {
    setTimeout(function () { skyraidPage.called(number); }, ms);
  }

  // The answer of request `number`, once: taken by the program as its number comes.
  function take(number) {
    var answer = answers.get(number);
    answers.delete(number);
    return answer || {status: 0, body: new Uint8Array(0), error: 'the answer is lost'};
  }

  return {send: send, later: later, take: take};
})();
