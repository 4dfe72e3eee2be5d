// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "Text/TransformTemplate.h"
#include "Text/TransformationEngine.h"

namespace {

// Checks the text transformations by running TransformationEngine on a rule and an input and
// comparing the text or error that comes back. The helper below builds a rule from a type, an
// action name and extra parameters; it inserts the action last, so it replaces an "action" entry
// already in the extras. The first tests name actions directly, mostly through tables of cases
// that one shared loop runs. The last two start from the template catalogue and turn each template
// into a rule with the same helper, so they also check that the catalogue and the engine agree.
TransformRule rule(TransformRuleType type, const QString& action,
                   const QMap<QString, QString>& extra = {}) {
  TransformRule r;
  r.id = QUuid::createUuid();
  r.name = action;
  r.type = type;
  r.parameters = extra;
  r.parameters.insert(QStringLiteral("action"), action);
  return r;
}

// One row of an action table. The parameters default to empty, so only rows whose action takes
// settings, such as a separator or a pattern, need a fifth value.
struct Case {
  TransformRuleType type;
  const char* action;
  QString text;
  QString out;
  QMap<QString, QString> parameters = {};
};

// Runs the rows in order on one engine. ASSERT_TRUE needs a function returning void and leaves
// only this function, so a row that yields no text skips the rows after it while the calling test
// carries on behind the call. A row with the wrong text is only recorded, and the loop goes on.
void expectCases(std::initializer_list<Case> cases) {
  TransformationEngine engine;
  for (const Case& c : cases) {
    // Names the action and input in failure messages, since every row fails at the same source
    // line.
    SCOPED_TRACE(std::string(c.action) + " of \"" + c.text.toStdString() + "\"");
    const TransformationEngine::Result r = engine.apply(rule(c.type, c.action, c.parameters), c.text);
    // Guards the dereference on the next line. The streamed message is evaluated only when the
    // assertion fails, so the error is read only when there is no text.
    ASSERT_TRUE(r.text) << r.error->description().toStdString();
    EXPECT_EQ(*r.text, c.out);
  }
}

// Short names for the two rule types most rows use; the rarer types are spelled out in their rows.
constexpr auto T = TransformRuleType::textFormatting;
constexpr auto C = TransformRuleType::codeFormatting;

}  // namespace

TEST(TransformationActions, WordStylesAndCase) {
  // Words split at spaces, hyphens, underscores, dots and where a capital follows a small letter,
  // so "userId" gives USER_ID. In mocking_spongebob only letters advance the alternation: in
  // "hello world" the "o" is the fifth letter and stays small, the space is skipped, and "w" as
  // the sixth becomes a capital.
  expectCases({
      {T, "camel_case", "hello world", "helloWorld"},
      {T, "camel_case", "HelloWorld", "helloWorld"},
      // An all-capital run is not split.
      {T, "camel_case", "XMLHttpRequest", "xmlhttpRequest"},
      {T, "pascal_case", "my-file name", "MyFileName"},
      {T, "snake_case", "My file-name.txt", "my_file_name_txt"},
      {T, "screaming_snake_case", "userId", "USER_ID"},
      {T, "kebab_case", "a_b c", "a-b-c"},
      {T, "dot_case", "A B", "a.b"},
      // No words: camel case keeps the text, the joined styles give nothing.
      {T, "camel_case", "   ", "   "},
      {T, "pascal_case", "   ", ""},
      {T, "snake_case", "\t ", ""},
      // A line break does not separate words.
      {T, "snake_case", "a\nb c", "a\nb_c"},
      {T, "capitalize_sentences", "is it? yes! fine", "Is it. Yes. Fine"},
      {T, "capitalize_sentences", "wow!", "Wow. "},
      {T, "mocking_spongebob", "hello world", "hElLo WoRlD"},
      {T, "slugify", "  Crème Brûlée: the  BEST! ", "creme-brulee-the-best"},
      {T, "remove_accents", "Ñandú é", "Nandu e"},
      {T, "title_case", "hello wORLD", "Hello World"},
  });
}

TEST(TransformationActions, SpacingQuotesAndWholeText) {
  // Four spaces make one tab and a remainder stays, so six spaces become a tab and two spaces.
  // Characters are counted as a reader sees them: "hi there" is 8, CR LF is 1, "you" and a space
  // are 4 and the two-code-point flag is 1, giving 14. Lines count CR and LF separately, hence 3.
  // For the same reason reverse_text must keep the flag's two halves in order.
  expectCases({
      {T, "remove_whitespaces", "a b\tc\nd", "abc\nd"},
      {T, "remove_all_spacing", "a b\tc\nd", "abcd"},
      {T, "trim_leading_whitespace", "  a\n\tb", "a\nb"},
      // Only at the end of the whole text...
      {T, "trim_trailing_spaces", "a  \nb  \n", "a  \nb"},
      // ...or of every line.
      {T, "trim_trailing_spaces_all_lines", "a  \nb\t", "a\nb"},
      {T, "trim_trailing_newlines", "a\n \r\n\n", "a\n "},
      {T, "spaces_to_tabs", "      x", "\t  x"},
      {T, "tabs_to_spaces", "\tx", "    x"},
      {T, "straight_to_smart_quotes", "He said \"it's 'fine'\"",
       "He said \u201Cit\u2019s \u2018fine\u2019\u201D"},
      {T, "straight_to_smart_quotes", "\"a\" \"b", "\u201Ca\u201D \u201Cb"},
      {T, "smart_to_straight_quotes", "\u201Cit\u2019s\u201D", "\"it's\""},
      {T, "sanitize_for_ascii", "\u201C\u00E9\u2014\u2026\u00A0\U0001F600\u201D", "\"\u00E9-... \U0001F600\""},
      {T, "reverse_text", "ab\U0001F1EB\U0001F1F7", "\U0001F1EB\U0001F1F7ba"},
      {T, "reverse_words", "one  two", "two  one"},
      {T, "wrap_in_single_quotes", "x", "'x'"},
      {T, "wrap_in_parentheses", "x", "(x)"},
      {T, "word_count", "", "Words: 0, Characters: 0, Lines: 1"},
      {T, "word_count", "hi there\r\nyou \U0001F1EB\U0001F1F7", "Words: 4, Characters: 14, Lines: 3"},
  });
  TransformationEngine engine;
  // Passes the same text on each call, so a difference between two results cannot come from the
  // input.
  const auto uuid = [&] { return *engine.apply(rule(T, "generate_uuid"), "same").text; };
  const QString first = uuid();
  // Requires capital hex digits without braces and a 4 at the start of the third group, the
  // version digit of a random UUID. The fourth group may be any hex digits.
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}$")
                  .match(first)
                  .hasMatch())
      << first.toStdString();
  EXPECT_NE(uuid(), first);
}

TEST(TransformationActions, Lines) {
  // Blank lines are treated differently by each action. The numbering of add_line_numbers counts
  // them, while numbered_list drops them and does not advance. In join_lines an empty line
  // vanishes but one holding a space stays as an item, so "a", " ", "", "b" gives "a,  , b".
  // Sorting goes by character code, which puts "B" before "a", and duplicates are compared with
  // case, the first one staying.
  expectCases({
      // CR LF gives an empty line between its two characters; lines are joined by LF.
      {T, "reverse_lines", "a\r\nb", "b\n\na"},
      {T, "sort_lines", "b\nB\na", "B\na\nb"},
      {T, "remove_duplicate_lines", "a\nb\nA\na", "a\nb\nA"},
      // Canonically equivalent lines are equal.
      {T, "remove_duplicate_lines", "e\u0301\n\u00E9", "e\u0301"},
      {T, "remove_empty_lines", "a\n \t\nb", "a\nb"},
      {T, "join_lines", "a\n \n\nb", "a,  , b"},
      {T, "join_lines", "a\nb", "a;b", {{"separator", ";"}}},
      {T, "add_bullets", "a\n\n b", "\u2022 a\n\n\u2022  b"},
      {T, "add_line_numbers", "a\n\nb", "1. a\n2. \n3. b"},
      {T, "numbered_list", "a\n \nb", "1. a\n2. b"},
      {T, "double_space_lines", "a\nb", "a\n\nb"},
      {T, "indent_lines", "a\n", "    a\n    "},
      {T, "indent_lines", "a", "\ta", {{"indent", "\t"}}},
      {T, "unindent_lines", "        a\n\tb\nc", "    a\nb\nc"},
      {T, "quote_each_line", "a\n", "\"a\"\n\"\""},
      {T, "csv_to_lines", "a, \"b,c\"", "a\n\"b\nc\""},
      {T, "lines_to_csv", "a\nb", "a, b"},
  });
  TransformationEngine engine;
  const QString shuffled = *engine.apply(rule(T, "shuffle_lines"), "1\n2\n3\n4").text;
  QStringList lines = shuffled.split('\n');
  // Sorting removes the random order, so the check is that no line is lost, added or changed. The
  // order itself is not tested, as a shuffle may return the original one.
  lines.sort();
  EXPECT_EQ(lines, (QStringList{"1", "2", "3", "4"}));
}

TEST(TransformationActions, CodeAndData) {
  // Hex works on UTF-8 bytes: "é" is c3 a9 and "!" is 21. In url_encode the characters that
  // structure a URL, such as & = ? and /, stay as they are. Morse writes a space as "/" and passes
  // a character without a code through in upper case. In a replacement, $1 inserts the first group
  // and \$ a literal dollar sign.
  expectCases({
      {C, "hex_encode", "\u00E9!", "c3a921"},
      {C, "hex_decode", "c3 a9 21", "\u00E9!"},
      {C, "hex_decode", "zz", ""},
      {C, "hex_decode", "ff", "ff"},  // not UTF-8: the text as it was
      {C, "url_encode", "a b&c=d?e/f\u00E9", "a%20b&c=d?e/f%C3%A9"},
      {C, "url_decode", "100%", "100%"},
      {C, "url_decode", "a%20b", "a b"},
      {C, "rot13", "Hello, 5\u00E9", "Uryyb, 5\u00E9"},
      {C, "md5_hash", "", "d41d8cd98f00b204e9800998ecf8427e"},
      {C, "sha256_hash", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {C, "morse_code", "sos \u00E9", "... --- ... / \u00C9"},
      {C, "escape_newlines", "a\nb\r", "a\\nb\\r"},
      {C, "unescape_newlines", "a\\nb\\r", "a\nb\r"},
      {C, "strip_html_tags", "<b>x</b> &amp;", "x &amp;"},
      {C, "strip_markdown", "# Title\n**bold** `c` [link](http://x) ![](i.png)", "Title\nbold c link "},
      {C, "strip_markdown", "a\n# b", "a\n# b"},
      {C, "extract_urls", "see \"https://a.b/c\" and http://x.y", "https://a.b/c\nhttp://x.y"},
      {C, "extract_emails", "nobody here", ""},
      {C, "extract_emails", "a@b.co or c.d@e.org", "a@b.co\nc.d@e.org"},
      {C, "extract_numbers", "-3 and 2.5", "-3\n2.5"},
      {TransformRuleType::sanitization, "remove_emails", "a@b.com, c@d.org", "[EMAIL], [EMAIL]"},
      {TransformRuleType::sanitization, "remove_phone_numbers", "555-123-4567 or 555 123 4567",
       "[PHONE] or 555 123 4567"},
      {TransformRuleType::customMacro, "regex_replace", "me@x, you@y", "me at x, you at y",
       {{"pattern", "(\\w+)@"}, {"replacement", "$1 at "}}},
      {TransformRuleType::customMacro, "regex_replace", "a.b", "a$b",
       {{"pattern", "\\."}, {"replacement", "\\$"}}},
  });
  TransformationEngine engine;
  // Returns an empty string when the rule succeeds, so an unexpected success fails the comparisons
  // below instead of reading an error that is not there.
  const auto failure = [&](const TransformRule& r) {
    const auto result = engine.apply(r, "a(b");
    return result.error ? result.error->description() : QString();
  };
  // Both parameters are present, though the replacement is empty, so this gets past the parameter
  // check and fails on the unclosed group. Only the start of the message is compared; the rest
  // describes the particular failure.
  EXPECT_TRUE(failure(rule(TransformRuleType::customMacro, "regex_replace",
                           {{"pattern", "("}, {"replacement", ""}}))
                  .startsWith("Transformation failed: "));
  // Leaving out the replacement is an error of its own, unlike giving an empty one as above.
  EXPECT_EQ(failure(rule(TransformRuleType::customMacro, "regex_replace", {{"pattern", "a"}})),
            "Invalid transformation parameters");
  // Action names are matched with case, and the message repeats the name as it was given.
  EXPECT_EQ(failure(rule(T, "Uppercase")), "Unsupported transformation action: Uppercase");
}

// Every built-in template names an action its family handles, with the input it asks for.
TEST(TransformationActions, EveryTemplateRuns) {
  TransformationEngine engine;
  for (const TransformTemplate& t : TransformTemplate::allTemplates()) {
    SCOPED_TRACE(t.id.toStdString());
    TransformRule r = rule(t.type, t.parameters.value("action"), t.parameters);
    // Stands in for what a user would type; the template says under which key the value belongs.
    if (t.needsInput) r.parameters.insert(t.inputKey, QStringLiteral("x"));
    // The line above fills a single key, but this template takes both a pattern and a replacement.
    if (t.id == u"find_replace") r.parameters.insert(QStringLiteral("replacement"), QStringLiteral("y"));
    // Actions that parse their input need something valid: a small object for the JSON ones, and
    // "aGk=", which is "hi", for Base64 decoding. The rest share a sentence with words,
    // punctuation and a number.
    const QString input = t.parameters.value("action").contains("json") ? "{\"a\":1}"
                          : t.id == u"base64_decode"                     ? "aGk="
                                                                         : "Some text, 42.";
    const TransformationEngine::Result result = engine.apply(r, input);
    EXPECT_TRUE(result.text) << result.error->description().toStdString();
  }
}

// Every template of the catalogue, each with one input and what the template makes of it; a
// template missing from the table fails, so a new one gets its line here.
TEST(TransformationActions, EveryTemplateGivesItsResult) {
  // Holds a template id, not an action name as in Case; type, action and default parameters come
  // from the template. The input map holds just the values a user would supply.
  struct Row {
    const char* id;
    QString text;
    QString out;
    QMap<QString, QString> input = {};
  };
  // An id may appear in several rows. In remove_line_breaks a run of breaks becomes one space and
  // existing spaces stay: "two", two spaces and two line feeds before "three" leave three spaces
  // between the words. In find_replace the pattern takes whole runs of digits, so "22" becomes a
  // single "#".
  const QList<Row> table = {
      {"uppercase", "straße 1", "STRASSE 1"},
      {"lowercase", "ÀB c", "àb c"},
      {"title_case", "hello wORLD", "Hello World"},
      {"capitalize_words", "hello wORLD", "Hello World"},
      // Every terminator becomes ". "; the pieces are trimmed and start upper-cased.
      {"sentence_case", "first one.  second?third!", "First one. Second. Third. "},
      {"sentence_case", "one\n.two", "One. Two"},
      {"camel_case", "user_id value", "userIdValue"},
      {"pascal_case", "user id", "UserId"},
      {"snake_case", "userId Value", "user_id_value"},
      {"screaming_snake_case", "max-size", "MAX_SIZE"},
      {"kebab_case", "Main Page", "main-page"},
      {"dot_case", "a_b C", "a.b.c"},
      {"add_bullets", "a\n\nb", "\u2022 a\n\n\u2022 b"},
      {"add_line_numbers", "a\n\nb", "1. a\n2. \n3. b"},
      {"numbered_list", "a\n \nb", "1. a\n2. b"},
      {"double_space_lines", "a\nb", "a\n\nb"},
      {"indent_lines", "a\n", "    a\n    "},
      {"unindent_lines", "        a\n\tb", "    a\nb"},
      {"join_lines", "a\n\n b", "a,  b"},
      {"quote_each_line", "a\n", "\"a\"\n\"\""},
      {"sort_lines", "b\nB\na", "B\na\nb"},
      {"reverse_lines", "a\nb\nc", "c\nb\na"},
      {"remove_duplicate_lines", "a\nb\na\nA", "a\nb\nA"},
      {"remove_empty_lines", "a\n \t\n b", "a\n b"},
      // White space of every kind, no-break and ideographic spaces too, becomes one space.
      {"trim_spaces", " a \u00A0\u3000 b\t\nc ", "a b c"},
      {"remove_all_spacing", "a b\u00A0c\nd", "abcd"},
      {"remove_whitespaces", "a b\tc\nd", "abc\nd"},
      {"trim_leading_whitespace", " \u00A0a\n\tb", "a\nb"},
      {"trim_trailing_spaces", "a \nb \n", "a \nb"},
      {"trim_trailing_spaces_all_lines", "a \nb\t", "a\nb"},
      {"trim_trailing_newlines", "a\r\n\n", "a"},
      // Line breaks become spaces; the text loses white space at both ends, other spaces stay.
      {"remove_line_breaks", " one\r\ntwo  \n\nthree\n", "one two   three"},
      {"spaces_to_tabs", "        x", "\t\tx"},
      {"tabs_to_spaces", "\tx", "    x"},
      {"reverse_text", "abc", "cba"},
      {"reverse_words", "one two three", "three two one"},
      {"slugify", "Hello, World!", "hello-world"},
      {"remove_accents", "café", "cafe"},
      {"mocking_spongebob", "abc d", "aBc D"},
      {"smart_quotes", "\"it's\"", "\u201Cit\u2019s\u201D"},
      {"sanitize_for_ascii", "\u2018a\u2019\u2013b", "'a'-b"},
      {"wrap_in_quotes", "x", "\"x\""},
      {"wrap_in_single_quotes", "x", "'x'"},
      {"wrap_in_brackets", "x", "[x]"},
      {"wrap_in_parentheses", "x", "(x)"},
      {"csv_to_lines", "a, b ,c", "a\nb\nc"},
      {"lines_to_csv", "a\nb", "a, b"},
      {"base64_encode", "hi!", "aGkh"},
      {"base64_decode", "aGkh", "hi!"},
      {"url_encode", "a b/é?", "a%20b/%C3%A9?"},
      {"url_decode", "a%20b%C3%A9+", "a b\u00E9+"},
      {"html_encode", "<a href='x'>&</a>", "&lt;a href=&#39;x&#39;&gt;&amp;&lt;/a&gt;"},
      {"html_decode", "&lt;b&gt;&amp;&nbsp;&copy;", "<b>& &copy;"},
      {"hex_encode", "Hi", "4869"},
      {"hex_decode", "48 69", "Hi"},
      {"escape_newlines", "a\nb\r", "a\\nb\\r"},
      {"unescape_newlines", "a\\nb", "a\nb"},
      {"escape_regex", "a.b*", "a\\.b\\*"},
      {"rot13", "Hello", "Uryyb"},
      {"morse_code", "SOS hi", "... --- ... / .... .."},
      {"md5_hash", "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"sha256_hash", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"minify_json", "{ \"a\" : [1, 2] }", "{\"a\":[1,2]}"},
      {"format_json", "[1]", "[\n    1\n]"},
      {"strip_html_tags", "<p>Hi <b>there</b></p>", "Hi there"},
      {"strip_markdown", "# **Bold** and `code`", "Bold and code"},
      {"extract_emails", "mail ana@example.org or bo@example.net", "ana@example.org\nbo@example.net"},
      {"extract_urls", "see https://example.org/a and http://x.io", "https://example.org/a\nhttp://x.io"},
      {"extract_numbers", "3 apples, 4.5 kg", "3\n4.5"},
      {"word_count", "two words", "Words: 2, Characters: 9, Lines: 1"},
      {"clean_urls", "https://example.org/?utm_source=x&id=1", "https://example.org/?id=1"},
      {"add_prefix", "text", "> text", {{"prefix", "> "}}},
      {"add_suffix", "text", "text!", {{"suffix", "!"}}},
      {"find_replace", "a1b22", "a#b#", {{"pattern", "[0-9]+"}, {"replacement", "#"}}},
      {"clear_formatting", "as it is", "as it is"},
  };
  TransformationEngine engine;
  QSet<QString> covered;
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.id) + " of \"" + row.text.toStdString() + "\"");
    const std::optional<TransformTemplate> t = TransformTemplate::find(QString::fromLatin1(row.id));
    // An id the catalogue does not know ends the whole test here, before the template is
    // dereferenced and before the coverage check at the end.
    ASSERT_TRUE(t);
    covered.insert(t->id);
    TransformRule r = rule(t->type, t->parameters.value("action"), t->parameters);
    // Insert replaces an existing key, so the row's values win over the template's defaults.
    for (auto it = row.input.cbegin(); it != row.input.cend(); ++it) r.parameters.insert(it.key(), it.value());
    const TransformationEngine::Result result = engine.apply(r, row.text);
    ASSERT_TRUE(result.text) << result.error->description().toStdString();
    EXPECT_EQ(*result.text, row.out);
  }
  // The two whose result is random: a shuffle keeps the lines, a UUID ignores the text.
  for (const char* id : {"shuffle_lines", "generate_uuid"}) covered.insert(QString::fromLatin1(id));
  const TransformationEngine::Result shuffled =
      engine.apply(rule(T, "shuffle_lines"), QStringLiteral("a\nb\nc"));
  ASSERT_TRUE(shuffled.text);
  QStringList lines = shuffled.text->split(u'\n');
  lines.sort();
  EXPECT_EQ(lines, QStringList({"a", "b", "c"}));
  // Completes the check in the other direction: the loop above proves that each row names a
  // template, this one that each template is covered. Failures do not stop it, so all missing ids
  // are reported in one run.
  for (const TransformTemplate& t : TransformTemplate::allTemplates())
    EXPECT_TRUE(covered.contains(t.id)) << t.id.toStdString() << " has no line in the table";
}
