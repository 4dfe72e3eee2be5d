// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/TransformationEngine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "Text/TransformationLog.h"
#include "Text/URLTrackingCleaner.h"

namespace {

using Kind = TransformationError::Kind;

// Applies one rule to a text, or a chain of automatic rules one after another. apply checks that
// the rule is enabled and its condition holds, then executeAction picks a function by the rule's
// type, and that function compares action names and computes the new text. Failures below that
// point are thrown as Failure and caught only in apply, which turns them into a result with an
// error, so code that can call fail has to run beneath apply. applyAutomatic sorts the rules by
// priority and feeds each successful output into the next rule.
struct Failure {
  TransformationError error;
};

// Being noreturn, it may stand as the last statement of a function that returns a value, which the
// action functions below rely on.
[[noreturn]] void fail(Kind kind, const QString& detail = {}) { throw Failure{{kind, detail}}; }

// Counts characters as a reader sees them, not UTF-16 units: e followed by a combining accent
// counts as 1. An empty text gives 0.
qsizetype graphemeCount(const QString& text) {
  qsizetype count = 0;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  while (finder.toNextBoundary() > 0) ++count;
  return count;
}

// An optional sign and ASCII digits only, within 64 bits.
std::optional<qint64> readNumber(const std::optional<QString>& value) {
  // The pattern is stricter than toLongLong, which tolerates leading spaces.
  static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
  if (!value || !number.match(*value).hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 n = value->toLongLong(&ok);
  // Digits alone can still overflow: 9223372036854775808 is one above the largest qint64 and gives
  // nullopt.
  if (!ok) return std::nullopt;
  return n;
}

QString trimmedOfWhitespace(const QString& text) { return text.trimmed(); }

std::optional<QString> utf8(const QByteArray& bytes) {
  // Stateless, because no further bytes will follow: a sequence cut off at the end is an error
  // instead of being kept for a next call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode is lazy and runs only when converted to QString, so hasError has a meaning only after
  // this line.
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// Parses the text and writes it again in the given format. Object keys come out sorted, since
// QJsonObject does not keep the input order. writeReason is an untranslated literal that the
// callers mark with QT_TRANSLATE_NOOP; it is translated here only when needed.
QString json(const QString& text, QJsonDocument::JsonFormat format, const char* writeReason) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) fail(Kind::transformationFailed, error.errorString());
  if (!document.isObject() && !document.isArray())
    fail(Kind::transformationFailed,
         QCoreApplication::translate("TransformationEngine",
                                     "The top level is neither an object nor an array"));
  const std::optional<QString> written = utf8(document.toJson(format));
  if (!written)
    fail(Kind::transformationFailed,
         QCoreApplication::translate("TransformationEngine", writeReason));
  QString out = *written;
  // Indented output ends with a line feed that the compact form does not have; it is cut so that
  // both end at the closing bracket.
  if (format == QJsonDocument::Indented && out.endsWith(u'\n')) out.chop(1);
  return out;
}

// All or nothing: one "%" without two hex digits after it returns the whole text untouched, so
// "100% a%20b" keeps its "%20". Escapes that do not form valid UTF-8, such as "%FF", also give the
// text back.
QString percentDecodedOrSame(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') continue;
    if (i + 2 >= text.size() || !std::isxdigit(text[i + 1].toLatin1()) ||
        !std::isxdigit(text[i + 2].toLatin1()))
      return text;
  }
  return utf8(QByteArray::fromPercentEncoding(text.toUtf8())).value_or(text);
}

// The pairs run one after another over the whole text, so their order counts. html_encode lists
// "&" first: "<" becomes "&lt;" afterwards and stays so, whereas with "&" last it would end as
// "&amp;lt;".
QString replaced(QString text, std::initializer_list<std::pair<const char*, const char*>> pairs) {
  for (const auto& [from, to] : pairs) text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
  return text;
}

// ---- shared text helpers -------------------------------------------------------------------------

bool isLineBreak(char32_t c) {
  // The first range covers line feed, vertical tab, form feed and carriage return.
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Takes in the no-break space but no line breaks, so trimming with it never crosses from one line
// into another.
bool isHorizontalSpace(QChar c) {
  return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Cut at every line-break character; each ends one piece (CR LF gives an empty piece between).
QStringList splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isLineBreak(text[i].unicode())) continue;
    lines.append(text.mid(start, i - start));
    start = i + 1;
  }
  // The rest is appended even when empty, so the list has at least one piece: "a" plus a line feed
  // gives "a" and "", and an empty text gives one empty piece.
  lines.append(text.mid(start));
  return lines;
}

// Joins with a line feed, whichever break characters the text was cut at.
QString joinLines(const QStringList& lines) { return lines.join(u'\n'); }

QString trimmedHorizontal(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && isHorizontalSpace(text[begin])) ++begin;
  while (end > begin && isHorizontalSpace(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

// The pieces in order make up the whole text again; an empty text gives an empty list, which
// callers taking the first piece must check.
QStringList graphemes(const QString& text) {
  QStringList list;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype previous = 0;
  while (finder.toNextBoundary() > 0) {
    list.append(text.mid(previous, finder.position() - previous));
    previous = finder.position();
  }
  return list;
}

// The patterns read as Unicode patterns do: \s is any white space, the no-break and the
// ideographic space included, not only ASCII's.
QString replacedByPattern(const QString& text, const QString& pattern, const QString& with) {
  // QString::replace edits in place, hence the copy.
  return QString(text).replace(
      QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption), with);
}

// The capitalized form: the first letter or digit of each word upper-cased, all else lower-cased.
QString capitalizedWords(const QString& text, const QLocale& locale = QLocale::c()) {
  // Lower-casing comes first, so the loop only has to raise word starts: "hello wORLD" becomes
  // "Hello World".
  QString out = locale.toLower(text);
  QString result;
  result.reserve(out.size());
  bool atWordStart = true;
  // Works by grapheme so that a combining accent stays with its letter and does not count as a
  // word break of its own.
  for (const QString& g : graphemes(out)) {
    const QChar c = g.at(0);
    if (c.isLetterOrNumber()) {
      result += atWordStart ? locale.toUpper(g) : g;
      atWordStart = false;
    } else {
      result += g;
      atWordStart = true;
    }
  }
  return result;
}

QString upperFirst(const QString& text) {
  const QStringList parts = graphemes(text);
  if (parts.isEmpty()) return text;
  // The rest is cut by the size of the original first grapheme, because upper-casing can lengthen
  // it: "ß" becomes "SS". The rest keeps its case.
  return parts.first().toUpper() + text.mid(parts.first().size());
}

// Diacritics folded away: é to e, ñ to n.
QString withoutAccents(const QString& text) {
  // Decomposition splits é into e and a combining accent, which the loop then drops. Letters
  // without a decomposition, such as ø, stay. The final form C puts together again whatever was
  // split but not dropped.
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.normalized(QString::NormalizationForm_C);
}

// Turns case changes and the separators _ - . into spaces, then cuts at horizontal space:
// "fooBar_baz" gives "foo", "Bar", "baz". Only a small ASCII letter before a capital counts as a
// case change, so "XMLParser" stays one word. A line break does not cut.
QStringList splitIntoWords(const QString& text) {
  static const QRegularExpression camel(QStringLiteral("([a-z])([A-Z])"));
  static const QRegularExpression separators(QStringLiteral("[_\\-.]"));
  QString spaced = QString(text).replace(camel, QStringLiteral("\\1 \\2")).replace(separators, QStringLiteral(" "));
  QStringList words;
  QString current;
  for (const QChar c : spaced) {
    if (isHorizontalSpace(c)) {
      // Moves the finished word out and leaves current empty for the next one; the test keeps runs
      // of spaces from adding empty words.
      if (!current.isEmpty()) words.append(std::exchange(current, {}));
    } else {
      current += c;
    }
  }
  if (!current.isEmpty()) words.append(current);
  return words;
}

QString capitalizeSentences(const QString& text) {
  static const QRegularExpression terminators(QStringLiteral("[.!?]"));
  // The split drops the terminators, and the join below supplies a full stop and a space instead,
  // which is why each piece is trimmed first: "one. two" gives "one" and " two", then "One. Two".
  QStringList pieces = text.split(terminators);
  for (QString& piece : pieces) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) piece = upperFirst(trimmed);
  }
  return pieces.join(QStringLiteral(". "));
}

QString mocking(const QString& text) {
  QString out;
  bool upper = false;
  for (const QString& g : graphemes(text)) {
    // Only letters flip the case, so the alternation carries on across spaces and digits: "ab cd"
    // becomes "aB cD".
    if (g.at(0).isLetter()) {
      out += upper ? g.toUpper() : g.toLower();
      upper = !upper;
    } else {
      out += g;
    }
  }
  return out;
}

QString slugify(const QString& text) {
  // Works on code points, so letters outside the 16-bit range are tested whole and not as two
  // surrogates.
  const QList<uint> scalars = withoutAccents(text).toUcs4();
  QString kept;
  for (const uint u : scalars) {
    const char32_t c = u;
    // Punctuation is dropped here, hyphens included, and U+0020 is the only white space that
    // passes.
    if (c == U' ' || QChar::isLetter(c) || QChar::isMark(c) || QChar::isNumber(c))
      kept += QString::fromUcs4(&c, 1);
  }
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  // A run of spaces becomes one hyphen, and the loops below remove those left by spaces at either
  // end: "  Crème brûlée!" ends as "creme-brulee".
  QString out = kept.toLower().replace(spaces, QStringLiteral("-"));
  while (out.startsWith(u'-')) out.remove(0, 1);
  while (out.endsWith(u'-')) out.chop(1);
  return out;
}

QString straightToSmartQuotes(const QString& text) {
  QString out;
  // Double quotes simply alternate between opening and closing over the whole text, whatever
  // stands next to them.
  bool opening = true;
  for (const QChar c : text) {
    if (c == u'"') {
      out += opening ? QChar(0x201C) : QChar(0x201D);
      opening = !opening;
    } else {
      out += c;
    }
  }
  // Single quotes need their surroundings, because they also serve as apostrophes. One opens only
  // if none is open and it stands at the start or after white space or punctuation; otherwise it
  // becomes the closing form, which is also the apostrophe in "don't".
  bool open = false;
  for (qsizetype i = 0; i < out.size(); ++i) {
    if (out[i] != u'\'') continue;
    const bool afterBreak = i == 0 || out[i - 1].isSpace() || out[i - 1].isPunct();
    if (!open && afterBreak) {
      out[i] = QChar(0x2018);
      open = true;
    } else {
      out[i] = QChar(0x2019);
      open = false;
    }
  }
  return out;
}

QString smartToStraight(const QString& text) {
  return replaced(text, {{"\u201C", "\""}, {"\u201D", "\""}, {"\u2018", "'"}, {"\u2019", "'"}});
}

// A word is a run without white space, and characters are graphemes, line breaks among them. "a
// b", a line feed and "c" give 3 words, 5 characters and 2 lines; an empty text gives 0, 0 and 1.
QString wordCount(const QString& text) {
  qsizetype words = 0;
  bool inWord = false;
  for (const QChar c : text) {
    const bool separator = c.isSpace() || isLineBreak(c.unicode());
    if (!separator && !inWord) ++words;
    inWord = !separator;
  }
  return QStringLiteral("Words: %1, Characters: %2, Lines: %3")
      .arg(words)
      .arg(graphemeCount(text))
      .arg(splitLines(text).size());
}

// The change sees one line at a time, so ^ and $ in its pattern mean the ends of that line without
// a multiline option.
QString perLine(const QString& text, const std::function<QString(const QString&)>& change) {
  QStringList lines = splitLines(text);
  for (QString& line : lines) line = change(line);
  return joinLines(lines);
}

// Handles the actions that work on a list of lines. For any other name it clears *handled, and the
// returned text must then be ignored, as textFormatting does before trying its own actions.
QString linesAction(const QString& action, const QString& text,
                    const QMap<QString, QString>& parameters, bool* handled) {
  *handled = true;
  QStringList lines = splitLines(text);
  if (action == u"reverse_lines") {
    std::reverse(lines.begin(), lines.end());
  } else if (action == u"sort_lines") {
    // Compares by code point after normalization, so capitals come before small letters: "b", "A",
    // "a" become "A", "a", "b". Lines equal after normalization keep their order, because the sort
    // is stable.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
      return a.normalized(QString::NormalizationForm_C).toUcs4() <
             b.normalized(QString::NormalizationForm_C).toUcs4();
    });
  } else if (action == u"shuffle_lines") {
    std::shuffle(lines.begin(), lines.end(), *QRandomGenerator::system());
  } else if (action == u"remove_duplicate_lines") {
    QSet<QString> seen;
    QStringList kept;
    for (const QString& line : lines) {
      // The key is used only for comparing: the first of several equal lines is kept in its own
      // spelling. The set leaves the order alone, so "b", "a", "b" give "b", "a".
      const QString key = line.normalized(QString::NormalizationForm_C);
      if (seen.contains(key)) continue;
      seen.insert(key);
      kept.append(line);
    }
    lines = kept;
  } else if (action == u"remove_empty_lines") {
    // Lines holding only spaces or tabs go too, unlike in join_lines, which drops only lines with
    // no characters at all.
    lines.removeIf([](const QString& line) { return trimmedHorizontal(line).isEmpty(); });
  } else if (action == u"double_space_lines") {
    // Returns at once because the common exit would join with a single line feed.
    return lines.join(QStringLiteral("\n\n"));
  } else if (action == u"add_bullets") {
    // Empty lines get no bullet, but a line made of spaces does.
    for (QString& line : lines)
      if (!line.isEmpty()) line.prepend(QStringLiteral("\u2022 "));
  } else if (action == u"add_line_numbers" || action == u"numbered_list") {
    // Blank lines must go before numbering to keep the count unbroken: "a", "", "b" become "1. a"
    // and "2. b". add_line_numbers keeps them and numbers "b" as 3.
    if (action == u"numbered_list")
      lines.removeIf([](const QString& line) { return trimmedHorizontal(line).isEmpty(); });
    for (qsizetype i = 0; i < lines.size(); ++i) lines[i].prepend(QStringLiteral("%1. ").arg(i + 1));
  } else if (action == u"indent_lines") {
    // Four spaces apply only when the parameter is missing; one that is present but empty is used
    // as it is and adds nothing.
    const QString indent = parameters.value(QStringLiteral("indent"), QStringLiteral("    "));
    for (QString& line : lines) line.prepend(indent);
  } else if (action == u"unindent_lines") {
    // Removes one level per run, four spaces or one tab; a line starting with two or three spaces
    // stays unchanged.
    static const QRegularExpression level(QStringLiteral("^(    |\\t)"));
    for (QString& line : lines) line.replace(level, QString());
  } else if (action == u"join_lines") {
    lines.removeIf([](const QString& line) { return line.isEmpty(); });
    return lines.join(parameters.value(QStringLiteral("separator"), QStringLiteral(", ")));
  } else if (action == u"quote_each_line") {
    for (QString& line : lines) line = u'"' + line + u'"';
  } else if (action == u"lines_to_csv") {
    return lines.join(QStringLiteral(", "));
  } else {
    *handled = false;
  }
  return joinLines(lines);
}

// A replacement template: "$n" stands for group n, a backslash makes the next character literal.
QString expandTemplate(const QString& replacement, const QRegularExpressionMatch& match) {
  QString out;
  for (qsizetype i = 0; i < replacement.size(); ++i) {
    const QChar c = replacement[i];
    // "\$1" therefore yields the characters "$1". A backslash at the very end has nothing to
    // escape and is copied by the last branch.
    if (c == u'\\' && i + 1 < replacement.size()) {
      out += replacement[++i];
    } else if (c == u'$' && i + 1 < replacement.size() && replacement[i + 1].isDigit()) {
      // Takes all digits that follow, so "$12" means group 12 and not group 1 followed by a 2. A
      // group the pattern does not have expands to nothing.
      qsizetype end = i + 1;
      while (end < replacement.size() && replacement[end].isDigit()) ++end;
      out += match.captured(replacement.mid(i + 1, end - i - 1).toInt());
      // Stops one short because the loop's own step moves on to end.
      i = end - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// Used in place of QString::replace, which writes group references as \1 and not as $1. The result
// is made of the stretches between matches and the expanded replacements.
QString replacedByTemplate(const QString& text, const QRegularExpression& pattern,
                           const QString& replacement) {
  QString out;
  qsizetype last = 0;
  QRegularExpressionMatchIterator it = pattern.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    out += text.mid(last, match.capturedStart() - last);
    out += expandTemplate(replacement, match);
    // Marks where the next untouched stretch begins; without it the matched text would be copied
    // again.
    last = match.capturedEnd();
  }
  // Adds what follows the last match, or the whole text when nothing matched.
  out += text.mid(last);
  return out;
}

// Puts each whole match on a line of its own, in text order and with repeats. No match gives an
// empty text and not an error.
QString extractMatches(const QString& text, const QString& pattern) {
  const QRegularExpression expression(pattern);
  if (!expression.isValid()) return text;
  QStringList found;
  QRegularExpressionMatchIterator it = expression.globalMatch(text);
  while (it.hasNext()) found.append(it.next().captured());
  return found.join(u'\n');
}

QString stripMarkdown(const QString& text) {
  // The steps run in this order, each on the output of the one before. "$1" keeps the text inside
  // the marks, an empty replacement removes the match: "**bold** and `x`" becomes "bold and x".
  static const std::pair<QRegularExpression, QString> steps[] = {
      {QRegularExpression(QStringLiteral("^#{1,6}\\s+")), QString()},
      {QRegularExpression(QStringLiteral("\\*{1,3}([^*]+)\\*{1,3}")), QStringLiteral("$1")},
      {QRegularExpression(QStringLiteral("_{1,3}([^_]+)_{1,3}")), QStringLiteral("$1")},
      {QRegularExpression(QStringLiteral("`([^`]+)`")), QStringLiteral("$1")},
      {QRegularExpression(QStringLiteral("\\[([^\\]]+)\\]\\([^)]+\\)")), QStringLiteral("$1")},
      {QRegularExpression(QStringLiteral("!\\[([^\\]]*?)\\]\\([^)]+\\)")), QStringLiteral("$1")},
      {QRegularExpression(QStringLiteral("^>\\s?")), QString()},
      {QRegularExpression(QStringLiteral("^(-{3,}|\\*{3,}|_{3,})$")), QString()},
  };
  QString out = text;
  for (const auto& [pattern, replacement] : steps) out = replacedByTemplate(out, pattern, replacement);
  return out;
}

// Reads two digits at a time after removing spaces, so "48 69" gives "Hi". A pair that is no hex
// number is skipped; bytes that are not valid UTF-8 in the end give the input back.
QString hexDecode(const QString& text) {
  const QString compact = QString(text).remove(u' ');
  QByteArray bytes;
  for (qsizetype i = 0; i < compact.size(); i += 2) {
    // With an odd number of digits the last piece is a single digit and makes a byte of its own:
    // "486" gives 0x48 and 0x06.
    QString piece = compact.mid(i, 2);
    if (piece.startsWith(u'+')) piece.remove(0, 1);
    bool ok = false;
    const uint value = piece.toUInt(&ok, 16);
    if (ok && !piece.isEmpty() && value <= 0xFF) bytes.append(char(value));
  }
  return utf8(bytes).value_or(text);
}

QString urlEncode(const QString& text) {
  // These characters stay as they are besides the letters and digits that are never escaped. "%"
  // is not among them, so an existing "%20" becomes "%2520"; é becomes "%C3%A9".
  static const QByteArray allowed = QByteArrayLiteral("-._~!$&'()*+,;=:@/?");
  return QString::fromLatin1(text.toUtf8().toPercentEncoding(allowed));
}

QString rot13(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const ushort u = c.unicode();
    // The remainder wraps the second half of the alphabet: n is 13, 13 + 13 is 26, and 26 % 26 is
    // 0, which is a. Running it twice restores the text; other characters are not touched.
    if (u >= 'a' && u <= 'z') c = QChar(ushort('a' + (u - 'a' + 13) % 26));
    else if (u >= 'A' && u <= 'Z') c = QChar(ushort('A' + (u - 'A' + 13) % 26));
  }
  return out;
}

QString morse(const QString& text) {
  static const QHash<char32_t, QString> table = [] {
    const char* const letters[] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",
                                   "....", "..",   ".---", "-.-",  ".-..", "--",   "-.",
                                   "---",  ".--.", "--.-", ".-.",  "...",  "-",    "..-",
                                   "...-", ".--",  "-..-", "-.--", "--.."};
    const char* const digits[] = {"-----", ".----", "..---", "...--", "....-",
                                  ".....", "-....", "--...", "---..", "----."};
    QHash<char32_t, QString> map;
    // The position in the array decides the letter, so the codes must stay in alphabetical order,
    // and the digits below in order from 0 to 9.
    for (int i = 0; i < 26; ++i) map.insert(char32_t('A' + i), QString::fromLatin1(letters[i]));
    for (int i = 0; i < 10; ++i) map.insert(char32_t('0' + i), QString::fromLatin1(digits[i]));
    const std::pair<char, const char*> others[] = {
        {' ', "/"},       {'.', ".-.-.-"}, {',', "--..--"}, {'?', "..--.."}, {'!', "-.-.--"},
        {'\'', ".----."}, {'/', "-..-."},  {'(', "-.--."},  {')', "-.--.-"}, {'&', ".-..."},
        {':', "---..."},  {';', "-.-.-."}, {'=', "-...-"},  {'+', ".-.-."},  {'-', "-....-"},
        {'_', "..--.-"},  {'"', ".-..-."}, {'@', ".--.-."}};
    for (const auto& [c, code] : others) map.insert(char32_t(c), QString::fromLatin1(code));
    return map;
  }();
  QStringList codes;
  // Upper-cased first because the table knows only capitals. Codes are joined by spaces and a
  // space itself has the code "/", so "SOS a" gives "... --- ... / .-".
  for (const QString& g : graphemes(text.toUpper())) {
    const QList<uint> scalars = g.toUcs4();
    // A grapheme of several code points, or one without a code, is passed through as it is.
    if (scalars.size() == 1 && table.contains(scalars.first()))
      codes.append(table.value(scalars.first()));
    else
      codes.append(g);
  }
  return codes.join(u' ');
}

// Hashes the UTF-8 bytes, not the UTF-16 form in memory, and writes lower-case hex.
QString digest(const QString& text, QCryptographicHash::Algorithm algorithm) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

QString textFormatting(const QString& action, const QString& text,
                       const QMap<QString, QString>& parameters) {
  bool handled = false;
  // The line actions are tried first, so a name handled there never reaches the comparisons below.
  const QString lines = linesAction(action, text, parameters, &handled);
  if (handled) return lines;
  if (action == u"uppercase") return text.toUpper();
  if (action == u"lowercase") return text.toLower();
  // Differs from capitalize_words only in using the system's locale for changing case instead of
  // the C locale.
  if (action == u"title_case") return capitalizedWords(text, QLocale::system());
  if (action == u"capitalize_words") return capitalizedWords(text);
  if (action == u"capitalize_sentences") return capitalizeSentences(text);
  if (action == u"camel_case" || action == u"pascal_case") {
    const QStringList words = splitIntoWords(text);
    if (words.isEmpty()) return action == u"camel_case" ? text : QString();
    QString out;
    // "user_name id" becomes "userNameId" in camel case and "UserNameId" in Pascal case.
    // capitalizedWords also lowers the rest of a word, so "XMLParser" gives "Xmlparser" in Pascal
    // case.
    for (qsizetype i = 0; i < words.size(); ++i)
      out += i == 0 && action == u"camel_case" ? words[i].toLower() : capitalizedWords(words[i]);
    return out;
  }
  if (action == u"snake_case" || action == u"screaming_snake_case" || action == u"kebab_case" ||
      action == u"dot_case") {
    // "fooBar baz" becomes "foo_bar_baz", "FOO_BAR_BAZ", "foo-bar-baz" or "foo.bar.baz", depending
    // on the action.
    QStringList words = splitIntoWords(text);
    for (QString& word : words) word = word.toLower();
    const QChar separator = action == u"kebab_case" ? u'-' : action == u"dot_case" ? u'.' : u'_';
    const QString joined = words.join(separator);
    return action == u"screaming_snake_case" ? joined.toUpper() : joined;
  }
  if (action == u"mocking_spongebob") return mocking(text);
  if (action == u"slugify") return slugify(text);
  if (action == u"remove_accents") return withoutAccents(text);
  if (action == u"trim_whitespace") return trimmedOfWhitespace(text);
  // The pattern takes line breaks as well, so several lines are merged into one.
  if (action == u"remove_extra_spaces")
    return replacedByPattern(text, QStringLiteral("\\s+"), QStringLiteral(" ")).trimmed();
  // A whole run of breaks becomes one space, so CR LF does not leave two.
  if (action == u"remove_line_breaks")
    return replacedByPattern(text, QStringLiteral("[\\r\\n]+"), QStringLiteral(" ")).trimmed();
  if (action == u"remove_all_spacing") return replacedByPattern(text, QStringLiteral("\\s+"), {});
  // Removes only the space and the tab; line breaks stay, unlike in remove_all_spacing.
  if (action == u"remove_whitespaces") return QString(text).remove(u' ').remove(u'\t');
  if (action == u"trim_leading_whitespace")
    return perLine(text, [](const QString& line) {
      return replacedByPattern(line, QStringLiteral("^\\s+"), {});
    });
  // Without a multiline option this works at the end of the text, and since \s includes line
  // breaks, blank lines at the end disappear too. The next action trims every line instead.
  if (action == u"trim_trailing_spaces") return replacedByPattern(text, QStringLiteral("\\s+$"), {});
  if (action == u"trim_trailing_spaces_all_lines")
    return perLine(text, [](const QString& line) {
      return replacedByPattern(line, QStringLiteral("\\s+$"), {});
    });
  // Stops at the first character from the end that is no CR or LF, so spaces before the breaks
  // stay.
  if (action == u"trim_trailing_newlines")
    return replacedByPattern(text, QStringLiteral("[\\r\\n]+$"), {});
  // Works anywhere in the text, not just at line starts: six spaces become a tab and two spaces.
  if (action == u"spaces_to_tabs") return QString(text).replace(QStringLiteral("    "), QStringLiteral("\t"));
  if (action == u"tabs_to_spaces") return QString(text).replace(QStringLiteral("\t"), QStringLiteral("    "));
  if (action == u"smart_to_straight_quotes") return smartToStraight(text);
  // Straightens the quotes first, then maps the two dashes, the ellipsis and the no-break space;
  // other characters pass unchanged.
  if (action == u"sanitize_for_ascii")
    return replaced(smartToStraight(text),
                    {{"\u2014", "-"}, {"\u2013", "-"}, {"\u2026", "..."}, {"\u00A0", " "}});
  if (action == u"straight_to_smart_quotes") return straightToSmartQuotes(text);
  if (action == u"csv_to_lines") {
    // The blanks around each piece are trimmed, so "a, b" gives "a" and "b" without a leading
    // space.
    QStringList pieces = text.split(u',');
    for (QString& piece : pieces) piece = trimmedHorizontal(piece);
    return joinLines(pieces);
  }
  if (action == u"reverse_text") {
    // Reversing graphemes and not UTF-16 units keeps accents on their letters and surrogate pairs
    // in order.
    QStringList parts = graphemes(text);
    std::reverse(parts.begin(), parts.end());
    return parts.join(QString());
  }
  if (action == u"reverse_words") {
    // Splitting at each single space keeps empty pieces, so a run of spaces survives at the
    // mirrored place.
    QStringList words = text.split(u' ');
    std::reverse(words.begin(), words.end());
    return words.join(u' ');
  }
  if (action == u"wrap_in_quotes") return u'"' + text + u'"';
  if (action == u"wrap_in_single_quotes") return u'\'' + text + u'\'';
  if (action == u"wrap_in_brackets") return u'[' + text + u']';
  if (action == u"wrap_in_parentheses") return u'(' + text + u')';
  if (action == u"word_count") return wordCount(text);
  // The input text plays no part in this result.
  if (action == u"generate_uuid") return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  fail(Kind::unsupportedAction, action);
}

QString urlCleaning(const QString& action, const QString& text) {
  if (action == u"remove_tracking") return URLTrackingCleaner::shared().cleanURL(text, false).cleanedURL;
  if (action == u"decode_url") return percentDecodedOrSame(text);
  fail(Kind::unsupportedAction, action);
}

QString codeFormatting(const QString& action, const QString& text) {
  if (action == u"format_json")
    return json(
        text, QJsonDocument::Indented,
        QT_TRANSLATE_NOOP("TransformationEngine", "Could not convert formatted data to string"));
  if (action == u"minify_json")
    return json(
        text, QJsonDocument::Compact,
        QT_TRANSLATE_NOOP("TransformationEngine", "Could not convert minified data to string"));
  if (action == u"html_encode")
    return replaced(text, {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&#39;"}});
  if (action == u"html_decode")
    return replaced(text, {{"&amp;", "&"},
                           {"&lt;", "<"},
                           {"&gt;", ">"},
                           {"&quot;", "\""},
                           {"&#39;", "'"},
                           {"&#x27;", "'"},
                           {"&nbsp;", " "}});
  if (action == u"base64_encode") return QString::fromLatin1(text.toUtf8().toBase64());
  if (action == u"base64_decode") {
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    // Checked before decoding: the length must be a multiple of four and "=" may stand only at the
    // end. "YWI=" passes and gives "ab"; "YWI" is refused.
    if (text.size() % 4 != 0 || !base64.match(text).hasMatch())
      fail(Kind::transformationFailed,
           QCoreApplication::translate("TransformationEngine", "Invalid Base64 string"));
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Well-formed Base64 can still hold bytes that are not UTF-8; that ends in the same error as a
    // failed decoding.
    const std::optional<QString> out = decoded ? utf8(*decoded) : std::nullopt;
    if (!out)
      fail(Kind::transformationFailed,
           QCoreApplication::translate("TransformationEngine", "Invalid Base64 string"));
    return *out;
  }
  // Needs a closing ">", so "a < b" with none after it stays whole.
  if (action == u"strip_html_tags") return replacedByPattern(text, QStringLiteral("<[^>]+>"), {});
  if (action == u"strip_markdown") return stripMarkdown(text);
  if (action == u"hex_encode") return QString::fromLatin1(text.toUtf8().toHex());
  if (action == u"hex_decode") return hexDecode(text);
  if (action == u"url_encode") return urlEncode(text);
  if (action == u"url_decode") return percentDecodedOrSame(text);
  if (action == u"rot13") return rot13(text);
  if (action == u"md5_hash") return digest(text, QCryptographicHash::Md5);
  if (action == u"sha256_hash") return digest(text, QCryptographicHash::Sha256);
  if (action == u"morse_code") return morse(text);
  if (action == u"escape_newlines") return replaced(text, {{"\n", "\\n"}, {"\r", "\\r"}});
  if (action == u"unescape_newlines") return replaced(text, {{"\\n", "\n"}, {"\\r", "\r"}});
  if (action == u"escape_regex") return QRegularExpression::escape(text);
  if (action == u"extract_emails")
    return extractMatches(text, QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
  // A match runs up to white space, an angle bracket or a quote, so a full stop right after a URL
  // is part of it.
  if (action == u"extract_urls") return extractMatches(text, QStringLiteral("https?://[^\\s<>\"']+"));
  if (action == u"extract_numbers") return extractMatches(text, QStringLiteral("-?\\d+\\.?\\d*"));
  fail(Kind::unsupportedAction, action);
}

QString sanitization(const QString& action, const QString& text) {
  if (action == u"remove_emails")
    return replacedByPattern(
        text, QStringLiteral("\\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Z|a-z]{2,}\\b"),
        QStringLiteral("[EMAIL]"));
  // Matches ten digits grouped 3-3-4, with an optional hyphen or dot between the groups; a space
  // between them prevents the match.
  if (action == u"remove_phone_numbers")
    return replacedByPattern(text, QStringLiteral("\\b\\d{3}[-.]?\\d{3}[-.]?\\d{4}\\b"),
                             QStringLiteral("[PHONE]"));
  // A QString carries no formatting, so handing the text back is all there is to do.
  if (action == u"clear_formatting") return text;
  fail(Kind::unsupportedAction, action);
}

QString customMacro(const QString& action, const QString& text,
                    const QMap<QString, QString>& parameters) {
  // Tells a missing parameter, which fails, from one that is present but empty, which is accepted:
  // an empty prefix leaves the text as it was.
  const auto parameter = [&parameters](const char* key) {
    const auto it = parameters.constFind(QString::fromLatin1(key));
    if (it == parameters.cend()) fail(Kind::invalidParameters);
    return it.value();
  };
  if (action == u"prepend_text") return parameter("prefix") + text;
  if (action == u"append_text") return text + parameter("suffix");
  if (action == u"regex_replace") {
    const QString pattern = parameter("pattern");
    // Read before the pattern is compiled, so a missing replacement is reported as invalid
    // parameters even when the pattern is malformed too.
    const QString replacement = parameter("replacement");
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) fail(Kind::transformationFailed, expression.errorString());
    // With the pattern "(\w+)=(\w+)" and the replacement "$2=$1" the text "a=b" becomes "b=a".
    return replacedByTemplate(text, expression, replacement);
  }
  fail(Kind::unsupportedAction, action);
}

// The action is checked before the type is looked at, so a rule without one fails the same way in
// every family. The same action name may mean nothing in another family and then ends there as
// unsupported.
QString executeAction(const TransformRule& rule, const QString& text) {
  const auto action = rule.parameters.constFind(QStringLiteral("action"));
  if (action == rule.parameters.cend()) fail(Kind::invalidParameters);
  // There is no default case, so compilers can warn when a new enumerator is not handled here.
  switch (rule.type) {
    case TransformRuleType::textFormatting:
      return textFormatting(*action, text, rule.parameters);
    case TransformRuleType::urlCleaning:
      return urlCleaning(*action, text);
    case TransformRuleType::codeFormatting:
      return codeFormatting(*action, text);
    case TransformRuleType::sanitization:
      return sanitization(*action, text);
    case TransformRuleType::customMacro:
      return customMacro(*action, text, rule.parameters);
  }
  fail(Kind::unsupportedAction, *action);
}

}  // namespace

// Only the first two kinds show detail; for the others it has no effect on the text.
QString TransformationError::description() const {
  switch (kind) {
    case Kind::unsupportedAction:
      return QCoreApplication::translate("TransformationError",
                                         "Unsupported transformation action: %1")
          .arg(detail);
    case Kind::transformationFailed:
      return QCoreApplication::translate("TransformationError", "Transformation failed: %1")
          .arg(detail);
    case Kind::ruleDisabled:
      return QCoreApplication::translate("TransformationError", "Transform rule is disabled");
    case Kind::conditionNotMet:
      return QCoreApplication::translate("TransformationError", "Transform condition not met");
    case Kind::invalidParameters:
      return QCoreApplication::translate("TransformationError",
                                         "Invalid transformation parameters");
  }
  return {};
}

TransformationEngine& TransformationEngine::shared() {
  // Created on the first call and shared by all later ones.
  static TransformationEngine engine;
  return engine;
}

// Asks for a scheme and a host, so a bare host name fails for want of a scheme and a "mailto:"
// link for want of a host. Other schemes than http pass, and white space around the text does not
// matter.
bool TransformationEngine::isURL(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

// A rough test by substring: one marker anywhere is enough, case-sensitively, so the sentence "a
// first class seat" counts as code.
bool TransformationEngine::looksLikeCode(const QString& text) {
  static const char* const markers[] = {"{",    "}",    "[",      "]",       "function", "class",
                                        "var ", "let ", "const ", "import ", "#include"};
  for (const char* marker : markers)
    if (text.contains(QLatin1String(marker))) return true;
  return false;
}

bool TransformationEngine::evaluateCondition(const TransformRule& rule, const QString& text) {
  switch (rule.condition) {
    case TransformCondition::always:
      return true;
    case TransformCondition::textOnly:
      // Both tests must fail. They do not exclude each other: a URL with "class" in its path meets
      // urlOnly as well as codeOnly.
      return !isURL(text) && !looksLikeCode(text);
    case TransformCondition::urlOnly:
      return isURL(text);
    case TransformCondition::codeOnly:
      return looksLikeCode(text);
    case TransformCondition::minLength: {
      // A missing or unreadable number makes the condition false instead of being ignored. The
      // bound is inclusive and counts graphemes: "5" accepts a text of exactly five.
      const std::optional<qint64> n = readNumber(rule.conditionValue);
      return n && graphemeCount(text) >= *n;
    }
    case TransformCondition::maxLength: {
      const std::optional<qint64> n = readNumber(rule.conditionValue);
      // Inclusive as well; a negative limit can never be met.
      return n && graphemeCount(text) <= *n;
    }
    case TransformCondition::containsText:
      // The test for an empty value is needed because every text contains the empty string, which
      // would turn this condition into "always".
      return rule.conditionValue && !rule.conditionValue->isEmpty() &&
             text.contains(*rule.conditionValue, Qt::CaseSensitive);
  }
  return false;
}

TransformationEngine::Result TransformationEngine::apply(const TransformRule& rule,
                                                         const QString& text) const {
  // This refusal and the next return before the delegate is involved, so it hears only of actions
  // that were actually tried.
  if (!rule.isEnabled) return {std::nullopt, TransformationError{Kind::ruleDisabled, {}}};
  if (!evaluateCondition(rule, text))
    return {std::nullopt, TransformationError{Kind::conditionNotMet, {}}};
  try {
    const QString out = executeAction(rule, text);
    // Called before apply returns, with the text as it was before and after this one rule; within
    // a chain the former is the previous rule's output.
    if (m_delegate) m_delegate->engineDidTransform(text, out, rule.name);
    // Either the text or the error is set, never both. An empty output is still a success, so
    // callers must test for presence and not for emptiness.
    return {out, std::nullopt};
  } catch (const Failure& failure) {
    // Catches what fail threw at any depth below executeAction; the partly built output is lost
    // and only the error goes out.
    if (m_delegate) m_delegate->engineDidFail(text, rule.name, failure.error);
    return {std::nullopt, failure.error};
  }
}

QString TransformationEngine::applyAutomatic(const QString& text,
                                             const QList<TransformRule>& rules) const {
  QList<TransformRule> chain;
  // A manual rule stays out of the chain even when it is enabled.
  for (const TransformRule& rule : rules)
    if (rule.isEnabled && rule.runsOnCapture()) chain.append(rule);
  // Highest priority first. Equal ones keep the order of the caller's list, which needs the stable
  // sort: priorities 0, 5, 0 run as 5, the first 0, the second 0.
  std::stable_sort(chain.begin(), chain.end(), [](const TransformRule& a, const TransformRule& b) {
    return a.priority > b.priority;
  });
  TransformationLog::line(
      QString::asprintf("   [Engine] Processing %d automatic rules...", int(chain.size())));
  QString current = text;
  for (const TransformRule& rule : chain) {
    // The pointers from qUtf8Printable live only until the end of this statement, so they must not
    // be stored for later use.
    TransformationLog::line(QString::asprintf(
        "   [Engine] Trying rule %s (trigger: %s, enabled: true)",
        qUtf8Printable(TransformationLog::ruleId(rule.id)),
        qUtf8Printable(TransformRaw::of(rule.trigger))));
    // The condition is tested against the text as changed so far, so an earlier rule can make a
    // later one apply or drop out.
    const Result result = apply(rule, current);
    if (result.text) {
      TransformationLog::line(
          QString::asprintf("   [Engine] \u2705 Rule %s succeeded",
                            qUtf8Printable(TransformationLog::ruleId(rule.id))));
      // Only a success moves the text on. After a failure, an unmet condition included, the next
      // rule gets the same text and the chain goes on.
      current = *result.text;
    } else {
      TransformationLog::line(QString::asprintf(
          "   [Engine] \u274C Rule %s failed: %s", qUtf8Printable(TransformationLog::ruleId(rule.id)),
          qUtf8Printable(result.error ? result.error->description() : QString())));
    }
  }
  // Flushed once per chain and not per rule, also when no rule ran.
  std::fflush(stdout);
  return current;
}
