'use strict';
// Relevance of the search page's full-text search on a real manual, beside
// its keyword search alone (a project without the index), MiniSearch over
// the same page texts and, when given its index folder, Pagefind (searched
// in headless Chromium from a server on 127.0.0.1).
//
//   node relevance.js SITE_FOLDER NAME [PAGEFIND_FOLDER]
//
// The queries are drawn from the pages' own text by fixed rules, in the
// order of a hash of the query (so neither the tools' results nor a person
// pick them):
//   rare       30 words of six letters or more (a-z, _) that occur in the
//              text of one or two pages; those pages are expected.
//   two words  10 adjacent word pairs of the text, both words of five
//              letters or more and each in three pages or more, the pair in
//              one or two pages; those pages are expected.
//   misspelt   10 further rare words of seven letters or more with their two
//              middle letters swapped, when that is no word of the manual.
//   language   5 rare words per language (de, es, fr, ko) with a letter
//              outside a-z, from pages of that language (only for a
//              manual with such pages); the visitor's language is the
//              page's. Japanese, written without spaces, is left out.
// A query is found when an expected page is among the first ten results.
// Prints per tool: hit@1, hit@3, MRR@10 and found of n, per kind and in all.
// Quillmark is measured twice: as the page ranks (its first results ordered
// again by how near the query's words stand) and by the full-text score
// alone. QMK_NEAR_DEPTH sets how many first results are ordered again.

const fs = require('fs');
const path = require('path');
const vm = require('vm');
const http = require('http');
const repo = path.resolve(__dirname, '../..');
const engine = require(path.join(repo, 'data/Templates/Classic/qmktp.js'));
const { FullText, proximity, clauseWords } = require(path.join(repo, 'data/Templates/Classic/qmkft.js'));

const [site, name, pagefindFolder] = process.argv.slice(2);

function htmlFiles(dir, base = dir, out = []) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) { if (e.name !== 'searchdb-ft') htmlFiles(p, base, out); }
    else if (/\.html?$/.test(e.name) && e.name !== 'search.html') out.push(path.relative(base, p));
  }
  return out.sort();
}

// A page's characters in the encoding its <meta> names (UTF-8 by default).
function readPage(file) {
  const bytes = fs.readFileSync(file);
  const m = bytes.subarray(0, 2048).toString('latin1').match(/charset=["']?([\w-]+)/i);
  try { return new TextDecoder(m ? m[1] : 'utf-8').decode(bytes); } catch (e) { return bytes.toString('utf8'); }
}

// References as their characters: numbers, and the names of Latin-1's
// letters and signs (the manuals in other languages write accents so);
// other names read as a blank.
const LATIN1 = ('nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 ' +
  'acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml Aring ' +
  'AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times ' +
  'Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig ccedil egrave ' +
  'eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave ' +
  'uacute ucirc uuml yacute thorn yuml').split(' ');
const NAMED = Object.assign(Object.create(null), { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", oelig: '\u0153', OElig: '\u0152' });
LATIN1.forEach((n, i) => { NAMED[n] = String.fromCharCode(160 + i); });
NAMED.nbsp = ' ';
function reference(m, name) {
  if (name[0] === '#') {
    const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
    return code > 0 && code < 0x110000 && !(code >= 0xd800 && code < 0xe000) ? String.fromCodePoint(code) : ' ';
  }
  return NAMED[name] || ' ';
}

// The text a visitor reads: no markup, no scripts or styles, references as
// their characters.
function pageText(html) {
  return html.replace(/<(script|style)[\s\S]*?<\/\1>/gi, ' ').replace(/<[^>]*>/g, ' ')
    .replace(/&(#?\w+);/g, reference);
}

function hash(s) {
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 16777619);
  return h >>> 0;
}
const byHash = (a, b) => hash(a[0]) - hash(b[0]) || (a[0] < b[0] ? -1 : 1);

const files = htmlFiles(site);
const htmls = files.map(f => readPage(path.join(site, f)));
const langOf = htmls.map(h => ((h.match(/<html[^>]*\slang=["']?([\w-]+)/i) || [])[1] || '').toLowerCase().split('-')[0]);
// The part of a page the indexing reads (IndexDepthLimit, 100 KB by
// default; a little less here for safety) and the whole page.
const headTexts = htmls.map(h => pageText(h.slice(0, 95000)).toLowerCase());
const texts = htmls.map(pageText);

// Words of a-z and _ only, five letters or more, that no other letter
// joins (so "consid" of "considéré" is none).
const ANY_WORD = /[\p{L}\p{M}][\p{L}\p{M}\p{N}_]*/gu;
const ASCII_WORD = { [Symbol.match]: t => (t.match(ANY_WORD) || []).filter(w => /^[a-z][a-z_]{4,}$/.test(w)) };
const NO_SPACES = /[\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}]/u;

// word -> page numbers, over the part that is indexed and over whole pages
// (a word is rare only when no page holds it beyond the indexed part).
function pagesByWord(list, re) {
  const map = new Map();
  list.forEach((t, i) => {
    for (const w of new Set(t.match(re) || [])) { if (!map.has(w)) map.set(w, []); map.get(w).push(i); }
  });
  return map;
}
const headAscii = pagesByWord(headTexts, ASCII_WORD);
const allAscii = pagesByWord(texts.map(t => t.toLowerCase()), ASCII_WORD);
const rarePool = [...headAscii].filter(([w, p]) => w.length >= 6 && p.length <= 2 && (allAscii.get(w) || []).length === p.length)
  .sort(byHash);

const queries = [];
const expectOf = p => new Set(p.map(i => files[i]));
function add(kind, q, pages) { queries.push({ kind, q, expect: expectOf(pages), lang: langOf[pages[0]] }); }

rarePool.slice(0, 30).forEach(([w, p]) => add('rare', w, p));

// Pairs within one run of text: an element's start or end parts them.
const pairs = new Map();
htmls.forEach((h, i) => {
  const t = h.slice(0, 95000).replace(/<(script|style)[\s\S]*?<\/\1>/gi, '\n|\n').replace(/<[^>]*>/g, '\n|\n')
    .replace(/&(#?\w+);/g, reference).toLowerCase();
  const re = /(?<![\p{L}\p{M}\p{N}_])([a-z][a-z_]*)[ \t]+(?=([a-z][a-z_]*)(?![\p{L}\p{M}\p{N}_]))/gu;
  for (let m; (m = re.exec(t));) {
    const a = m[1], b = m[2];
    if (a.length < 5 || b.length < 5 || a === b) continue;
    if ((allAscii.get(a) || []).length < 3 || (allAscii.get(b) || []).length < 3) continue;
    const key = a + ' ' + b;
    if (!pairs.has(key)) pairs.set(key, new Set());
    pairs.get(key).add(i);
  }
});
const wholeText = texts.map(t => ' ' + (t.toLowerCase().match(ANY_WORD) || []).join(' ') + ' ');
const pairPool = [...pairs].filter(([, s]) => s.size <= 2).sort(byHash);
for (let k = 0, taken = 0; k < pairPool.length && taken < 10; k++) {
  const [pair, s] = pairPool[k];
  if (wholeText.filter(t => t.includes(' ' + pair + ' ')).length !== s.size) continue;
  add('two words', pair, [...s]);
  taken++;
}

let typos = 0;
for (const [w, p] of rarePool.slice(30)) {
  if (typos === 10) break;
  if (w.length < 7 || w.includes('_')) continue;
  const m = Math.floor(w.length / 2);
  if (w[m - 1] === w[m]) continue;
  const typo = w.slice(0, m - 1) + w[m] + w[m - 1] + w.slice(m + 1);
  if (allAscii.has(typo)) continue;
  add('misspelt', typo, p);
  typos++;
}

const langs = ['de', 'es', 'fr', 'ko'];
if (langs.some(l => langOf.includes(l))) {
  const lower = htmls.map(h => pageText(h.slice(0, 95000)).toLowerCase().normalize('NFC'));
  const headAny = pagesByWord(lower, ANY_WORD);
  const allAny = pagesByWord(texts.map(t => t.toLowerCase().normalize('NFC')), ANY_WORD);
  for (const l of langs) {
    [...headAny].filter(([w, p]) => [...w].length >= (l === 'ko' ? 3 : 6) && /[^\x00-\x7f]/.test(w) && !NO_SPACES.test(w) &&
      p.length <= 2 && (allAny.get(w) || []).length === p.length && p.every(i => langOf[i] === l))
      .sort(byHash).slice(0, 5).forEach(([w, p]) => add('language', w, p));
  }
}

const KINDS = ['rare', 'two words', 'misspelt', 'language'];
function score(list) {
  let found = 0, h1 = 0, h3 = 0, mrr = 0;
  for (const r of list) {
    if (r < 0) continue;
    found++; if (r === 0) h1++; if (r < 3) h3++; mrr += 1 / (r + 1);
  }
  const n = list.length;
  return { n, found, h1: h1 / n, h3: h3 / n, mrr: mrr / n };
}
function line(tool, kind, s) {
  return `${name}\t${tool}\t${kind}\thit@1 ${s.h1.toFixed(2)}\thit@3 ${s.h3.toFixed(2)}\tMRR@10 ${s.mrr.toFixed(3)}\tfound ${s.found} of ${s.n}`;
}
// Ranks (or -1) of the first expected page in each query's first ten results.
function report(tool, ranks) {
  for (const kind of KINDS) {
    const of = ranks.filter((r, i) => queries[i].kind === kind);
    if (of.length) console.log(line(tool, kind, score(of)));
  }
  console.log(line(tool, 'all', score(ranks)));
  const below = queries.map((q, i) => `${q.q}:${ranks[i] < 0 ? '-' : ranks[i] + 1}`).filter((t, i) => ranks[i] !== 0);
  if (below.length && process.env.QMK_VERBOSE) console.log(`\tnot first (rank or -): ${below.join(', ')}`);
}
function rankOf(query, urls) {
  return urls.slice(0, 10).findIndex(u => query.expect.has(u));
}

function quillmark() {
  const db = engine.readDatabaseText(fs.readFileSync(path.join(site, 'searchdb.js'), 'utf8'));
  const ft = new FullText(engine);
  const folder = path.join(site, 'searchdb-ft');
  const sandbox = { qmkFullText: ft };
  ft.attach(db, file => {
    const f = path.join(folder, file);
    if (fs.existsSync(f)) vm.runInNewContext(fs.readFileSync(f, 'utf8'), sandbox); else ft.failed(file);
  }, null);
  if (ft.state !== 'ready') throw new Error('no usable full-text index in ' + folder);
  const index = new engine.Index(db);
  index.prepare();
  const addresses = q => Array.from(q).map(r => db.address(r));
  const fullText = query => {
    ft.preferred = query.lang;
    const kw = index.search(query.q, 0);
    let ids = null;
    for (let i = 0; i < 10 && !ids; i++) ids = ft.search(query.q, 0, kw);
    return rankOf(query, addresses(ids));
  };
  if (process.env.QMK_NEAR_DEPTH) ft.nearDepth = Number(process.env.QMK_NEAR_DEPTH);
  report('quillmark', queries.map(fullText));
  const depth = ft.nearDepth;
  ft.nearDepth = 0;
  report('quillmark by score alone', queries.map(fullText));
  ft.nearDepth = depth;
  report('quillmark keywords', queries.map(query => rankOf(query, addresses(index.search(query.q, 0)))));
  keptPairs(db, ft);
}

// How often the words of a two-word query stand side by side in the text
// the index keeps of an expected page (the text the results' order and
// excerpts read; the rest of a page is known only by its words).
function keptPairs(db, ft) {
  const pairs = queries.filter(q => q.kind === 'two words');
  const link = new Map();
  for (let r = 0; r < db.count; r++) link.set(db.address(r), r);
  const kept = pairs.filter(query => [...query.expect].some(url => link.has(url) &&
    proximity(clauseWords(engine, ft.textOf(link.get(url), true) || ''), query.q.split(' '), false) === 1));
  if (pairs.length) console.log(`${name}	quillmark	two words side by side in an expected page's kept text: ${kept.length} of ${pairs.length}`);
}

function minisearch() {
  let MiniSearch = null;
  try { const m = require(path.join(repo, 'bench/search/node_modules/minisearch/dist/cjs/index.cjs')); MiniSearch = m.default || m; } catch (e) { /* not installed */ }
  if (!MiniSearch) { console.log(`${name}\tMiniSearch\tnot installed (npm ci in bench/search)`); return; }
  const ms = new MiniSearch({ fields: ['title', 'text'], storeFields: [] });
  ms.addAll(texts.map((t, i) => ({ id: i, title: (htmls[i].match(/<title>([^<]*)/i) || [])[1] || '', text: t })));
  // Its documented search-as-you-type options: prefix and fuzzy matching.
  report('MiniSearch', queries.map(query =>
    rankOf(query, ms.search(query.q, { boost: { title: 2 }, prefix: true, fuzzy: 0.2 }).map(r => files[r.id]))));
}

// Pagefind's own search script in Chromium, its index served from
// 127.0.0.1; one page per visitor language, since Pagefind loads the index
// of the language of the page it runs in.
async function pagefind() {
  const { chromium } = require(path.join(repo, 'bench/search/node_modules/playwright-core'));
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const m = url.match(/^\/q\/([\w-]*)$/);
    if (m) { res.setHeader('Content-Type', 'text/html'); res.end(`<!doctype html><html lang="${m[1]}"><body></body></html>`); return; }
    const file = path.join(pagefindFolder, path.normalize(url.replace(/^\/pagefind\//, '/')));
    if (!file.startsWith(pagefindFolder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.statusCode = 404; res.end(); return; }
    const type = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' }[path.extname(file)];
    if (type) res.setHeader('Content-Type', type);
    res.end(fs.readFileSync(file));
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({ executablePath: process.env.QMK_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  const pages = new Map();
  const ranks = [];
  try {
    for (const query of queries) {
      if (!pages.has(query.lang)) {
        const p = await browser.newPage();
        await p.goto(`${base}/q/${query.lang || 'en'}`);
        await p.evaluate(async () => { window.pf = await import('/pagefind/pagefind.js'); await window.pf.init(); });
        pages.set(query.lang, p);
      }
      const urls = await pages.get(query.lang).evaluate(async q => {
        const r = await window.pf.search(q);
        const data = await Promise.all(r.results.slice(0, 10).map(x => x.data()));
        return data.map(d => d.url);
      }, query.q);
      ranks.push(rankOf(query, urls.map(u => decodeURIComponent(u).replace(/^\//, '').replace(/(^|\/)$/, '$1index.html'))));
    }
  } finally {
    await browser.close();
    server.close();
  }
  report('Pagefind', ranks);
}

(async () => {
  console.log(`${name}\t${files.length} pages, ${queries.length} queries: ` +
    KINDS.map(k => `${queries.filter(q => q.kind === k).length} ${k}`).join(', '));
  if (process.env.QMK_VERBOSE) for (const q of queries) console.log(`\t${q.kind}\t${q.q}\t${[...q.expect].join(' ')}`);
  quillmark();
  minisearch();
  if (pagefindFolder) await pagefind();
  else console.log(`${name}\tPagefind\tnot installed (bench/compare_pagefind.sh installs it into bench/.peers)`);
})().catch(e => { console.error(e); process.exit(1); });
