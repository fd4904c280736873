'use strict';
// Full-text search end to end: pages indexed by quillmark-cli, the index
// written beside searchdb.js, and the search page in Chromium from file://
// finding words that are not among a page's keywords, with excerpts. Also
// the index and the database under node: they always name the same links.
// Runs when QMK_CLI names the quillmark-cli executable.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const vm = require('vm');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const { launch } = require('./lib/browser');
const { Sites, TEMPLATE_NAMES } = require('./lib/sites');
const { TEMPLATES } = require('./lib/searchdb');
const engine = require('../../data/Templates/Classic/qmktp.js');
const { FullText } = require('../../data/Templates/Classic/qmkft.js');

const CLI = process.env.QMK_CLI;
const skip = CLI && fs.existsSync(CLI) ? false : 'set QMK_CLI to the quillmark-cli executable';
const ARTIFACTS = process.env.QMK_E2E_ARTIFACTS || path.join(__dirname, 'artifacts');

// Long pages whose rare words stand far below the words that become keywords.
function page(title, rare, lang = 'en') {
  const common = 'server settings configuration file reads start client connection query table index column ' +
    'schema role privilege backup restore replication cluster database transaction lock vacuum analyze ' +
    'statistics planner executor buffer cache checkpoint archive network socket timeout logging';
  const filler = (common + '. ').repeat(6);
  return `<html lang="${lang}"><head><meta charset="utf-8"><title>${title}</title></head>` +
    `<body><h1>${title}</h1><p>${filler}</p><p>${rare}</p><p>${filler}</p></body></html>`;
}

const PAGES = {
  'memory.html': page('Resource consumption', 'The work_mem parameter sets the memory used by a sort before it spills to disk.'),
  'mail.html': page('Notifications', 'Send an e-mail to the administrator after an x-ray of the logs.'),
  'stat.html': page('Monitoring', 'The view pg_stat_activity shows one row per server process.'),
  'beer.html': page('Brewing', 'Zymurgy is the study of fermentation.'),
  'cafe.html': page('Kaffeehaus', 'Die Straße hinter dem Café führt zum Bahnhof.', 'de'),
};

let context, sites;
before(async () => { if (!skip) { sites = new Sites(); context = await launch(); } });
after(async () => { if (context) await context.close(); if (sites) sites.remove(); });

function cli(...args) { return execFileSync(CLI, ['--quiet', ...args], { stdio: 'pipe' }).toString(); }

function makeSite(template, pages, name, dir = path.join(sites.root, `ft-${template}-${name}`)) {
  fs.cpSync(path.join(TEMPLATES, template), dir, { recursive: true });
  for (const [file, html] of Object.entries(pages)) fs.writeFileSync(path.join(dir, file), html);
  cli('add', path.join(dir, 'searchdb.js'), dir);
  return dir;
}

async function open(dir, q) {
  const p = await context.newPage();
  p.problems = [];
  p.on('pageerror', e => p.problems.push(e.message));
  await p.goto(pathToFileURL(path.join(dir, 'search.html')).href + (q ? '?q=' + encodeURIComponent(q) : ''));
  await p.waitForSelector('#qmk[data-ready]');
  await p.waitForFunction(() => window.qmkFullText && window.qmkFullText.state !== 'loading');
  return p;
}

// Serves the site `dir` on 127.0.0.1 with `database` as its searchdb.js,
// which is held back until release() is called.
async function serve(dir, database) {
  let release;
  const held = new Promise(resolve => { release = resolve; });
  const types = { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript' };
  const server = http.createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname).slice(1);
    if (name === 'searchdb.js') await held;
    const file = path.join(dir, name);
    const body = name === 'searchdb.js' ? database : fs.existsSync(file) && fs.statSync(file).isFile() ? fs.readFileSync(file) : null;
    res.writeHead(body === null ? 404 : 200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    res.end(body === null ? '' : body);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const close = () => { release(); server.close(); server.closeAllConnections(); };
  return { url: `http://127.0.0.1:${server.address().port}/`, release, close };
}

// Types a query and waits until the results no longer change (shards and
// texts load as the query needs them).
async function results(p, q) {
  await p.fill('#qmk-q', q);
  let last = null;
  for (let i = 0; i < 50; i++) {
    await p.waitForTimeout(40);
    const now = await p.$$eval('#qmk-results .qmk-hit', hits => hits.map(h => ({
      url: h.querySelector('.qmk-url') ? h.querySelector('.qmk-url').textContent : '',
      desc: h.querySelector('.qmk-desc') ? h.querySelector('.qmk-desc').textContent : '',
      excerpt: !!h.querySelector('.qmk-excerpt'),
      marks: Array.from(h.querySelectorAll('.qmk-desc mark')).map(m => m.textContent.toLowerCase()),
    })));
    // Settled: no index file still loading and the same cards twice (on a
    // busy machine a file can take longer than one wait).
    const idle = await p.evaluate(() => !window.qmkFullText || Object.keys(window.qmkFullText.pending || {}).length === 0);
    if (idle && last !== null && JSON.stringify(now) === JSON.stringify(last)) return now;
    last = now;
  }
  return last;
}

// The index of a site as the page reads it, under node; `db` undefined
// leaves the database to come (useDatabase).
function loadIndex(dir, db) {
  const ft = new FullText(engine);
  const folder = path.join(dir, 'searchdb-ft');
  const sandbox = { qmkFullText: ft };
  const load = file => {
    const f = path.join(folder, file);
    if (fs.existsSync(f)) vm.runInNewContext(fs.readFileSync(f, 'utf8'), sandbox);
    else ft.failed(file);
  };
  ft.attach(db, load, null);
  return ft;
}

function readDatabase(dir) {
  return engine.readDatabaseText(fs.readFileSync(path.join(dir, 'searchdb.js'), 'utf8'));
}

// The search under node: loads what the query needs and searches again.
function nodeSearch(ft, q) {
  for (let i = 0; i < 10; i++) {
    const ids = ft.search(q, 0, []);
    if (ids) return Array.from(ids);
  }
  throw new Error('index files never arrived');
}

// An index made by hand, as the page reads it: `shards` maps a key to
// {term: [link, ...]}; the shards are plain JSON, as the first index
// version wrote them. Returns the index and the files it was asked for.
function handIndex(shards, links) {
  const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  const encode = ids => ids.map((id, i) => {
    let gap = id - (i ? ids[i - 1] : -1) - 1, out = '';
    while (gap >= 32) { out += ALPHABET[32 | (gap & 31)]; gap >>= 5; }
    return out + ALPHABET[gap] + ALPHABET[40];
  }).join('');
  const keys = Object.keys(shards).sort(), files = {}, tops = [];
  keys.forEach((key, n) => {
    const terms = {};
    for (const [t, ids] of Object.entries(shards[key])) terms[t] = encode(ids);
    files[`s${n}.js`] = ft => ft.shard(n, terms);
    tops.push(Math.max(0, ...Object.values(shards[key]).map(ids => ids.length)));
  });
  const meta = { version: 4, cards: true, links, hash: '0', k1: 1.2, shards: Object.fromEntries(keys.map((k, n) => [k, n])), tops };
  files['meta.js'] = ft => ft.meta(meta);
  const ft = new FullText(engine), asked = [];
  ft.attach(undefined, file => { asked.push(file); if (files[file]) files[file](ft); else ft.failed(file); }, null);
  return { ft, asked };
}

test('shards split by longer keys: exact words, completions and mistyped words find their terms', () => {
  // "un" split by a run of words sharing "uniq"; "uni" keeps the word "uni".
  const shards = { uni: { uni: [0] }, unit: { unit: [1, 2, 3] }, una: {}, ze: { zeal: [4] } };
  for (let i = 0; i < 45; i++) shards.una['una' + i] = [10 + i, 60 + i];
  for (let d = 0; d < 10; d++) {
    shards['uniq' + d] = {};
    for (let k = 0; k < 5; k++) shards['uniq' + d]['uniq' + d + k + 'x'] = [100 + d * 5 + k];
  }
  const { ft, asked } = handIndex(shards, 200);
  assert.equal(ft.state, 'ready');
  // A blank after a word ends it; the word being typed stands for its completions.
  const cases = [
    ['uni ', [0]],              // a word that is a key of its own
    ['uniq32x ', [117]],        // the longest key that begins it
    ['unit ', [1, 2, 3]],
    ['uniq32', [117]],
    ['uniq3', [115, 116, 117, 118, 119]],
    ['uniqa32x ', [117]],       // a letter too many: the neighbour in a sibling shard
    ['uniq32z ', [117]],
    ['zeal ', [4]],
  ];
  for (const [q, want] of cases) assert.deepEqual(nodeSearch(ft, q).sort((a, b) => a - b), want, q);
  assert.deepEqual(nodeSearch(ft, 'uniqzzzx '), []);
  // A short prefix stands for its 40 most frequent completions: the shards
  // whose words are rarer than those are never loaded.
  asked.length = 0;
  const un = nodeSearch(ft, 'un');
  // "unit" (3 links) and 39 of the "una" words (2 each).
  assert.equal(un.length, 81);
  assert.ok(un.every(id => id < 100), un);
  const keyOf = Object.fromEntries(Object.entries(ft.info.shards).map(([k, n]) => [`s${n}.js`, k]));
  assert.deepEqual(asked.map(f => keyOf[f]).filter(k => /^uniq/.test(k)), []);
});

// Postings with their scores, as the program writes them.
function encodePostings(list) {
  const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  let before = -1, out = '';
  for (const [id, score] of list) {
    let gap = id - before - 1;
    before = id;
    while (gap >= 32) { out += ALPHABET[32 | (gap & 31)]; gap = Math.floor(gap / 32); }
    out += ALPHABET[gap] + ALPHABET[score];
  }
  return out;
}

test('results of words found on thousands of pages are ranked as one by one: score, then link number', () => {
  const { decodePostings } = require('../../data/Templates/Classic/qmkft.js');
  // Two common words over 20,000 links with scores of few values (many
  // ties), a rarer third word, and gaps long enough for several groups.
  const N = 20000, lists = { alpha: [], beta: [], gamma: [] };
  let seed = 7;
  const rnd = () => ((seed = Math.imul(seed, 1103515245) + 12345 >>> 0) / 4294967296);
  for (let id = 0; id < N; id++) {
    if (rnd() < 0.9) lists.alpha.push([id, 1 + Math.floor(rnd() * 63)]);
    if (rnd() < 0.5) lists.beta.push([id, 1 + Math.floor(rnd() * 8)]);
  }
  for (let id = 3; id < N; id += 1000 + id % 7) lists.gamma.push([id, 63]);
  for (const list of Object.values(lists)) assert.deepEqual(Array.from(decodePostings(encodePostings(list)).ids), list.map(p => p[0]));
  const terms = Object.fromEntries(Object.entries(lists).map(([t, list]) => [t, encodePostings(list)]));
  const ft = new FullText(engine);
  ft.attach(undefined, file => {
    if (file === 'meta.js') ft.meta({ version: 4, cards: true, links: N, hash: '0', k1: 1.2, shards: { al: 0, be: 1, ga: 2 }, tops: [0, 0, 0] });
    else ft.shard(Number(file.slice(1, -3)), Object.fromEntries(Object.entries(terms).filter(([t]) => t.startsWith(['al', 'be', 'ga'][file[1]]))));
  }, null);
  // The ranking by the scoring rule, sorted by comparing.
  const score = (t, s) => Math.log(1 + (N - lists[t].length + 0.5) / (lists[t].length + 0.5)) * s / 63 * 2.2;
  function reference(words, keywordIds = []) {
    let total = null;
    for (const w of words) {
      const m = new Map(lists[w].map(([id, s]) => [id, score(w, s)]));
      total = total === null ? m : new Map([...total].filter(([id]) => m.has(id)).map(([id, v]) => [id, v + m.get(id)]));
    }
    let best = 0;
    total.forEach(v => { best = Math.max(best, v); });
    keywordIds.forEach((id, k) => total.set(id, (total.get(id) || 0) + Math.max(best, 4) / (1 + k / 4)));
    return [...total].sort((a, b) => b[1] - a[1] || a[0] - b[0]).map(([id]) => id);
  }
  const cases = [
    ['alpha ', ['alpha']],
    ['beta alpha ', ['beta', 'alpha']],
    ['gamma alpha ', ['gamma', 'alpha']],
  ];
  for (const [q, words] of cases) {
    assert.deepEqual(nodeSearch(ft, q), reference(words), q);
    // Links the keyword search found come in at their own place, some of
    // them holding no word of the query.
    const inAlpha = new Set(lists.alpha.map(p => p[0]));
    const outside = [...Array(N).keys()].filter(id => !inAlpha.has(id));
    const kw = [19999, outside[40], 17, outside[3], 2];
    assert.deepEqual(Array.from(ft.search(q, 0, kw)), reference(words, kw), q + ' with keyword results');
  }
});

test('scores by link number behave as a map: set, replace, delete, set again, visit', () => {
  const { Scores } = require('../../data/Templates/Classic/qmkft.js');
  // Arrays for a small site; a Map for few links of a large one, which
  // turns into arrays as links are added.
  for (const [links, few, more] of [[4, false, 0], [100000, true, 0], [100000, true, 7000]]) {
    const s = new Scores(links, few), name = `${links} links, ${more} more`;
    s.set(3, 1.5).set(1, 2).set(3, 2.5);
    assert.equal(s.size, 2, name);
    assert.equal(s.get(3), 2.5, name);
    assert.equal(s.get(0), undefined, name);
    assert.equal(s.delete(1), true, name);
    assert.equal(s.delete(1), false, name);
    assert.equal(s.has(1), false, name);
    s.set(1, 7).set(links + 5, 1);      // beyond the links it was made for
    for (let k = 0; k < more; k++) s.set(10 + k, k);
    const seen = [];
    s.forEach((v, id) => { if (id < 10 || id > links) seen.push([id, v]); });
    assert.deepEqual(seen, [[3, 2.5], [1, 7], [links + 5, 1]], name);
    assert.equal(s.size, 3 + more, name);
    assert.equal(s.get(links + 5), 1, name);
  }
});

test('links come in order of score, then link number, however they were gathered', () => {
  const { byScore, Scores } = require('../../data/Templates/Classic/qmkft.js');
  // Few and many links (the many are ordered digit by digit), gathered in
  // ascending and in shuffled order, scores with many ties.
  for (const count of [50, 9000]) {
    const total = new Scores(count), ids = [];
    for (let id = 0; id < count; id++) { total.set(id, 0.25 * (id * 7919 % 13) + (id % 5 === 0 ? 1e-3 : 0)); ids.push(id); }
    const want = ids.slice().sort((a, b) => total.get(b) - total.get(a) || a - b);
    const shuffled = ids.slice().sort((a, b) => (a * 2654435761 % 1000) - (b * 2654435761 % 1000) || b - a);
    for (const order of [ids, shuffled]) assert.deepEqual(Array.from(byScore(order, total)), want, `${count} links`);
  }
});

test('the page reads the index versions it knows and leaves others to the keyword search', () => {
  for (const [version, state] of [[1, 'ready'], [2, 'ready'], [3, 'ready'], [4, 'ready'], [5, 'off']]) {
    const ft = new FullText(engine);
    ft.attach(undefined, file => { if (file === 'meta.js') ft.meta({ version, cards: true, links: 1, hash: '0', shards: {} }); }, null);
    assert.equal(ft.state, state, `version ${version}`);
  }
});

test('the page inflates what the program packs: stored, fixed and dynamic blocks, damage', () => {
  const zlib = require('zlib');
  const { inflate, unpack } = require('../../data/Templates/Classic/qmkft.js');
  const words = Array.from({ length: 4000 }, (_, i) => 'w' + ((i * 7919) % 1237).toString(36)).join(' ');
  const cases = [
    ['empty', Buffer.alloc(0), {}],
    ['stored', Buffer.from(words), { level: 0 }],
    ['fixed codes', Buffer.from('work_mem sets the memory of a sort; Straße, café, \u2028.'), { strategy: zlib.constants.Z_FIXED }],
    ['dynamic codes', Buffer.from(words), { level: 9 }],
    ['long repeats', Buffer.from('ab'.repeat(70000)), { level: 3 }],
    ['all bytes', Buffer.from(Array.from({ length: 70000 }, (_, i) => (i * 31 + (i >> 8)) & 255)), { level: 6 }],
  ];
  for (const [name, data, options] of cases) {
    const packed = zlib.deflateRawSync(data, options);
    assert.deepEqual(Buffer.from(inflate(new Uint8Array(packed))), data, name);
  }
  const json = { 'work_mem': 'AB', 'café': 'CDE' };
  const packed = zlib.deflateRawSync(Buffer.from(JSON.stringify(json))).toString('base64');
  assert.deepEqual(unpack(packed, null), json);
  // A file cut short or not packed at all gives the fallback, not an exception.
  assert.equal(unpack(packed.slice(0, packed.length >> 1), 'none'), 'none');
  assert.equal(unpack('not base 64!', 'none'), 'none');
});

test('the index and the database name the same links through add, delete and update', { skip }, () => {
  const dir = makeSite('Classic', PAGES, 'node');
  let db = readDatabase(dir);
  let ft = loadIndex(dir, db);
  assert.equal(ft.state, 'ready');
  const url = ids => ids.map(r => db.url(r));
  assert.deepEqual(url(nodeSearch(ft, 'zymurgy')), ['beer.html']);
  assert.deepEqual(url(nodeSearch(ft, 'work_mem')), ['memory.html']);
  // Every file asked for has arrived: a page waiting for results sees none pending.
  assert.deepEqual(Object.keys(ft.pending), []);

  // A page deleted and the database updated: its words leave with it.
  fs.unlinkSync(path.join(dir, 'beer.html'));
  fs.writeFileSync(path.join(dir, 'memory.html'), page('Resource consumption', 'Maintenance_work_mem grows for the walrus.'));
  try { cli('update', path.join(dir, 'searchdb.js')); } catch (e) { /* the missing page is reported */ }
  db = readDatabase(dir);
  ft = loadIndex(dir, db);
  assert.equal(ft.state, 'ready');
  assert.equal(ft.info.links, db.count);
  // An edited page's new words replace its old ones.
  assert.deepEqual(url(nodeSearch(ft, 'walrus')), ['memory.html']);
  assert.deepEqual(url(nodeSearch(ft, 'spills')), []);

  // A page added later is found, and so are the earlier ones.
  fs.writeFileSync(path.join(dir, 'later.html'), page('Later', 'Quokka sightings.'));
  cli('add', path.join(dir, 'searchdb.js'), dir);
  db = readDatabase(dir);
  ft = loadIndex(dir, db);
  assert.deepEqual(url(nodeSearch(ft, 'quokka')), ['later.html']);
  assert.deepEqual(url(nodeSearch(ft, 'pg_stat_activity')), ['stat.html']);

  // An index that belongs to another database is not used.
  const other = engine.readDatabaseText(fs.readFileSync(path.join(dir, 'searchdb.js'), 'utf8').replace('later.html', 'moved.html'));
  assert.equal(loadIndex(dir, other).state, 'off');
});

test('the index answers before the database is read, and only while it belongs to it', { skip }, () => {
  const dir = makeSite('Classic', PAGES, 'early');
  const db = readDatabase(dir);
  const url = r => db.url(r);
  // The page's database on its way: results and their cards from the index.
  let ft = loadIndex(dir, undefined);
  assert.equal(ft.state, 'ready');
  const ids = nodeSearch(ft, 'zymurgy');
  assert.deepEqual(ids.map(url), ['beer.html']);
  assert.equal(ft.card(ids[0]), null);             // its file is requested
  assert.deepEqual(ft.card(ids[0]), { caption: 'Brewing', address: 'beer.html', description: db.desc(ids[0]) });
  // A category is the database's: a search in one waits for it.
  assert.equal(ft.search('zymurgy', 1, []), null);
  ft.useDatabase(db);
  assert.deepEqual([ft.state, ft.checked], ['ready', true]);
  assert.deepEqual(nodeSearch(ft, 'zymurgy').map(url), ['beer.html']);

  // The database that arrives is not the index's, or cannot be read: the
  // index is no longer used.
  const moved = engine.readDatabaseText(fs.readFileSync(path.join(dir, 'searchdb.js'), 'utf8').replace('beer.html', 'ale.html'));
  const broken = engine.readDatabaseText('var qmkDatabase = function () {};');
  for (const [name, other] of [['another database', moved], ['a damaged one', broken]]) {
    ft = loadIndex(dir, undefined);
    ft.useDatabase(other);
    assert.equal(ft.state, 'off', name);
  }
  // The meta file arriving after the database is checked as well.
  const late = new FullText(engine);
  late.attach(undefined, () => {}, null);
  late.useDatabase(moved);
  vm.runInNewContext(fs.readFileSync(path.join(dir, 'searchdb-ft', 'meta.js'), 'utf8'), { qmkFullText: late });
  assert.equal(late.state, 'off');
  // An index written before cards were: it waits for the database.
  const older = new FullText(engine);
  older.attach(undefined, () => {}, null);
  older.meta({ ...ft.info, cards: undefined });
  assert.equal(older.state, 'loading');
  older.useDatabase(db);
  assert.equal(older.state, 'ready');
});

test('a file of the index that cannot be loaded is asked for once, and the rest still answers', { skip }, () => {
  const dir = makeSite('Classic', PAGES, 'lost');
  const db = readDatabase(dir);
  const ft = loadIndex(dir, db);
  const shard = 's' + ft.shardsFor('zymurgy', false)[0] + '.js';
  fs.renameSync(path.join(dir, 'searchdb-ft', shard), path.join(dir, 'searchdb-ft', 'gone.js'));
  const asked = [];
  const load = ft.load;
  ft.load = file => { asked.push(file); load(file); };
  // The lost shard's words find nothing; the other words still do.
  assert.deepEqual(nodeSearch(ft, 'zymurgy'), []);
  assert.deepEqual(nodeSearch(ft, 'zymurgy pg_stat_activity').map(r => db.url(r)), ['stat.html']);
  assert.deepEqual(asked.filter(f => f === shard), [shard]);
  assert.deepEqual(Object.keys(ft.pending), []);
});

test('words are matched as readers type them: mistyped, as identifiers, as prefixes', { skip }, () => {
  const dir = makeSite('Classic', {
    'stat.html': page('Monitoring', 'The view pg_stat_activity shows one row per server process.'),
    // The parts of the identifier, more often than on the page that holds it.
    'parts.html': page('Parts', 'pg stat activity; the activity of pg and its stat; stat activity pg; activity stat.'),
    'beer.html': page('Brewing', 'Zymurgy is the study of fermentation.'),
    'ctor.html': page('Objects', 'A constructor builds the object.'),
    'loans.html': page('Loans', 'The bank lends money.'),
  }, 'matching');
  const db = readDatabase(dir);
  const ft = loadIndex(dir, db);
  const first = q => nodeSearch(ft, q).map(r => db.url(r))[0];
  const cases = [
    ['pg_stat_activity', 'stat.html'],   // the whole identifier before its parts
    ['zymrugy', 'beer.html'],            // two letters swapped
    ['fermentaton', 'beer.html'],        // a letter left out
    ['fermenttaion', 'beer.html'],       // two errors in a long word
    ['zymurgy fermentaiton', 'beer.html'],
    ['constructor', 'ctor.html'],        // a name the objects of the page's script have too
    ['constr', 'ctor.html'],
    ['lends', 'loans.html'],
    ['lnedz', undefined],                // five letters: one error, not two
    ['bank', 'loans.html'],
    ['bnak', undefined],                 // too short to guess at
  ];
  for (const [q, want] of cases) assert.equal(first(q), want, q);
});

test('how near the query words stand: side by side in order, a few apart, across a clause', () => {
  const { proximity, clauseWords } = require('../../data/Templates/Classic/qmkft.js');
  const near = (text, q, prefix = false) => proximity(clauseWords(engine, text), q.split(' '), prefix);
  const cases = [
    // text, query, prefix, score
    ['The shared buffers hold pages.', 'shared buffers', false, 1],
    ['Buffers are shared between them; buffers shared.', 'shared buffers', false, 0.5],
    ['shared memory buffers', 'shared buffers', false, 0.5],
    ['shared and the other buffers', 'shared buffers', false, 0.25],
    ['shared a b c d e buffers', 'shared buffers', false, 0],       // too far apart
    ['Memory is shared. Buffers are not.', 'shared buffers', false, 0],  // a sentence ends between
    ['shared (buffers)', 'shared buffers', false, 0],
    ['the shared pool', 'shared buffers', false, 0],                // a word missing
    ['SHARED Büffers', 'shared buffers', false, 1],                 // folded like the query
    ['shared buffering', 'shared buff', true, 1],                   // the word being typed
    ['shared buffering', 'shared buff', false, 0],
    ['os.path join', 'path join', false, 1],                        // a dot inside a name ends nothing
    ['set work_mem higher', 'work mem higher', false, 1],
    ['a b c, b a c', 'a b c', false, 1],
    ['c x a b', 'a b c', false, 1 / 3],                         // out of order
    ['shared shared', 'shared shared', false, 0],                   // one word, said twice
    ['', 'shared buffers', false, 0],
  ];
  for (const [text, q, prefix, want] of cases) assert.equal(near(text, q, prefix), want, `${q} in "${text}"`);
});

// Two pages with both words: one says them often but apart, scoring better
// by its words alone; the other has them side by side once.
const PAIR_PAGES = {
  'apart.html': page('Memory', 'Buffers buffers buffers. The pool is shared, shared, shared. Buffers again. Shared again.'),
  'pair.html': page('Caching', 'The shared buffers hold recently used pages.'),
  'other.html': page('Other', 'Nothing about either word here.'),
};

test('pages holding the query words side by side come first; one word keeps its order', { skip }, () => {
  const dir = makeSite('Classic', PAIR_PAGES, 'near');
  const db = readDatabase(dir);
  const ft = loadIndex(dir, db);
  const order = q => nodeSearch(ft, q).map(r => db.url(r));
  const depth = ft.nearDepth;
  ft.nearDepth = 0;
  const byScore = order('shared buffers');
  const single = order('buffers');
  ft.nearDepth = depth;
  assert.deepEqual(byScore, ['apart.html', 'pair.html'], 'the fixture ranks the pair second by score alone');
  assert.deepEqual(order('shared buffers'), ['pair.html', 'apart.html']);
  assert.deepEqual(order('"shared buffers"'), ['pair.html']);
  assert.deepEqual(order('shared buff'), ['pair.html', 'apart.html']);
  assert.deepEqual(order('buffers'), single);

  // A phrase rules out a page whose whole text lacks it, but not one whose
  // kept text was cut short before it.
  const cut = path.join(sites.root, 'ft-near-cut');
  fs.mkdirSync(cut);
  fs.writeFileSync(path.join(cut, 'set.xml'),
    fs.readFileSync(path.join(__dirname, '../../data/set.xml'), 'utf8').replace(/<FullTextTextSize value="\d+"\/>/, '<FullTextTextSize value="300"/>'));
  const cutDb = readDatabase(makeSite('Classic', PAIR_PAGES, 'near-cut', cut));
  const cutFt = loadIndex(cut, cutDb);
  assert.equal(cutFt.info.textSize, 300);
  assert.deepEqual(nodeSearch(cutFt, '"shared buffers"').map(r => cutDb.url(r)).sort(), ['apart.html', 'pair.html']);

  // A text file that cannot be read leaves the order by score, and is not
  // asked for again and again.
  const loads = [];
  const broken = new FullText(engine);
  const sandbox = { qmkFullText: broken };
  broken.attach(db, file => {
    loads.push(file);
    const f = path.join(dir, 'searchdb-ft', file);
    if (/^t/.test(file) || !fs.existsSync(f)) broken.failed(file);
    else vm.runInNewContext(fs.readFileSync(f, 'utf8'), sandbox);
  }, null);
  assert.deepEqual(nodeSearch(broken, 'shared buffers').map(r => db.url(r)), byScore);
  assert.deepEqual(nodeSearch(broken, 'shared buffers').map(r => db.url(r)), byScore);
  assert.equal(broken.excerpt(0, engine.parseQuery('shared')), null);
  assert.deepEqual(loads.filter(f => /^t/.test(f)), ['t0.js']);
});

// Pages in four languages and one that names none, for the stems (the
// words are not among page()'s filler words).
const STEM_PAGES = {
  'one.html': page('Networking', 'Each tunnel carries one stream; we study it.'),
  'many.html': page('Pooling', 'Several tunnels carry streams.'),
  'caps.html': page('Tunnels and more tunnels', 'Tunnels everywhere.'),
  'seed.html': page('Volunteers', 'Volunteers planted oaks.'),
  'verb.html': page('Netzwerk', 'Die Verbindung zum Haus bleibt offen.', 'de-AT'),
  'eval.html': page('Requêtes', 'Une évaluation des requêtes; le cheval attend.', 'fr'),
  'song.html': page('Música', 'Una canción de cuna bajo el árbol.', 'es'),
  'plain.html': page('Plain', 'The gardeners planted trees.', ''),
};

test('a word finds the other forms of it in the language of each page', { skip }, () => {
  const dir = makeSite('Classic', STEM_PAGES, 'stems');
  const db = readDatabase(dir);
  const ft = loadIndex(dir, db);
  assert.equal(ft.info.version, 2);
  assert.deepEqual(Array.from(ft.info.stems).sort(), ['de', 'en', 'es', 'fr']);  // meta.js ran in its own context
  const urls = q => nodeSearch(ft, q).map(r => db.url(r));
  const cases = [
    // The page holding the word as written comes before the other forms,
    // even those that hold a form in their caption (a blank after the word:
    // it is not a prefix of "tunnels").
    ['tunnels', ['caps.html', 'many.html', 'one.html']],
    ['tunnel ', ['one.html', 'caps.html', 'many.html']],
    // Forms more than a typing error apart: found by their stems only.
    ['studies', ['one.html']],
    ['Häuser', ['verb.html']],
    ['hauser', ['verb.html']],           // typed without the umlaut
    ['chevaux', ['eval.html']],
    ['árboles', ['song.html']],
    ['arboles', ['song.html']],
    ['Verbindungen', ['verb.html']],
    ['évaluations', ['eval.html']],
    ['canciones', ['song.html']],
    // A page that names no language is not stemmed: found by its words only.
    ['planting', ['seed.html']],
  ];
  for (const [q, want] of cases) assert.deepEqual(urls(q), want, q);
  assert.deepEqual(urls('planted').sort(), ['plain.html', 'seed.html']);
  assert.deepEqual(urls('tunnelling').sort(), ['caps.html', 'many.html', 'one.html']);
  // Several words: the pages holding them as written are the answer when
  // there are any; other forms widen a query that finds none.
  assert.deepEqual(urls('tunnels streams '), ['many.html']);
  assert.deepEqual(urls('tunnels stream ').sort(), ['many.html', 'one.html']);
  // Stems are not offered as completions of the word being typed.
  const hits = [];
  ft.findTerms('tunn', true, 1, hits, []);
  assert.deepEqual(hits.map(h => h.t).sort(), ['tunnel', 'tunnels']);

  // An index of a version the page does not know is not used.
  const meta = path.join(dir, 'searchdb-ft', 'meta.js');
  fs.writeFileSync(meta, fs.readFileSync(meta, 'utf8').replace('"version":2', '"version":5'));
  assert.equal(loadIndex(dir, db).state, 'off');
});

test('Classic: a German page is found by another form of its word in the browser', { skip }, async () => {
  const dir = makeSite('Classic', STEM_PAGES, 'stems-page');
  const p = await open(dir);
  for (const q of ['Verbindungen', 'Häuser']) {
    const hits = await results(p, q);
    assert.equal(hits.length >= 1 && hits[0].url, 'verb.html', q);
  }
  assert.deepEqual((await results(p, 'tunnelling')).map(h => h.url).sort(), ['caps.html', 'many.html', 'one.html']);
  assert.deepEqual(p.problems, []);
  await p.close();
});

for (const T of TEMPLATE_NAMES) {
  test(`${T}: a page with the query words side by side comes first`, { skip }, async () => {
    const dir = makeSite(T, PAIR_PAGES, 'near');
    const p = await open(dir);
    const hits = await results(p, 'shared buffers');
    assert.deepEqual(hits.map(h => h.url), ['pair.html', 'apart.html']);
    assert.ok(hits[0].excerpt && hits[0].marks.includes('shared') && hits[0].marks.includes('buffers'), JSON.stringify(hits[0]));
    assert.deepEqual(p.problems, []);
    await p.close();
  });

  test(`${T}: every word of a page is found, with an excerpt around it`, { skip }, async () => {
    const dir = makeSite(T, PAGES, 'page');
    const p = await open(dir);
    assert.equal(await p.evaluate(() => window.qmkFullText.state), 'ready');
    const cases = [
      ['zymurgy', 'beer.html', 'zymurgy'],
      ['zymur', 'beer.html', 'zymur'],              // the word being typed
      ['work_mem', 'memory.html', 'work'],
      ['workmem', 'memory.html', null],
      ['pg_stat_activity', 'stat.html', 'pg'],
      ['email', 'mail.html', null],
      ['e-mail', 'mail.html', 'e'],
      ['xray', 'mail.html', null],
      ['strasse cafe', 'cafe.html', 'straße'],
      ['"sort before"', 'memory.html', 'sort'],
    ];
    for (const [q, url, mark] of cases) {
      const hits = await results(p, q);
      assert.equal(hits.length >= 1 && hits[0].url, url, q);
      if (mark) {
        assert.equal(hits[0].excerpt, true, q);
        assert.ok(hits[0].marks.some(m => m.startsWith(mark)), `${q}: ${hits[0].marks}`);
      }
    }
    assert.deepEqual(await results(p, '"before sort"'), []);
    assert.deepEqual(p.problems, []);

    await results(p, 'zymurgy fermentation');
    fs.mkdirSync(ARTIFACTS, { recursive: true });
    for (const scheme of ['light', 'dark']) {
      await p.emulateMedia({ colorScheme: scheme });
      await p.screenshot({ path: path.join(ARTIFACTS, `${T.toLowerCase()}-fulltext-${scheme}.png`) });
    }
    await p.close();
  });

  test(`${T}: a site in several languages offers a language filter`, { skip }, async () => {
    const dir = makeSite(T, PAGES, 'lang');
    const p = await open(dir);
    await p.waitForSelector('#qmk-lang-wrap:not([hidden])');
    assert.deepEqual((await p.$$eval('#qmk-lang option', o => o.map(x => x.value))).sort(), ['', 'de', 'en']);
    const urls = async () => (await results(p, 'server')).map(h => h.url).sort();
    assert.equal((await urls()).length, Object.keys(PAGES).length);
    for (const [lang, want] of [['de', ['cafe.html']], ['en', Object.keys(PAGES).filter(f => f !== 'cafe.html').sort()]]) {
      await p.selectOption('#qmk-lang', lang);
      assert.deepEqual(await urls(), want, lang);
    }
    await p.selectOption('#qmk-lang', '');
    assert.equal((await urls()).length, Object.keys(PAGES).length);
    assert.deepEqual(p.problems, []);
    await p.close();
  });

  test(`${T}: the page answers from its index while the database is on its way`, { skip }, async (t) => {
    const dir = makeSite(T, PAGES, 'slow');
    const own = fs.readFileSync(path.join(dir, 'searchdb.js'), 'utf8');
    // The same pages, but one moved since the index was written.
    const moved = own.replace('beer.html', 'ale.html');
    for (const [name, database] of [['its own database', own], ['another database', moved]]) {
      const server = await serve(dir, database);
      t.after(server.close);
      const p = await context.newPage();
      p.problems = [];
      p.on('pageerror', e => p.problems.push(e.message));
      // The page's load event waits for the database; its first paint does not.
      await p.goto(server.url + 'search.html', { waitUntil: 'domcontentloaded' });
      await p.waitForFunction(() => window.qmkFullText && window.qmkFullText.state === 'ready');
      const early = await results(p, 'zymurgy');
      assert.deepEqual(early.map(h => [h.url, h.excerpt]), [['beer.html', true]], name);
      assert.equal(await p.textContent('#qmk-results .qmk-title'), 'Brewing', name);
      assert.equal(await p.getAttribute('#qmk', 'data-ready'), null, name);
      server.release();
      await p.waitForSelector('#qmk[data-ready="true"]');
      if (database === own) {
        assert.equal(await p.evaluate(() => window.qmkFullText.checked), true);
        assert.deepEqual((await results(p, 'zymurgy')).map(h => h.url), ['beer.html']);
      } else {
        // The index is not this database's: the keywords answer alone.
        assert.equal(await p.evaluate(() => window.qmkFullText.state), 'off');
        assert.deepEqual(await results(p, 'zymurgy'), []);
        assert.deepEqual((await results(p, 'brewing')).map(h => h.url), ['ale.html']);
      }
      assert.deepEqual(p.problems, [], name);
      await p.close();
      server.close();
    }
  });

  test(`${T}: without its index the page searches the keywords`, { skip }, async () => {
    const dir = makeSite(T, PAGES, 'old');
    fs.rmSync(path.join(dir, 'searchdb-ft'), { recursive: true });
    const p = await open(dir);
    assert.equal(await p.evaluate(() => window.qmkFullText.state), 'off');
    assert.deepEqual(await results(p, 'zymurgy'), []);
    assert.equal((await results(p, 'brewing'))[0].url, 'beer.html');
    assert.deepEqual(p.problems, []);
    await p.close();
  });
}
