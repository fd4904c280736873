// Quillmark's stemmers for the search page: English, German, French and
// Spanish, so that a query word finds the other forms of it ("connections"
// finds "connection"). The program stems the index with libstemmer 2.2.0;
// this file holds the same Snowball 2.2.0 algorithms, translated by
// tools/gen_snowball_js.py from the Python that the Snowball compiler
// generates. Do not edit by hand: run the tool.
//
// Snowball: Copyright (c) 2001, Dr Martin Porter; 2004-2005, Richard
// Boulton; 2006-2021, Olly Betts; 2013, Yoshiki Shibukawa; 2020, Stephane
// Carrez. All rights reserved.
//
// Redistribution and use in source and binary forms, with or without
// modification, are permitted provided that the following conditions are met:
// 1. Redistributions of source code must retain the above copyright notice,
//    this list of conditions and the following disclaimer.
// 2. Redistributions in binary form must reproduce the above copyright
//    notice, this list of conditions and the following disclaimer in the
//    documentation and/or other materials provided with the distribution.
// 3. Neither the name of the Snowball project nor the names of its
//    contributors may be used to endorse or promote products derived from
//    this software without specific prior written permission.
//
// THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS"
// AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE
// IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE
// ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT OWNER OR CONTRIBUTORS BE
// LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR
// CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF
// SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS
// INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN
// CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE)
// ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE
// POSSIBILITY OF SUCH DAMAGE.
/* eslint-disable */
(function () {
  'use strict';

  function Among(s, substring_i, result, method) {
    this.s = s;
    this.substring_i = substring_i;
    this.result = result;
    this.method = method || null;
  }

  // The cursor machine every generated stemmer runs on.
  function BaseStemmer() { this.set_current(''); }
  BaseStemmer.prototype.set_current = function (value) {
    this.current = value;
    this.cursor = 0;
    this.limit = value.length;
    this.limit_backward = 0;
    this.bra = this.cursor;
    this.ket = this.limit;
  };
  BaseStemmer.prototype.get_current = function () { return this.current; };
  BaseStemmer.prototype.in_grouping = function (s, min, max) {
    if (this.cursor >= this.limit) return false;
    var ch = this.current.charCodeAt(this.cursor);
    if (ch > max || ch < min) return false;
    ch -= min;
    if ((s[ch >> 3] & (1 << (ch & 7))) === 0) return false;
    this.cursor++;
    return true;
  };
  BaseStemmer.prototype.go_in_grouping = function (s, min, max) {
    while (this.cursor < this.limit) {
      var ch = this.current.charCodeAt(this.cursor);
      if (ch > max || ch < min) return true;
      ch -= min;
      if ((s[ch >> 3] & (1 << (ch & 7))) === 0) return true;
      this.cursor++;
    }
    return false;
  };
  BaseStemmer.prototype.in_grouping_b = function (s, min, max) {
    if (this.cursor <= this.limit_backward) return false;
    var ch = this.current.charCodeAt(this.cursor - 1);
    if (ch > max || ch < min) return false;
    ch -= min;
    if ((s[ch >> 3] & (1 << (ch & 7))) === 0) return false;
    this.cursor--;
    return true;
  };
  BaseStemmer.prototype.go_in_grouping_b = function (s, min, max) {
    while (this.cursor > this.limit_backward) {
      var ch = this.current.charCodeAt(this.cursor - 1);
      if (ch > max || ch < min) return true;
      ch -= min;
      if ((s[ch >> 3] & (1 << (ch & 7))) === 0) return true;
      this.cursor--;
    }
    return false;
  };
  BaseStemmer.prototype.out_grouping = function (s, min, max) {
    if (this.cursor >= this.limit) return false;
    var ch = this.current.charCodeAt(this.cursor);
    if (ch > max || ch < min) { this.cursor++; return true; }
    ch -= min;
    if ((s[ch >> 3] & (1 << (ch & 7))) === 0) { this.cursor++; return true; }
    return false;
  };
  BaseStemmer.prototype.go_out_grouping = function (s, min, max) {
    while (this.cursor < this.limit) {
      var ch = this.current.charCodeAt(this.cursor);
      if (ch <= max && ch >= min) {
        ch -= min;
        if ((s[ch >> 3] & (1 << (ch & 7))) !== 0) return true;
      }
      this.cursor++;
    }
    return false;
  };
  BaseStemmer.prototype.out_grouping_b = function (s, min, max) {
    if (this.cursor <= this.limit_backward) return false;
    var ch = this.current.charCodeAt(this.cursor - 1);
    if (ch > max || ch < min) { this.cursor--; return true; }
    ch -= min;
    if ((s[ch >> 3] & (1 << (ch & 7))) === 0) { this.cursor--; return true; }
    return false;
  };
  BaseStemmer.prototype.go_out_grouping_b = function (s, min, max) {
    while (this.cursor > this.limit_backward) {
      var ch = this.current.charCodeAt(this.cursor - 1);
      if (ch <= max && ch >= min) {
        ch -= min;
        if ((s[ch >> 3] & (1 << (ch & 7))) !== 0) return true;
      }
      this.cursor--;
    }
    return false;
  };
  BaseStemmer.prototype.eq_s = function (s) {
    if (this.limit - this.cursor < s.length) return false;
    if (this.current.slice(this.cursor, this.cursor + s.length) !== s) return false;
    this.cursor += s.length;
    return true;
  };
  BaseStemmer.prototype.eq_s_b = function (s) {
    if (this.cursor - this.limit_backward < s.length) return false;
    if (this.current.slice(this.cursor - s.length, this.cursor) !== s) return false;
    this.cursor -= s.length;
    return true;
  };
  BaseStemmer.prototype.find_among = function (v) {
    var i = 0, j = v.length, c = this.cursor, l = this.limit, common_i = 0, common_j = 0;
    var first_key_inspected = false;
    for (;;) {
      var k = i + ((j - i) >> 1), diff = 0, common = Math.min(common_i, common_j), w = v[k];
      for (var i2 = common; i2 < w.s.length; i2++) {
        if (c + common === l) { diff = -1; break; }
        diff = this.current.charCodeAt(c + common) - w.s.charCodeAt(i2);
        if (diff !== 0) break;
        common++;
      }
      if (diff < 0) { j = k; common_j = common; } else { i = k; common_i = common; }
      if (j - i <= 1) {
        if (i > 0) break;
        if (j === i) break;
        if (first_key_inspected) break;
        first_key_inspected = true;
      }
    }
    for (;;) {
      var w2 = v[i];
      if (common_i >= w2.s.length) {
        this.cursor = c + w2.s.length;
        if (w2.method === null) return w2.result;
        var res = this[w2.method]();
        this.cursor = c + w2.s.length;
        if (res) return w2.result;
      }
      i = w2.substring_i;
      if (i < 0) return 0;
    }
  };
  BaseStemmer.prototype.find_among_b = function (v) {
    var i = 0, j = v.length, c = this.cursor, lb = this.limit_backward, common_i = 0, common_j = 0;
    var first_key_inspected = false;
    for (;;) {
      var k = i + ((j - i) >> 1), diff = 0, common = Math.min(common_i, common_j), w = v[k];
      for (var i2 = w.s.length - 1 - common; i2 >= 0; i2--) {
        if (c - common === lb) { diff = -1; break; }
        diff = this.current.charCodeAt(c - 1 - common) - w.s.charCodeAt(i2);
        if (diff !== 0) break;
        common++;
      }
      if (diff < 0) { j = k; common_j = common; } else { i = k; common_i = common; }
      if (j - i <= 1) {
        if (i > 0) break;
        if (j === i) break;
        if (first_key_inspected) break;
        first_key_inspected = true;
      }
    }
    for (;;) {
      var w2 = v[i];
      if (common_i >= w2.s.length) {
        this.cursor = c - w2.s.length;
        if (w2.method === null) return w2.result;
        var res = this[w2.method]();
        this.cursor = c - w2.s.length;
        if (res) return w2.result;
      }
      i = w2.substring_i;
      if (i < 0) return 0;
    }
  };
  BaseStemmer.prototype.replace_s = function (c_bra, c_ket, s) {
    var adjustment = s.length - (c_ket - c_bra);
    this.current = this.current.slice(0, c_bra) + s + this.current.slice(c_ket);
    this.limit += adjustment;
    if (this.cursor >= c_ket) this.cursor += adjustment;
    else if (this.cursor > c_bra) this.cursor = c_bra;
    return adjustment;
  };
  BaseStemmer.prototype.slice_check = function () {
    return !(this.bra < 0 || this.bra > this.ket || this.ket > this.limit || this.limit > this.current.length);
  };
  BaseStemmer.prototype.slice_from = function (s) {
    if (!this.slice_check()) return false;
    this.replace_s(this.bra, this.ket, s);
    return true;
  };
  BaseStemmer.prototype.slice_del = function () { return this.slice_from(''); };
  BaseStemmer.prototype.insert = function (c_bra, c_ket, s) {
    var adjustment = this.replace_s(c_bra, c_ket, s);
    if (c_bra <= this.bra) this.bra += adjustment;
    if (c_bra <= this.ket) this.ket += adjustment;
  };
  BaseStemmer.prototype.slice_to = function () {
    return this.slice_check() ? this.current.slice(this.bra, this.ket) : '';
  };
  BaseStemmer.prototype.assign_to = function () { return this.current.slice(0, this.limit); };
  BaseStemmer.prototype.stemWord = function (word) {
    this.set_current(word);
    this._stem();
    return this.get_current();
  };

  // English (en)
  function EnglishStemmer() { BaseStemmer.call(this); }
  EnglishStemmer.prototype = Object.create(BaseStemmer.prototype);
  EnglishStemmer.prototype.constructor = EnglishStemmer;
  EnglishStemmer.a_0 = [
    new Among("arsen", -1, -1),
    new Among("commun", -1, -1),
    new Among("gener", -1, -1)
  ];
  EnglishStemmer.a_1 = [
    new Among("'", -1, 1),
    new Among("'s'", 0, 1),
    new Among("'s", -1, 1)
  ];
  EnglishStemmer.a_2 = [
    new Among("ied", -1, 2),
    new Among("s", -1, 3),
    new Among("ies", 1, 2),
    new Among("sses", 1, 1),
    new Among("ss", 1, -1),
    new Among("us", 1, -1)
  ];
  EnglishStemmer.a_3 = [
    new Among("", -1, 3),
    new Among("bb", 0, 2),
    new Among("dd", 0, 2),
    new Among("ff", 0, 2),
    new Among("gg", 0, 2),
    new Among("bl", 0, 1),
    new Among("mm", 0, 2),
    new Among("nn", 0, 2),
    new Among("pp", 0, 2),
    new Among("rr", 0, 2),
    new Among("at", 0, 1),
    new Among("tt", 0, 2),
    new Among("iz", 0, 1)
  ];
  EnglishStemmer.a_4 = [
    new Among("ed", -1, 2),
    new Among("eed", 0, 1),
    new Among("ing", -1, 2),
    new Among("edly", -1, 2),
    new Among("eedly", 3, 1),
    new Among("ingly", -1, 2)
  ];
  EnglishStemmer.a_5 = [
    new Among("anci", -1, 3),
    new Among("enci", -1, 2),
    new Among("ogi", -1, 13),
    new Among("li", -1, 15),
    new Among("bli", 3, 12),
    new Among("abli", 4, 4),
    new Among("alli", 3, 8),
    new Among("fulli", 3, 9),
    new Among("lessli", 3, 14),
    new Among("ousli", 3, 10),
    new Among("entli", 3, 5),
    new Among("aliti", -1, 8),
    new Among("biliti", -1, 12),
    new Among("iviti", -1, 11),
    new Among("tional", -1, 1),
    new Among("ational", 14, 7),
    new Among("alism", -1, 8),
    new Among("ation", -1, 7),
    new Among("ization", 17, 6),
    new Among("izer", -1, 6),
    new Among("ator", -1, 7),
    new Among("iveness", -1, 11),
    new Among("fulness", -1, 9),
    new Among("ousness", -1, 10)
  ];
  EnglishStemmer.a_6 = [
    new Among("icate", -1, 4),
    new Among("ative", -1, 6),
    new Among("alize", -1, 3),
    new Among("iciti", -1, 4),
    new Among("ical", -1, 4),
    new Among("tional", -1, 1),
    new Among("ational", 5, 2),
    new Among("ful", -1, 5),
    new Among("ness", -1, 5)
  ];
  EnglishStemmer.a_7 = [
    new Among("ic", -1, 1),
    new Among("ance", -1, 1),
    new Among("ence", -1, 1),
    new Among("able", -1, 1),
    new Among("ible", -1, 1),
    new Among("ate", -1, 1),
    new Among("ive", -1, 1),
    new Among("ize", -1, 1),
    new Among("iti", -1, 1),
    new Among("al", -1, 1),
    new Among("ism", -1, 1),
    new Among("ion", -1, 2),
    new Among("er", -1, 1),
    new Among("ous", -1, 1),
    new Among("ant", -1, 1),
    new Among("ent", -1, 1),
    new Among("ment", 15, 1),
    new Among("ement", 16, 1)
  ];
  EnglishStemmer.a_8 = [
    new Among("e", -1, 1),
    new Among("l", -1, 2)
  ];
  EnglishStemmer.a_9 = [
    new Among("succeed", -1, -1),
    new Among("proceed", -1, -1),
    new Among("exceed", -1, -1),
    new Among("canning", -1, -1),
    new Among("inning", -1, -1),
    new Among("earring", -1, -1),
    new Among("herring", -1, -1),
    new Among("outing", -1, -1)
  ];
  EnglishStemmer.a_10 = [
    new Among("andes", -1, -1),
    new Among("atlas", -1, -1),
    new Among("bias", -1, -1),
    new Among("cosmos", -1, -1),
    new Among("dying", -1, 3),
    new Among("early", -1, 9),
    new Among("gently", -1, 7),
    new Among("howe", -1, -1),
    new Among("idly", -1, 6),
    new Among("lying", -1, 4),
    new Among("news", -1, -1),
    new Among("only", -1, 10),
    new Among("singly", -1, 11),
    new Among("skies", -1, 2),
    new Among("skis", -1, 1),
    new Among("sky", -1, -1),
    new Among("tying", -1, 5),
    new Among("ugly", -1, 8)
  ];
  EnglishStemmer.g_v = [17, 65, 16, 1];
  EnglishStemmer.g_v_WXY = [1, 17, 65, 208, 1];
  EnglishStemmer.g_valid_LI = [55, 141, 2];
  EnglishStemmer.prototype.B_Y_found = false;
  EnglishStemmer.prototype.I_p2 = 0;
  EnglishStemmer.prototype.I_p1 = 0;
  EnglishStemmer.prototype.r_prelude = function () {
    this.B_Y_found = false;
    var v_1 = this.cursor;
    lab0: {
      this.bra = this.cursor;
      if (!(this.eq_s("'"))) {
        break lab0;
      }
      this.ket = this.cursor;
      if (!(this.slice_del())) {
        return false;
      }
    }
    this.cursor = v_1;
    var v_2 = this.cursor;
    lab1: {
      this.bra = this.cursor;
      if (!(this.eq_s("y"))) {
        break lab1;
      }
      this.ket = this.cursor;
      if (!(this.slice_from("Y"))) {
        return false;
      }
      this.B_Y_found = true;
    }
    this.cursor = v_2;
    var v_3 = this.cursor;
    lab2: {
      while (true) {
        var v_4 = this.cursor;
        lab3: {
          lab4: {
            while (true) {
              var v_5 = this.cursor;
              lab5: {
                if (!(this.in_grouping(EnglishStemmer.g_v, 97, 121))) {
                  break lab5;
                }
                this.bra = this.cursor;
                if (!(this.eq_s("y"))) {
                  break lab5;
                }
                this.ket = this.cursor;
                this.cursor = v_5;
                break lab4;
              }
              this.cursor = v_5;
              if (this.cursor >= this.limit) {
                break lab3;
              }
              this.cursor += 1;
            }
          }
          if (!(this.slice_from("Y"))) {
            return false;
          }
          this.B_Y_found = true;
          continue;
        }
        this.cursor = v_4;
        break;
      }
    }
    this.cursor = v_3;
    return true;
  };
  EnglishStemmer.prototype.r_mark_regions = function () {
    this.I_p1 = this.limit;
    this.I_p2 = this.limit;
    var v_1 = this.cursor;
    lab0: {
      lab1: {
        var v_2 = this.cursor;
        lab2: {
          if (this.find_among(EnglishStemmer.a_0) == 0) {
            break lab2;
          }
          break lab1;
        }
        this.cursor = v_2;
        if (!(this.go_out_grouping(EnglishStemmer.g_v, 97, 121))) {
          break lab0;
        }
        this.cursor += 1;
        if (!(this.go_in_grouping(EnglishStemmer.g_v, 97, 121))) {
          break lab0;
        }
        this.cursor += 1;
      }
      this.I_p1 = this.cursor;
      if (!(this.go_out_grouping(EnglishStemmer.g_v, 97, 121))) {
        break lab0;
      }
      this.cursor += 1;
      if (!(this.go_in_grouping(EnglishStemmer.g_v, 97, 121))) {
        break lab0;
      }
      this.cursor += 1;
      this.I_p2 = this.cursor;
    }
    this.cursor = v_1;
    return true;
  };
  EnglishStemmer.prototype.r_shortv = function () {
    lab0: {
      var v_1 = this.limit - this.cursor;
      lab1: {
        if (!(this.out_grouping_b(EnglishStemmer.g_v_WXY, 89, 121))) {
          break lab1;
        }
        if (!(this.in_grouping_b(EnglishStemmer.g_v, 97, 121))) {
          break lab1;
        }
        if (!(this.out_grouping_b(EnglishStemmer.g_v, 97, 121))) {
          break lab1;
        }
        break lab0;
      }
      this.cursor = this.limit - v_1;
      if (!(this.out_grouping_b(EnglishStemmer.g_v, 97, 121))) {
        return false;
      }
      if (!(this.in_grouping_b(EnglishStemmer.g_v, 97, 121))) {
        return false;
      }
      if (this.cursor > this.limit_backward) {
        return false;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_R1 = function () {
    if (!(this.I_p1 <= this.cursor)) {
      return false;
    }
    return true;
  };
  EnglishStemmer.prototype.r_R2 = function () {
    if (!(this.I_p2 <= this.cursor)) {
      return false;
    }
    return true;
  };
  EnglishStemmer.prototype.r_Step_1a = function () {
    var v_1 = this.limit - this.cursor;
    lab0: {
      this.ket = this.cursor;
      if (this.find_among_b(EnglishStemmer.a_1) == 0) {
        this.cursor = this.limit - v_1;
        break lab0;
      }
      this.bra = this.cursor;
      if (!(this.slice_del())) {
        return false;
      }
    }
    this.ket = this.cursor;
    var among_var = this.find_among_b(EnglishStemmer.a_2);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      if (!(this.slice_from("ss"))) {
        return false;
      }
    } else if (among_var == 2) {
      lab1: {
        var v_2 = this.limit - this.cursor;
        lab2: {
          var c = this.cursor - 2;
          if (c < this.limit_backward) {
            break lab2;
          }
          this.cursor = c;
          if (!(this.slice_from("i"))) {
            return false;
          }
          break lab1;
        }
        this.cursor = this.limit - v_2;
        if (!(this.slice_from("ie"))) {
          return false;
        }
      }
    } else if (among_var == 3) {
      if (this.cursor <= this.limit_backward) {
        return false;
      }
      this.cursor -= 1;
      if (!(this.go_out_grouping_b(EnglishStemmer.g_v, 97, 121))) {
        return false;
      }
      this.cursor -= 1;
      if (!(this.slice_del())) {
        return false;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_Step_1b = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(EnglishStemmer.a_4);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      if (!(this.r_R1())) {
        return false;
      }
      if (!(this.slice_from("ee"))) {
        return false;
      }
    } else {
      var v_1 = this.limit - this.cursor;
      if (!(this.go_out_grouping_b(EnglishStemmer.g_v, 97, 121))) {
        return false;
      }
      this.cursor -= 1;
      this.cursor = this.limit - v_1;
      if (!(this.slice_del())) {
        return false;
      }
      var v_2 = this.limit - this.cursor;
      among_var = this.find_among_b(EnglishStemmer.a_3);
      if (among_var == 0) {
        return false;
      }
      this.cursor = this.limit - v_2;
      if (among_var == 1) {
        var c = this.cursor;
        this.insert(this.cursor, this.cursor, "e");
        this.cursor = c;
      } else if (among_var == 2) {
        this.ket = this.cursor;
        if (this.cursor <= this.limit_backward) {
          return false;
        }
        this.cursor -= 1;
        this.bra = this.cursor;
        if (!(this.slice_del())) {
          return false;
        }
      } else {
        if (this.cursor != this.I_p1) {
          return false;
        }
        var v_3 = this.limit - this.cursor;
        if (!(this.r_shortv())) {
          return false;
        }
        this.cursor = this.limit - v_3;
        c = this.cursor;
        this.insert(this.cursor, this.cursor, "e");
        this.cursor = c;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_Step_1c = function () {
    this.ket = this.cursor;
    lab0: {
      var v_1 = this.limit - this.cursor;
      lab1: {
        if (!(this.eq_s_b("y"))) {
          break lab1;
        }
        break lab0;
      }
      this.cursor = this.limit - v_1;
      if (!(this.eq_s_b("Y"))) {
        return false;
      }
    }
    this.bra = this.cursor;
    if (!(this.out_grouping_b(EnglishStemmer.g_v, 97, 121))) {
      return false;
    }
    lab2: {
      if (this.cursor > this.limit_backward) {
        break lab2;
      }
      return false;
    }
    if (!(this.slice_from("i"))) {
      return false;
    }
    return true;
  };
  EnglishStemmer.prototype.r_Step_2 = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(EnglishStemmer.a_5);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (!(this.r_R1())) {
      return false;
    }
    if (among_var == 1) {
      if (!(this.slice_from("tion"))) {
        return false;
      }
    } else if (among_var == 2) {
      if (!(this.slice_from("ence"))) {
        return false;
      }
    } else if (among_var == 3) {
      if (!(this.slice_from("ance"))) {
        return false;
      }
    } else if (among_var == 4) {
      if (!(this.slice_from("able"))) {
        return false;
      }
    } else if (among_var == 5) {
      if (!(this.slice_from("ent"))) {
        return false;
      }
    } else if (among_var == 6) {
      if (!(this.slice_from("ize"))) {
        return false;
      }
    } else if (among_var == 7) {
      if (!(this.slice_from("ate"))) {
        return false;
      }
    } else if (among_var == 8) {
      if (!(this.slice_from("al"))) {
        return false;
      }
    } else if (among_var == 9) {
      if (!(this.slice_from("ful"))) {
        return false;
      }
    } else if (among_var == 10) {
      if (!(this.slice_from("ous"))) {
        return false;
      }
    } else if (among_var == 11) {
      if (!(this.slice_from("ive"))) {
        return false;
      }
    } else if (among_var == 12) {
      if (!(this.slice_from("ble"))) {
        return false;
      }
    } else if (among_var == 13) {
      if (!(this.eq_s_b("l"))) {
        return false;
      }
      if (!(this.slice_from("og"))) {
        return false;
      }
    } else if (among_var == 14) {
      if (!(this.slice_from("less"))) {
        return false;
      }
    } else {
      if (!(this.in_grouping_b(EnglishStemmer.g_valid_LI, 99, 116))) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_Step_3 = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(EnglishStemmer.a_6);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (!(this.r_R1())) {
      return false;
    }
    if (among_var == 1) {
      if (!(this.slice_from("tion"))) {
        return false;
      }
    } else if (among_var == 2) {
      if (!(this.slice_from("ate"))) {
        return false;
      }
    } else if (among_var == 3) {
      if (!(this.slice_from("al"))) {
        return false;
      }
    } else if (among_var == 4) {
      if (!(this.slice_from("ic"))) {
        return false;
      }
    } else if (among_var == 5) {
      if (!(this.slice_del())) {
        return false;
      }
    } else {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_Step_4 = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(EnglishStemmer.a_7);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (!(this.r_R2())) {
      return false;
    }
    if (among_var == 1) {
      if (!(this.slice_del())) {
        return false;
      }
    } else {
      lab0: {
        var v_1 = this.limit - this.cursor;
        lab1: {
          if (!(this.eq_s_b("s"))) {
            break lab1;
          }
          break lab0;
        }
        this.cursor = this.limit - v_1;
        if (!(this.eq_s_b("t"))) {
          return false;
        }
      }
      if (!(this.slice_del())) {
        return false;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_Step_5 = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(EnglishStemmer.a_8);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      lab0: {
        var v_1 = this.limit - this.cursor;
        lab1: {
          if (!(this.r_R2())) {
            break lab1;
          }
          break lab0;
        }
        this.cursor = this.limit - v_1;
        if (!(this.r_R1())) {
          return false;
        }
        var v_2 = this.limit - this.cursor;
        lab2: {
          if (!(this.r_shortv())) {
            break lab2;
          }
          return false;
        }
        this.cursor = this.limit - v_2;
      }
      if (!(this.slice_del())) {
        return false;
      }
    } else {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.eq_s_b("l"))) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_exception2 = function () {
    this.ket = this.cursor;
    if (this.find_among_b(EnglishStemmer.a_9) == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (this.cursor > this.limit_backward) {
      return false;
    }
    return true;
  };
  EnglishStemmer.prototype.r_exception1 = function () {
    this.bra = this.cursor;
    var among_var = this.find_among(EnglishStemmer.a_10);
    if (among_var == 0) {
      return false;
    }
    this.ket = this.cursor;
    if (this.cursor < this.limit) {
      return false;
    }
    if (among_var == 1) {
      if (!(this.slice_from("ski"))) {
        return false;
      }
    } else if (among_var == 2) {
      if (!(this.slice_from("sky"))) {
        return false;
      }
    } else if (among_var == 3) {
      if (!(this.slice_from("die"))) {
        return false;
      }
    } else if (among_var == 4) {
      if (!(this.slice_from("lie"))) {
        return false;
      }
    } else if (among_var == 5) {
      if (!(this.slice_from("tie"))) {
        return false;
      }
    } else if (among_var == 6) {
      if (!(this.slice_from("idl"))) {
        return false;
      }
    } else if (among_var == 7) {
      if (!(this.slice_from("gentl"))) {
        return false;
      }
    } else if (among_var == 8) {
      if (!(this.slice_from("ugli"))) {
        return false;
      }
    } else if (among_var == 9) {
      if (!(this.slice_from("earli"))) {
        return false;
      }
    } else if (among_var == 10) {
      if (!(this.slice_from("onli"))) {
        return false;
      }
    } else if (among_var == 11) {
      if (!(this.slice_from("singl"))) {
        return false;
      }
    }
    return true;
  };
  EnglishStemmer.prototype.r_postlude = function () {
    if (!(this.B_Y_found)) {
      return false;
    }
    while (true) {
      var v_1 = this.cursor;
      lab0: {
        lab1: {
          while (true) {
            var v_2 = this.cursor;
            lab2: {
              this.bra = this.cursor;
              if (!(this.eq_s("Y"))) {
                break lab2;
              }
              this.ket = this.cursor;
              this.cursor = v_2;
              break lab1;
            }
            this.cursor = v_2;
            if (this.cursor >= this.limit) {
              break lab0;
            }
            this.cursor += 1;
          }
        }
        if (!(this.slice_from("y"))) {
          return false;
        }
        continue;
      }
      this.cursor = v_1;
      break;
    }
    return true;
  };
  EnglishStemmer.prototype._stem = function () {
    lab0: {
      var v_1 = this.cursor;
      lab1: {
        if (!(this.r_exception1())) {
          break lab1;
        }
        break lab0;
      }
      this.cursor = v_1;
      lab2: {
        var v_2 = this.cursor;
        lab3: {
          var c = this.cursor + 3;
          if (c > this.limit) {
            break lab3;
          }
          this.cursor = c;
          break lab2;
        }
        this.cursor = v_2;
        break lab0;
      }
      this.cursor = v_1;
      this.r_prelude();
      this.r_mark_regions();
      this.limit_backward = this.cursor;
      this.cursor = this.limit;
      var v_5 = this.limit - this.cursor;
      this.r_Step_1a();
      this.cursor = this.limit - v_5;
      lab4: {
        var v_6 = this.limit - this.cursor;
        lab5: {
          if (!(this.r_exception2())) {
            break lab5;
          }
          break lab4;
        }
        this.cursor = this.limit - v_6;
        var v_7 = this.limit - this.cursor;
        this.r_Step_1b();
        this.cursor = this.limit - v_7;
        var v_8 = this.limit - this.cursor;
        this.r_Step_1c();
        this.cursor = this.limit - v_8;
        var v_9 = this.limit - this.cursor;
        this.r_Step_2();
        this.cursor = this.limit - v_9;
        var v_10 = this.limit - this.cursor;
        this.r_Step_3();
        this.cursor = this.limit - v_10;
        var v_11 = this.limit - this.cursor;
        this.r_Step_4();
        this.cursor = this.limit - v_11;
        var v_12 = this.limit - this.cursor;
        this.r_Step_5();
        this.cursor = this.limit - v_12;
      }
      this.cursor = this.limit_backward;
      var v_13 = this.cursor;
      this.r_postlude();
      this.cursor = v_13;
    }
    return true;
  };

  // German (de)
  function GermanStemmer() { BaseStemmer.call(this); }
  GermanStemmer.prototype = Object.create(BaseStemmer.prototype);
  GermanStemmer.prototype.constructor = GermanStemmer;
  GermanStemmer.a_0 = [
    new Among("", -1, 5),
    new Among("U", 0, 2),
    new Among("Y", 0, 1),
    new Among("\u00E4", 0, 3),
    new Among("\u00F6", 0, 4),
    new Among("\u00FC", 0, 2)
  ];
  GermanStemmer.a_1 = [
    new Among("e", -1, 2),
    new Among("em", -1, 1),
    new Among("en", -1, 2),
    new Among("ern", -1, 1),
    new Among("er", -1, 1),
    new Among("s", -1, 3),
    new Among("es", 5, 2)
  ];
  GermanStemmer.a_2 = [
    new Among("en", -1, 1),
    new Among("er", -1, 1),
    new Among("st", -1, 2),
    new Among("est", 2, 1)
  ];
  GermanStemmer.a_3 = [
    new Among("ig", -1, 1),
    new Among("lich", -1, 1)
  ];
  GermanStemmer.a_4 = [
    new Among("end", -1, 1),
    new Among("ig", -1, 2),
    new Among("ung", -1, 1),
    new Among("lich", -1, 3),
    new Among("isch", -1, 2),
    new Among("ik", -1, 2),
    new Among("heit", -1, 3),
    new Among("keit", -1, 4)
  ];
  GermanStemmer.g_v = [17, 65, 16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 32, 8];
  GermanStemmer.g_s_ending = [117, 30, 5];
  GermanStemmer.g_st_ending = [117, 30, 4];
  GermanStemmer.prototype.I_x = 0;
  GermanStemmer.prototype.I_p2 = 0;
  GermanStemmer.prototype.I_p1 = 0;
  GermanStemmer.prototype.r_prelude = function () {
    var v_1 = this.cursor;
    while (true) {
      var v_2 = this.cursor;
      lab0: {
        lab1: {
          var v_3 = this.cursor;
          lab2: {
            this.bra = this.cursor;
            if (!(this.eq_s("\u00DF"))) {
              break lab2;
            }
            this.ket = this.cursor;
            if (!(this.slice_from("ss"))) {
              return false;
            }
            break lab1;
          }
          this.cursor = v_3;
          if (this.cursor >= this.limit) {
            break lab0;
          }
          this.cursor += 1;
        }
        continue;
      }
      this.cursor = v_2;
      break;
    }
    this.cursor = v_1;
    while (true) {
      var v_4 = this.cursor;
      lab3: {
        lab4: {
          while (true) {
            var v_5 = this.cursor;
            lab5: {
              if (!(this.in_grouping(GermanStemmer.g_v, 97, 252))) {
                break lab5;
              }
              this.bra = this.cursor;
              lab6: {
                var v_6 = this.cursor;
                lab7: {
                  if (!(this.eq_s("u"))) {
                    break lab7;
                  }
                  this.ket = this.cursor;
                  if (!(this.in_grouping(GermanStemmer.g_v, 97, 252))) {
                    break lab7;
                  }
                  if (!(this.slice_from("U"))) {
                    return false;
                  }
                  break lab6;
                }
                this.cursor = v_6;
                if (!(this.eq_s("y"))) {
                  break lab5;
                }
                this.ket = this.cursor;
                if (!(this.in_grouping(GermanStemmer.g_v, 97, 252))) {
                  break lab5;
                }
                if (!(this.slice_from("Y"))) {
                  return false;
                }
              }
              this.cursor = v_5;
              break lab4;
            }
            this.cursor = v_5;
            if (this.cursor >= this.limit) {
              break lab3;
            }
            this.cursor += 1;
          }
        }
        continue;
      }
      this.cursor = v_4;
      break;
    }
    return true;
  };
  GermanStemmer.prototype.r_mark_regions = function () {
    this.I_p1 = this.limit;
    this.I_p2 = this.limit;
    var v_1 = this.cursor;
    var c = this.cursor + 3;
    if (c > this.limit) {
      return false;
    }
    this.cursor = c;
    this.I_x = this.cursor;
    this.cursor = v_1;
    if (!(this.go_out_grouping(GermanStemmer.g_v, 97, 252))) {
      return false;
    }
    this.cursor += 1;
    if (!(this.go_in_grouping(GermanStemmer.g_v, 97, 252))) {
      return false;
    }
    this.cursor += 1;
    this.I_p1 = this.cursor;
    lab0: {
      if (!(this.I_p1 < this.I_x)) {
        break lab0;
      }
      this.I_p1 = this.I_x;
    }
    if (!(this.go_out_grouping(GermanStemmer.g_v, 97, 252))) {
      return false;
    }
    this.cursor += 1;
    if (!(this.go_in_grouping(GermanStemmer.g_v, 97, 252))) {
      return false;
    }
    this.cursor += 1;
    this.I_p2 = this.cursor;
    return true;
  };
  GermanStemmer.prototype.r_postlude = function () {
    while (true) {
      var v_1 = this.cursor;
      lab0: {
        this.bra = this.cursor;
        var among_var = this.find_among(GermanStemmer.a_0);
        if (among_var == 0) {
          break lab0;
        }
        this.ket = this.cursor;
        if (among_var == 1) {
          if (!(this.slice_from("y"))) {
            return false;
          }
        } else if (among_var == 2) {
          if (!(this.slice_from("u"))) {
            return false;
          }
        } else if (among_var == 3) {
          if (!(this.slice_from("a"))) {
            return false;
          }
        } else if (among_var == 4) {
          if (!(this.slice_from("o"))) {
            return false;
          }
        } else {
          if (this.cursor >= this.limit) {
            break lab0;
          }
          this.cursor += 1;
        }
        continue;
      }
      this.cursor = v_1;
      break;
    }
    return true;
  };
  GermanStemmer.prototype.r_R1 = function () {
    if (!(this.I_p1 <= this.cursor)) {
      return false;
    }
    return true;
  };
  GermanStemmer.prototype.r_R2 = function () {
    if (!(this.I_p2 <= this.cursor)) {
      return false;
    }
    return true;
  };
  GermanStemmer.prototype.r_standard_suffix = function () {
    var v_1 = this.limit - this.cursor;
    lab0: {
      this.ket = this.cursor;
      var among_var = this.find_among_b(GermanStemmer.a_1);
      if (among_var == 0) {
        break lab0;
      }
      this.bra = this.cursor;
      if (!(this.r_R1())) {
        break lab0;
      }
      if (among_var == 1) {
        if (!(this.slice_del())) {
          return false;
        }
      } else if (among_var == 2) {
        if (!(this.slice_del())) {
          return false;
        }
        var v_2 = this.limit - this.cursor;
        lab1: {
          this.ket = this.cursor;
          if (!(this.eq_s_b("s"))) {
            this.cursor = this.limit - v_2;
            break lab1;
          }
          this.bra = this.cursor;
          if (!(this.eq_s_b("nis"))) {
            this.cursor = this.limit - v_2;
            break lab1;
          }
          if (!(this.slice_del())) {
            return false;
          }
        }
      } else {
        if (!(this.in_grouping_b(GermanStemmer.g_s_ending, 98, 116))) {
          break lab0;
        }
        if (!(this.slice_del())) {
          return false;
        }
      }
    }
    this.cursor = this.limit - v_1;
    var v_3 = this.limit - this.cursor;
    lab2: {
      this.ket = this.cursor;
      among_var = this.find_among_b(GermanStemmer.a_2);
      if (among_var == 0) {
        break lab2;
      }
      this.bra = this.cursor;
      if (!(this.r_R1())) {
        break lab2;
      }
      if (among_var == 1) {
        if (!(this.slice_del())) {
          return false;
        }
      } else {
        if (!(this.in_grouping_b(GermanStemmer.g_st_ending, 98, 116))) {
          break lab2;
        }
        var c = this.cursor - 3;
        if (c < this.limit_backward) {
          break lab2;
        }
        this.cursor = c;
        if (!(this.slice_del())) {
          return false;
        }
      }
    }
    this.cursor = this.limit - v_3;
    var v_4 = this.limit - this.cursor;
    lab3: {
      this.ket = this.cursor;
      among_var = this.find_among_b(GermanStemmer.a_4);
      if (among_var == 0) {
        break lab3;
      }
      this.bra = this.cursor;
      if (!(this.r_R2())) {
        break lab3;
      }
      if (among_var == 1) {
        if (!(this.slice_del())) {
          return false;
        }
        var v_5 = this.limit - this.cursor;
        lab4: {
          this.ket = this.cursor;
          if (!(this.eq_s_b("ig"))) {
            this.cursor = this.limit - v_5;
            break lab4;
          }
          this.bra = this.cursor;
          var v_6 = this.limit - this.cursor;
          lab5: {
            if (!(this.eq_s_b("e"))) {
              break lab5;
            }
            this.cursor = this.limit - v_5;
            break lab4;
          }
          this.cursor = this.limit - v_6;
          if (!(this.r_R2())) {
            this.cursor = this.limit - v_5;
            break lab4;
          }
          if (!(this.slice_del())) {
            return false;
          }
        }
      } else if (among_var == 2) {
        var v_7 = this.limit - this.cursor;
        lab6: {
          if (!(this.eq_s_b("e"))) {
            break lab6;
          }
          break lab3;
        }
        this.cursor = this.limit - v_7;
        if (!(this.slice_del())) {
          return false;
        }
      } else if (among_var == 3) {
        if (!(this.slice_del())) {
          return false;
        }
        var v_8 = this.limit - this.cursor;
        lab7: {
          this.ket = this.cursor;
          lab8: {
            var v_9 = this.limit - this.cursor;
            lab9: {
              if (!(this.eq_s_b("er"))) {
                break lab9;
              }
              break lab8;
            }
            this.cursor = this.limit - v_9;
            if (!(this.eq_s_b("en"))) {
              this.cursor = this.limit - v_8;
              break lab7;
            }
          }
          this.bra = this.cursor;
          if (!(this.r_R1())) {
            this.cursor = this.limit - v_8;
            break lab7;
          }
          if (!(this.slice_del())) {
            return false;
          }
        }
      } else {
        if (!(this.slice_del())) {
          return false;
        }
        var v_10 = this.limit - this.cursor;
        lab10: {
          this.ket = this.cursor;
          if (this.find_among_b(GermanStemmer.a_3) == 0) {
            this.cursor = this.limit - v_10;
            break lab10;
          }
          this.bra = this.cursor;
          if (!(this.r_R2())) {
            this.cursor = this.limit - v_10;
            break lab10;
          }
          if (!(this.slice_del())) {
            return false;
          }
        }
      }
    }
    this.cursor = this.limit - v_4;
    return true;
  };
  GermanStemmer.prototype._stem = function () {
    var v_1 = this.cursor;
    this.r_prelude();
    this.cursor = v_1;
    var v_2 = this.cursor;
    this.r_mark_regions();
    this.cursor = v_2;
    this.limit_backward = this.cursor;
    this.cursor = this.limit;
    this.r_standard_suffix();
    this.cursor = this.limit_backward;
    var v_4 = this.cursor;
    this.r_postlude();
    this.cursor = v_4;
    return true;
  };

  // French (fr)
  function FrenchStemmer() { BaseStemmer.call(this); }
  FrenchStemmer.prototype = Object.create(BaseStemmer.prototype);
  FrenchStemmer.prototype.constructor = FrenchStemmer;
  FrenchStemmer.a_0 = [
    new Among("col", -1, -1),
    new Among("par", -1, -1),
    new Among("tap", -1, -1)
  ];
  FrenchStemmer.a_1 = [
    new Among("", -1, 7),
    new Among("H", 0, 6),
    new Among("He", 1, 4),
    new Among("Hi", 1, 5),
    new Among("I", 0, 1),
    new Among("U", 0, 2),
    new Among("Y", 0, 3)
  ];
  FrenchStemmer.a_2 = [
    new Among("iqU", -1, 3),
    new Among("abl", -1, 3),
    new Among("I\u00E8r", -1, 4),
    new Among("i\u00E8r", -1, 4),
    new Among("eus", -1, 2),
    new Among("iv", -1, 1)
  ];
  FrenchStemmer.a_3 = [
    new Among("ic", -1, 2),
    new Among("abil", -1, 1),
    new Among("iv", -1, 3)
  ];
  FrenchStemmer.a_4 = [
    new Among("iqUe", -1, 1),
    new Among("atrice", -1, 2),
    new Among("ance", -1, 1),
    new Among("ence", -1, 5),
    new Among("logie", -1, 3),
    new Among("able", -1, 1),
    new Among("isme", -1, 1),
    new Among("euse", -1, 11),
    new Among("iste", -1, 1),
    new Among("ive", -1, 8),
    new Among("if", -1, 8),
    new Among("usion", -1, 4),
    new Among("ation", -1, 2),
    new Among("ution", -1, 4),
    new Among("ateur", -1, 2),
    new Among("iqUes", -1, 1),
    new Among("atrices", -1, 2),
    new Among("ances", -1, 1),
    new Among("ences", -1, 5),
    new Among("logies", -1, 3),
    new Among("ables", -1, 1),
    new Among("ismes", -1, 1),
    new Among("euses", -1, 11),
    new Among("istes", -1, 1),
    new Among("ives", -1, 8),
    new Among("ifs", -1, 8),
    new Among("usions", -1, 4),
    new Among("ations", -1, 2),
    new Among("utions", -1, 4),
    new Among("ateurs", -1, 2),
    new Among("ments", -1, 15),
    new Among("ements", 30, 6),
    new Among("issements", 31, 12),
    new Among("it\u00E9s", -1, 7),
    new Among("ment", -1, 15),
    new Among("ement", 34, 6),
    new Among("issement", 35, 12),
    new Among("amment", 34, 13),
    new Among("emment", 34, 14),
    new Among("aux", -1, 10),
    new Among("eaux", 39, 9),
    new Among("eux", -1, 1),
    new Among("it\u00E9", -1, 7)
  ];
  FrenchStemmer.a_5 = [
    new Among("ira", -1, 1),
    new Among("ie", -1, 1),
    new Among("isse", -1, 1),
    new Among("issante", -1, 1),
    new Among("i", -1, 1),
    new Among("irai", 4, 1),
    new Among("ir", -1, 1),
    new Among("iras", -1, 1),
    new Among("ies", -1, 1),
    new Among("\u00EEmes", -1, 1),
    new Among("isses", -1, 1),
    new Among("issantes", -1, 1),
    new Among("\u00EEtes", -1, 1),
    new Among("is", -1, 1),
    new Among("irais", 13, 1),
    new Among("issais", 13, 1),
    new Among("irions", -1, 1),
    new Among("issions", -1, 1),
    new Among("irons", -1, 1),
    new Among("issons", -1, 1),
    new Among("issants", -1, 1),
    new Among("it", -1, 1),
    new Among("irait", 21, 1),
    new Among("issait", 21, 1),
    new Among("issant", -1, 1),
    new Among("iraIent", -1, 1),
    new Among("issaIent", -1, 1),
    new Among("irent", -1, 1),
    new Among("issent", -1, 1),
    new Among("iront", -1, 1),
    new Among("\u00EEt", -1, 1),
    new Among("iriez", -1, 1),
    new Among("issiez", -1, 1),
    new Among("irez", -1, 1),
    new Among("issez", -1, 1)
  ];
  FrenchStemmer.a_6 = [
    new Among("a", -1, 3),
    new Among("era", 0, 2),
    new Among("asse", -1, 3),
    new Among("ante", -1, 3),
    new Among("\u00E9e", -1, 2),
    new Among("ai", -1, 3),
    new Among("erai", 5, 2),
    new Among("er", -1, 2),
    new Among("as", -1, 3),
    new Among("eras", 8, 2),
    new Among("\u00E2mes", -1, 3),
    new Among("asses", -1, 3),
    new Among("antes", -1, 3),
    new Among("\u00E2tes", -1, 3),
    new Among("\u00E9es", -1, 2),
    new Among("ais", -1, 3),
    new Among("erais", 15, 2),
    new Among("ions", -1, 1),
    new Among("erions", 17, 2),
    new Among("assions", 17, 3),
    new Among("erons", -1, 2),
    new Among("ants", -1, 3),
    new Among("\u00E9s", -1, 2),
    new Among("ait", -1, 3),
    new Among("erait", 23, 2),
    new Among("ant", -1, 3),
    new Among("aIent", -1, 3),
    new Among("eraIent", 26, 2),
    new Among("\u00E8rent", -1, 2),
    new Among("assent", -1, 3),
    new Among("eront", -1, 2),
    new Among("\u00E2t", -1, 3),
    new Among("ez", -1, 2),
    new Among("iez", 32, 2),
    new Among("eriez", 33, 2),
    new Among("assiez", 33, 3),
    new Among("erez", 32, 2),
    new Among("\u00E9", -1, 2)
  ];
  FrenchStemmer.a_7 = [
    new Among("e", -1, 3),
    new Among("I\u00E8re", 0, 2),
    new Among("i\u00E8re", 0, 2),
    new Among("ion", -1, 1),
    new Among("Ier", -1, 2),
    new Among("ier", -1, 2)
  ];
  FrenchStemmer.a_8 = [
    new Among("ell", -1, -1),
    new Among("eill", -1, -1),
    new Among("enn", -1, -1),
    new Among("onn", -1, -1),
    new Among("ett", -1, -1)
  ];
  FrenchStemmer.g_v = [17, 65, 16, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 130, 103, 8, 5];
  FrenchStemmer.g_keep_with_s = [1, 65, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128];
  FrenchStemmer.prototype.I_p2 = 0;
  FrenchStemmer.prototype.I_p1 = 0;
  FrenchStemmer.prototype.I_pV = 0;
  FrenchStemmer.prototype.r_prelude = function () {
    while (true) {
      var v_1 = this.cursor;
      lab0: {
        lab1: {
          while (true) {
            var v_2 = this.cursor;
            lab2: {
              lab3: {
                var v_3 = this.cursor;
                lab4: {
                  if (!(this.in_grouping(FrenchStemmer.g_v, 97, 251))) {
                    break lab4;
                  }
                  this.bra = this.cursor;
                  lab5: {
                    var v_4 = this.cursor;
                    lab6: {
                      if (!(this.eq_s("u"))) {
                        break lab6;
                      }
                      this.ket = this.cursor;
                      if (!(this.in_grouping(FrenchStemmer.g_v, 97, 251))) {
                        break lab6;
                      }
                      if (!(this.slice_from("U"))) {
                        return false;
                      }
                      break lab5;
                    }
                    this.cursor = v_4;
                    lab7: {
                      if (!(this.eq_s("i"))) {
                        break lab7;
                      }
                      this.ket = this.cursor;
                      if (!(this.in_grouping(FrenchStemmer.g_v, 97, 251))) {
                        break lab7;
                      }
                      if (!(this.slice_from("I"))) {
                        return false;
                      }
                      break lab5;
                    }
                    this.cursor = v_4;
                    if (!(this.eq_s("y"))) {
                      break lab4;
                    }
                    this.ket = this.cursor;
                    if (!(this.slice_from("Y"))) {
                      return false;
                    }
                  }
                  break lab3;
                }
                this.cursor = v_3;
                lab8: {
                  this.bra = this.cursor;
                  if (!(this.eq_s("\u00EB"))) {
                    break lab8;
                  }
                  this.ket = this.cursor;
                  if (!(this.slice_from("He"))) {
                    return false;
                  }
                  break lab3;
                }
                this.cursor = v_3;
                lab9: {
                  this.bra = this.cursor;
                  if (!(this.eq_s("\u00EF"))) {
                    break lab9;
                  }
                  this.ket = this.cursor;
                  if (!(this.slice_from("Hi"))) {
                    return false;
                  }
                  break lab3;
                }
                this.cursor = v_3;
                lab10: {
                  this.bra = this.cursor;
                  if (!(this.eq_s("y"))) {
                    break lab10;
                  }
                  this.ket = this.cursor;
                  if (!(this.in_grouping(FrenchStemmer.g_v, 97, 251))) {
                    break lab10;
                  }
                  if (!(this.slice_from("Y"))) {
                    return false;
                  }
                  break lab3;
                }
                this.cursor = v_3;
                if (!(this.eq_s("q"))) {
                  break lab2;
                }
                this.bra = this.cursor;
                if (!(this.eq_s("u"))) {
                  break lab2;
                }
                this.ket = this.cursor;
                if (!(this.slice_from("U"))) {
                  return false;
                }
              }
              this.cursor = v_2;
              break lab1;
            }
            this.cursor = v_2;
            if (this.cursor >= this.limit) {
              break lab0;
            }
            this.cursor += 1;
          }
        }
        continue;
      }
      this.cursor = v_1;
      break;
    }
    return true;
  };
  FrenchStemmer.prototype.r_mark_regions = function () {
    this.I_pV = this.limit;
    this.I_p1 = this.limit;
    this.I_p2 = this.limit;
    var v_1 = this.cursor;
    lab0: {
      lab1: {
        var v_2 = this.cursor;
        lab2: {
          if (!(this.in_grouping(FrenchStemmer.g_v, 97, 251))) {
            break lab2;
          }
          if (!(this.in_grouping(FrenchStemmer.g_v, 97, 251))) {
            break lab2;
          }
          if (this.cursor >= this.limit) {
            break lab2;
          }
          this.cursor += 1;
          break lab1;
        }
        this.cursor = v_2;
        lab3: {
          if (this.find_among(FrenchStemmer.a_0) == 0) {
            break lab3;
          }
          break lab1;
        }
        this.cursor = v_2;
        if (this.cursor >= this.limit) {
          break lab0;
        }
        this.cursor += 1;
        if (!(this.go_out_grouping(FrenchStemmer.g_v, 97, 251))) {
          break lab0;
        }
        this.cursor += 1;
      }
      this.I_pV = this.cursor;
    }
    this.cursor = v_1;
    var v_3 = this.cursor;
    lab4: {
      if (!(this.go_out_grouping(FrenchStemmer.g_v, 97, 251))) {
        break lab4;
      }
      this.cursor += 1;
      if (!(this.go_in_grouping(FrenchStemmer.g_v, 97, 251))) {
        break lab4;
      }
      this.cursor += 1;
      this.I_p1 = this.cursor;
      if (!(this.go_out_grouping(FrenchStemmer.g_v, 97, 251))) {
        break lab4;
      }
      this.cursor += 1;
      if (!(this.go_in_grouping(FrenchStemmer.g_v, 97, 251))) {
        break lab4;
      }
      this.cursor += 1;
      this.I_p2 = this.cursor;
    }
    this.cursor = v_3;
    return true;
  };
  FrenchStemmer.prototype.r_postlude = function () {
    while (true) {
      var v_1 = this.cursor;
      lab0: {
        this.bra = this.cursor;
        var among_var = this.find_among(FrenchStemmer.a_1);
        if (among_var == 0) {
          break lab0;
        }
        this.ket = this.cursor;
        if (among_var == 1) {
          if (!(this.slice_from("i"))) {
            return false;
          }
        } else if (among_var == 2) {
          if (!(this.slice_from("u"))) {
            return false;
          }
        } else if (among_var == 3) {
          if (!(this.slice_from("y"))) {
            return false;
          }
        } else if (among_var == 4) {
          if (!(this.slice_from("\u00EB"))) {
            return false;
          }
        } else if (among_var == 5) {
          if (!(this.slice_from("\u00EF"))) {
            return false;
          }
        } else if (among_var == 6) {
          if (!(this.slice_del())) {
            return false;
          }
        } else {
          if (this.cursor >= this.limit) {
            break lab0;
          }
          this.cursor += 1;
        }
        continue;
      }
      this.cursor = v_1;
      break;
    }
    return true;
  };
  FrenchStemmer.prototype.r_RV = function () {
    if (!(this.I_pV <= this.cursor)) {
      return false;
    }
    return true;
  };
  FrenchStemmer.prototype.r_R1 = function () {
    if (!(this.I_p1 <= this.cursor)) {
      return false;
    }
    return true;
  };
  FrenchStemmer.prototype.r_R2 = function () {
    if (!(this.I_p2 <= this.cursor)) {
      return false;
    }
    return true;
  };
  FrenchStemmer.prototype.r_standard_suffix = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(FrenchStemmer.a_4);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    } else if (among_var == 2) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_1 = this.limit - this.cursor;
      lab0: {
        this.ket = this.cursor;
        if (!(this.eq_s_b("ic"))) {
          this.cursor = this.limit - v_1;
          break lab0;
        }
        this.bra = this.cursor;
        lab1: {
          var v_2 = this.limit - this.cursor;
          lab2: {
            if (!(this.r_R2())) {
              break lab2;
            }
            if (!(this.slice_del())) {
              return false;
            }
            break lab1;
          }
          this.cursor = this.limit - v_2;
          if (!(this.slice_from("iqU"))) {
            return false;
          }
        }
      }
    } else if (among_var == 3) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_from("log"))) {
        return false;
      }
    } else if (among_var == 4) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_from("u"))) {
        return false;
      }
    } else if (among_var == 5) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_from("ent"))) {
        return false;
      }
    } else if (among_var == 6) {
      if (!(this.r_RV())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_3 = this.limit - this.cursor;
      lab3: {
        this.ket = this.cursor;
        among_var = this.find_among_b(FrenchStemmer.a_2);
        if (among_var == 0) {
          this.cursor = this.limit - v_3;
          break lab3;
        }
        this.bra = this.cursor;
        if (among_var == 1) {
          if (!(this.r_R2())) {
            this.cursor = this.limit - v_3;
            break lab3;
          }
          if (!(this.slice_del())) {
            return false;
          }
          this.ket = this.cursor;
          if (!(this.eq_s_b("at"))) {
            this.cursor = this.limit - v_3;
            break lab3;
          }
          this.bra = this.cursor;
          if (!(this.r_R2())) {
            this.cursor = this.limit - v_3;
            break lab3;
          }
          if (!(this.slice_del())) {
            return false;
          }
        } else if (among_var == 2) {
          lab4: {
            var v_4 = this.limit - this.cursor;
            lab5: {
              if (!(this.r_R2())) {
                break lab5;
              }
              if (!(this.slice_del())) {
                return false;
              }
              break lab4;
            }
            this.cursor = this.limit - v_4;
            if (!(this.r_R1())) {
              this.cursor = this.limit - v_3;
              break lab3;
            }
            if (!(this.slice_from("eux"))) {
              return false;
            }
          }
        } else if (among_var == 3) {
          if (!(this.r_R2())) {
            this.cursor = this.limit - v_3;
            break lab3;
          }
          if (!(this.slice_del())) {
            return false;
          }
        } else {
          if (!(this.r_RV())) {
            this.cursor = this.limit - v_3;
            break lab3;
          }
          if (!(this.slice_from("i"))) {
            return false;
          }
        }
      }
    } else if (among_var == 7) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_5 = this.limit - this.cursor;
      lab6: {
        this.ket = this.cursor;
        among_var = this.find_among_b(FrenchStemmer.a_3);
        if (among_var == 0) {
          this.cursor = this.limit - v_5;
          break lab6;
        }
        this.bra = this.cursor;
        if (among_var == 1) {
          lab7: {
            var v_6 = this.limit - this.cursor;
            lab8: {
              if (!(this.r_R2())) {
                break lab8;
              }
              if (!(this.slice_del())) {
                return false;
              }
              break lab7;
            }
            this.cursor = this.limit - v_6;
            if (!(this.slice_from("abl"))) {
              return false;
            }
          }
        } else if (among_var == 2) {
          lab9: {
            var v_7 = this.limit - this.cursor;
            lab10: {
              if (!(this.r_R2())) {
                break lab10;
              }
              if (!(this.slice_del())) {
                return false;
              }
              break lab9;
            }
            this.cursor = this.limit - v_7;
            if (!(this.slice_from("iqU"))) {
              return false;
            }
          }
        } else {
          if (!(this.r_R2())) {
            this.cursor = this.limit - v_5;
            break lab6;
          }
          if (!(this.slice_del())) {
            return false;
          }
        }
      }
    } else if (among_var == 8) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_8 = this.limit - this.cursor;
      lab11: {
        this.ket = this.cursor;
        if (!(this.eq_s_b("at"))) {
          this.cursor = this.limit - v_8;
          break lab11;
        }
        this.bra = this.cursor;
        if (!(this.r_R2())) {
          this.cursor = this.limit - v_8;
          break lab11;
        }
        if (!(this.slice_del())) {
          return false;
        }
        this.ket = this.cursor;
        if (!(this.eq_s_b("ic"))) {
          this.cursor = this.limit - v_8;
          break lab11;
        }
        this.bra = this.cursor;
        lab12: {
          var v_9 = this.limit - this.cursor;
          lab13: {
            if (!(this.r_R2())) {
              break lab13;
            }
            if (!(this.slice_del())) {
              return false;
            }
            break lab12;
          }
          this.cursor = this.limit - v_9;
          if (!(this.slice_from("iqU"))) {
            return false;
          }
        }
      }
    } else if (among_var == 9) {
      if (!(this.slice_from("eau"))) {
        return false;
      }
    } else if (among_var == 10) {
      if (!(this.r_R1())) {
        return false;
      }
      if (!(this.slice_from("al"))) {
        return false;
      }
    } else if (among_var == 11) {
      lab14: {
        var v_10 = this.limit - this.cursor;
        lab15: {
          if (!(this.r_R2())) {
            break lab15;
          }
          if (!(this.slice_del())) {
            return false;
          }
          break lab14;
        }
        this.cursor = this.limit - v_10;
        if (!(this.r_R1())) {
          return false;
        }
        if (!(this.slice_from("eux"))) {
          return false;
        }
      }
    } else if (among_var == 12) {
      if (!(this.r_R1())) {
        return false;
      }
      if (!(this.out_grouping_b(FrenchStemmer.g_v, 97, 251))) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    } else if (among_var == 13) {
      if (!(this.r_RV())) {
        return false;
      }
      if (!(this.slice_from("ant"))) {
        return false;
      }
      return false;
    } else if (among_var == 14) {
      if (!(this.r_RV())) {
        return false;
      }
      if (!(this.slice_from("ent"))) {
        return false;
      }
      return false;
    } else {
      var v_11 = this.limit - this.cursor;
      if (!(this.in_grouping_b(FrenchStemmer.g_v, 97, 251))) {
        return false;
      }
      if (!(this.r_RV())) {
        return false;
      }
      this.cursor = this.limit - v_11;
      if (!(this.slice_del())) {
        return false;
      }
      return false;
    }
    return true;
  };
  FrenchStemmer.prototype.r_i_verb_suffix = function () {
    if (this.cursor < this.I_pV) {
      return false;
    }
    var v_2 = this.limit_backward;
    this.limit_backward = this.I_pV;
    this.ket = this.cursor;
    if (this.find_among_b(FrenchStemmer.a_5) == 0) {
      this.limit_backward = v_2;
      return false;
    }
    this.bra = this.cursor;
    var v_3 = this.limit - this.cursor;
    lab0: {
      if (!(this.eq_s_b("H"))) {
        break lab0;
      }
      this.limit_backward = v_2;
      return false;
    }
    this.cursor = this.limit - v_3;
    if (!(this.out_grouping_b(FrenchStemmer.g_v, 97, 251))) {
      this.limit_backward = v_2;
      return false;
    }
    if (!(this.slice_del())) {
      return false;
    }
    this.limit_backward = v_2;
    return true;
  };
  FrenchStemmer.prototype.r_verb_suffix = function () {
    if (this.cursor < this.I_pV) {
      return false;
    }
    var v_2 = this.limit_backward;
    this.limit_backward = this.I_pV;
    this.ket = this.cursor;
    var among_var = this.find_among_b(FrenchStemmer.a_6);
    if (among_var == 0) {
      this.limit_backward = v_2;
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      if (!(this.r_R2())) {
        this.limit_backward = v_2;
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    } else if (among_var == 2) {
      if (!(this.slice_del())) {
        return false;
      }
    } else {
      if (!(this.slice_del())) {
        return false;
      }
      var v_3 = this.limit - this.cursor;
      lab0: {
        this.ket = this.cursor;
        if (!(this.eq_s_b("e"))) {
          this.cursor = this.limit - v_3;
          break lab0;
        }
        this.bra = this.cursor;
        if (!(this.slice_del())) {
          return false;
        }
      }
    }
    this.limit_backward = v_2;
    return true;
  };
  FrenchStemmer.prototype.r_residual_suffix = function () {
    var v_1 = this.limit - this.cursor;
    lab0: {
      this.ket = this.cursor;
      if (!(this.eq_s_b("s"))) {
        this.cursor = this.limit - v_1;
        break lab0;
      }
      this.bra = this.cursor;
      var v_2 = this.limit - this.cursor;
      lab1: {
        var v_3 = this.limit - this.cursor;
        lab2: {
          if (!(this.eq_s_b("Hi"))) {
            break lab2;
          }
          break lab1;
        }
        this.cursor = this.limit - v_3;
        if (!(this.out_grouping_b(FrenchStemmer.g_keep_with_s, 97, 232))) {
          this.cursor = this.limit - v_1;
          break lab0;
        }
      }
      this.cursor = this.limit - v_2;
      if (!(this.slice_del())) {
        return false;
      }
    }
    if (this.cursor < this.I_pV) {
      return false;
    }
    var v_5 = this.limit_backward;
    this.limit_backward = this.I_pV;
    this.ket = this.cursor;
    var among_var = this.find_among_b(FrenchStemmer.a_7);
    if (among_var == 0) {
      this.limit_backward = v_5;
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      if (!(this.r_R2())) {
        this.limit_backward = v_5;
        return false;
      }
      lab3: {
        var v_6 = this.limit - this.cursor;
        lab4: {
          if (!(this.eq_s_b("s"))) {
            break lab4;
          }
          break lab3;
        }
        this.cursor = this.limit - v_6;
        if (!(this.eq_s_b("t"))) {
          this.limit_backward = v_5;
          return false;
        }
      }
      if (!(this.slice_del())) {
        return false;
      }
    } else if (among_var == 2) {
      if (!(this.slice_from("i"))) {
        return false;
      }
    } else {
      if (!(this.slice_del())) {
        return false;
      }
    }
    this.limit_backward = v_5;
    return true;
  };
  FrenchStemmer.prototype.r_un_double = function () {
    var v_1 = this.limit - this.cursor;
    if (this.find_among_b(FrenchStemmer.a_8) == 0) {
      return false;
    }
    this.cursor = this.limit - v_1;
    this.ket = this.cursor;
    if (this.cursor <= this.limit_backward) {
      return false;
    }
    this.cursor -= 1;
    this.bra = this.cursor;
    if (!(this.slice_del())) {
      return false;
    }
    return true;
  };
  FrenchStemmer.prototype.r_un_accent = function () {
    var v_1 = 1;
    while (true) {
      lab0: {
        if (!(this.out_grouping_b(FrenchStemmer.g_v, 97, 251))) {
          break lab0;
        }
        v_1 -= 1;
        continue;
      }
      break;
    }
    if (v_1 > 0) {
      return false;
    }
    this.ket = this.cursor;
    lab1: {
      var v_3 = this.limit - this.cursor;
      lab2: {
        if (!(this.eq_s_b("\u00E9"))) {
          break lab2;
        }
        break lab1;
      }
      this.cursor = this.limit - v_3;
      if (!(this.eq_s_b("\u00E8"))) {
        return false;
      }
    }
    this.bra = this.cursor;
    if (!(this.slice_from("e"))) {
      return false;
    }
    return true;
  };
  FrenchStemmer.prototype._stem = function () {
    var v_1 = this.cursor;
    this.r_prelude();
    this.cursor = v_1;
    this.r_mark_regions();
    this.limit_backward = this.cursor;
    this.cursor = this.limit;
    var v_3 = this.limit - this.cursor;
    lab0: {
      lab1: {
        var v_4 = this.limit - this.cursor;
        lab2: {
          var v_5 = this.limit - this.cursor;
          lab3: {
            var v_6 = this.limit - this.cursor;
            lab4: {
              if (!(this.r_standard_suffix())) {
                break lab4;
              }
              break lab3;
            }
            this.cursor = this.limit - v_6;
            lab5: {
              if (!(this.r_i_verb_suffix())) {
                break lab5;
              }
              break lab3;
            }
            this.cursor = this.limit - v_6;
            if (!(this.r_verb_suffix())) {
              break lab2;
            }
          }
          this.cursor = this.limit - v_5;
          var v_7 = this.limit - this.cursor;
          lab6: {
            this.ket = this.cursor;
            lab7: {
              var v_8 = this.limit - this.cursor;
              lab8: {
                if (!(this.eq_s_b("Y"))) {
                  break lab8;
                }
                this.bra = this.cursor;
                if (!(this.slice_from("i"))) {
                  return false;
                }
                break lab7;
              }
              this.cursor = this.limit - v_8;
              if (!(this.eq_s_b("\u00E7"))) {
                this.cursor = this.limit - v_7;
                break lab6;
              }
              this.bra = this.cursor;
              if (!(this.slice_from("c"))) {
                return false;
              }
            }
          }
          break lab1;
        }
        this.cursor = this.limit - v_4;
        if (!(this.r_residual_suffix())) {
          break lab0;
        }
      }
    }
    this.cursor = this.limit - v_3;
    var v_9 = this.limit - this.cursor;
    this.r_un_double();
    this.cursor = this.limit - v_9;
    var v_10 = this.limit - this.cursor;
    this.r_un_accent();
    this.cursor = this.limit - v_10;
    this.cursor = this.limit_backward;
    var v_11 = this.cursor;
    this.r_postlude();
    this.cursor = v_11;
    return true;
  };

  // Spanish (es)
  function SpanishStemmer() { BaseStemmer.call(this); }
  SpanishStemmer.prototype = Object.create(BaseStemmer.prototype);
  SpanishStemmer.prototype.constructor = SpanishStemmer;
  SpanishStemmer.a_0 = [
    new Among("", -1, 6),
    new Among("\u00E1", 0, 1),
    new Among("\u00E9", 0, 2),
    new Among("\u00ED", 0, 3),
    new Among("\u00F3", 0, 4),
    new Among("\u00FA", 0, 5)
  ];
  SpanishStemmer.a_1 = [
    new Among("la", -1, -1),
    new Among("sela", 0, -1),
    new Among("le", -1, -1),
    new Among("me", -1, -1),
    new Among("se", -1, -1),
    new Among("lo", -1, -1),
    new Among("selo", 5, -1),
    new Among("las", -1, -1),
    new Among("selas", 7, -1),
    new Among("les", -1, -1),
    new Among("los", -1, -1),
    new Among("selos", 10, -1),
    new Among("nos", -1, -1)
  ];
  SpanishStemmer.a_2 = [
    new Among("ando", -1, 6),
    new Among("iendo", -1, 6),
    new Among("yendo", -1, 7),
    new Among("\u00E1ndo", -1, 2),
    new Among("i\u00E9ndo", -1, 1),
    new Among("ar", -1, 6),
    new Among("er", -1, 6),
    new Among("ir", -1, 6),
    new Among("\u00E1r", -1, 3),
    new Among("\u00E9r", -1, 4),
    new Among("\u00EDr", -1, 5)
  ];
  SpanishStemmer.a_3 = [
    new Among("ic", -1, -1),
    new Among("ad", -1, -1),
    new Among("os", -1, -1),
    new Among("iv", -1, 1)
  ];
  SpanishStemmer.a_4 = [
    new Among("able", -1, 1),
    new Among("ible", -1, 1),
    new Among("ante", -1, 1)
  ];
  SpanishStemmer.a_5 = [
    new Among("ic", -1, 1),
    new Among("abil", -1, 1),
    new Among("iv", -1, 1)
  ];
  SpanishStemmer.a_6 = [
    new Among("ica", -1, 1),
    new Among("ancia", -1, 2),
    new Among("encia", -1, 5),
    new Among("adora", -1, 2),
    new Among("osa", -1, 1),
    new Among("ista", -1, 1),
    new Among("iva", -1, 9),
    new Among("anza", -1, 1),
    new Among("log\u00EDa", -1, 3),
    new Among("idad", -1, 8),
    new Among("able", -1, 1),
    new Among("ible", -1, 1),
    new Among("ante", -1, 2),
    new Among("mente", -1, 7),
    new Among("amente", 13, 6),
    new Among("aci\u00F3n", -1, 2),
    new Among("uci\u00F3n", -1, 4),
    new Among("ico", -1, 1),
    new Among("ismo", -1, 1),
    new Among("oso", -1, 1),
    new Among("amiento", -1, 1),
    new Among("imiento", -1, 1),
    new Among("ivo", -1, 9),
    new Among("ador", -1, 2),
    new Among("icas", -1, 1),
    new Among("ancias", -1, 2),
    new Among("encias", -1, 5),
    new Among("adoras", -1, 2),
    new Among("osas", -1, 1),
    new Among("istas", -1, 1),
    new Among("ivas", -1, 9),
    new Among("anzas", -1, 1),
    new Among("log\u00EDas", -1, 3),
    new Among("idades", -1, 8),
    new Among("ables", -1, 1),
    new Among("ibles", -1, 1),
    new Among("aciones", -1, 2),
    new Among("uciones", -1, 4),
    new Among("adores", -1, 2),
    new Among("antes", -1, 2),
    new Among("icos", -1, 1),
    new Among("ismos", -1, 1),
    new Among("osos", -1, 1),
    new Among("amientos", -1, 1),
    new Among("imientos", -1, 1),
    new Among("ivos", -1, 9)
  ];
  SpanishStemmer.a_7 = [
    new Among("ya", -1, 1),
    new Among("ye", -1, 1),
    new Among("yan", -1, 1),
    new Among("yen", -1, 1),
    new Among("yeron", -1, 1),
    new Among("yendo", -1, 1),
    new Among("yo", -1, 1),
    new Among("yas", -1, 1),
    new Among("yes", -1, 1),
    new Among("yais", -1, 1),
    new Among("yamos", -1, 1),
    new Among("y\u00F3", -1, 1)
  ];
  SpanishStemmer.a_8 = [
    new Among("aba", -1, 2),
    new Among("ada", -1, 2),
    new Among("ida", -1, 2),
    new Among("ara", -1, 2),
    new Among("iera", -1, 2),
    new Among("\u00EDa", -1, 2),
    new Among("ar\u00EDa", 5, 2),
    new Among("er\u00EDa", 5, 2),
    new Among("ir\u00EDa", 5, 2),
    new Among("ad", -1, 2),
    new Among("ed", -1, 2),
    new Among("id", -1, 2),
    new Among("ase", -1, 2),
    new Among("iese", -1, 2),
    new Among("aste", -1, 2),
    new Among("iste", -1, 2),
    new Among("an", -1, 2),
    new Among("aban", 16, 2),
    new Among("aran", 16, 2),
    new Among("ieran", 16, 2),
    new Among("\u00EDan", 16, 2),
    new Among("ar\u00EDan", 20, 2),
    new Among("er\u00EDan", 20, 2),
    new Among("ir\u00EDan", 20, 2),
    new Among("en", -1, 1),
    new Among("asen", 24, 2),
    new Among("iesen", 24, 2),
    new Among("aron", -1, 2),
    new Among("ieron", -1, 2),
    new Among("ar\u00E1n", -1, 2),
    new Among("er\u00E1n", -1, 2),
    new Among("ir\u00E1n", -1, 2),
    new Among("ado", -1, 2),
    new Among("ido", -1, 2),
    new Among("ando", -1, 2),
    new Among("iendo", -1, 2),
    new Among("ar", -1, 2),
    new Among("er", -1, 2),
    new Among("ir", -1, 2),
    new Among("as", -1, 2),
    new Among("abas", 39, 2),
    new Among("adas", 39, 2),
    new Among("idas", 39, 2),
    new Among("aras", 39, 2),
    new Among("ieras", 39, 2),
    new Among("\u00EDas", 39, 2),
    new Among("ar\u00EDas", 45, 2),
    new Among("er\u00EDas", 45, 2),
    new Among("ir\u00EDas", 45, 2),
    new Among("es", -1, 1),
    new Among("ases", 49, 2),
    new Among("ieses", 49, 2),
    new Among("abais", -1, 2),
    new Among("arais", -1, 2),
    new Among("ierais", -1, 2),
    new Among("\u00EDais", -1, 2),
    new Among("ar\u00EDais", 55, 2),
    new Among("er\u00EDais", 55, 2),
    new Among("ir\u00EDais", 55, 2),
    new Among("aseis", -1, 2),
    new Among("ieseis", -1, 2),
    new Among("asteis", -1, 2),
    new Among("isteis", -1, 2),
    new Among("\u00E1is", -1, 2),
    new Among("\u00E9is", -1, 1),
    new Among("ar\u00E9is", 64, 2),
    new Among("er\u00E9is", 64, 2),
    new Among("ir\u00E9is", 64, 2),
    new Among("ados", -1, 2),
    new Among("idos", -1, 2),
    new Among("amos", -1, 2),
    new Among("\u00E1bamos", 70, 2),
    new Among("\u00E1ramos", 70, 2),
    new Among("i\u00E9ramos", 70, 2),
    new Among("\u00EDamos", 70, 2),
    new Among("ar\u00EDamos", 74, 2),
    new Among("er\u00EDamos", 74, 2),
    new Among("ir\u00EDamos", 74, 2),
    new Among("emos", -1, 1),
    new Among("aremos", 78, 2),
    new Among("eremos", 78, 2),
    new Among("iremos", 78, 2),
    new Among("\u00E1semos", 78, 2),
    new Among("i\u00E9semos", 78, 2),
    new Among("imos", -1, 2),
    new Among("ar\u00E1s", -1, 2),
    new Among("er\u00E1s", -1, 2),
    new Among("ir\u00E1s", -1, 2),
    new Among("\u00EDs", -1, 2),
    new Among("ar\u00E1", -1, 2),
    new Among("er\u00E1", -1, 2),
    new Among("ir\u00E1", -1, 2),
    new Among("ar\u00E9", -1, 2),
    new Among("er\u00E9", -1, 2),
    new Among("ir\u00E9", -1, 2),
    new Among("i\u00F3", -1, 2)
  ];
  SpanishStemmer.a_9 = [
    new Among("a", -1, 1),
    new Among("e", -1, 2),
    new Among("o", -1, 1),
    new Among("os", -1, 1),
    new Among("\u00E1", -1, 1),
    new Among("\u00E9", -1, 2),
    new Among("\u00ED", -1, 1),
    new Among("\u00F3", -1, 1)
  ];
  SpanishStemmer.g_v = [17, 65, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 17, 4, 10];
  SpanishStemmer.prototype.I_p2 = 0;
  SpanishStemmer.prototype.I_p1 = 0;
  SpanishStemmer.prototype.I_pV = 0;
  SpanishStemmer.prototype.r_mark_regions = function () {
    this.I_pV = this.limit;
    this.I_p1 = this.limit;
    this.I_p2 = this.limit;
    var v_1 = this.cursor;
    lab0: {
      lab1: {
        var v_2 = this.cursor;
        lab2: {
          if (!(this.in_grouping(SpanishStemmer.g_v, 97, 252))) {
            break lab2;
          }
          lab3: {
            var v_3 = this.cursor;
            lab4: {
              if (!(this.out_grouping(SpanishStemmer.g_v, 97, 252))) {
                break lab4;
              }
              if (!(this.go_out_grouping(SpanishStemmer.g_v, 97, 252))) {
                break lab4;
              }
              this.cursor += 1;
              break lab3;
            }
            this.cursor = v_3;
            if (!(this.in_grouping(SpanishStemmer.g_v, 97, 252))) {
              break lab2;
            }
            if (!(this.go_in_grouping(SpanishStemmer.g_v, 97, 252))) {
              break lab2;
            }
            this.cursor += 1;
          }
          break lab1;
        }
        this.cursor = v_2;
        if (!(this.out_grouping(SpanishStemmer.g_v, 97, 252))) {
          break lab0;
        }
        lab5: {
          var v_4 = this.cursor;
          lab6: {
            if (!(this.out_grouping(SpanishStemmer.g_v, 97, 252))) {
              break lab6;
            }
            if (!(this.go_out_grouping(SpanishStemmer.g_v, 97, 252))) {
              break lab6;
            }
            this.cursor += 1;
            break lab5;
          }
          this.cursor = v_4;
          if (!(this.in_grouping(SpanishStemmer.g_v, 97, 252))) {
            break lab0;
          }
          if (this.cursor >= this.limit) {
            break lab0;
          }
          this.cursor += 1;
        }
      }
      this.I_pV = this.cursor;
    }
    this.cursor = v_1;
    var v_5 = this.cursor;
    lab7: {
      if (!(this.go_out_grouping(SpanishStemmer.g_v, 97, 252))) {
        break lab7;
      }
      this.cursor += 1;
      if (!(this.go_in_grouping(SpanishStemmer.g_v, 97, 252))) {
        break lab7;
      }
      this.cursor += 1;
      this.I_p1 = this.cursor;
      if (!(this.go_out_grouping(SpanishStemmer.g_v, 97, 252))) {
        break lab7;
      }
      this.cursor += 1;
      if (!(this.go_in_grouping(SpanishStemmer.g_v, 97, 252))) {
        break lab7;
      }
      this.cursor += 1;
      this.I_p2 = this.cursor;
    }
    this.cursor = v_5;
    return true;
  };
  SpanishStemmer.prototype.r_postlude = function () {
    while (true) {
      var v_1 = this.cursor;
      lab0: {
        this.bra = this.cursor;
        var among_var = this.find_among(SpanishStemmer.a_0);
        if (among_var == 0) {
          break lab0;
        }
        this.ket = this.cursor;
        if (among_var == 1) {
          if (!(this.slice_from("a"))) {
            return false;
          }
        } else if (among_var == 2) {
          if (!(this.slice_from("e"))) {
            return false;
          }
        } else if (among_var == 3) {
          if (!(this.slice_from("i"))) {
            return false;
          }
        } else if (among_var == 4) {
          if (!(this.slice_from("o"))) {
            return false;
          }
        } else if (among_var == 5) {
          if (!(this.slice_from("u"))) {
            return false;
          }
        } else {
          if (this.cursor >= this.limit) {
            break lab0;
          }
          this.cursor += 1;
        }
        continue;
      }
      this.cursor = v_1;
      break;
    }
    return true;
  };
  SpanishStemmer.prototype.r_RV = function () {
    if (!(this.I_pV <= this.cursor)) {
      return false;
    }
    return true;
  };
  SpanishStemmer.prototype.r_R1 = function () {
    if (!(this.I_p1 <= this.cursor)) {
      return false;
    }
    return true;
  };
  SpanishStemmer.prototype.r_R2 = function () {
    if (!(this.I_p2 <= this.cursor)) {
      return false;
    }
    return true;
  };
  SpanishStemmer.prototype.r_attached_pronoun = function () {
    this.ket = this.cursor;
    if (this.find_among_b(SpanishStemmer.a_1) == 0) {
      return false;
    }
    this.bra = this.cursor;
    var among_var = this.find_among_b(SpanishStemmer.a_2);
    if (among_var == 0) {
      return false;
    }
    if (!(this.r_RV())) {
      return false;
    }
    if (among_var == 1) {
      this.bra = this.cursor;
      if (!(this.slice_from("iendo"))) {
        return false;
      }
    } else if (among_var == 2) {
      this.bra = this.cursor;
      if (!(this.slice_from("ando"))) {
        return false;
      }
    } else if (among_var == 3) {
      this.bra = this.cursor;
      if (!(this.slice_from("ar"))) {
        return false;
      }
    } else if (among_var == 4) {
      this.bra = this.cursor;
      if (!(this.slice_from("er"))) {
        return false;
      }
    } else if (among_var == 5) {
      this.bra = this.cursor;
      if (!(this.slice_from("ir"))) {
        return false;
      }
    } else if (among_var == 6) {
      if (!(this.slice_del())) {
        return false;
      }
    } else {
      if (!(this.eq_s_b("u"))) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    }
    return true;
  };
  SpanishStemmer.prototype.r_standard_suffix = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(SpanishStemmer.a_6);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    } else if (among_var == 2) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_1 = this.limit - this.cursor;
      lab0: {
        this.ket = this.cursor;
        if (!(this.eq_s_b("ic"))) {
          this.cursor = this.limit - v_1;
          break lab0;
        }
        this.bra = this.cursor;
        if (!(this.r_R2())) {
          this.cursor = this.limit - v_1;
          break lab0;
        }
        if (!(this.slice_del())) {
          return false;
        }
      }
    } else if (among_var == 3) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_from("log"))) {
        return false;
      }
    } else if (among_var == 4) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_from("u"))) {
        return false;
      }
    } else if (among_var == 5) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_from("ente"))) {
        return false;
      }
    } else if (among_var == 6) {
      if (!(this.r_R1())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_2 = this.limit - this.cursor;
      lab1: {
        this.ket = this.cursor;
        among_var = this.find_among_b(SpanishStemmer.a_3);
        if (among_var == 0) {
          this.cursor = this.limit - v_2;
          break lab1;
        }
        this.bra = this.cursor;
        if (!(this.r_R2())) {
          this.cursor = this.limit - v_2;
          break lab1;
        }
        if (!(this.slice_del())) {
          return false;
        }
        if (among_var == 1) {
          this.ket = this.cursor;
          if (!(this.eq_s_b("at"))) {
            this.cursor = this.limit - v_2;
            break lab1;
          }
          this.bra = this.cursor;
          if (!(this.r_R2())) {
            this.cursor = this.limit - v_2;
            break lab1;
          }
          if (!(this.slice_del())) {
            return false;
          }
        }
      }
    } else if (among_var == 7) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_3 = this.limit - this.cursor;
      lab2: {
        this.ket = this.cursor;
        if (this.find_among_b(SpanishStemmer.a_4) == 0) {
          this.cursor = this.limit - v_3;
          break lab2;
        }
        this.bra = this.cursor;
        if (!(this.r_R2())) {
          this.cursor = this.limit - v_3;
          break lab2;
        }
        if (!(this.slice_del())) {
          return false;
        }
      }
    } else if (among_var == 8) {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_4 = this.limit - this.cursor;
      lab3: {
        this.ket = this.cursor;
        if (this.find_among_b(SpanishStemmer.a_5) == 0) {
          this.cursor = this.limit - v_4;
          break lab3;
        }
        this.bra = this.cursor;
        if (!(this.r_R2())) {
          this.cursor = this.limit - v_4;
          break lab3;
        }
        if (!(this.slice_del())) {
          return false;
        }
      }
    } else {
      if (!(this.r_R2())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_5 = this.limit - this.cursor;
      lab4: {
        this.ket = this.cursor;
        if (!(this.eq_s_b("at"))) {
          this.cursor = this.limit - v_5;
          break lab4;
        }
        this.bra = this.cursor;
        if (!(this.r_R2())) {
          this.cursor = this.limit - v_5;
          break lab4;
        }
        if (!(this.slice_del())) {
          return false;
        }
      }
    }
    return true;
  };
  SpanishStemmer.prototype.r_y_verb_suffix = function () {
    if (this.cursor < this.I_pV) {
      return false;
    }
    var v_2 = this.limit_backward;
    this.limit_backward = this.I_pV;
    this.ket = this.cursor;
    if (this.find_among_b(SpanishStemmer.a_7) == 0) {
      this.limit_backward = v_2;
      return false;
    }
    this.bra = this.cursor;
    this.limit_backward = v_2;
    if (!(this.eq_s_b("u"))) {
      return false;
    }
    if (!(this.slice_del())) {
      return false;
    }
    return true;
  };
  SpanishStemmer.prototype.r_verb_suffix = function () {
    if (this.cursor < this.I_pV) {
      return false;
    }
    var v_2 = this.limit_backward;
    this.limit_backward = this.I_pV;
    this.ket = this.cursor;
    var among_var = this.find_among_b(SpanishStemmer.a_8);
    if (among_var == 0) {
      this.limit_backward = v_2;
      return false;
    }
    this.bra = this.cursor;
    this.limit_backward = v_2;
    if (among_var == 1) {
      var v_3 = this.limit - this.cursor;
      lab0: {
        if (!(this.eq_s_b("u"))) {
          this.cursor = this.limit - v_3;
          break lab0;
        }
        var v_4 = this.limit - this.cursor;
        if (!(this.eq_s_b("g"))) {
          this.cursor = this.limit - v_3;
          break lab0;
        }
        this.cursor = this.limit - v_4;
      }
      this.bra = this.cursor;
      if (!(this.slice_del())) {
        return false;
      }
    } else {
      if (!(this.slice_del())) {
        return false;
      }
    }
    return true;
  };
  SpanishStemmer.prototype.r_residual_suffix = function () {
    this.ket = this.cursor;
    var among_var = this.find_among_b(SpanishStemmer.a_9);
    if (among_var == 0) {
      return false;
    }
    this.bra = this.cursor;
    if (among_var == 1) {
      if (!(this.r_RV())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
    } else {
      if (!(this.r_RV())) {
        return false;
      }
      if (!(this.slice_del())) {
        return false;
      }
      var v_1 = this.limit - this.cursor;
      lab0: {
        this.ket = this.cursor;
        if (!(this.eq_s_b("u"))) {
          this.cursor = this.limit - v_1;
          break lab0;
        }
        this.bra = this.cursor;
        var v_2 = this.limit - this.cursor;
        if (!(this.eq_s_b("g"))) {
          this.cursor = this.limit - v_1;
          break lab0;
        }
        this.cursor = this.limit - v_2;
        if (!(this.r_RV())) {
          this.cursor = this.limit - v_1;
          break lab0;
        }
        if (!(this.slice_del())) {
          return false;
        }
      }
    }
    return true;
  };
  SpanishStemmer.prototype._stem = function () {
    this.r_mark_regions();
    this.limit_backward = this.cursor;
    this.cursor = this.limit;
    var v_2 = this.limit - this.cursor;
    this.r_attached_pronoun();
    this.cursor = this.limit - v_2;
    var v_3 = this.limit - this.cursor;
    lab0: {
      lab1: {
        var v_4 = this.limit - this.cursor;
        lab2: {
          if (!(this.r_standard_suffix())) {
            break lab2;
          }
          break lab1;
        }
        this.cursor = this.limit - v_4;
        lab3: {
          if (!(this.r_y_verb_suffix())) {
            break lab3;
          }
          break lab1;
        }
        this.cursor = this.limit - v_4;
        if (!(this.r_verb_suffix())) {
          break lab0;
        }
      }
    }
    this.cursor = this.limit - v_3;
    var v_5 = this.limit - this.cursor;
    this.r_residual_suffix();
    this.cursor = this.limit - v_5;
    this.cursor = this.limit_backward;
    var v_6 = this.cursor;
    this.r_postlude();
    this.cursor = v_6;
    return true;
  };

  var STEMMERS = {en: EnglishStemmer, de: GermanStemmer, fr: FrenchStemmer, es: SpanishStemmer};

  // The stem of `word` (lower case, accents kept, NFC) in language `lang`
  // ("en", "de", "fr", "es"); `word` itself for other languages.
  var made = {};
  function stem(lang, word) {
    var make = STEMMERS[lang];
    if (!make) return word;
    var s = made[lang] || (made[lang] = new make());
    return s.stemWord(word);
  }
  function languages() { return Object.keys(STEMMERS); }

  var api = { stem: stem, languages: languages };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else if (typeof window !== 'undefined') window.qmkStem = api;
})();
