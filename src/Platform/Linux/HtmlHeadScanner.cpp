// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/HtmlHeadScanner.h"

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <utility>

#include <QHash>
#include <QStringDecoder>

namespace {

// Pulls the title, the Open Graph title and image and the icon address out of raw HTML without
// building a document tree. scan() settles the encoding first: a byte order mark, then the HTTP
// charset, then one named by a <meta> found in a trial pass. scanBytes() moves from one '<' to the
// next, with readTag() splitting tags into attributes and decodeText() turning raw values into
// text. It stops at the end of the head or where the input breaks off, so a partly received page
// still yields what was found so far.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == ':' || c == '_';
}

// Position of `needle` (ASCII, lower-case) at or after `from`, ignoring case; -1 when absent.
qsizetype findNoCase(const QByteArray& haystack, const char* needle, qsizetype from) {
  const qsizetype length = qstrlen(needle);
  for (qsizetype i = from; i + length <= haystack.size(); ++i) {
    if (qstrnicmp(haystack.constData() + i, needle, length) == 0) return i;
  }
  return -1;
}

// Bytes that are not valid UTF-8 are read as Latin-1, where each byte stands for a character, so
// this always gives some text.
QString toText(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

// The bytes in `encoding` as UTF-8 (iconv's names; what cannot be converted is dropped), or
// nullopt when iconv does not know the encoding.
std::optional<QByteArray> toUtf8(const QByteArray& bytes, QByteArray encoding) {
  // Browsers read pages labelled Latin-1 or ASCII as Windows-1252.
  if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "us-ascii" ||
      encoding == "ascii")
    encoding = "windows-1252";
  iconv_t converter = ::iconv_open("UTF-8", encoding.constData());
  if (converter == iconv_t(-1)) return std::nullopt;
  QByteArray out;
  out.reserve(bytes.size() * 2);
  // A copy of its own, since iconv takes a pointer to non-const input and moves it forward.
  QByteArray input = bytes;
  char* in = input.data();
  size_t inLeft = size_t(input.size());
  char buffer[4096];
  while (inLeft > 0) {
    char* o = buffer;
    size_t outLeft = sizeof buffer;
    const size_t done = ::iconv(converter, &in, &inLeft, &o, &outLeft);
    // Appended even when the call reports an error, because iconv has by then converted everything
    // up to the point where it stopped.
    out.append(buffer, qsizetype(sizeof buffer - outLeft));
    if (done == size_t(-1)) {
      // The output buffer is full, which is no fault of the input: `in` already stands at the
      // first unconverted byte, and the next round goes on with an empty buffer.
      if (errno == E2BIG) continue;
      // An invalid or cut sequence: passed over.
      if (inLeft == 0) break;
      // Stepping over one byte guarantees progress; without it iconv would stop at the same place
      // forever.
      ++in;
      --inLeft;
    }
  }
  ::iconv_close(converter);
  return out;
}

// The encoding a byte order mark names, and its length.
std::pair<QByteArray, int> byteOrderMark(const QByteArray& s) {
  if (s.startsWith("\xEF\xBB\xBF")) return {"utf-8", 3};
  if (s.startsWith("\xFF\xFE")) return {"utf-16le", 2};
  if (s.startsWith("\xFE\xFF")) return {"utf-16be", 2};
  return {{}, 0};
}

struct Tag {
  QByteArray name;                           // lower-case
  QHash<QByteArray, QByteArray> attributes;  // lower-case names, raw values
  qsizetype end = -1;                        // index just after '>' (or the input's size)
};

// Reads the tag that starts at `start` (the '<'); `start + 1` is a name character.
Tag readTag(const QByteArray& s, qsizetype start) {
  // For example, <link rel="icon" href=/f.png> gives the name "link", rel "icon" and href
  // "/f.png", with `end` just after the '>'. Input that breaks off inside the tag gives the
  // attributes read so far and `end` at the input's size.
  Tag tag;
  qsizetype i = start + 1;
  while (i < s.size() && isNameChar(s[i])) tag.name.append(char(std::tolower(s[i++])));
  while (i < s.size()) {
    while (i < s.size() && (isSpace(s[i]) || s[i] == '/')) ++i;
    if (i >= s.size()) break;
    if (s[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    QByteArray name;
    // The name may come out empty when a stray '=' stands here; the branch below then consumes it,
    // so the loop still advances, and the nameless value is discarded.
    while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/')
      name.append(char(std::tolower(s[i++])));
    while (i < s.size() && isSpace(s[i])) ++i;
    QByteArray value;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      // Within quotes a '>' belongs to the value and does not end the tag. Without a closing quote
      // the rest of the input becomes the value.
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const char quote = s[i++];
        const qsizetype close = s.indexOf(quote, i);
        const qsizetype stop = close < 0 ? s.size() : close;
        value = s.mid(i, stop - i);
        i = close < 0 ? s.size() : close + 1;
      } else {
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>') value.append(s[i++]);
      }
    }
    // The first of two attributes with the same name counts, as in browsers.
    if (!name.isEmpty() && !tag.attributes.contains(name)) tag.attributes.insert(name, value);
  }
  tag.end = s.size();
  return tag;
}

}  // namespace

namespace HtmlHeadScanner {

QByteArray charsetOfContentType(const QByteArray& contentType) {
  for (const QByteArray& part : contentType.split(';')) {
    const QByteArray parameter = part.trimmed();
    // The 8 below is the length of "charset=". From `text/html; Charset="UTF-8"` the result is
    // "utf-8".
    if (!parameter.toLower().startsWith("charset=")) continue;
    QByteArray value = parameter.mid(8).trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    return value.trimmed().toLower();
  }
  return {};
}

QString decodeText(const QByteArray& raw) {
  static const QHash<QString, QString> named = {
      {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
      {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
      {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")},
  };
  const QString text = toText(raw);
  QString out;
  out.reserve(text.size());
  // One pass, in which replaced text is not read again: "&amp;lt;" becomes "&lt;" and not "<".
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out.append(text[i]);
      continue;
    }
    const qsizetype semicolon = text.indexOf(u';', i + 1);
    // A semicolon further off is taken to belong to the text, not to an entity. The limit leaves 9
    // characters between '&' and ';', enough for "#x10FFFF".
    if (semicolon < 0 || semicolon - i > 10) {
      out.append(text[i]);
      continue;
    }
    const QString entity = text.mid(i + 1, semicolon - i - 1);
    QString replacement;
    if (entity.startsWith(u'#')) {
      bool ok = false;
      const uint code = (entity.size() > 1 && (entity[1] == u'x' || entity[1] == u'X'))
                            ? entity.mid(2).toUInt(&ok, 16)
                            : entity.mid(1).toUInt(&ok, 10);
      // Zero, surrogates and numbers beyond Unicode's range give no character, so such a reference
      // stays in the text as written. "&#x41;" gives "A".
      if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
        const char32_t c = code;
        replacement = QString::fromUcs4(&c, 1);
      }
    } else {
      replacement = named.value(entity.toLower());
    }
    // Only the '&' is copied here; the characters after it follow as ordinary text in the next
    // rounds.
    if (replacement.isEmpty()) {
      out.append(text[i]);
      continue;
    }
    out.append(replacement);
    i = semicolon;
  }
  // Also trims the ends and turns line breaks and runs of spaces into single spaces, so a blank
  // title comes out empty.
  return out.simplified();
}

namespace {

// Scans UTF-8 (or ASCII-compatible) bytes; `metaCharset`, when given, gets the charset the first
// <meta> that names one names.
Result scanBytes(const QByteArray& s, QByteArray* metaCharset) {
  Result result;
  std::optional<QString> plainIcon;
  std::optional<QString> touchIcon;
  qsizetype i = 0;
  while (i < s.size()) {
    const qsizetype open = s.indexOf('<', i);
    if (open < 0 || open + 1 >= s.size()) break;
    const char next = s[open + 1];
    // Tested before the general '!' case, because a comment may contain '>' and ends only at
    // "-->".
    if (s.mid(open, 4) == "<!--") {
      const qsizetype close = s.indexOf("-->", open + 4);
      if (close < 0) break;
      i = close + 3;
      continue;
    }
    if (next == '!' || next == '?') {
      const qsizetype close = s.indexOf('>', open);
      if (close < 0) break;
      i = close + 1;
      continue;
    }
    if (next == '/') {
      const qsizetype close = s.indexOf('>', open);
      // Without a '>' the name runs to the end of the input, so a page cut right after "</head"
      // still counts as having a complete head.
      QByteArray name = s.mid(open + 2, (close < 0 ? s.size() : close) - open - 2).trimmed();
      if (name.toLower() == "head") {
        result.reachedEndOfHead = true;
        break;
      }
      if (close < 0) break;
      i = close + 1;
      continue;
    }
    // A '<' in plain text, as in "a < b", starts no tag; the search resumes just after it.
    if (!isNameChar(next)) {
      i = open + 1;
      continue;
    }
    const Tag tag = readTag(s, open);
    i = tag.end;
    if (tag.name == "body") {
      result.reachedEndOfHead = true;
      break;
    }
    // The content of these elements is text, not markup. Were it scanned, a "<body>" inside a
    // script's string would end the search too early.
    if (tag.name == "script" || tag.name == "style" || tag.name == "title" ||
        tag.name == "textarea") {
      const QByteArray closing = "</" + tag.name;
      const qsizetype close = findNoCase(s, closing.constData(), i);
      const qsizetype stop = close < 0 ? s.size() : close;
      // An empty title is not stored, so a later one can still count. An unclosed title gives the
      // rest of the input, after which the scan ends.
      if (tag.name == "title" && !result.title) {
        const QString title = decodeText(s.mid(i, stop - i));
        if (!title.isEmpty()) result.title = title;
      }
      if (close < 0) break;
      const qsizetype gt = s.indexOf('>', close);
      i = gt < 0 ? s.size() : gt + 1;
      continue;
    }
    if (tag.name == "meta") {
      // Goes on until a tag has named a charset. Within one tag the charset attribute goes before
      // the http-equiv form.
      if (metaCharset && metaCharset->isEmpty()) {
        if (tag.attributes.contains("charset"))
          *metaCharset = tag.attributes.value("charset").trimmed().toLower();
        else if (tag.attributes.value("http-equiv").trimmed().toLower() == "content-type")
          *metaCharset = charsetOfContentType(tag.attributes.value("content"));
      }
      QByteArray key = tag.attributes.value("property").trimmed().toLower();
      if (key.isEmpty()) key = tag.attributes.value("name").trimmed().toLower();
      if (!tag.attributes.contains("content")) continue;
      const QString content = decodeText(tag.attributes.value("content"));
      if (content.isEmpty()) continue;
      // The first non-empty value of each kind is kept; later ones do not replace it.
      if (key == "og:title" && !result.ogTitle) result.ogTitle = content;
      if ((key == "og:image" || key == "og:image:url" || key == "og:image:secure_url") &&
          !result.ogImage)
        result.ogImage = content;
      continue;
    }
    if (tag.name == "link") {
      // `rel` is a list of words, so "shortcut icon" matches "icon" as well.
      const QList<QByteArray> rel = tag.attributes.value("rel").toLower().simplified().split(' ');
      const QString href = decodeText(tag.attributes.value("href"));
      if (href.isEmpty()) continue;
      if ((rel.contains("apple-touch-icon") || rel.contains("apple-touch-icon-precomposed")) &&
          !touchIcon)
        touchIcon = href;
      else if (rel.contains("icon") && !plainIcon)
        plainIcon = href;
    }
  }
  // The two kinds are gathered apart so that a touch icon is preferred wherever it stands in the
  // head.
  result.iconHref = touchIcon ? touchIcon : plainIcon;
  return result;
}

}  // namespace

Result scan(const QByteArray& html, const QByteArray& httpCharset) {
  const auto [bom, bomLength] = byteOrderMark(html);
  const QByteArray body = bomLength ? html.mid(bomLength) : html;
  // A byte order mark outranks the HTTP header, as it is part of the bytes themselves.
  QByteArray encoding = bomLength ? bom : httpCharset.trimmed().toLower();
  if (encoding.isEmpty()) {
    QByteArray named;
    // The trial pass works because tag and attribute names are ASCII in the encodings a page can
    // name this way. When it names none or UTF-8, its result is already the answer and no second
    // pass is needed.
    Result asUtf8 = scanBytes(body, &named);
    // A page cannot name UTF-16 from inside itself: its bytes would not have been readable.
    if (named.isEmpty() || named == "utf-8" || named == "utf8" || named.startsWith("utf-16"))
      return asUtf8;
    encoding = named;
  }
  if (encoding == "utf-8" || encoding == "utf8") return scanBytes(body, nullptr);
  if (const std::optional<QByteArray> converted = toUtf8(body, encoding))
    return scanBytes(*converted, nullptr);
  // iconv does not know the encoding: the bytes are scanned as they are, and toText falls back to
  // Latin-1 where they are not UTF-8.
  return scanBytes(body, nullptr);
}

}  // namespace HtmlHeadScanner
