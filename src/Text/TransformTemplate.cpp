// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/TransformTemplate.h"

#include "Base/LocalizedStrings.h"

namespace {

// Builds the catalogue of ready-made templates. The groups in build fix each template's type and
// its place in the list; by default its id doubles as the action name and, without underscores, as
// the middle part of its localization keys. A row of kExceptions with the same id overrides those
// defaults and can ask for typed input. allTemplates runs build once, on the first call, and find
// searches that one list.
struct Exception {
  const char* id;
  const char* action;
  const char* keySegment;  // null: the id without its underscores
  const char* inputKey;    // null: needs no input
  const char* placeholderKey;
  const char* placeholder;  // used as it stands
};

// Rows are matched by id, so one whose id is in no group has no effect. For "clean_urls" the
// action becomes "remove_tracking" and the name key "transform.template.cleanurl.name".
constexpr Exception kExceptions[] = {
    {"sentence_case", "capitalize_sentences", nullptr, nullptr, nullptr, nullptr},
    {"trim_spaces", "remove_extra_spaces", "trim", nullptr, nullptr, nullptr},
    {"smart_quotes", "straight_to_smart_quotes", nullptr, nullptr, nullptr, nullptr},
    {"clean_urls", "remove_tracking", "cleanurl", nullptr, nullptr, nullptr},
    {"add_prefix", "prepend_text", "prefix", "prefix", "transform.template.prefix.placeholder",
     nullptr},
    {"add_suffix", "append_text", "suffix", "suffix", "transform.template.suffix.placeholder",
     nullptr},
    {"find_replace", "regex_replace", nullptr, "pattern", nullptr, "find|replace"},
};

// A type may occur in several groups, as textFormatting does, so the list order is not bound to
// the type.
struct Group {
  TransformRuleType type;
  QList<const char*> ids;
};

QList<TransformTemplate> build() {
  using T = TransformRuleType;
  // An id without a row in kExceptions is passed on as the action, so it must be spelled exactly
  // as the engine's function for that type compares it.
  const Group groups[] = {
      {T::textFormatting,
       {"uppercase",
        "lowercase",
        "title_case",
        "capitalize_words",
        "sentence_case",
        "camel_case",
        "pascal_case",
        "snake_case",
        "screaming_snake_case",
        "kebab_case",
        "dot_case",
        "add_bullets",
        "add_line_numbers",
        "numbered_list",
        "double_space_lines",
        "indent_lines",
        "unindent_lines",
        "join_lines",
        "quote_each_line",
        "sort_lines",
        "shuffle_lines",
        "reverse_lines",
        "remove_duplicate_lines",
        "remove_empty_lines",
        "trim_spaces",
        "remove_all_spacing",
        "remove_whitespaces",
        "trim_leading_whitespace",
        "trim_trailing_spaces",
        "trim_trailing_spaces_all_lines",
        "trim_trailing_newlines",
        "remove_line_breaks",
        "spaces_to_tabs",
        "tabs_to_spaces",
        "reverse_text",
        "reverse_words",
        "slugify",
        "remove_accents",
        "mocking_spongebob",
        "smart_quotes",
        "sanitize_for_ascii",
        "wrap_in_quotes",
        "wrap_in_single_quotes",
        "wrap_in_brackets",
        "wrap_in_parentheses",
        "csv_to_lines",
        "lines_to_csv"}},
      {T::codeFormatting,
       {"base64_encode", "base64_decode", "url_encode", "url_decode", "html_encode", "html_decode",
        "hex_encode", "hex_decode", "escape_newlines", "unescape_newlines", "escape_regex", "rot13",
        "morse_code", "md5_hash", "sha256_hash", "format_json", "minify_json", "strip_html_tags",
        "strip_markdown", "extract_emails", "extract_urls", "extract_numbers"}},
      {T::textFormatting, {"generate_uuid", "word_count"}},
      {T::urlCleaning, {"clean_urls"}},
      {T::customMacro, {"add_prefix", "add_suffix", "find_replace"}},
      {T::sanitization, {"clear_formatting"}},
  };
  QList<TransformTemplate> list;
  for (const Group& group : groups) {
    for (const char* rawId : group.ids) {
      const QString id = QString::fromLatin1(rawId);
      QString action = id;
      // "title_case" gives "titlecase". "sentence_case" keeps this default segment too, since its
      // row changes only the action.
      QString segment = QString(id).remove(u'_');
      TransformTemplate t;
      t.id = id;
      t.type = group.type;
      for (const Exception& e : kExceptions) {
        if (id != QLatin1String(e.id)) continue;
        action = QString::fromLatin1(e.action);
        if (e.keySegment) segment = QString::fromLatin1(e.keySegment);
        // Only a row with an input key sets needsInput. The placeholder is looked up when it has a
        // key and otherwise taken literally, as with "find|replace".
        if (e.inputKey) {
          t.needsInput = true;
          t.inputKey = QString::fromLatin1(e.inputKey);
          t.inputPlaceholder = e.placeholderKey
                                   ? LocalizedStrings::localized(QString::fromLatin1(e.placeholderKey))
                                   : QString::fromLatin1(e.placeholder);
        }
      }
      // Only the action is filled in here; a typed value still has to be added under inputKey.
      t.parameters.insert(QStringLiteral("action"), action);
      const QString key = QStringLiteral("transform.template.") + segment;
      t.name = LocalizedStrings::localized(key + QStringLiteral(".name"));
      t.description = LocalizedStrings::localized(key + QStringLiteral(".description"));
      list.append(t);
    }
  }
  return list;
}

}  // namespace

const QList<TransformTemplate>& TransformTemplate::allTemplates() {
  // Names and descriptions are looked up during this single build and stay as they are for the
  // rest of the run. The initialisation of a local static is thread-safe.
  static const QList<TransformTemplate> list = build();
  return list;
}

// Compares ids exactly and returns a copy, so changing the result leaves the shared list alone; an
// unknown id gives nullopt.
std::optional<TransformTemplate> TransformTemplate::find(const QString& id) {
  for (const TransformTemplate& t : allTemplates())
    if (t.id == id) return t;
  return std::nullopt;
}
