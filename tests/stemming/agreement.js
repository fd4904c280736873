// The program's stems (libstemmer, through StemWords) and the search page's
// (qmkstem.js, and qmkft.js's folding of them) must agree on every word of a
// list: words of the manuals in each language and words that take the
// stemmers' rarer paths. A word they stem apart would be found on one side
// only.
//
//   node agreement.js <StemWords executable> <words.tsv>
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const assert = require('assert');

const templates = path.join(__dirname, '../../data/Templates/Classic');
const stemmers = require(path.join(templates, 'qmkstem.js'));
const engine = require(path.join(templates, 'qmktp.js'));
const { stemsOf } = require(path.join(templates, 'qmkft.js'));

const [tool, listFile] = process.argv.slice(2);
const list = fs.readFileSync(listFile, 'utf8').split('\n').filter(Boolean);
// Written forms too: capitals and a trailing comma are read through, an
// identifier is not stemmed.
const extra = [];
for (const lang of stemmers.languages()) {
  for (const w of ['Connections,', 'VERBINDUNGEN', 'Évaluations', 'Canciones.', 'work_mem', 'x86', 'l\u2019homme']) {
    extra.push(lang + '\t' + w);
  }
}
const input = list.concat(extra);
const program = execFileSync(tool, { input: input.join('\n') + '\n', maxBuffer: 64 << 20 }).toString('utf8')
  .split('\n').filter(Boolean).map((l) => l.split('\t'));
assert.strictEqual(program.length, input.length, 'the program answered every word');

const stemmable = (w) => /^[\p{L}\p{M}]+$/u.test(w) && !/[\ud800-\udfff]/.test(w);
const wrong = [];
const changed = { en: 0, de: 0, fr: 0, es: 0 };
program.forEach(([lang, word, stem, folded], i) => {
  assert.strictEqual(lang + '\t' + word, input[i]);
  const pageStem = stemmable(word) ? stemmers.stem(lang, word) : word;
  const pageFolded = stemsOf(engine, word, [lang])[0] || '';
  if (pageStem !== stem || pageFolded !== (folded || '')) {
    wrong.push(`${lang} ${word}: program ${stem}/${folded || '-'}, page ${pageStem}/${pageFolded || '-'}`);
  }
  if (stem !== word) changed[lang]++;
});
if (wrong.length) {
  console.error(wrong.slice(0, 40).join('\n'));
  assert.fail(`${wrong.length} of ${program.length} words stemmed apart`);
}
// The list must exercise the stemmers, not pass words through unchanged.
for (const lang of Object.keys(changed)) assert.ok(changed[lang] > 300, `${lang}: only ${changed[lang]} words stemmed`);
console.log(`${program.length} words, stems agree (changed: ${JSON.stringify(changed)})`);
