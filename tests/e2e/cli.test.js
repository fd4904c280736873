'use strict';
// The whole path: a site folder with a template, indexed by the real
// program (quillmark-cli add), searched in Chromium from file://. Runs when
// QMK_CLI names the quillmark-cli executable; skipped otherwise.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const { launch } = require('./lib/browser');
const { Sites, TEMPLATE_NAMES } = require('./lib/sites');
const { TEMPLATES } = require('./lib/searchdb');

const CLI = process.env.QMK_CLI;
const skip = CLI && fs.existsSync(CLI) ? false : 'set QMK_CLI to the quillmark-cli executable';

const PAGES = {
  'docs/net work.html': '<html><head><title>Network setup guide</title><meta name="description" content="How to connect the office router."></head><body><p>Connect the router to the network.</p></body></html>',
  'café.html': '<html><head><meta charset="utf-8"><title>Café menu</title></head><body><p>Crème brûlée and coffee.</p></body></html>',
  'it\'s 100%.html': '<html><head><title>Quotes and percent</title></head><body><p>Apostrophe file name.</p></body></html>',
};

let context, sites;
before(async () => { if (!skip) { sites = new Sites(); context = await launch(); } });
after(async () => { if (context) await context.close(); if (sites) sites.remove(); });

function makeSite(template, pages) {
  const dir = path.join(sites.root, `cli-${template}-${Object.keys(pages).length}`);
  fs.cpSync(path.join(TEMPLATES, template), dir, { recursive: true });
  for (const [name, html] of Object.entries(pages)) {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), html);
  }
  execFileSync(CLI, ['--quiet', 'add', path.join(dir, 'searchdb.js'), dir], { stdio: 'pipe' });
  return dir;
}

// A page whose title and text are the given bytes (hex) of a legacy
// character set, declared by `head` or not at all.
function legacyPage(head, titleHex, textHex) {
  return Buffer.concat([
    Buffer.from(`<html><head>${head}<title>`), Buffer.from(titleHex, 'hex'),
    Buffer.from('</title></head><body><p>'), Buffer.from(textHex, 'hex'), Buffer.from('</p></body></html>'),
  ]);
}

// The files indexing writes beside search.html: the database, its word
// store and the full-text index.
function databaseFiles(dir) {
  const ft = path.join(dir, 'searchdb-ft');
  return [path.join(dir, 'searchdb.js'), path.join(dir, 'searchdb.words'),
    ...fs.readdirSync(ft).map(f => path.join(ft, f))];
}

async function searchFor(dir, q) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', e => problems.push(e.message));
  await page.goto(pathToFileURL(path.join(dir, 'search.html')).href + '?q=' + encodeURIComponent(q));
  await page.waitForSelector('#qmk[data-ready]');
  page.problems = problems;
  return page;
}

for (const T of TEMPLATE_NAMES) {
  test(`${T}: a site indexed by quillmark-cli is found`, { skip }, async () => {
    const dir = makeSite(T, PAGES);
    const cases = [
      ['router', 'Network setup guide', 'docs/net work.html'],
      ['creme cafe', 'Café menu', 'café.html'],
      ['percent', 'Quotes and percent', 'it\'s 100%.html'],
    ];
    for (const [q, caption, address] of cases) {
      const page = await searchFor(dir, q);
      assert.equal(await page.getAttribute('#qmk', 'data-ready'), 'true', q);
      assert.deepEqual(await page.$$eval('#qmk-results .qmk-title', e => e.map(x => x.textContent)), [caption], q);
      assert.equal(await page.textContent('#qmk-results .qmk-url'), address);
      await page.click('#qmk-results .qmk-title');
      await page.waitForLoadState();
      assert.equal(decodeURIComponent(new URL(page.url()).pathname), path.join(dir, address));
      assert.equal(await page.title(), caption);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
    // The search page keeps its own texts out of the index.
    const page = await searchFor(dir, 'offline');
    assert.equal(await page.$$eval('#qmk-results li', l => l.length), 0);
    await page.close();
  });

  test(`${T}: audio tracks are found by artist and by title`, { skip }, async () => {
    const fixtures = path.join(__dirname, '..', 'fixtures', 'audio');
    const dir = makeSite(T, {
      'music/harbour-lights.mp3': fs.readFileSync(path.join(fixtures, 'cbr_v1_v2.mp3')),
      'music/salt-wind.ogg': fs.readFileSync(path.join(fixtures, 'comments.ogg')),
      'music/notes.html': '<html><head><title>Liner notes</title></head><body>About the songs.</body></html>',
    });
    const mp3 = '7 - Mira Solvang - Harbour Lights';
    const ogg = '3 - Mira Solvang - Salt Wind';
    for (const [q, captions] of [['solvang', [mp3, ogg]], ['harbour lights', [mp3]], ['salt wind', [ogg]]]) {
      const page = await searchFor(dir, q);
      const found = await page.$$eval('#qmk-results .qmk-title', e => e.map(x => x.textContent));
      assert.deepEqual([...found].sort(), [...captions].sort(), q);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
    const page = await searchFor(dir, 'lights');
    assert.equal(await page.textContent('#qmk-results .qmk-url'), 'music/harbour-lights.mp3');
    await page.close();
  });

  test(`${T}: the sample site's recordings are found by artist and by title`, { skip }, async () => {
    const dir = path.join(sites.root, `sample-${T}`);
    fs.cpSync(path.join(__dirname, '..', '..', 'data', 'sample-site'), dir, { recursive: true });
    fs.cpSync(path.join(TEMPLATES, T), dir, { recursive: true });
    execFileSync(CLI, ['--quiet', 'add', path.join(dir, 'searchdb.js'), dir], { stdio: 'pipe' });
    for (const [q, caption, address] of [
      ['lantern bay singers', '1 - Lantern Bay Singers - Haul Away Joe', 'audio/shanties/haul-away-joe.mp3'],
      ['south australia choir', '3 - Net Loft Choir - South Australia', 'audio/shanties/south-australia.mp3'],
      ['fog bell pier', '2 - Harbour sound archive - Fog bell of the east pier', 'audio/sounds/fog-bell.ogg'],
    ]) {
      const page = await searchFor(dir, q);
      const titles = await page.$$eval('#qmk-results .qmk-title', e => e.map(x => x.textContent));
      const urls = await page.$$eval('#qmk-results .qmk-url', e => e.map(x => x.textContent));
      assert.equal(titles[0], caption, q);
      assert.equal(urls[0], address, q);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });

  test(`${T}: pages in legacy character sets and a binary page make one valid UTF-8 database`, { skip }, async () => {
    const dir = makeSite(T, {
      // 한국어 안내서 / 서버 설정 안내, in EUC-KR.
      'korean.html': legacyPage('<meta http-equiv="Content-Type" content="text/html; charset=euc-kr">',
        'c7d1b1b9beee20bec8b3bbbcad', 'bcadb9f620bcb3c1a420bec8b3bb'),
      // 日本語の案内書 / サーバの設定, in Shift_JIS.
      'japanese.html': legacyPage('<meta charset="Shift_JIS">', '93fa967b8cea82cc88c493e08f91', '8354815b836f82cc90dd92e8'),
      // Crème brûlée / Recette de la crème brûlée, in Latin-1, undeclared.
      'dessert.html': legacyPage('', '4372e86d65206272fb6ce965', '52656365747465206465206c61206372e86d65206272fb6ce965'),
      'binary.html': Buffer.from(Array.from({ length: 1024 }, (_, i) => i % 256)),
    });
    for (const file of databaseFiles(dir)) {
      assert.doesNotThrow(() => new TextDecoder('utf-8', { fatal: true }).decode(fs.readFileSync(file)), file);
    }
    for (const [q, caption, address] of [
      ['안내서', '한국어 안내서', 'korean.html'],
      ['설정', '한국어 안내서', 'korean.html'],
      ['案内', '日本語の案内書', 'japanese.html'],
      ['サーバ', '日本語の案内書', 'japanese.html'],
      ['crème brûlée', 'Crème brûlée', 'dessert.html'],
      ['recette', 'Crème brûlée', 'dessert.html'],
    ]) {
      const page = await searchFor(dir, q);
      assert.deepEqual(await page.$$eval('#qmk-results .qmk-title', e => e.map(x => x.textContent)), [caption], q);
      assert.equal(await page.textContent('#qmk-results .qmk-url'), address, q);
      assert.deepEqual(page.problems, [], q);
      await page.close();
    }
  });

  test(`${T}: a caption holding the end of a comment`, { skip }, async () => {
    const dir = makeSite(T, { 'css.html': '<html><head><title>CSS comments /* like */ this</title></head><body>styles</body></html>' });
    const page = await searchFor(dir, 'styles');
    assert.deepEqual(await page.$$eval('#qmk-results .qmk-title', e => e.map(x => x.textContent)), ['CSS comments /* like */ this']);
    await page.close();
  });
}
