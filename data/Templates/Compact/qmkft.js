// Quillmark full-text search: the index that the program writes beside the
// database (searchdb-ft/, see docs/format/fulltext.md), loaded piece by piece
// with <script> elements, so that it works from file:// as well as from a
// web server. qmktp.js asks it for results when the index is there and
// belongs to the database the page loaded; otherwise the page searches the
// keywords alone, as before.
(function () {
  'use strict';

  var ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  var CODE = new Int8Array(128).fill(-1);
  for (var i = 0; i < ALPHABET.length; i++) CODE[ALPHABET.charCodeAt(i)] = i;

  // Link numbers and scores (1..63) of a posting string, as typed arrays
  // (a common word's list holds a link of nearly every page).
  function decodePostings(s) {
    var count = postingCount(s), ids = new Int32Array(count), scores = new Int8Array(count), link = -1;
    for (var i = 0, j = 0; j < count; j++) {
      var v = CODE[s.charCodeAt(i++)], gap = v & 31;
      for (var mul = 32; v >= 32; mul *= 32) { v = CODE[s.charCodeAt(i++)]; gap += (v & 31) * mul; }
      link += gap + 1;
      ids[j] = link;
      scores[j] = CODE[s.charCodeAt(i++)];
    }
    return { ids: ids, scores: scores };
  }

  // The number of links in a posting string, without decoding it: each
  // link ends with its score, which follows the one group of its gap below 32.
  function postingCount(s) {
    var n = 0;
    for (var i = 0; i < s.length; n++) {
      while (CODE[s.charCodeAt(i++)] >= 32);
      i++;
    }
    return n;
  }

  // The index files carry their JSON deflated and in base 64 (the program
  // packs them to about a third). The page inflates them here, at once; only
  // a file of over a million characters goes to the browser's
  // DecompressionStream where it has one (see receive and unpackNative).
  var LBASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
  var LEXT = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  var DBASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073,
    4097, 6145, 8193, 12289, 16385, 24577];
  var DEXT = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  var ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  var fixedCodes = null;

  // The canonical Huffman code of the code lengths `lengths` (one a
  // symbol) as a table of 2^max entries indexed by the next `max` input bits
  // (codes are read from the low bit up): symbol << 4 | code length; 0 where
  // no code begins.
  function huffman(lengths) {
    var count = new Uint16Array(16), next = new Uint16Array(16), max = 0, i, code = 0;
    for (i = 0; i < lengths.length; i++) { count[lengths[i]]++; if (lengths[i] > max) max = lengths[i]; }
    count[0] = 0;
    for (i = 1; i < 16; i++) { code = (code + count[i - 1]) << 1; next[i] = code; }
    var size = 1 << max, table = new Int32Array(size);
    for (var sym = 0; sym < lengths.length; sym++) {
      var len = lengths[sym];
      if (!len) continue;
      var c = next[len]++, r = 0;
      for (var k = 0; k < len; k++) { r = (r << 1) | (c & 1); c >>= 1; }
      for (var j = r; j < size; j += 1 << len) table[j] = (sym << 4) | len;
    }
    return { table: table, max: max };
  }

  function fixed() {
    if (fixedCodes) return fixedCodes;
    var l = new Uint8Array(288), d = new Uint8Array(30).fill(5);
    l.fill(8, 0, 144); l.fill(9, 144, 256); l.fill(7, 256, 280); l.fill(8, 280, 288);
    fixedCodes = { lit: huffman(l), dist: huffman(d) };
    return fixedCodes;
  }

  // The bytes of raw deflate data `src` (Uint8Array); throws on data that is
  // not deflate or is cut short.
  function inflate(src) {
    var out = new Uint8Array(Math.max(1024, src.length * 4)), n = 0, pos = 0, buf = 0, cnt = 0;
    function bad() { throw new Error('damaged index file'); }
    // At least k bits in `buf`. A code near the end may be shorter than the
    // table's width: up to four zero bytes stand in past the end.
    function need(k) {
      while (cnt < k) {
        if (pos >= src.length + 4) bad();
        buf |= (pos < src.length ? src[pos] : 0) << cnt;
        pos++;
        cnt += 8;
      }
    }
    function bits(k) {
      need(k);
      var v = buf & ((1 << k) - 1);
      buf >>>= k;
      cnt -= k;
      return v;
    }
    function decode(h) {
      need(h.max);
      var e = h.table[buf & ((1 << h.max) - 1)];
      if (!e) bad();
      buf >>>= e & 15;
      cnt -= e & 15;
      return e >> 4;
    }
    function room(k) {
      if (n + k <= out.length) return;
      var bigger = new Uint8Array(Math.max(out.length * 2, n + k));
      bigger.set(out.subarray(0, n));
      out = bigger;
    }
    function dynamic() {
      var nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4, lengths = new Uint8Array(19), i;
      for (i = 0; i < ncode; i++) lengths[ORDER[i]] = bits(3);
      var lencode = huffman(lengths), all = new Uint8Array(nlen + ndist);
      for (i = 0; i < all.length;) {
        var s = decode(lencode), rep, val = 0;
        if (s < 16) { all[i++] = s; continue; }
        if (s === 16) { if (i === 0) bad(); val = all[i - 1]; rep = 3 + bits(2); }
        else rep = s === 17 ? 3 + bits(3) : 11 + bits(7);
        if (i + rep > all.length) bad();
        while (rep--) all[i++] = val;
      }
      return { lit: huffman(all.subarray(0, nlen)), dist: huffman(all.subarray(nlen)) };
    }
    var last;
    do {
      last = bits(1);
      var type = bits(2), codes;
      if (type === 0) {
        // A stored block starts at a byte: whole bytes read ahead go back.
        pos -= cnt >> 3;
        buf = cnt = 0;
        if (pos + 4 > src.length) bad();
        var size = src[pos] | (src[pos + 1] << 8);
        pos += 4;
        if (pos + size > src.length) bad();
        room(size);
        out.set(src.subarray(pos, pos + size), n);
        n += size;
        pos += size;
        continue;
      }
      if (type === 3) bad();
      codes = type === 1 ? fixed() : dynamic();
      for (;;) {
        var sym = decode(codes.lit);
        if (sym < 256) {
          if (n >= out.length) room(1);
          out[n++] = sym;
          continue;
        }
        if (sym === 256) break;
        sym -= 257;
        if (sym >= 29) bad();
        var length = LBASE[sym] + bits(LEXT[sym]), ds = decode(codes.dist);
        if (ds >= 30) bad();
        var back = DBASE[ds] + bits(DEXT[ds]);
        if (back > n) bad();
        room(length);
        for (var k = 0; k < length; k++, n++) out[n] = out[n - back];
      }
    } while (!last);
    if (pos - (cnt >> 3) > src.length) bad();  // ran past the end
    return out.subarray(0, n);
  }

  // The JSON value packed into `text` (base 64 of raw deflate); `fallback`
  // when it cannot be read.
  function unpack(text, fallback) {
    try {
      var bin = atob(text), bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
      return JSON.parse(new TextDecoder().decode(inflate(bytes)));
    } catch (e) {
      return fallback;
    }
  }

  // unpack() through the browser's own inflating (DecompressionStream), which
  // works off the main thread and far faster than inflate(): calls done()
  // with the value later, and returns false when the browser has none.
  function unpackNative(text, fallback, done) {
    if (typeof DecompressionStream !== 'function' || typeof Response !== 'function' || typeof Blob !== 'function') return false;
    var stream;
    try {
      var bin = atob(text), bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
      stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    } catch (e) {
      return false;     // no raw deflate in this browser, or not base 64 (unpack() says which)
    }
    new Response(stream).text().then(function (json) { return JSON.parse(json); })
      .then(done, function () { done(fallback); });
    return true;
  }

  // FNV-1a over each address as UTF-8 and a line feed: the hash the program
  // writes into meta.js. Stored addresses are nearly always ASCII (the
  // program percent-encodes them), and those are hashed as they stand.
  function addressHash(db) {
    if (db.addressHash === undefined) {
      for (var steps = addressHashSteps(db); !steps.next().done;);
    }
    return db.addressHash;
  }
  // addressHash() a thousand links at a time: a generator that yields
  // between them and leaves the hash in db.addressHash.
  function* addressHashSteps(db) {
    var h = 0x811c9dc5, enc = null, nl = 10;
    for (var r = 0; r < db.count; r++) {
      if (r % 1024 === 1023) yield;
      var u = db.url(r), k;
      if (!NON_ASCII.test(u)) {
        for (k = 0; k < u.length; k++) h = Math.imul(h ^ u.charCodeAt(k), 16777619);
      } else {
        var b = (enc || (enc = new TextEncoder())).encode(u);
        for (k = 0; k < b.length; k++) h = Math.imul(h ^ b[k], 16777619);
      }
      h = Math.imul(h ^ nl, 16777619);
    }
    db.addressHash = ('0000000' + (h >>> 0).toString(16)).slice(-8);
  }
  var NON_ASCII = /[^\x00-\x7f]/;

  function lead(s, n) { return Array.from(s).slice(0, n).join(''); }

  // Stem terms end with this mark, which no word holds.
  var STEM_MARK = '~';
  // What a match through a word's stem counts beside a match of the word.
  var STEM_WEIGHT = 0.8;
  function isStem(t) { return t.charAt(t.length - 1) === STEM_MARK; }

  // The stemmers (qmkstem.js), when the page has them.
  var stemmers = null;
  function stemmerApi() {
    if (stemmers) return stemmers;
    if (typeof module === 'object' && module.exports) {
      try { stemmers = require('./qmkstem.js'); } catch (e) { stemmers = null; }
    } else if (typeof window !== 'undefined' && window.qmkStem) stemmers = window.qmkStem;
    return stemmers;
  }

  // The folded stems of the written word `written` in `langs`, as the
  // program makes them: the word in lower case with its accents (NFC) is
  // stemmed, then folded. None when it is not one run of letters (numbers
  // and identifiers are not stemmed) or holds characters beyond U+FFFF.
  function stemsOf(engine, written, langs) {
    var api = stemmerApi(), out = [];
    if (!api || !langs || !langs.length) return out;
    var runs = engine.words(String(written).toLowerCase().normalize('NFC'));
    if (runs.length !== 1 || !/^[\p{L}\p{M}]+$/u.test(runs[0]) || /[\ud800-\udfff]/.test(runs[0])) return out;
    for (var i = 0; i < langs.length; i++) {
      var folded = engine.words(engine.fold(api.stem(langs[i], runs[0])));
      if (folded.length === 1 && out.indexOf(folded[0]) < 0) out.push(folded[0]);
    }
    return out;
  }

  function FullText(engine) {
    this.engine = engine;
    this.info = null;       // meta.js
    this.state = 'none';    // none, loading, ready, off
    this.shards = {};       // shard number -> {term: postings}
    this.textFiles = {};    // text file number -> [texts]
    this.cardFiles = {};    // card file number -> [[caption, address, description]]
    this.pending = {};      // file name -> true while it loads
    this.lost = {};         // file name -> true when it could not be loaded (not asked for again)
    this.cache = Object.create(null);  // term -> decoded postings ("constructor" is a term too)
    this.counts = Object.create(null);  // term -> number of links holding it
    this.words = new Map();  // link number -> folded words of its kept text
    this.excerpts = { key: null, of: new Map() };  // the last query's excerpts by link number
    this.load = null;       // function (file) that loads one file
    this.onUpdate = null;   // called with the file's name when a file arrived or failed
    this.db = null;         // the database, once the page has read it
    this.checked = false;   // the index was found to belong to this.db
    this.preferred = '';    // the visitor's language
    this.nativeInflate = false;  // unpack with the browser's DecompressionStream where it has one
    this.generation = 0;    // counts the changes that may change a query's results (see search)
    this.lastSearch = null; // the last query's results before their nearness was weighed
  }

  // Calls done() with the value a shard or text file passed (packed or
  // not), at once or, inflated by the browser, later. A file of up to
  // NATIVE_FROM characters is inflated here at once: at 100,000 pages the
  // largest shard (a word on every page) has about 85,000 and inflates
  // here in a few milliseconds, where the browser's way takes a dozen
  // turns of the event loop and a tenth of a second or more from file://
  // (and while the page reads its database in steps, each turn waits for
  // a step).
  FullText.prototype.receive = function (value, fallback, done) {
    if (typeof value !== 'string') done(value);
    else if (!(this.nativeInflate && value.length > NATIVE_FROM && unpackNative(value, fallback, done))) done(unpack(value, fallback));
  };
  var NATIVE_FROM = 1 << 20;

  // Called by meta.js. Version 1 wrote its shards and texts as plain JSON;
  // 2 packs them; 4 has shard keys longer than three characters. An index with cards (what a result card shows) answers
  // before the database is read: then it is ready at once and checked
  // against the database when that arrives.
  FullText.prototype.meta = function (info) {
    delete this.pending['meta.js'];
    this.generation++;
    var known = info && info.version >= 1 && info.version <= 4;
    this.info = known ? info : null;
    if (!known) this.state = 'off';
    else if (this.db || this.db === false) this.check();
    else this.state = info.cards ? 'ready' : 'loading';
    if (this.onUpdate) this.onUpdate();
  };

  // Ties the index to the database the page has read (`db`), or to none
  // when the database could not be read (false): the index is used only
  // when it was written for exactly these links.
  FullText.prototype.useDatabase = function (db) {
    this.db = db && !db.problem ? db : false;
    this.generation++;
    if (this.info) this.check();
    else if (!this.db) this.state = 'off';
    if (this.onUpdate) this.onUpdate();
  };
  // The work of useDatabase(db) that takes long on a large database, as a
  // generator to run in steps before it.
  FullText.prototype.hashSteps = function (db) { return addressHashSteps(db); };
  FullText.prototype.check = function () {
    var ok = this.db && this.info.links === this.db.count && this.info.hash === addressHash(this.db);
    this.checked = !!ok;
    this.state = ok ? 'ready' : 'off';
  };
  FullText.prototype.shard = function (n, terms) {
    var self = this;
    this.receive(terms, {}, function (value) {
      self.shards[n] = value && typeof value === 'object' ? value : {};
      self.generation++;
      self.arrived('s' + n + '.js');
    });
  };
  FullText.prototype.texts = function (n, list) {
    var self = this;
    this.receive(list, [], function (value) {
      self.textFiles[n] = Array.isArray(value) ? value : [];
      self.arrived('t' + n + '.js');
    });
  };
  FullText.prototype.cards = function (n, list) {
    var self = this;
    this.receive(list, [], function (value) {
      self.cardFiles[n] = Array.isArray(value) ? value : [];
      self.arrived('c' + n + '.js');
    });
  };
  // Notes that `file` has arrived and its value is in place.
  FullText.prototype.arrived = function (file) {
    delete this.pending[file];
    if (this.onUpdate) this.onUpdate(file);
  };
  FullText.prototype.ready = function () { return this.state === 'ready'; };

  // Starts using the index; `load(file)` loads a file of the index folder
  // (meta.js first). With `db` the database is known already (see
  // useDatabase); undefined leaves it to come.
  FullText.prototype.attach = function (db, load, onUpdate) {
    this.db = db === undefined ? null : db && !db.problem ? db : false;
    this.load = load;
    this.onUpdate = onUpdate;
    this.state = 'loading';
    this.request('meta.js');
  };
  FullText.prototype.request = function (file) {
    if (this.pending[file] || this.lost[file]) return;
    this.pending[file] = true;
    this.load(file);
  };
  FullText.prototype.failed = function (file) {
    if (file === 'meta.js') { this.state = 'off'; }
    this.lost[file] = true;
    this.generation++;
    // A lost text file counts as empty texts, so no result waits on it.
    var t = /^t(\d+)\.js$/.exec(file);
    if (t) this.textFiles[t[1]] = [];
    delete this.pending[file];
    if (this.onUpdate) this.onUpdate(file);
  };
  // True while text or card files are loading.
  FullText.prototype.textsPending = function () {
    for (var file in this.pending) if (file.charAt(0) === 't' || file.charAt(0) === 'c') return true;
    return false;
  };

  // The key of the shard that holds `term` (the longest key that begins
  // it), or null when no shard may hold it.
  FullText.prototype.keyOf = function (term) {
    var map = this.info.shards, chars = Array.from(term);
    for (var n = chars.length; n > 0; n--) {
      var key = chars.slice(0, n).join('');
      if (Object.prototype.hasOwnProperty.call(map, key)) return key;
    }
    return null;
  };

  // The shard numbers that may hold `term` (or, as a prefix, terms that
  // begin with it).
  FullText.prototype.shardsFor = function (term, prefix) {
    var map = this.info.shards, out = [];
    if (prefix && Array.from(term).length >= 2) {
      for (var k in map) {
        if (k.indexOf(term) === 0 || term.indexOf(k) === 0) out.push(map[k]);
      }
      return out;
    }
    var key = this.keyOf(term);
    if (key !== null) out.push(map[key]);
    return out;
  };

  // How many completions a prefix stands for: its most frequent ones.
  var COMPLETIONS = 40;
  // The shards of a prefix read at most (see findCompletions).
  var PREFIX_SHARDS = 16;

  // The terms of the index that are `term` (or begin with it, for a
  // prefix) with the shard of each, pushed to `found`; false when a shard
  // is missing (it is then named in `missing`).
  FullText.prototype.findTerms = function (term, prefix, weight, found, missing) {
    if (prefix && Array.from(term).length >= 2) return this.findCompletions(term, weight, found, missing);
    var nums = this.shardsFor(term, false), complete = true;
    for (var i = 0; i < nums.length; i++) {
      var shard = this.shards[nums[i]];
      if (!shard) {
        if (!this.lost['s' + nums[i] + '.js']) { missing.push('s' + nums[i] + '.js'); complete = false; }
        continue;
      }
      if (prefix) {
        for (var t in shard) if (t.indexOf(term) === 0 && !isStem(t)) found.push({ t: t, n: nums[i], w: weight, df: this.linkCount(nums[i], t) });
      } else if (Object.prototype.hasOwnProperty.call(shard, term)) found.push({ t: term, n: nums[i], w: weight });
    }
    return complete;
  };

  // The number of links holding term `t` of shard `n`.
  FullText.prototype.linkCount = function (n, t) {
    var count = this.counts[t];
    if (count === undefined) count = this.counts[t] = postingCount(this.shards[n][t]);
    return count;
  };

  // The COMPLETIONS most frequent terms that begin with `term`, pushed to
  // `found` as findTerms does. The shards that may hold them are read most
  // frequent first (meta.js's `tops` names each shard's highest link
  // count), and no further once the completions found outnumber what the
  // rest can hold: a short prefix of a large site loads a few shards, not
  // every shard its words spread over. Nor more than PREFIX_SHARDS of them,
  // all requested at once: the first letters of a word on a large site
  // stand for the most frequent completions those shards hold, which take
  // one round of loading rather than several.
  FullText.prototype.findCompletions = function (term, weight, found, missing) {
    var nums = this.shardsFor(term, true), tops = this.info.tops, best = [], complete = true;
    if (Array.isArray(tops)) nums = nums.sort(function (a, b) { return (tops[b] || 0) - (tops[a] || 0) || a - b; }).slice(0, PREFIX_SHARDS);
    else tops = null;
    for (var i = 0; i < nums.length; i++) {
      if (tops && best.length >= COMPLETIONS && best[COMPLETIONS - 1] >= tops[nums[i]]) break;
      var shard = this.shards[nums[i]];
      if (!shard) {
        if (this.lost['s' + nums[i] + '.js']) continue;
        missing.push('s' + nums[i] + '.js');
        complete = false;
        continue;
      }
      for (var t in shard) {
        if (t.indexOf(term) !== 0 || isStem(t)) continue;
        var df = this.linkCount(nums[i], t);
        found.push({ t: t, n: nums[i], w: weight, df: df });
        if (best.length < COMPLETIONS || df > best[best.length - 1]) {
          // `best`: the highest link counts so far, highest first.
          var at = best.length;
          while (at > 0 && best[at - 1] < df) at--;
          best.splice(at, 0, df);
          if (best.length > COMPLETIONS) best.pop();
        }
      }
    }
    return complete;
  };

  // The postings of a term, null while its shard is loading. `stems` are
  // the query word's stems: the postings of another form of the word (the
  // stem's term) or of the stem as a word follow, marked `stem`.
  FullText.prototype.postings = function (term, prefix, missing, fuzzy, stems) {
    var lists = [], forms = [], self = this;
    this.findTerms(term, prefix, 1, lists, missing);
    (stems || []).forEach(function (s) {
      self.findTerms(s + STEM_MARK, false, STEM_WEIGHT, forms, missing);
      if (s !== term) self.findTerms(s, false, STEM_WEIGHT, forms, missing);
    });
    if (missing.length) return null;
    if (!lists.length && fuzzy) {
      // A word no page holds stands for the words of its shard one or two
      // typing errors away (their matches count less).
      var near = this.nearTerms(term, missing);
      if (near === null) return null;
      lists = near;
    }
    function decoded(f) {
      var hit = self.cache[f.t];
      if (!hit) hit = self.cache[f.t] = decodePostings(self.shards[f.n][f.t]);
      return f.w === 1 ? hit : { ids: hit.ids, scores: hit.scores, weight: f.w };
    }
    // A prefix stands for its most frequent completions; only they are decoded.
    return lists.map(function (f) { if (f.df === undefined) f.df = decoded(f).ids.length; return f; })
      .sort(function (a, b) { return b.df - a.df; }).slice(0, COMPLETIONS).map(decoded)
      .concat(forms.map(function (f) { var p = decoded(f); return { ids: p.ids, scores: p.scores, weight: f.w, stem: true }; }));
  };

  // The terms of `word`'s shard closest to it by editing distance (letters
  // added, dropped, replaced or two neighbours swapped): one edit for words
  // of five to seven letters, up to two for longer ones; none for shorter
  // words, where a single edit makes too many other words. Each as
  // {t: term, n: shard, w: what its matches count}; null while the shard loads.
  FullText.prototype.nearTerms = function (word, missing) {
    var chars = Array.from(word), most = chars.length >= 8 ? 2 : chars.length >= 5 ? 1 : 0;
    var nums = most > 0 ? this.nearShards(chars, most) : [], near = { best: most, terms: [] }, i;
    for (i = 0; i < nums.length; i++) {
      if (!this.shards[nums[i]] && !this.lost['s' + nums[i] + '.js']) missing.push('s' + nums[i] + '.js');
    }
    if (missing.length) return null;
    for (i = 0; i < nums.length; i++) if (this.shards[nums[i]]) closestIn(this.shards[nums[i]], nums[i], chars, near);
    var best = near.best, terms = near.terms;
    if (!terms.length) return [];
    var weight = best === 1 ? 0.7 : 0.5;
    return terms.map(function (f) { return { t: f.t, n: f.n, w: weight }; });
  };

  // Adds the terms of `shard` (number n) closest to the word of `chars` to
  // near.terms, when they are no more than near.best edits away (near.best
  // becomes their distance). The terms come in order, and the rows of the
  // editing distance for the beginning a term shares with the one before
  // are kept: among terms that share long beginnings (numbers, identifiers)
  // each costs about its own last characters, and none whose beginning is
  // already too far from the word.
  function closestIn(shard, n, chars, near) {
    var w = chars.length, rows = [], lows = [0], before = [], j, i;
    rows.push(chars.map(function (c, k) { return k + 1; }));
    rows[0].unshift(0);
    for (var t in shard) {
      if (isStem(t)) continue;
      var tc = Array.from(t), same = 0;
      while (same < tc.length && same < before.length && same + 1 < rows.length && tc[same] === before[same]) same++;
      rows.length = lows.length = same + 1;
      before = tc;
      if (lows[same] > near.best || Math.abs(tc.length - w) > near.best) continue;
      for (j = same + 1; j <= tc.length; j++) {
        var up = rows[j - 1], up2 = j > 1 ? rows[j - 2] : null, c = tc[j - 1], row = [j], low = j;
        for (i = 1; i <= w; i++) {
          var v = Math.min(up[i] + 1, row[i - 1] + 1, up[i - 1] + (chars[i - 1] === c ? 0 : 1));
          if (up2 && i > 1 && chars[i - 1] === tc[j - 2] && chars[i - 2] === c) v = Math.min(v, up2[i - 2] + 1);
          row.push(v);
          if (v < low) low = v;
        }
        rows.push(row);
        lows.push(low);
        if (low > near.best) break;
      }
      if (j <= tc.length) continue;
      var d = rows[tc.length][w];
      if (d > near.best) continue;
      if (d < near.best || !near.found) { near.best = d; near.terms = []; near.found = true; }
      near.terms.push({ t: t, n: n });
    }
  }

  // The shards that may hold words `most` edits from the word of `chars`
  // that share its first three characters (or two, where the shard of those
  // was not split): the shards of the keys that begin with them, each only
  // when its key is within `most` edits of a beginning of the word, since
  // each of its terms begins with the key.
  FullText.prototype.nearShards = function (chars, most) {
    var map = this.info.shards, three = chars.slice(0, 3).join(''), out = [];
    if (chars.length >= 3) {
      for (var k in map) {
        if (k.indexOf(three) === 0 && (Array.from(k).length <= 3 || prefixDistance(Array.from(k), chars, most + 1) <= most)) out.push(map[k]);
      }
    }
    if (!out.length) {
      var key = this.keyOf(chars.join(''));
      if (key !== null) out.push(map[key]);
    }
    return out;
  };

  // The least editing distance between the characters `key` and a
  // beginning of the characters `word`, or `limit` when it is `limit` or more.
  function prefixDistance(key, word, limit) {
    var prev2 = null, prev = [], cur, j;
    for (j = 0; j <= word.length; j++) prev[j] = j;
    for (var i = 1; i <= key.length; i++) {
      cur = [i];
      for (j = 1; j <= word.length; j++) {
        var v = Math.min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (key[i - 1] === word[j - 1] ? 0 : 1));
        if (prev2 && j > 1 && key[i - 1] === word[j - 2] && key[i - 2] === word[j - 1]) v = Math.min(v, prev2[j - 2] + 1);
        cur[j] = v;
      }
      prev2 = prev;
      prev = cur;
    }
    return Math.min(Math.min.apply(null, prev), limit);
  }

  // Score of each link for one word: BM25's idf times the stored part; a
  // prefix keeps the best of its completions. Links found only through the
  // word's stems come after every link that holds the word (or a completion
  // or near word of it), in their own order: another form of a word is a
  // weaker sign than the word, however often the form occurs.
  FullText.prototype.wordScores = function (word, prefix, missing, fuzzy, stems) {
    var lists = this.postings(word, prefix, missing, fuzzy, stems);
    if (lists === null) return null;
    var n = this.info.links, k1 = this.info.k1 || 1.2;
    var out = bestScores(lists.filter(function (p) { return !p.stem; }), n, k1);
    var forms = bestScores(lists.filter(function (p) { return p.stem; }), n, k1);
    if (!forms.size) return out;
    var lowest = Infinity, highest = 0;
    out.forEach(function (v) { if (v < lowest) lowest = v; });
    forms.forEach(function (v, id) { if (!out.has(id) && v > highest) highest = v; });
    var scale = out.size ? lowest * STEM_WEIGHT / highest : 1, only = new Set();
    forms.forEach(function (v, id) { if (!out.has(id)) { out.set(id, v * scale); only.add(id); } });
    out.formsOnly = only;
    return out;
  };

  // Scores of links by link number, with the part of Map's interface the
  // ranking uses (get, set, has, delete, forEach, size). A common word or
  // a short prefix stands for nearly every link of a large site: a Map of
  // a hundred thousand entries takes a tenth of a second to fill and read,
  // arrays indexed by link number a few milliseconds. Scores of `few` links
  // (fewer than a sixteenth of the site's `n`) are kept in a Map, which
  // spares every keystroke arrays the size of the site. forEach visits
  // links in the order they were first set.
  function Scores(n, few) {
    this.links = n;
    this.size = 0;
    this.map = few && n > 4096 ? new Map() : null;
    if (this.map) return;
    this.value = new Float64Array(n);
    this.state = new Uint8Array(n);  // 0 never set, 1 present, 2 deleted
    this.order = [];      // link numbers in the order first set (deleted ones stay)
  }
  Scores.prototype.get = function (id) {
    if (this.map) return this.map.get(id);
    return this.state[id] === 1 ? this.value[id] : undefined;
  };
  Scores.prototype.has = function (id) { return this.map ? this.map.has(id) : this.state[id] === 1; };
  Scores.prototype.set = function (id, v) {
    if (this.map) {
      this.map.set(id, v);
      this.size = this.map.size;
      if (this.size > this.links / 16) this.dense();
      return this;
    }
    if (id >= this.value.length) this.grow(id + 1);
    var was = this.state[id];
    if (was !== 1) {
      this.state[id] = 1;
      this.size++;
      if (was === 0) this.order.push(id);
    }
    this.value[id] = v;
    return this;
  };
  Scores.prototype.delete = function (id) {
    if (this.map) { var gone = this.map.delete(id); this.size = this.map.size; return gone; }
    if (this.state[id] !== 1) return false;
    this.state[id] = 2;
    this.size--;
    return true;
  };
  Scores.prototype.forEach = function (f) {
    if (this.map) { this.map.forEach(f); return; }
    var order = this.order, state = this.state, value = this.value;
    for (var i = 0; i < order.length; i++) if (state[order[i]] === 1) f(value[order[i]], order[i]);
  };
  // Moves the scores of the Map into arrays, once they are many.
  Scores.prototype.dense = function () {
    var map = this.map, n = this.links, most = -1;
    map.forEach(function (v, id) { if (id > most) most = id; });
    if (most >= n) n = most + 1;
    this.map = null;
    this.value = new Float64Array(n);
    this.state = new Uint8Array(n);
    this.order = [];
    this.size = 0;
    this.links = n;
    var self = this;
    map.forEach(function (v, id) { self.set(id, v); });
  };
  // Room for link numbers below n (a database that grew past meta.js's
  // count is not used, but a caller may still name such a link).
  Scores.prototype.grow = function (n) {
    var v = new Float64Array(n), st = new Uint8Array(n);
    v.set(this.value); st.set(this.state);
    this.value = v; this.state = st;
    this.links = n;
  };

  // The best score of each link in the posting lists `lists` ({ids,
  // scores, weight}) of a site of `n` links, in the order links first
  // occur.
  function bestScores(lists, n, k1) {
    var postings = 0;
    lists.forEach(function (p) { postings += p.ids.length; });
    var out = new Scores(n, postings < n / 16);
    lists.forEach(function (p) {
      var df = p.ids.length, idf = Math.log(1 + (n - df + 0.5) / (df + 0.5)) * (p.weight || 1), ids = p.ids, scores = p.scores, i, id, s;
      if (out.map) {
        for (i = 0; i < ids.length; i++) {
          id = ids[i]; s = idf * scores[i] / 63 * (k1 + 1);
          var old = out.map.get(id);
          if (old === undefined || s > old) out.map.set(id, s);
        }
        return;
      }
      var best = out.value, state = out.state, order = out.order;
      for (i = 0; i < ids.length; i++) {
        id = ids[i]; s = idf * scores[i] / 63 * (k1 + 1);
        if (state[id] !== 1) { state[id] = 1; order.push(id); best[id] = s; }
        else if (s > best[id]) best[id] = s;
      }
    });
    out.size = out.map ? out.map.size : out.order.length;
    return out;
  }

  // A word's scores without the links only its other forms found, unless
  // those are all it found.
  function withoutForms(m) {
    if (!m.formsOnly || !m.formsOnly.size || m.formsOnly.size === m.size) return m;
    var kept = new Scores(m.links, m.size - m.formsOnly.size < m.links / 16);
    m.forEach(function (v, id) { if (!m.formsOnly.has(id)) kept.set(id, v); });
    return kept;
  }

  // The query as groups of words that were written together: "work_mem" is
  // one group of two parts, found by its parts and by the parts written as
  // one word ("workmem"); a quoted text is a phrase group.
  function queryGroups(engine, q) {
    q = String(q || '').replace(/[\u201c\u201d\u201e\u201f\u00ab\u00bb\uff02]/g, '"');
    var re = /"([^"]*)("?)|[^\s"]+/g, m, groups = [];
    while ((m = re.exec(q))) {
      var atEnd = re.lastIndex === q.length;
      var quoted = m[0].charAt(0) === '"';
      var parts = engine.words(engine.fold(quoted ? m[1] : m[0]));
      if (!parts.length) continue;
      // A word written alone, unquoted, is also looked for by its stems.
      groups.push({ parts: parts, phrase: quoted && parts.length > 1, prefix: atEnd && !(quoted && m[2]),
        written: !quoted && parts.length === 1 ? m[0] : null });
    }
    return groups;
  }

  // Links holding every one of `maps` (score maps of a site of `n` links),
  // their scores added.
  // A word no page holds (a stop word, which the index leaves out) is passed
  // over while other words are found.
  function intersect(maps, n) {
    var found = maps.filter(function (m) { return m.size > 0; });
    if (found.length < maps.length && found.length === 0) return new Scores(n, true);
    var all = null;
    found.forEach(function (s) {
      if (all === null) { all = s; return; }
      // The smaller of the two is walked, the other looked up.
      var small = s.size < all.size ? s : all, big = small === s ? all : s;
      var next = new Scores(Math.max(all.links, s.links), small.size < small.links / 16);
      small.forEach(function (v, id) { var w = big.get(id); if (w !== undefined) next.set(id, v + w); });
      all = next;
    });
    return all || new Scores(n, true);
  }

  FullText.prototype.groupScores = function (g, missing) {
    var last = g.parts.length - 1, self = this, maps = [];
    // A word written alone may be mistyped; the parts of an identifier
    // are taken as written.
    var fuzzy = last === 0 && !g.phrase;
    var stems = g.written ? stemsOf(this.engine, g.written, this.info.stems) : [];
    for (var i = 0; i <= last; i++) {
      var s = this.wordScores(g.parts[i], g.prefix && i === last, missing, fuzzy, stems);
      if (s !== null) maps.push(s);
    }
    var all = maps.length ? intersect(maps, this.info.links) : null;
    if (g.parts.length > 1 && !g.phrase) {
      // The parts written as one word ("pgstatreportstat" for
      // pg_stat_report_stat) mark the pages that hold the whole identifier:
      // its score adds to theirs.
      var joined = this.wordScores(g.parts.join(''), g.prefix, missing, false);
      if (joined !== null) {
        all = all || new Scores(this.info.links);
        joined.forEach(function (v, id) { all.set(id, (all.get(id) || 0) + v); });
      }
    }
    if (missing.length) return null;
    if (g.phrase && all) {
      // Where a link's whole text is at hand, the words must follow each
      // other within one clause. A text cut short may hold them further on.
      var want = ' ' + g.parts.join(' ') + ' ';
      all.forEach(function (v, id) {
        var text = self.textOf(id, false);
        if (text !== null && self.wholeText(text) && (' ' + self.wordsOf(id, text).join(' ') + ' ').indexOf(want) < 0) all.delete(id);
      });
    }
    return all || new Scores(this.info.links);
  };

  // Ranked link numbers for query `q`, or null while index files it needs
  // are loading (they are requested; onUpdate runs when they arrive).
  // `keywordIds` are the keyword search's results, best first: their rank
  // adds to the full-text score, and links only they find are kept.
  FullText.prototype.search = function (q, category, keywordIds) {
    // The page searches again as each file arrives. Until a shard or the
    // database changes, the same query has the same results: only their
    // nearness, which waits for the texts, is weighed again.
    var key = q + '\u0000' + category + '\u0000' + this.generation, last = this.lastSearch;
    if (!last || last.key !== key || last.keywordIds !== keywordIds) {
      last = this.rank(q, category, keywordIds);
      if (!last) return null;
      last.key = key;
      last.keywordIds = keywordIds;
      this.lastSearch = last;
    }
    var ids = last.ids.slice();
    this.rankByNearness(ids, last.total, last.groups);
    return ids;
  };

  // search() without the nearness of the query's words: {ids (Int32Array),
  // total (their scores), groups (the query's words)}, or null.
  FullText.prototype.rank = function (q, category, keywordIds) {
    var groups = queryGroups(this.engine, q), missing = [], maps = [];
    for (var i = 0; i < groups.length; i++) {
      var s = this.groupScores(groups[i], missing);
      if (s !== null) maps.push(s);
    }
    if (missing.length) { var self = this; missing.forEach(function (f) { self.request(f); }); return null; }
    var total = intersect(maps, this.info.links);
    if (maps.length > 1) {
      // Several words: the links that hold them as written, when there are
      // any, are the answer; other forms widen a query that finds none.
      var written = intersect(maps.map(withoutForms), this.info.links);
      if (written.size) total = written;
    }
    // Categories are the database's: a search in one waits for it.
    if (category > 0 && !this.db) return null;
    var cats = category > 0 ? this.db.cat : null, best = 0;
    total.forEach(function (v) { if (v > best) best = v; });
    // The keyword search's order (caption, keywords, address) counts as
    // much as the best full-text score for its first result.
    var kw = keywordIds || [], bonus = Math.max(best, 4);
    for (var k = 0; k < kw.length; k++) {
      var old = total.get(kw[k]) || 0;
      total.set(kw[k], old + bonus / (1 + k / 4));
    }
    var langs = this.info.langs || [], codes = this.info.lang || '', pref = -1;
    if (langs.length > 1 && this.preferred) pref = langs.indexOf(this.preferred) + 1;
    var ids = [];
    total.forEach(function (v, id) {
      if (category > 0 && cats[id] !== category) return;
      // A page in another language the site names gives way to the same
      // page in the visitor's; pages that name none are left as they are.
      if (pref > 0) {
        var code = CODE[codes.charCodeAt(id)];
        if (code > 0 && code !== pref) total.set(id, v * 0.8);
      }
      ids.push(id);
    });
    return { ids: Int32Array.from(byScore(ids, total)), total: total, groups: groups };
  };

  // The link numbers `ids` ordered by their scores in `total`, best first,
  // equal scores by link number. Scores count to a millionth (less for a
  // link number beyond a million). A common word's hundred thousand results
  // are put in order by the digits of their scores (radix sort), which
  // takes a few milliseconds where a sort that compares takes tens.
  function byScore(ids, total) {
    var count = ids.length, i;
    var most = 0;
    for (i = 0; i < count; i++) if (ids[i] > most) most = ids[i];
    var span = Math.pow(2, Math.ceil(Math.log2(most + 2))), top = 0;
    total.forEach(function (v) { if (v > top) top = v; });
    // Scores in steps small enough that score steps times span stay exact.
    var unit = Math.min(Math.pow(2, 20), Math.floor(Math.pow(2, 52) / span / Math.max(top, 1)));
    var highest = Math.round(top * unit);
    if (count >= RADIX_FROM && highest < 4294967296) return radixByScore(ids, total, unit, highest);
    var keys = new Float64Array(count);
    for (i = 0; i < count; i++) keys[i] = -Math.round(total.get(ids[i]) * unit) * span + ids[i];
    keys.sort();
    var out = new Array(count);
    for (i = 0; i < count; i++) out[i] = ((keys[i] % span) + span) % span;
    return out;
  }
  var RADIX_FROM = 4096;

  // byScore() of many links whose scores in steps of `unit` are below 2^32
  // (`highest` the best): the links in ascending order, then put in order
  // by their distance from the best score in two stable passes of 16-bit
  // digits (a pass whose digit is the same for every link is left out), so
  // that equal scores keep the links' order.
  function radixByScore(ids, total, unit, highest) {
    var count = ids.length, i, d, sorted = true;
    var order = Int32Array.from(ids);
    for (i = 1; i < count && sorted; i++) if (order[i] < order[i - 1]) sorted = false;
    if (!sorted) order.sort();
    var rank = new Uint32Array(count);
    for (i = 0; i < count; i++) rank[i] = highest - Math.round(total.get(order[i]) * unit);
    var at = new Int32Array(count), next = new Int32Array(count), buckets = new Uint32Array(65536);
    for (i = 0; i < count; i++) at[i] = i;
    for (var shift = 0; shift < 32; shift += 16) {
      buckets.fill(0);
      for (i = 0; i < count; i++) buckets[(rank[i] >>> shift) & 0xffff]++;
      if (buckets[(rank[0] >>> shift) & 0xffff] === count) continue;
      for (d = 0, i = 0; d < 65536; d++) { var c = buckets[d]; buckets[d] = i; i += c; }
      for (i = 0; i < count; i++) { var k = at[i]; next[buckets[(rank[k] >>> shift) & 0xffff]++] = k; }
      var swap = at; at = next; next = swap;
    }
    var out = new Array(count);
    for (i = 0; i < count; i++) out[i] = order[at[i]];
    return out;
  }

  // How many of the first results are ordered again by how near the query's
  // words stand in their caption and kept text. Their texts are requested;
  // the order changes once, when all of them are at hand. Ten are the first
  // page's results, whose texts its excerpts load anyway.
  FullText.prototype.nearDepth = 10;

  // Moves the first `nearDepth` of `ids` (ranked by their `total` scores)
  // whose caption or kept text holds the query's words together ahead of
  // the others: words side by side in the query's order best, then words a
  // few apart. A query of one word leaves `ids` as they are, and so does a
  // query whose texts are still loading (they are requested).
  FullText.prototype.rankByNearness = function (ids, total, groups) {
    var want = [], prefix = false, depth = Math.min(ids.length, this.nearDepth), i;
    groups.forEach(function (g) { want = want.concat(g.parts); prefix = g.prefix; });
    if (want.length < 2 || depth < 2) return;
    var texts = [], waiting = false;
    for (i = 0; i < depth; i++) {
      texts.push(this.textOf(ids[i], true));
      if (texts[i] === null) waiting = true;
    }
    if (waiting) return;
    var best = total.get(ids[0]), engine = this.engine, near = new Map();
    for (i = 0; i < depth; i++) {
      var r = ids[i];
      // The caption from the database, or from the card before it is read.
      var card = this.db ? null : this.card(r);
      var caption = proximity(clauseWords(engine, (this.db ? this.db.caption(r) : card && card.caption) || ''), want, prefix);
      var text = proximity(this.wordsOf(r, texts[i]), want, prefix);
      near.set(r, total.get(r) + best * Math.max(caption, text));
    }
    var top = ids.slice(0, depth).sort(function (a, b) { return near.get(b) - near.get(a) || a - b; });
    for (i = 0; i < depth; i++) ids[i] = top[i];
  };

  // Marks that end a clause: words on either side do not stand together.
  // A full stop or a comma counts only before a blank, so "os.path" and
  // "15.2" stay whole.
  var CLAUSE_END = /[.,;:!?]+(?=\s|$)|[()[\]{}<>"\u201c\u201d\u00ab\u00bb|]/;

  // The folded words of `text` with null where a clause ends.
  function clauseWords(engine, text) {
    var out = [];
    String(text).split(CLAUSE_END).forEach(function (piece) {
      var list = engine.words(engine.fold(piece));
      if (!list.length) return;
      if (out.length) out.push(null);
      for (var i = 0; i < list.length; i++) out.push(list[i]);
    });
    return out;
  }

  // clauseWords of link r's kept text `text`, kept for the next keystrokes
  // (each one ranks the same first results again).
  FullText.prototype.wordsOf = function (r, text) {
    var list = this.words.get(r);
    if (list) return list;
    if (this.words.size >= 200) this.words.clear();
    list = clauseWords(this.engine, text);
    this.words.set(r, list);
    return list;
  };

  // Extra words a window may hold besides the query's own.
  var NEAR_GAP = 4;

  // How near the query words `want` stand in the words `text` (both folded;
  // null in `text` ends a clause), from 0 to 1: 1 when they follow each
  // other in the query's order, less the more words stand between them,
  // half as much when their order differs, 0 when a word is missing, when
  // more than NEAR_GAP others part them or a clause ends between them.
  // With `prefix`, the last query word matches the words it begins.
  function proximity(text, want, prefix) {
    var q = [];
    want.forEach(function (w) { if (q.indexOf(w) < 0) q.push(w); });
    var k = q.length, last = prefix ? q[k - 1] : null;
    if (k < 2) return 0;
    // The query word of each text word, or -1.
    var of = text.map(function (w) {
      if (w === null) return -2;
      var i = q.indexOf(w);
      return i >= 0 ? i : last !== null && w.indexOf(last) === 0 ? k - 1 : -1;
    });
    var widest = k + NEAR_GAP, score = 0;
    for (var p = 0; p < of.length && score < 1; p++) {
      if (of[p] < 0) continue;
      // The shortest window from p that holds every word, and whether it
      // holds them in order.
      var seen = new Array(k).fill(false), count = 0, next = 0, inOrder = of[p] === 0;
      for (var e = p; e < of.length && e - p < widest; e++) {
        var x = of[e];
        if (x === -2) break;
        if (x < 0) continue;
        if (inOrder && x === next) next++;
        if (inOrder && next === k) { score = Math.max(score, (k - 1) / (e - p)); break; }
        if (!seen[x] && ++count === k) {
          score = Math.max(score, (k - 1) / (e - p) / 2);
          if (!inOrder) break;
        }
        seen[x] = true;
      }
    }
    return score;
  }

  // Whether `text`, a link's kept text, is its page's whole text: shorter
  // than the bytes the program keeps (meta.js's textSize; an index that does
  // not name it may have cut any text). UTF-8 needs at least as many bytes
  // as the database's own encoding, so a text counted so is never taken for
  // whole when it was cut.
  FullText.prototype.wholeText = function (text) {
    var limit = this.info.textSize || 0;
    if (text.length >= limit) return false;
    return new TextEncoder().encode(text).length < limit;
  };

  // The kept text of link r; null while it loads (then it is requested when
  // `request` is set).
  FullText.prototype.textOf = function (r, request) {
    var per = this.info.textGroup || 16, n = Math.floor(r / per);
    // A loader that reads at once (under node) has the text here already.
    if (!this.textFiles[n] && request) this.request('t' + n + '.js');
    var list = this.textFiles[n];
    return list ? list[r % per] || '' : null;
  };

  // What the result card of link r shows, from the index: {caption,
  // address (decoded), description}; null while its file loads (it is then
  // requested) or when the index holds no cards.
  FullText.prototype.card = function (r) {
    var per = this.info.textGroup || 16, n = Math.floor(r / per);
    if (!this.cardFiles[n]) { if (this.info.cards) this.request('c' + n + '.js'); return null; }
    var c = this.cardFiles[n][r % per];
    return c ? { caption: String(c[0] || ''), address: String(c[1] || ''), description: String(c[2] || '') } : null;
  };

  // A piece of link r's text around the first matched word of `terms`
  // (qmktp.js's parsed query); null when its text does not hold one, or
  // while the text loads.
  FullText.prototype.excerpt = function (r, terms) {
    var text = this.textOf(r, true);
    if (!text) return null;
    // The page shows the same results again as index files arrive: the
    // excerpts of the last query are kept.
    var key = JSON.stringify(terms);
    if (this.excerpts.key !== key) this.excerpts = { key: key, of: new Map() };
    if (!this.excerpts.of.has(r)) this.excerpts.of.set(r, this.makeExcerpt(text, terms));
    return this.excerpts.of.get(r);
  };
  FullText.prototype.makeExcerpt = function (text, terms) {
    var ranges = this.engine.highlightRanges(text, terms);
    if (!ranges.length) return null;
    var size = this.info.excerpt > 0 ? this.info.excerpt : 220, at = ranges[0][0];
    var from = Math.max(0, at - Math.floor(size / 3));
    if (from > 0) { var sp = text.indexOf(' ', from); if (sp >= 0 && sp < at) from = sp + 1; }
    var to = Math.min(text.length, from + size);
    if (to < text.length) { var sp2 = text.lastIndexOf(' ', to); if (sp2 > ranges[0][1]) to = sp2; }
    return (from > 0 ? '\u2026' : '') + text.slice(from, to).trim() + (to < text.length ? '\u2026' : '');
  };

  // Languages of the site, when it has several.
  FullText.prototype.languages = function () {
    return this.ready() && this.info.langs && this.info.langs.length > 1 ? this.info.langs.slice() : [];
  };
  FullText.prototype.languageOf = function (r) {
    var codes = this.info.lang || '';
    return r < codes.length ? (this.info.langs[CODE[codes.charCodeAt(r)] - 1] || '') : '';
  };

  var api = { FullText: FullText, decodePostings: decodePostings, inflate: inflate, unpack: unpack, addressHash: addressHash,
    queryGroups: queryGroups, proximity: proximity, clauseWords: clauseWords, stemsOf: stemsOf, byScore: byScore, Scores: Scores };
  if (typeof module === 'object' && module.exports) { module.exports = api; return; }
  if (typeof window === 'undefined') return;

  // The page's instance; the index scripts call it by this name.
  var ft = new FullText(null);
  ft.nativeInflate = true;
  ft.preferred = String((navigator.language || '')).toLowerCase().split('-')[0];
  window.qmkFullText = ft;
  // qmktp.js calls this as the page starts, before the database is read
  // (it calls useDatabase then): the folder of the index is the database
  // script's address without ".js", plus "-ft/".
  ft.start = function (engine, dbSrc, onUpdate) {
    ft.engine = engine;
    var folder = String(dbSrc || 'searchdb.js').replace(/\.js(\?.*)?$/i, '') + '-ft/';
    ft.attach(undefined, function (file) {
      var s = document.createElement('script');
      s.src = folder + file;
      s.charset = 'utf-8';
      s.onerror = function () { ft.failed(file); };
      document.head.appendChild(s);
    }, onUpdate);
  };
})();
