#include "Text/TransformationEngine.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Text/URLTrackingCleaner.h"

namespace {

using Kind = TransformationError::Kind;

struct Failure {
  TransformationError error;
};

[[noreturn]] void fail(Kind kind, const QString& detail = {}) { throw Failure{{kind, detail}}; }

qsizetype graphemeCount(const QString& text) {
  qsizetype count = 0;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  while (finder.toNextBoundary() > 0) ++count;
  return count;
}

// An optional sign and ASCII digits only, within 64 bits.
std::optional<qint64> readNumber(const std::optional<QString>& value) {
  static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
  if (!value || !number.match(*value).hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 n = value->toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}

QString trimmedOfWhitespace(const QString& text) { return text.trimmed(); }

std::optional<QString> utf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

QString capitalizedWords(const QString& text) {
  QString out = text.toLower();
  bool atWordStart = true;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    if (c.isLetterOrNumber()) {
      if (atWordStart) out[i] = c.toUpper();
      atWordStart = false;
    } else if (!c.isMark()) {
      atWordStart = true;
    }
  }
  return out;
}

QString json(const QString& text, QJsonDocument::JsonFormat format, const char* writeReason) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) fail(Kind::transformationFailed, error.errorString());
  if (!document.isObject() && !document.isArray())
    fail(Kind::transformationFailed, QStringLiteral("The top level is neither an object nor an array"));
  const std::optional<QString> written = utf8(document.toJson(format));
  if (!written) fail(Kind::transformationFailed, QString::fromLatin1(writeReason));
  QString out = *written;
  if (format == QJsonDocument::Indented && out.endsWith(u'\n')) out.chop(1);
  return out;
}

QString percentDecodedOrSame(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') continue;
    if (i + 2 >= text.size() || !std::isxdigit(text[i + 1].toLatin1()) ||
        !std::isxdigit(text[i + 2].toLatin1()))
      return text;
  }
  return utf8(QByteArray::fromPercentEncoding(text.toUtf8())).value_or(text);
}

QString replaced(QString text, std::initializer_list<std::pair<const char*, const char*>> pairs) {
  for (const auto& [from, to] : pairs) text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
  return text;
}

QString textFormatting(const QString& action, const QString& text) {
  if (action == u"uppercase") return text.toUpper();
  if (action == u"lowercase") return text.toLower();
  if (action == u"capitalize_words") return capitalizedWords(text);
  if (action == u"trim_whitespace") return trimmedOfWhitespace(text);
  if (action == u"remove_extra_spaces") {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return QString(text).replace(spaces, QStringLiteral(" ")).trimmed();
  }
  if (action == u"remove_line_breaks") {
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
  }
  fail(Kind::unsupportedAction, action);
}

QString urlCleaning(const QString& action, const QString& text) {
  if (action == u"remove_tracking") return URLTrackingCleaner::shared().cleanURL(text, false).cleanedURL;
  if (action == u"decode_url" || action == u"url_decode") return percentDecodedOrSame(text);
  fail(Kind::unsupportedAction, action);
}

QString codeFormatting(const QString& action, const QString& text) {
  if (action == u"format_json")
    return json(text, QJsonDocument::Indented, "Could not convert formatted data to string");
  if (action == u"minify_json")
    return json(text, QJsonDocument::Compact, "Could not convert minified data to string");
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
    if (text.size() % 4 != 0 || !base64.match(text).hasMatch())
      fail(Kind::transformationFailed, QStringLiteral("Invalid Base64 string"));
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const std::optional<QString> out = decoded ? utf8(*decoded) : std::nullopt;
    if (!out) fail(Kind::transformationFailed, QStringLiteral("Invalid Base64 string"));
    return *out;
  }
  fail(Kind::unsupportedAction, action);
}

QString sanitization(const QString& action, const QString& text) {
  if (action == u"clear_formatting") return text;
  fail(Kind::unsupportedAction, action);
}

QString customMacro(const QString& action, const QString& text,
                    const QMap<QString, QString>& parameters) {
  const auto parameter = [&parameters](const char* key) {
    const auto it = parameters.constFind(QString::fromLatin1(key));
    if (it == parameters.cend()) fail(Kind::invalidParameters);
    return it.value();
  };
  if (action == u"prepend_text") return parameter("prefix") + text;
  if (action == u"append_text") return text + parameter("suffix");
  fail(Kind::unsupportedAction, action);
}

QString executeAction(const TransformRule& rule, const QString& text) {
  const auto action = rule.parameters.constFind(QStringLiteral("action"));
  if (action == rule.parameters.cend()) fail(Kind::invalidParameters);
  switch (rule.type) {
    case TransformRuleType::textFormatting:
      return textFormatting(*action, text);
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

QString TransformationError::description() const {
  switch (kind) {
    case Kind::unsupportedAction:
      return QStringLiteral("Unsupported transformation action: ") + detail;
    case Kind::transformationFailed:
      return QStringLiteral("Transformation failed: ") + detail;
    case Kind::ruleDisabled:
      return QStringLiteral("Transform rule is disabled");
    case Kind::conditionNotMet:
      return QStringLiteral("Transform condition not met");
    case Kind::invalidParameters:
      return QStringLiteral("Invalid transformation parameters");
  }
  return {};
}

TransformationEngine& TransformationEngine::shared() {
  static TransformationEngine engine;
  return engine;
}

bool TransformationEngine::isURL(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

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
      return !isURL(text) && !looksLikeCode(text);
    case TransformCondition::urlOnly:
      return isURL(text);
    case TransformCondition::codeOnly:
      return looksLikeCode(text);
    case TransformCondition::minLength: {
      const std::optional<qint64> n = readNumber(rule.conditionValue);
      return n && graphemeCount(text) >= *n;
    }
    case TransformCondition::maxLength: {
      const std::optional<qint64> n = readNumber(rule.conditionValue);
      return n && graphemeCount(text) <= *n;
    }
    case TransformCondition::containsText:
      return rule.conditionValue && !rule.conditionValue->isEmpty() &&
             text.contains(*rule.conditionValue, Qt::CaseSensitive);
  }
  return false;
}

TransformationEngine::Result TransformationEngine::apply(const TransformRule& rule,
                                                         const QString& text) const {
  if (!rule.isEnabled) return {std::nullopt, TransformationError{Kind::ruleDisabled, {}}};
  if (!evaluateCondition(rule, text))
    return {std::nullopt, TransformationError{Kind::conditionNotMet, {}}};
  try {
    const QString out = executeAction(rule, text);
    if (m_delegate) m_delegate->engineDidTransform(text, out, rule.name);
    return {out, std::nullopt};
  } catch (const Failure& failure) {
    if (m_delegate) m_delegate->engineDidFail(text, rule.name, failure.error);
    return {std::nullopt, failure.error};
  }
}

QString TransformationEngine::applyAutomatic(const QString& text,
                                             const QList<TransformRule>& rules) const {
  QList<TransformRule> chain;
  for (const TransformRule& rule : rules)
    if (rule.isEnabled && rule.runsOnCapture()) chain.append(rule);
  std::stable_sort(chain.begin(), chain.end(), [](const TransformRule& a, const TransformRule& b) {
    return a.priority > b.priority;
  });
  std::printf("   [Engine] Processing %d automatic rules...\n", int(chain.size()));
  QString current = text;
  for (const TransformRule& rule : chain) {
    std::printf("   [Engine] Trying rule: '%s' (trigger: %s, enabled: true)\n",
                qUtf8Printable(rule.name), qUtf8Printable(TransformRaw::of(rule.trigger)));
    const Result result = apply(rule, current);
    if (result.text) {
      std::printf("   [Engine] \u2705 Rule '%s' succeeded\n", qUtf8Printable(rule.name));
      current = *result.text;
    } else {
      std::printf("   [Engine] \u274C Rule '%s' failed: %s\n", qUtf8Printable(rule.name),
                  qUtf8Printable(result.error ? result.error->description() : QString()));
    }
  }
  std::fflush(stdout);
  return current;
}
