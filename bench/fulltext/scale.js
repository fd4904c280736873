'use strict';
// Scale of the full-text index on a generated site: N pages of about 300
// words each, drawn from a vocabulary of 60,000 made-up words with a Zipf-
// like frequency (so a few words are everywhere and most are rare), plus one
// unique word per page. Indexes N/10, 3N/10 and N pages with quillmark-cli
// (each a fresh `add`, so that the processor time per page shows whether
// indexing grows linearly) and N pages with Pagefind when npm's pagefind is
// installed in bench/.peers, then opens the search page from file:// in
// Debian's Chromium: time until it is ready (answers queries, from the
// full-text index while searchdb.js still loads), the first answer to a
// query (with the index files it needs loaded), series of keys typed one by
// one (before, while and after the page reads the database: median and worst
// time from a key to its results), the first answers to queries of several
// kinds, and when the database was read and its keyword index built.
//
//   node scale.js QUILLMARK_CLI WORK_FOLDER N
//   node scale.js --page SITE_FOLDER N    the search page's timings alone, on a
//                                         site this script generated before
//
// QMK_SCALE_PAGEFIND=0 leaves Pagefind out (at 100,000 pages it needs about
// 19 GB of memory and ten minutes; it is also left out, with a note, when
// the machine has less memory available); QMK_SCALE_PAGE=0 leaves the search
// page out. A work folder used before keeps its generated sites (marked by
// "generated.json") and Pagefind's figures ("pagefind.json" beside its
// output), so that a second run measures quillmark again without running
// Pagefind for ten minutes more; delete pagefind.json to run it again.

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const repo = path.resolve(__dirname, '../..');

const [cli, work, nText] = process.argv.slice(2);
const N = parseInt(nText, 10) || 100000;

function rng(seed) { return () => ((seed = Math.imul(seed ^ (seed >>> 15), 2246822519) + 0x9e3779b9 | 0) >>> 0) / 4294967296; }
const SYL = ['ka', 'lo', 'mi', 'ne', 'ru', 'ta', 'po', 'shi', 'ven', 'dor', 'qua', 'zel', 'bri', 'fen', 'gar', 'hul'];
function word(i) { let s = ''; do { s += SYL[i % 16]; i = Math.floor(i / 16); } while (i > 0); return s + SYL[(i * 7 + s.length) % 16]; }
const VOCAB = Array.from({ length: 60000 }, (_, i) => word(i + 17));

function makeSite(dir, n) {
  const marker = path.join(dir, 'generated.json');
  if (fs.existsSync(marker) && JSON.parse(fs.readFileSync(marker, 'utf8')).pages === n) return;
  fs.mkdirSync(dir, { recursive: true });
  const r = rng(42);
  for (let p = 0; p < n; p++) {
    const sub = path.join(dir, 'p' + Math.floor(p / 1000));
    if (p % 1000 === 0) fs.mkdirSync(sub, { recursive: true });
    const words = [];
    for (let k = 0; k < 300; k++) words.push(VOCAB[Math.floor(Math.pow(r(), 3) * VOCAB.length)]);
    words.splice(150, 0, 'uniq' + p.toString(36) + 'x');
    const title = words.slice(0, 4).join(' ');
    fs.writeFileSync(path.join(sub, p + '.html'),
      `<html lang="en"><head><title>${title}</title></head><body><h1>${title}</h1><p>${words.slice(4).join(' ')}.</p></body></html>`);
  }
  fs.writeFileSync(marker, JSON.stringify({ pages: n }));
}

// The word store: its list file and the segments it names.
function storeBytes(dir) {
  return fs.readdirSync(dir).filter(f => f.startsWith('searchdb.words')).reduce((s, f) => s + fs.statSync(path.join(dir, f)).size, 0);
}
function du(dir, exclude = []) {
  return parseInt(execFileSync('du', ['-sb', ...exclude.map(e => '--exclude=' + e), dir]).toString(), 10);
}
function count(dir) { return fs.readdirSync(dir).length; }
// Runs a program: its wall time, and under GNU time (when installed) the
// processor time it used (user and system, all threads) and its peak memory.
// On a shared machine the processor time is the figure that compares.
function measure(program, args, stdio) {
  const report = path.join(work, 'time.txt');
  const gnuTime = fs.existsSync('/usr/bin/time');
  const t = process.hrtime.bigint();
  if (gnuTime) execFileSync('/usr/bin/time', ['-f', '%U %S %M', '-o', report, program, ...args], { stdio });
  else execFileSync(program, args, { stdio });
  const wall = Number(process.hrtime.bigint() - t) / 1e9;
  if (!gnuTime) return { wall, cpu: NaN, mb: NaN };
  const [user, sys, kb] = fs.readFileSync(report, 'utf8').trim().split('\n').pop().split(' ').map(Number);
  return { wall, cpu: user + sys, mb: kb / 1024 };
}
function timing(m) { return `${m.wall.toFixed(1)} s (processor ${m.cpu.toFixed(1)} s, peak ${m.mb.toFixed(0)} MB)`; }
function mb(b) { return (b / 1048576).toFixed(1) + ' MB'; }

function quillmark(site) {
  // A fresh project each time: the add indexes every page.
  for (const f of fs.readdirSync(site)) {
    if (f.startsWith('searchdb')) fs.rmSync(path.join(site, f), { recursive: true, force: true });
  }
  execFileSync(cli, ['--quiet', 'new', site, '--template', 'Classic', '--force']);
  fs.writeFileSync(path.join(site, 'set.xml'),
    fs.readFileSync(path.join(repo, 'data/set.xml'), 'utf8').replace(/<Extensions value="[^"]*"\/>/, '<Extensions value="html"/>'));
  return measure(cli, ['--quiet', 'add', path.join(site, 'searchdb.js'), site], 'inherit');
}

// Milliseconds between two keys of the typing series: a fast typist.
const KEY_GAP = 100;

async function browser(site) {
  const { chromium } = require(path.join(repo, 'bench/search/node_modules/playwright-core'));
  const b = await chromium.launch({ executablePath: process.env.QMK_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', '--allow-file-access-from-files'] });
  const page = await b.newPage();
  const loaded = new Map();
  page.on('requestfinished', async req => {
    const s = await req.sizes().catch(() => null);
    loaded.set(req.url(), s ? s.responseBodySize : 0);
  });
  // Each key typed: the time from the key (its event's time stamp, so the
  // wait behind a task that held the page counts) until its results show
  // (shown), and until no index file is still loading (settled: the
  // excerpts' texts, and the cards before the database is read, are in).
  // A key overtaken by the next first counts as the gap between them,
  // marked late.
  await page.addInitScript(() => {
    window.__keys = [];
    document.addEventListener('DOMContentLoaded', () => {
      const input = document.getElementById('qmk-q');
      input.addEventListener('input', ev => {
        const t0 = ev.timeStamp, q = input.value, entry = { q, shown: null, ms: null, late: false };
        window.__keys.push(entry);
        const shown = () => window.qmk.lastKey !== null && window.qmk.lastKey.split('\u0000')[0] === q.trim();
        (function check() {
          if (entry.shown === null && shown()) entry.shown = performance.now() - t0;
          if (entry.shown !== null && Object.keys(window.qmkFullText.pending).length === 0) entry.ms = performance.now() - t0;
          else if (input.value !== q) {
            entry.ms = performance.now() - t0;
            if (entry.shown === null) { entry.shown = entry.ms; entry.late = true; }
          } else setTimeout(check, 0);
        })();
      });
    });
  });
  await page.goto(pathToFileURL(path.join(site, 'search.html')).href);
  await page.waitForFunction(() => window.qmkFullText && window.qmkFullText.state === 'ready', null, { timeout: 120000 });
  const ready = await page.evaluate(() => window.qmk.timing.ready);
  // The database goes on loading behind the page; its time is the one the
  // keyword search and the category filter wait for.
  const database = () => page.evaluate(() => window.qmk.timing.database || null);
  const before = new Set(loaded.keys());
  // One query: the time from the keystroke to results that need no more
  // files (settled); `shown` is when the first full-text results showed
  // (a query of several words orders its first results again once their
  // texts arrived).
  const timed = q => page.evaluate(q => new Promise(resolve => {
    const input = document.getElementById('qmk-q'), t0 = performance.now();
    let shown = null;
    input.value = q;
    input.dispatchEvent(new Event('input'));
    (function poll() {
      const ft = window.qmkFullText;
      if (shown === null && window.qmk.lastKey !== null) shown = performance.now() - t0;
      if (Object.keys(ft.pending).length === 0 && window.qmk.lastKey !== null) resolve({ shown, settled: performance.now() - t0 });
      else setTimeout(poll, 1);
    })();
  }), q);
  const answer = async q => (await timed(q)).settled;
  const firstQuery = await timed(word(1234 + 17)), first = firstQuery.settled;
  const bytes = [...loaded].filter(([u]) => !before.has(u)).reduce((s, [, n]) => s + n, 0);
  // Keys typed one by one (real key events) into an empty field.
  const series = async text => {
    await page.evaluate(() => { document.getElementById('qmk-q').value = ''; window.__keys = []; });
    await page.focus('#qmk-q');
    await page.keyboard.type(text, { delay: KEY_GAP });
    await page.waitForFunction(() => window.__keys.every(k => k.ms !== null), null, { timeout: 120000 });
    return page.evaluate(() => window.__keys.map(k => ({ ...k })));
  };
  const typed = word(99 + 17) + ' ' + word(1234 + 17);
  // While the database is still to be read (it waits for a pause in typing).
  const early = await series(typed);
  // A pause lets the page read the database; keys typed then land on it.
  await page.waitForTimeout(700);
  const reading = await series(word(77 + 17) + ' ' + word(501 + 17));
  await page.waitForSelector('#qmk[data-ready]', { timeout: 120000 });
  const db = await database();
  await page.waitForTimeout(300);
  const later = await series(word(99 + 17) + ' ' + word(2501 + 17));
  // Queries of several kinds, each the first to need its index files.
  const queries = {};
  for (const [name, q] of [['rare word', 'uniq' + (N - 1).toString(36) + 'x'], ['common word', word(0 + 17)],
    ['2-letter prefix', word(40 + 17).slice(0, 2)], ['3-letter prefix', word(3000 + 17).slice(0, 3)],
    ['two words', word(3000 + 17) + ' ' + word(2000 + 17)]]) {
    await page.waitForTimeout(100);
    queries[name] = { q, ...(await timed(q)) };
  }
  await b.close();
  return { ready, first, firstShown: firstQuery.shown, bytes, early, reading, later, queries, db };
}

// Median and worst of a typing series, shown and settled, and how many
// keys were overtaken before their results showed.
function keys(list) {
  const stat = f => {
    const ms = list.map(f).sort((a, b) => a - b);
    return `median ${ms[Math.floor(ms.length / 2)].toFixed(1)}, worst ${ms[ms.length - 1].toFixed(1)} ms`;
  };
  const late = list.filter(k => k.late).length;
  return `shown ${stat(k => k.shown)}, settled ${stat(k => k.ms)} (${list.length} keys${late ? `, ${late} overtaken` : ''})`;
}

function printPage(r) {
  console.log(`search page from file://: ready ${r.ready.toFixed(0)} ms; first query shown ${r.firstShown.toFixed(1)} ms, settled ${r.first.toFixed(1)} ms loading ${(r.bytes / 1024).toFixed(0)} KB; ` +
    (r.db === null ? 'database read with the page' : `database read and indexed at ${r.db.toFixed(0)} ms`));
  console.log(`keys typed ${KEY_GAP} ms apart, before the database is read: ${keys(r.early)}`);
  console.log(`  while it is read: ${keys(r.reading)}`);
  console.log(`  after: ${keys(r.later)}`);
  console.log('first answers: ' + Object.entries(r.queries).map(([name, x]) =>
    `${name} "${x.q}" ${x.settled.toFixed(1)} ms` + (x.shown !== null && x.shown < x.settled - 1 ? ` (shown ${x.shown.toFixed(1)} ms)` : '')).join('; '));
  if (process.env.QMK_BENCH_KEYS) for (const s of ['early', 'reading', 'later']) console.log(s, r[s].map(k => `${JSON.stringify(k.q)} ${k.shown.toFixed(1)}/${k.ms.toFixed(1)}${k.late ? ' late' : ''}`).join(', '));
}

// The Pagefind program of bench/.peers, or '' when it is not installed.
function pagefindProgram() {
  try {
    return execFileSync('find', [path.join(repo, 'bench/.peers/node_modules/@pagefind'), '-path', '*/bin/pagefind*',
      '-type', 'f', '-executable']).toString().trim().split('\n')[0];
  } catch (e) { return ''; }
}
function availableGB() {
  const m = /MemAvailable:\s+(\d+)/.exec(fs.readFileSync('/proc/meminfo', 'utf8'));
  return m ? parseInt(m[1], 10) / 1048576 : Infinity;
}
function msPerPage(m, n) { return (m.cpu * 1000 / n).toFixed(3); }

(async () => {
  if (process.argv[2] === '--page') { printPage(await browser(work)); return; }
  const sizes = [N / 10, 3 * N / 10, N].map(Math.round);
  console.log(`generating ${sizes.join(', ')} pages`);
  const sites = sizes.map(n => path.join(work, 'p' + n));
  sizes.forEach((n, i) => makeSite(sites[i], n));
  const big = sites[sites.length - 1];
  console.log(`pages: ${N}, ${mb(du(big, ['pagefind', 'searchdb*']))}`);

  // Pagefind first, on the pages alone (its output folder holds no page that
  // quillmark would index).
  let pf = null;
  const pagefind = process.env.QMK_SCALE_PAGEFIND === '0' ? '' : pagefindProgram();
  if (!pagefind) {
    console.log('pagefind: left out (bench/compare_pagefind.sh or run.sh relevance installs it into bench/.peers)');
  } else if (fs.existsSync(path.join(work, 'pagefind.json')) && fs.existsSync(path.join(big, 'pagefind'))) {
    pf = JSON.parse(fs.readFileSync(path.join(work, 'pagefind.json'), 'utf8'));
    console.log(`pagefind: figures of its run of ${pf.date} in this work folder`);
  } else if (availableGB() < 20) {
    console.log(`pagefind: left out, ${availableGB().toFixed(0)} GB of memory available (it needs about 19 GB at 100,000 pages)`);
  } else {
    const t = measure(pagefind, ['--site', big, '--output-subdir', 'pagefind'], 'ignore');
    const folder = path.join(big, 'pagefind');
    pf = { t, bytes: du(folder), files: execFileSync('find', [folder, '-type', 'f']).toString().trim().split('\n').length,
      date: new Date().toISOString() };
    fs.writeFileSync(path.join(work, 'pagefind.json'), JSON.stringify(pf));
  }
  if (pf) {
    console.log(`pagefind: ${N} pages ${timing(pf.t)}, ${msPerPage(pf.t, N)} ms/page of processor time; index ${mb(pf.bytes)} in ${pf.files} files`);
  }

  const runs = sizes.map((n, i) => {
    const t = quillmark(sites[i]);
    console.log(`quillmark add: ${n} pages ${timing(t)}, ${msPerPage(t, n)} ms/page of processor time`);
    return t;
  });
  const per = sizes.map((n, i) => runs[i].cpu / n);
  console.log(`quillmark linearity: processor time per page at ${sizes.join(' / ')} pages is ` +
    per.map(p => (p / per[0]).toFixed(2)).join(' / ') + ' of the first');
  const tBig = runs[runs.length - 1];
  const ft = path.join(big, 'searchdb-ft');
  const db = fs.statSync(path.join(big, 'searchdb.js')).size;
  console.log(`quillmark: searchdb.js ${mb(db)}, full-text index ${mb(du(ft))} in ${count(ft)} files, word store ${mb(storeBytes(big))}`);
  if (pf) {
    console.log(`quillmark vs pagefind at ${N} pages: ${(pf.t.cpu / tBig.cpu).toFixed(1)}x faster by processor time, ` +
      `${(pf.t.wall / tBig.wall).toFixed(1)}x by wall time; peak memory ${tBig.mb.toFixed(0)} MB vs ${pf.t.mb.toFixed(0)} MB; ` +
      `index ${(du(ft) / pf.bytes).toFixed(2)}x of pagefind's (${((du(ft) + db) / pf.bytes).toFixed(2)}x with searchdb.js)`);
  }

  if (process.env.QMK_SCALE_PAGE === '0') return;
  printPage(await browser(big));
})().catch(e => { console.error(e); process.exit(1); });
