// SPDX-License-Identifier: GPL-3.0-or-later
#include "Categories/Category.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Diagnostics/DebugLog.h"

namespace {

const QDateTime& referenceDate() {
  static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
  return date;
}

using DebugLog::idText;

QUuid fixedUuid(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// The first `count` user-perceived characters of `text` (all of it when shorter).
QString leadingGraphemes(const QString& text, qsizetype count) {
  if (text.size() <= count) return text;
  // Below the combining marks (U+0300) every character is one grapheme cluster except a CR LF
  // pair: the clusters are counted by hand when the characters that decide them (at most two
  // per cluster, and the one after the last) all lie there, as most texts' do.
  const qsizetype decisive = std::min(text.size(), 2 * count + 1);
  const QChar* const chars = text.constData();
  if (std::all_of(chars, chars + decisive, [](QChar c) { return c.unicode() < 0x300; })) {
    qsizetype i = 0;
    for (qsizetype taken = 0; taken < count && i < text.size(); ++taken)
      i += (chars[i] == u'\r' && i + 1 < text.size() && chars[i + 1] == u'\n') ? 2 : 1;
    return text.left(i);
  }
  // The boundaries are looked for in a front part of the text first: segmenting a long text
  // whole costs far more than the few thousand characters asked for. A boundary before the end
  // of that part is one of the whole text too (what decides it lies at or before it).
  const qsizetype front = count * 4 + 1;
  if (text.size() > front) {
    const QString part = text.left(front);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
    qsizetype seen = 0;
    while (seen < count && finder.toNextBoundary() >= 0 && finder.position() < front) ++seen;
    if (seen == count) return text.left(finder.position());
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype seen = 0;
  while (seen < count) {
    if (finder.toNextBoundary() < 0) return text;
    ++seen;
  }
  return text.left(finder.position());
}

bool isNewline(QChar c) {
  const char16_t u = c.unicode();
  return u == u'\n' || u == u'\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 ||
         u == 0x2029;
}

}  // namespace

bool Category::operator==(const Category& other) const {
  return id == other.id && name == other.name && color == other.color && icon == other.icon &&
         type == other.type && isVisible == other.isVisible && createdAt == other.createdAt;
}

size_t qHash(const Category& category, size_t seed) {
  return qHashMulti(seed, category.id, category.name, category.color, category.icon,
                    Category::rawValue(category.type), quint8(category.isVisible ? 1 : 0),
                    category.createdAt.toMSecsSinceEpoch());
}

// ---- types --------------------------------------------------------------------------------------

QString Category::rawValue(CategoryType type) {
  switch (type) {
    case CategoryType::userCreated:
      return QStringLiteral("user");
    case CategoryType::smart:
      return QStringLiteral("smart");
    case CategoryType::system:
      return QStringLiteral("system");
  }
  return QString();
}

std::optional<CategoryType> Category::categoryTypeFromRawValue(const QString& raw) {
  for (CategoryType type : allCategoryTypes())
    if (rawValue(type) == raw) return type;
  return std::nullopt;
}

const QList<CategoryType>& Category::allCategoryTypes() {
  static const QList<CategoryType> all = {CategoryType::userCreated, CategoryType::smart,
                                          CategoryType::system};
  return all;
}

QString Category::displayName(CategoryType type) {
  switch (type) {
    case CategoryType::userCreated:
      return LocalizedStrings::localized(QStringLiteral("category.type.custom"));
    case CategoryType::smart:
      return LocalizedStrings::localized(QStringLiteral("category.type.smart"));
    case CategoryType::system:
      return LocalizedStrings::localized(QStringLiteral("category.type.system"));
  }
  return QString();
}

QString Category::rawValue(SmartCategoryID id) {
  switch (id) {
    case SmartCategoryID::pinned:
      return QStringLiteral("smart.pinned");
    case SmartCategoryID::text:
      return QStringLiteral("smart.text");
    case SmartCategoryID::images:
      return QStringLiteral("smart.images");
    case SmartCategoryID::files:
      return QStringLiteral("smart.files");
    case SmartCategoryID::urls:
      return QStringLiteral("smart.urls");
    case SmartCategoryID::code:
      return QStringLiteral("smart.code");
    case SmartCategoryID::colors:
      return QStringLiteral("smart.colors");
    case SmartCategoryID::passwords:
      return QStringLiteral("smart.passwords");
  }
  return QString();
}

std::optional<SmartCategoryID> Category::smartCategoryIDFromRawValue(const QString& raw) {
  for (SmartCategoryID id : allSmartCategoryIDs())
    if (rawValue(id) == raw) return id;
  return std::nullopt;
}

const QList<SmartCategoryID>& Category::allSmartCategoryIDs() {
  static const QList<SmartCategoryID> all = {
      SmartCategoryID::pinned, SmartCategoryID::text,   SmartCategoryID::images,
      SmartCategoryID::files,  SmartCategoryID::urls,   SmartCategoryID::code,
      SmartCategoryID::colors, SmartCategoryID::passwords};
  return all;
}

// ---- built-in categories ------------------------------------------------------------------------

QUuid Category::smartCategoryUuid(SmartCategoryID id) {
  static const QUuid ids[] = {
      fixedUuid("12345678-1234-5678-9012-123456789000"),
      fixedUuid("12345678-1234-5678-9012-123456789001"),
      fixedUuid("12345678-1234-5678-9012-123456789002"),
      fixedUuid("12345678-1234-5678-9012-123456789003"),
      fixedUuid("12345678-1234-5678-9012-123456789004"),
      fixedUuid("12345678-1234-5678-9012-123456789005"),
      fixedUuid("12345678-1234-5678-9012-123456789006"),
      fixedUuid("12345678-1234-5678-9012-123456789007"),
  };
  return ids[int(id)];
}

Category Category::builtInSmartCategory(SmartCategoryID id) {
  Category category;
  category.id = smartCategoryUuid(id);
  category.type = CategoryType::smart;
  category.isVisible = true;
  category.createdAt = Clock::shared().now();
  auto set = [&](const char* key, const char* icon, const char* color) {
    category.name = LocalizedStrings::localized(QLatin1String(key));
    category.icon = QLatin1String(icon);
    category.color = QLatin1String(color);
  };
  switch (id) {
    case SmartCategoryID::pinned:
      set("", "pin.fill", "#007AFF");
      category.name = QCoreApplication::translate("Category", "Pinned");
      break;
    case SmartCategoryID::text:
      set("category.smart.text", "doc.text", "#007AFF");
      break;
    case SmartCategoryID::images:
      set("category.smart.images", "photo", "#34C759");
      break;
    case SmartCategoryID::files:
      set("category.smart.files", "doc", "#FF9500");
      break;
    case SmartCategoryID::urls:
      set("category.smart.urls", "link", "#5856D6");
      break;
    case SmartCategoryID::code:
      set("category.smart.code", "curlybraces", "#FF2D92");
      break;
    case SmartCategoryID::colors:
      set("category.smart.colors", "paintpalette", "#FF3B30");
      break;
    case SmartCategoryID::passwords:
      set("category.smart.passwords", "key.fill", "#FF9F0A");
      break;
  }
  return category;
}

const QUuid& Category::allCategoriesId() {
  static const QUuid id = fixedUuid("12345678-1234-5678-9012-999999999001");
  return id;
}

const QUuid& Category::uncategorizedId() {
  static const QUuid id = fixedUuid("12345678-1234-5678-9012-999999999002");
  return id;
}

Category Category::allCategoriesCategory() {
  return Category{
      allCategoriesId(),         QCoreApplication::translate("Category", "All Categories"),
      QStringLiteral("#8E8E93"), QStringLiteral("list.bullet"),
      CategoryType::system,      true,
      Clock::shared().now()};
}

const QStringList& Category::defaultUserCategoryNames() {
  static const QStringList names = {QStringLiteral("Work"), QStringLiteral("Personal"),
                                    QStringLiteral("Projects"), QStringLiteral("Research")};
  return names;
}

QUuid Category::defaultUserCategoryUuid(const QString& name) {
  static const QUuid ns = fixedUuid("f1e57fe0-16b5-41c9-9212-b36fa67bb5ce");
  return QUuid::createUuidV5(ns, name.toUtf8());
}

Category Category::uncategorizedCategory() {
  return Category{
      uncategorizedId(),         QCoreApplication::translate("Category", "Uncategorized"),
      QStringLiteral("#8E8E93"), QStringLiteral("questionmark.folder"),
      CategoryType::system,      true,
      Clock::shared().now()};
}

// ---- stored form --------------------------------------------------------------------------------

QJsonObject Category::toJson() const {
  QJsonObject object;
  object.insert(QStringLiteral("id"), idText(id));
  object.insert(QStringLiteral("name"), name);
  object.insert(QStringLiteral("color"), color);
  object.insert(QStringLiteral("icon"), icon);
  object.insert(QStringLiteral("type"), rawValue(type));
  object.insert(QStringLiteral("isVisible"), isVisible);
  const QDateTime at = createdAt.isValid() ? createdAt : referenceDate();
  object.insert(QStringLiteral("createdAt"),
                double(referenceDate().msecsTo(at)) / 1000.0);
  return object;
}

std::optional<Category> Category::fromJson(const QJsonValue& json) {
  if (!json.isObject()) return std::nullopt;
  const QJsonObject object = json.toObject();
  auto string = [&](const char* key) -> std::optional<QString> {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString()) return std::nullopt;
    return value.toString();
  };
  const auto idText = string("id");
  const auto name = string("name");
  const auto color = string("color");
  const auto icon = string("icon");
  const auto typeText = string("type");
  if (!idText || !name || !color || !icon || !typeText) return std::nullopt;
  // Canonical 36-character form, either case.
  if (idText->size() != 36) return std::nullopt;
  const QUuid id = QUuid::fromString(*idText);
  if (id.isNull() && *idText != QStringLiteral("00000000-0000-0000-0000-000000000000"))
    return std::nullopt;
  const auto type = categoryTypeFromRawValue(*typeText);
  if (!type) return std::nullopt;
  Category category{id, *name, *color, *icon, *type, true, Clock::shared().now()};
  if (object.contains(QStringLiteral("isVisible"))) {
    const QJsonValue value = object.value(QStringLiteral("isVisible"));
    if (!value.isBool()) return std::nullopt;
    category.isVisible = value.toBool();
  }
  if (object.contains(QStringLiteral("createdAt"))) {
    const QJsonValue value = object.value(QStringLiteral("createdAt"));
    if (!value.isDouble()) return std::nullopt;
    category.createdAt = referenceDate().addMSecs(qint64(std::llround(value.toDouble() * 1000.0)));
  }
  return category;
}

QByteArray Category::encodeList(const QList<Category>& categories) {
  QJsonArray array;
  for (const Category& category : categories) array.append(category.toJson());
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<Category>> Category::decodeList(const QByteArray& data) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QList<Category> result;
  for (const QJsonValue& value : document.array()) {
    auto category = fromJson(value);
    if (!category) return std::nullopt;
    result.append(*category);
  }
  return result;
}

// ---- code heuristic -----------------------------------------------------------------------------

bool Category::holdsCodeMarkers(const QString& text) {
  static constexpr std::string_view markers[] = {"func ", "class ", "import ", "let ", "var ",
                                                 "{",     "}",      "->",      "//"};
  // One pass that tries at each position the markers starting with its character, instead of a
  // search of the whole text for each marker (most texts hold none, and were read nine times).
  static const std::array<quint16, 128> startingWith = [] {
    std::array<quint16, 128> table{};
    for (size_t k = 0; k < std::size(markers); ++k)
      table[size_t(markers[k].front())] |= quint16(1u << k);
    return table;
  }();
  const QChar* const chars = text.constData();
  const qsizetype length = text.size();
  quint16 found = 0;
  for (qsizetype i = 0; i < length; ++i) {
    const char16_t c = chars[i].unicode();
    if (c >= 128) continue;
    for (quint16 candidates = startingWith[c] & ~found; candidates; candidates &= candidates - 1) {
      const int k = std::countr_zero(candidates);
      const std::string_view marker = markers[k];
      if (qsizetype(marker.size()) > length - i) continue;
      bool same = true;
      for (size_t j = 1; j < marker.size() && same; ++j)
        same = chars[i + qsizetype(j)].unicode() == char16_t(marker[j]);
      if (!same) continue;
      found |= quint16(1u << k);
      if (std::popcount(found) >= 2) return true;
    }
  }
  return false;
}

bool Category::looksLikeCode(const QString& text) {
  static const QString markers[] = {
      QStringLiteral("[Link Preview]"), QStringLiteral("[AppDelegate"),
      QStringLiteral("[ClipboardManager]"), QStringLiteral("[CLIPBOARD DEBUG]"),
      QStringLiteral("[AppDelegate DEBUG]")};
  static const QString keywords[] = {
      QStringLiteral("func "),  QStringLiteral("function"),     QStringLiteral("class"),
      QStringLiteral("import"), QStringLiteral("export"),       QStringLiteral("return"),
      QStringLiteral("const"),  QStringLiteral("let"),          QStringLiteral("var"),
      QStringLiteral("def"),    QStringLiteral("if __name__"),  QStringLiteral("print("),
      QStringLiteral("console.log"), QStringLiteral("public static"), QStringLiteral("{"),
      QStringLiteral("}"),      QStringLiteral(";"),            QStringLiteral("//"),
      QStringLiteral("/*"),     QStringLiteral("*/"),           QStringLiteral("<!--"),
      QStringLiteral("-->"),    QStringLiteral("#include"),     QStringLiteral(".js"),
      QStringLiteral(".py"),    QStringLiteral(".swift"),       QStringLiteral(".java"),
      QStringLiteral(".cpp"),   QStringLiteral(".html"),        QStringLiteral(".css"),
      QStringLiteral(".json"),  QStringLiteral(".xml")};
  const QString window = leadingGraphemes(text, 8000);
  // Every marker starts with "[": one pass for that character, instead of a search of the
  // whole window for each marker.
  const QStringView view(window);
  for (qsizetype at = view.indexOf(u'['); at >= 0; at = view.indexOf(u'[', at + 1)) {
    const QStringView rest = view.sliced(at);
    for (const QString& marker : markers)
      if (rest.startsWith(marker)) return false;
  }
  // How many of the keywords the lower-cased text contains, three being enough: one pass that
  // tries at each position the keywords starting with its character, instead of a search of
  // the whole text for each keyword.
  const QString lower = window.toLower();
  constexpr size_t kKeywordCount = std::size(keywords);
  static_assert(kKeywordCount <= 64);
  quint64 found = 0;
  int count = 0;
  const QChar* const chars = lower.constData();
  const qsizetype length = lower.size();
  // The keywords by their first character (all of them start with an ASCII one).
  static const std::array<quint64, 128> startingWith = [] {
    std::array<quint64, 128> table{};
    for (size_t k = 0; k < kKeywordCount; ++k)
      table[keywords[k].at(0).unicode() & 127] |= quint64(1) << k;
    return table;
  }();
  for (qsizetype i = 0; i < length; ++i) {
    const char16_t c = chars[i].unicode();
    if (c >= 128) continue;
    for (quint64 candidates = startingWith[c] & ~found; candidates; candidates &= candidates - 1) {
      const int k = std::countr_zero(candidates);
      const QString& keyword = keywords[k];
      if (keyword.size() > length - i || QStringView(chars + i, keyword.size()) != keyword)
        continue;
      found |= quint64(1) << k;
      if (++count >= 3) return true;
    }
  }
  qsizetype lines = 1, indented = 0;
  auto isIndentedAt = [&](qsizetype start) {
    if (start >= window.size()) return false;
    if (window.at(start) == u'\t') return true;
    return start + 1 < window.size() && window.at(start) == u' ' && window.at(start + 1) == u' ';
  };
  if (isIndentedAt(0)) ++indented;
  for (qsizetype i = 0; i < window.size(); ++i) {
    if (isNewline(window.at(i))) {
      ++lines;
      if (isIndentedAt(i + 1)) ++indented;
    }
  }
  if (lines > 3) return double(indented) / double(lines) > 0.3;
  return false;
}
