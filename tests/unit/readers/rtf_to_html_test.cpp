// RtfToHtml over small RTF texts (one rule each) and over whole documents
// written by word processors.
#include "readers/Rtf2Html.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CodePageGuard.h"

namespace qm {
namespace {

// The text between "<body>" and the closing "\r\n</body>".
std::string BodyOf(const std::string& page) {
  // Skips the six characters of "<body>". rfind takes the last closing tag, and "<no body>" is
  // returned when either tag is missing or out of order, a value no expected body equals.
  const size_t start = page.find("<body>");
  const size_t end = page.rfind("\r\n</body>");
  if (start == std::string::npos || end == std::string::npos || end < start) return "<no body>";
  return page.substr(start + 6, end - start - 6);
}

// Skips the seven characters of "<title>"; "<no title>" appears only when a tag is absent, so an
// empty title still yields "".
std::string TitleOf(const std::string& page) {
  const size_t start = page.find("<title>");
  const size_t end = page.find("</title>");
  if (start == std::string::npos || end == std::string::npos) return "<no title>";
  return page.substr(start + 7, end - start - 7);
}

TEST(RtfToHtml, BodyTable) {
  struct BodyCase {
    const char* name;
    std::string rtf;
    std::string body;
  };
  // Every non-empty body starts with "\r\n" before its first element, and empty input gives an
  // empty body inside a full frame. Text that is not RTF, unclosed groups, stray closing braces
  // and a trailing backslash all still produce a paragraph. Spaces collapse by run length, as "a b
  // c" shows, and a paragraph of one escaped space survives as &nbsp;.
  const BodyCase cases[] = {
      {"plain text", "{\\rtf1 Hello}", "\r\n<p>Hello</p>"},
      {"paragraphs", "{\\rtf1 One\\par Two}", "\r\n<p>One</p>\r\n<p>Two</p>"},
      {"control bytes skipped", "{\\rtf1 On\r\ne\tx}", "\r\n<p>Onex</p>"},
      {"font table skipped", "{\\rtf1{\\fonttbl{\\f0 Arial;}}Text}", "\r\n<p>Text</p>"},
      {"starred destination skipped", "{\\rtf1{\\*\\generator Writer;}Text}", "\r\n<p>Text</p>"},
      {"header and field skipped", "{\\rtf1{\\header Top}{\\field{\\*\\fldinst PAGE}}A}",
       "\r\n<p>A</p>"},
      {"word after a brace only consumed", "{\\rtf1 {\\b bold} and {\\par x}}",
       "\r\n<p>bold and x</p>"},
      {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", "\r\n<p>a{b}c\\d</p>"},
      {"markup characters", "{\\rtf1 a<b>&c}", "\r\n<p>a&lt;b&gt;&amp;c</p>"},
      {"symbols", "{\\rtf1 a\\emdash b\\endash c\\lquote d\\rquote\\ldblquote e\\rdblquote}",
       "\r\n<p>a&mdash;b&ndash;c&lsquo;d&rsquo;&ldquo;e&rdquo;</p>"},
      {"spaces, bullet, hyphen", "{\\rtf1 a\\~b\\emspace c\\bullet\\-\\_\\|\\:d}",
       "\r\n<p>a&nbsp;b&nbsp;c*-_ d</p>"},
      {"control symbols end at once", "{\\rtf1 Mr.\\~Smith de\\-vel\\-op}",
       "\r\n<p>Mr.&nbsp;Smith de-vel-op</p>"},
      {"line break and tab", "{\\rtf1 a\\line b\\tab c}", "\r\n<p>a<br />\r\nb c</p>"},
      {"bullet list", "{\\rtf1{\\*\\pn\\pnlvlblt}One\\par{\\*\\pn\\pnlvlblt}Two\\par Three}",
       "\r\n<ul><li>One</li>\r\n<li>Two</li></ul>\r\n<p>Three</p>"},
      {"numbered after bullet", "{\\rtf1{\\*\\pn\\pnlvlblt}A\\par{\\*\\pn\\pnlvlbody}B}",
       "\r\n<ul><li>A</li></ul>\r\n<ol><li>B</li></ol>"},
      {"table row", "{\\rtf1 A\\cell B\\cell\\row C}", "\r\n<p>A | B</p>\r\n<p>C</p>"},
      {"page break", "{\\rtf1 A\\page B}", "\r\n<p>A</p>\r\n<hr />\r\n\r\n<p>B</p>"},
      {"runs of spaces (three stay two)", "{\\rtf1 a         b   c}", "\r\n<p>a b  c</p>"},
      {"space paragraph kept", "{\\rtf1 a\\par \\'20\\par b}", "\r\n<p>a</p>\r\n<p>&nbsp;</p>\r\n<p>b</p>"},
      {"empty paragraphs dropped", "{\\rtf1 \\par\\par a}", "\r\n<p>a</p>"},
      {"not RTF at all", "plain <text>", "\r\n<p>plain &lt;text&gt;</p>"},
      {"unclosed skipped group", "{\\rtf1 A{\\fonttbl B", "\r\n<p>A</p>"},
      {"unbalanced closing braces", "}}A}", "\r\n<p>A</p>"},
      {"backslash at the end", "{\\rtf1 A\\", "\r\n<p>A</p>"},
      {"escaped byte at the end", "{\\rtf1 A\\'4", "\r\n<p>A@</p>"},
      {"empty input", "", ""},
  };
  // The case name is streamed into the failure message.
  for (const BodyCase& c : cases) {
    EXPECT_EQ(BodyOf(RtfToHtml(c.rtf)), c.body) << c.name;
  }
}

// Characters: escaped bytes, the code page of \ansicpg, Unicode escapes with
// their fallbacks, in the UTF-8 and in a single-byte system code page.
TEST(RtfToHtml, CharacterTable) {
  struct CharacterCase {
    const char* name;
    const char* codePage;
    std::string rtf;
    std::string body;
  };
  const CharacterCase cases[] = {
      {"byte copied without a code page", "utf-8", "{\\rtf1 caf\\'e9}", "\r\n<p>caf\xE9</p>"},
      {"windows-1252 byte as UTF-8", "utf-8", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}",
       "\r\n<p>caf\xC3\xA9</p>"},
      {"windows-1251 byte as UTF-8", "utf-8", "{\\rtf1\\ansicpg1251 \\'e4\\'e0}",
       "\r\n<p>\xD0\xB4\xD0\xB0</p>"},
      {"same code page unchanged", "windows-1252", "{\\rtf1\\ansicpg1252 caf\\'e9}", "\r\n<p>caf\xE9</p>"},
      {"windows-1250 byte into windows-1252", "windows-1252", "{\\rtf1\\ansicpg1250 \\'e9\\'e8}",
       "\r\n<p>\xE9?</p>"},
      {"unicode with fallback", "utf-8", "{\\rtf1 caf\\u233?s}", "\r\n<p>caf\xC3\xA9s</p>"},
      {"negative unicode", "utf-8", "{\\rtf1 \\u-4064?}", "\r\n<p>\xEF\x80\xA0</p>"},
      {"two fallback bytes", "utf-8", "{\\rtf1\\ansicpg1252\\uc2 \\u8364\\'80\\'80 x}",
       "\r\n<p>\xE2\x82\xAC x</p>"},
      {"no fallback", "utf-8", "{\\rtf1\\uc0 \\u233 e}", "\r\n<p>\xC3\xA9"
                                                        "e</p>"},
      {"fallback count restored after a group", "utf-8", "{\\rtf1{\\uc0 \\u233}\\u233?}",
       "\r\n<p>\xC3\xA9\xC3\xA9</p>"},
      {"group opened by a unicode escape", "utf-8", "{\\rtf1 a{\\u233?}b}", "\r\n<p>a\xC3\xA9"
                                                                         "b</p>"},
      {"surrogate pair", "utf-8", "{\\rtf1 \\u-10179?\\u-8704?}", "\r\n<p>\xF0\x9F\x98\x80</p>"},
      {"lone low surrogate dropped", "utf-8", "{\\rtf1 a\\u-8704?b}", "\r\n<p>ab</p>"},
      {"unicode markup character", "utf-8", "{\\rtf1 \\u60?}", "\r\n<p>&lt;</p>"},
      {"character the code page lacks", "windows-1252", "{\\rtf1 \\u1076?}", "\r\n<p>?</p>"},
  };
  for (const CharacterCase& c : cases) {
    // The guard sets the system code page for this iteration and restores it when the iteration
    // ends, so cases do not affect one another.
    test::CodePageGuard codePage(c.codePage);
    EXPECT_EQ(BodyOf(RtfToHtml(c.rtf)), c.body) << c.name;
  }
}

// The title comes from \title inside the \info group and is escaped like body text. It ends at the
// next control word, a later \title replaces an earlier one, and a \title outside \info gives an
// empty title element.
TEST(RtfToHtml, TitleFromTheInformationGroup) {
  struct TitleCase {
    const char* name;
    std::string rtf;
    std::string title;
  };
  const TitleCase cases[] = {
      {"plain", "{\\rtf1{\\info{\\title Annual report}}x}", "Annual report"},
      {"markup escaped", "{\\rtf1{\\info{\\title A & B <c>}}x}", "A &amp; B &lt;c&gt;"},
      {"escaped braces", "{\\rtf1{\\info{\\title a\\{b\\}}}x}", "a{b}"},
      {"ends at a control word", "{\\rtf1{\\info{\\title Short\\b  long}}x}", "Short"},
      {"unicode", "{\\rtf1{\\info{\\title Caf\\u233 e}}x}", "Caf\xC3\xA9"},
      {"last one wins", "{\\rtf1{\\info{\\title One}{\\title Two}}x}", "Two"},
      {"outside a skipped group", "{\\rtf1{\\title Not}x}", ""},
  };
  for (const TitleCase& c : cases) {
    EXPECT_EQ(TitleOf(RtfToHtml(c.rtf)), c.title) << c.name;
  }
}

// The whole page is checked byte for byte: the XHTML 1.0 Transitional doctype, CRLF line ends, and
// the title and body each between their own line breaks.
TEST(RtfToHtml, DocumentFrame) {
  EXPECT_EQ(RtfToHtml("{\\rtf1{\\info{\\title T}}Hi}"),
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
            "<html><head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n<p>Hi</p>\r\n</body></html>\r\n");
}

}  // namespace
}  // namespace qm
