// SPDX-License-Identifier: GPL-3.0-or-later
#include "Search/SearchToken.h"

#include "Base/LocalizedStrings.h"

// Builds the tokens that stand for one search filter each, compares and hashes them, and supplies
// their text, colour and icon. The type decides everything: category, app and device tokens also
// carry an identifying value, while the other types are told apart by type alone. Equality and the
// token hash read the same fields and must change together. The display methods prefer what the
// token carries and fall back to a default of its type. The raw names link the parts, since they
// feed both the token hash and the keys of the localized titles.
size_t qHash(const AppInfo& app, size_t seed) { return qHashMulti(seed, app.bundleId, app.name); }

// Names, colours and icons take no part: two app tokens with one bundle identifier but different
// names are equal, so a renamed app or recoloured category still matches a token made earlier.
bool SearchToken::operator==(const SearchToken& other) const {
  if (type != other.type) return false;
  switch (type) {
    case SearchTokenType::category:
      return categoryId == other.categoryId;
    case SearchTokenType::app:
      return appBundleId == other.appBundleId;
    case SearchTokenType::device:
      return deviceName == other.deviceName;
    default:
      // Link, image, file, text, pinned and password tokens carry no value to compare, so the same
      // type is enough.
      return true;
  }
}

size_t qHash(const SearchToken& token, size_t seed) {
  size_t h = qHash(SearchToken::rawValue(token.type), seed);
  // Mixes in whether the value is present before its hash, so an absent value and a present one
  // whose hash is 0 take different paths.
  auto feed = [&](bool present, size_t keyHash) {
    h = qHashMulti(h, present ? 1 : 0);
    if (present) h = qHashMulti(h, keyHash);
  };
  switch (token.type) {
    case SearchTokenType::category:
      // The argument is evaluated before feed runs, so the optional has to be tested here as well
      // before it is dereferenced.
      feed(token.categoryId.has_value(), token.categoryId ? qHash(*token.categoryId) : 0);
      break;
    case SearchTokenType::app:
      feed(token.appBundleId.has_value(), token.appBundleId ? qHash(*token.appBundleId) : 0);
      break;
    case SearchTokenType::device:
      feed(token.deviceName.has_value(), token.deviceName ? qHash(*token.deviceName) : 0);
      break;
    default:
      break;
  }
  return h;
}

SearchToken SearchToken::ofType(SearchTokenType type) {
  SearchToken token;
  token.type = type;
  return token;
}

// Copies the category's look as it is now; a later rename or new colour does not reach this token,
// though its id still identifies the category.
SearchToken SearchToken::forCategory(const Category& category) {
  SearchToken token = ofType(SearchTokenType::category);
  token.categoryId = category.id;
  token.categoryName = category.name;
  token.categoryColor = category.color;
  token.categoryIcon = category.icon;
  return token;
}

SearchToken SearchToken::forApp(const AppInfo& app) {
  SearchToken token = ofType(SearchTokenType::app);
  token.appBundleId = app.bundleId;
  token.appName = app.name;
  return token;
}

SearchToken SearchToken::forDevice(const QString& deviceName) {
  SearchToken token = ofType(SearchTokenType::device);
  token.deviceName = deviceName;
  return token;
}

// This and the five methods below build their token on the first call and return the same object
// from then on, so the reference may be kept.
const SearchToken& SearchToken::link() {
  static const SearchToken token = ofType(SearchTokenType::link);
  return token;
}
const SearchToken& SearchToken::image() {
  static const SearchToken token = ofType(SearchTokenType::image);
  return token;
}
const SearchToken& SearchToken::file() {
  static const SearchToken token = ofType(SearchTokenType::file);
  return token;
}
const SearchToken& SearchToken::text() {
  static const SearchToken token = ofType(SearchTokenType::text);
  return token;
}
const SearchToken& SearchToken::pinned() {
  static const SearchToken token = ofType(SearchTokenType::pinned);
  return token;
}
const SearchToken& SearchToken::password() {
  static const SearchToken token = ofType(SearchTokenType::password);
  return token;
}

namespace {
// An empty value counts as absent: a device token made with an empty name shows the title of the
// device type, although equality still tells it from a token with no name.
QString orTitle(const std::optional<QString>& value, SearchTokenType type) {
  return value && !value->isEmpty() ? *value : SearchToken::title(type);
}
}  // namespace

QString SearchToken::displayText() const {
  switch (type) {
    case SearchTokenType::category:
      return orTitle(categoryName, type);
    case SearchTokenType::app:
      return orTitle(appName, type);
    case SearchTokenType::device:
      return orTitle(deviceName, type);
    default:
      return title(type);
  }
}

QString SearchToken::color() const {
  switch (type) {
    case SearchTokenType::link:
      return QStringLiteral("#5856D6");
    case SearchTokenType::image:
      return QStringLiteral("#34C759");
    case SearchTokenType::file:
      return QStringLiteral("#FF9500");
    case SearchTokenType::text:
      return QStringLiteral("#007AFF");
    case SearchTokenType::pinned:
      return QStringLiteral("#FF2D55");
    case SearchTokenType::category:
      return categoryColor && !categoryColor->isEmpty() ? *categoryColor
                                                        : QStringLiteral("#8E8E93");
    case SearchTokenType::app:
      return QStringLiteral("#30B0C7");
    case SearchTokenType::device:
      return QStringLiteral("#AF52DE");
    case SearchTokenType::password:
      return QStringLiteral("#FF9F0A");
  }
  // Reached only for a value outside the enumerators above; with no default label, the compiler
  // can warn when a new type lacks a case.
  return QString();
}

QString SearchToken::iconName() const {
  switch (type) {
    case SearchTokenType::link:
      return QStringLiteral("link");
    case SearchTokenType::image:
      return QStringLiteral("photo");
    case SearchTokenType::file:
      return QStringLiteral("doc");
    case SearchTokenType::text:
      return QStringLiteral("doc.text");
    case SearchTokenType::pinned:
      return QStringLiteral("pin.fill");
    case SearchTokenType::category:
      return categoryIcon && !categoryIcon->isEmpty() ? *categoryIcon : QStringLiteral("folder");
    case SearchTokenType::app:
      return QStringLiteral("app.badge.fill");
    case SearchTokenType::device:
      return QStringLiteral("desktopcomputer");
    case SearchTokenType::password:
      return QStringLiteral("key.fill");
  }
  return QString();
}

// The type's number is the index into the array, so the names must stand in the order of the
// enumerators, counted from zero, and a new type needs its name at the matching place.
QString SearchToken::rawValue(SearchTokenType type) {
  static const QString names[] = {
      QStringLiteral("link"),     QStringLiteral("image"), QStringLiteral("file"),
      QStringLiteral("text"),     QStringLiteral("pinned"), QStringLiteral("category"),
      QStringLiteral("app"),      QStringLiteral("device"), QStringLiteral("password")};
  return names[int(type)];
}

const QList<SearchTokenType>& SearchToken::allTypes() {
  static const QList<SearchTokenType> all = {
      SearchTokenType::link,     SearchTokenType::image, SearchTokenType::file,
      SearchTokenType::text,     SearchTokenType::pinned, SearchTokenType::category,
      SearchTokenType::app,      SearchTokenType::device, SearchTokenType::password};
  return all;
}

// For the link type the key looked up is "filter.token.link", so changing a raw name also changes
// the translation key it needs.
QString SearchToken::title(SearchTokenType type) {
  return LocalizedStrings::localized(QStringLiteral("filter.token.") + rawValue(type));
}

// Keys are lower case and QHash compares exactly, so "PDF" is found only if the caller lowers it
// first. Category, app, device and password have no keywords.
const QHash<QString, SearchTokenType>& SearchToken::keywordMap() {
  static const QHash<QString, SearchTokenType> map = [] {
    QHash<QString, SearchTokenType> m;
    auto add = [&](SearchTokenType type, std::initializer_list<const char*> words) {
      // Inserting a word again replaces its earlier type, so a word listed under two types would
      // belong to the later one.
      for (const char* word : words) m.insert(QLatin1String(word), type);
    };
    add(SearchTokenType::link, {"link", "url", "http", "https", "www", "website"});
    add(SearchTokenType::image,
        {"image", "img", "photo", "picture", "png", "jpg", "jpeg", "gif", "webp", "heic"});
    add(SearchTokenType::file, {"file", "pdf", "doc", "zip", "mov", "mp3", "mp4", "document"});
    add(SearchTokenType::text, {"text", "txt", "plain"});
    add(SearchTokenType::pinned, {"pinned", "pin", "starred", "favorite"});
    return m;
  }();
  return map;
}
