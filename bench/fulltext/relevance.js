'use strict';
// Relevance of the full-text search on a real manual: 30 words that occur in
// the text of only one or two pages, each searched alone; a word is found
// when one of its pages is among the first ten results. Compares the search
// page's full-text search (the index quillmark-cli wrote), its keyword
// search alone (a project without the index) and MiniSearch over the same
// page texts.
//
//   node relevance.js SITE_FOLDER NAME
//
// Prints one line per tool: found N of 30, hit@1, hit@3, MRR@10.

const fs = require('fs');
const path = require('path');
const vm = require('vm');
const repo = path.resolve(__dirname, '../..');
const engine = require(path.join(repo, 'data/Templates/Classic/qmktp.js'));
const { FullText } = require(path.join(repo, 'data/Templates/Classic/qmkft.js'));

const [site, name] = process.argv.slice(2);
const QUERIES = 30;

function htmlFiles(dir, base = dir, out = []) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) htmlFiles(p, base, out);
    else if (/\.html?$/.test(e.name) && e.name !== 'search.html') out.push(path.relative(base, p));
  }
  return out.sort();
}

// The text a visitor reads: no markup, no scripts or styles, references as
// their characters (the few that matter for words).
function pageText(html) {
  return html.replace(/<(script|style)[\s\S]*?<\/\1>/gi, ' ').replace(/<[^>]*>/g, ' ')
    .replace(/&nbsp;/g, ' ').replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
    .replace(/&#?\w+;/g, ' ');
}

function hash(s) {
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 16777619);
  return h >>> 0;
}

const files = htmlFiles(site);
const htmls = files.map(f => fs.readFileSync(path.join(site, f), 'utf8'));
const texts = htmls.map(pageText);
// Words of six letters or more in one or two pages' text, as the pages
// spell them (lower-cased), within the part of a page the indexing reads
// (IndexDepthLimit, 100 KB by default; a little less here for safety).
const pagesOf = new Map();
htmls.forEach((h, i) => {
  const seen = new Set(pageText(h.slice(0, 95000)).toLowerCase().match(/\b[a-z][a-z_]{5,}\b/g) || []);
  for (const w of seen) { if (!pagesOf.has(w)) pagesOf.set(w, []); pagesOf.get(w).push(i); }
});
const all = new Map();
texts.forEach((t, i) => { for (const w of new Set(t.toLowerCase().match(/\b[a-z][a-z_]{5,}\b/g) || [])) all.set(w, (all.get(w) || 0) + 1); });
const queries = [...pagesOf].filter(([w, p]) => p.length <= 2 && all.get(w) === p.length)
  .sort((a, b) => hash(a[0]) - hash(b[0])).slice(0, QUERIES)
  .map(([w, p]) => ({ q: w, expect: new Set(p.map(i => files[i])) }));

function report(tool, rankOf) {
  let found = 0, h1 = 0, h3 = 0, mrr = 0;
  const missed = [];
  for (const { q, expect } of queries) {
    const urls = rankOf(q).slice(0, 10);
    const rank = urls.findIndex(u => expect.has(u));
    if (rank < 0) { missed.push(q); continue; }
    found++; if (rank === 0) h1++; if (rank < 3) h3++; mrr += 1 / (rank + 1);
  }
  const n = queries.length;
  console.log(`${name}\t${tool}\tfound ${found} of ${n}\thit@1 ${(h1 / n).toFixed(2)}\thit@3 ${(h3 / n).toFixed(2)}\tMRR@10 ${(mrr / n).toFixed(3)}` +
    (missed.length ? `\tmissed: ${missed.slice(0, 8).join(' ')}` : ''));
}

const db = engine.readDatabaseText(fs.readFileSync(path.join(site, 'searchdb.js'), 'utf8'));
const decode = r => db.address(r);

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

report('quillmark full text', q => {
  const kw = index.search(q, 0);
  let ids = null;
  for (let i = 0; i < 10 && !ids; i++) ids = ft.search(q, 0, kw);
  return Array.from(ids).map(decode);
});
report('quillmark keywords', q => Array.from(index.search(q, 0)).map(decode));

let MiniSearch = null;
try { const m = require(path.join(repo, 'bench/search/node_modules/minisearch/dist/cjs/index.cjs')); MiniSearch = m.default || m; } catch (e) { /* not installed */ }
if (MiniSearch) {
  const ms = new MiniSearch({ fields: ['title', 'text'], storeFields: [] });
  ms.addAll(texts.map((t, i) => ({ id: i, title: (htmls[i].match(/<title>([^<]*)/i) || [])[1] || '', text: t })));
  report('MiniSearch', q => ms.search(q, { boost: { title: 2 } }).map(r => files[r.id]));
} else {
  console.log(`${name}\tMiniSearch\tnot installed (npm ci in bench/search)`);
}
