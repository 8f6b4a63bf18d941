// The hall of fame's board: each player's best proven game, all time or this week. Names
// go onto the page as text only (textContent), whatever they hold.
(function () {
  'use strict';
  var zh = /^zh/i.test((navigator.languages && navigator.languages[0]) || navigator.language || '');
  var words = zh ? {title: 'Skyraid 名人堂', all: '全部', week: '本周', rank: '名次', name: '玩家', score: '分数',
                    length: '时长', date: '日期', watch: '观看', empty: '还没有经过验证的成绩。',
                    failed: '无法读取排行榜：', note: '每个成绩都由服务器重放录像验证。'}
                 : {title: 'Skyraid hall of fame', all: 'All time', week: 'This week', rank: 'Rank', name: 'Player',
                    score: 'Score', length: 'Length', date: 'Date', watch: 'Watch', empty: 'No proven games yet.',
                    failed: 'The board cannot be read: ', note: 'Every score here was proven by replaying its recording on the server.'};
  document.documentElement.lang = zh ? 'zh' : 'en';
  document.title = words.title;
  ['title', 'all', 'week', 'note'].forEach(function (id) { document.getElementById(id).textContent = words[id]; });
  ['rank', 'name', 'score', 'length', 'date'].forEach(function (id) {
    document.getElementById('h-' + id).textContent = words[id];
  });

  // Whether this server serves the browser build, to watch a run in the page; without it
  // the recording downloads.
  var play = fetch('/play/index.html', {method: 'HEAD'}).then(function (r) { return r.ok; }, function () { return false; });

  function length(ticks) {
    var seconds = Math.floor(ticks * 40 / 1000);
    var s = seconds % 60;
    return Math.floor(seconds / 60) + ':' + (s < 10 ? '0' : '') + s;
  }
  function cell(row, text, className) {
    var td = document.createElement('td');
    td.textContent = text;
    if (className) td.className = className;
    row.appendChild(td);
    return td;
  }
  function watchLink(entry, canPlay) {
    var link = document.createElement('a');
    var recording = '/api/runs/' + entry.run + '/recording';
    link.textContent = words.watch;
    if (canPlay) {
      var query = new URLSearchParams({watch: recording, game: String(entry.game), lang: zh ? 'zh' : 'en'});
      link.href = '/play/?' + query.toString();
    } else {
      link.href = recording;
      link.download = 'skyraid-run-' + entry.run + '.replay';
    }
    return link;
  }

  function show(period) {
    ['all', 'week'].forEach(function (id) {
      document.getElementById(id).setAttribute('aria-pressed', String(id === period));
    });
    var body = document.getElementById('entries');
    var empty = document.getElementById('empty');
    Promise.all([fetch('/api/board?period=' + period + '&limit=100').then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    }), play]).then(function (results) {
      var board = results[0];
      body.textContent = '';
      board.entries.forEach(function (entry) {
        var row = document.createElement('tr');
        cell(row, String(entry.rank), 'number');
        cell(row, entry.player, 'name');
        cell(row, String(entry.score), 'number');
        cell(row, length(entry.ticks), 'number');
        cell(row, new Date(entry.date).toLocaleDateString(zh ? 'zh-CN' : 'en'));
        cell(row, '').appendChild(watchLink(entry, results[1]));
        body.appendChild(row);
      });
      empty.hidden = board.entries.length > 0;
      empty.textContent = words.empty;
    }).catch(function (error) {
      body.textContent = '';
      empty.hidden = false;
      empty.textContent = words.failed + error.message;
    });
  }
  document.getElementById('all').addEventListener('click', function () { show('all'); });
  document.getElementById('week').addEventListener('click', function () { show('week'); });
  show('all');
})();
