'use strict';
// Pictures of the search page's result cards, the excerpts of the
// full-text search among them, in the light and the dark colour scheme.
//
//   node search_screenshots.js OUTPUT_FOLDER QUERY SITE_FOLDER...
//
// Each site folder holds a search engine made by quillmark-cli; the picture
// of site folder F is search-F's name-light.png and -dark.png. Uses
// playwright-core from tests/e2e/node_modules and Debian's Chromium
// (QMK_CHROMIUM names another).

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { chromium } = require(path.join(__dirname, '../tests/e2e/node_modules/playwright-core'));

const [out, query, ...sites] = process.argv.slice(2);

// Waits until the result list stops changing: the index files and the
// excerpts' texts load after the first results are shown.
async function settled(page) {
  let last = '';
  for (let i = 0; i < 100; i++) {
    await page.waitForTimeout(50);
    const now = await page.$eval('#qmk-results', e => e.innerHTML);
    if (now === last && now.includes('qmk-hit')) return;
    last = now;
  }
  throw new Error('the results never settled');
}

(async () => {
  fs.mkdirSync(out, { recursive: true });
  const browser = await chromium.launch({
    executablePath: process.env.QMK_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
  try {
    for (const site of sites) {
      for (const scheme of ['light', 'dark']) {
        const page = await browser.newPage({ viewport: { width: 900, height: 760 }, colorScheme: scheme, locale: 'en-GB' });
        const problems = [];
        page.on('pageerror', e => problems.push(e.message));
        await page.goto(pathToFileURL(path.join(site, 'search.html')).href + '?q=' + encodeURIComponent(query));
        await page.waitForSelector('#qmk[data-ready]');
        await settled(page);
        if (problems.length) throw new Error(`${site}: ${problems.join('; ')}`);
        const file = path.join(out, `search-${path.basename(site)}-${scheme}.png`);
        await page.screenshot({ path: file });
        console.log(file);
        await page.close();
      }
    }
  } finally {
    await browser.close();
  }
})().catch(e => { console.error(e.message || e); process.exit(1); });
