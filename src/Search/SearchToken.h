// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "Categories/Category.h"

enum class SearchTokenType { link, image, file, text, pinned, category, app, device, password };

// A source application as the filter menu and the suggestions offer it.
struct AppInfo {
  QString bundleId;
  QString name;
  bool operator==(const AppInfo&) const = default;
};
size_t qHash(const AppInfo& app, size_t seed = 0);

// One removable criterion of the search field. Equality ignores `id` and the display fields:
// payload-free types are equal by type, category/app/device tokens by their key field.
struct SearchToken {
  QUuid id = QUuid::createUuid();
  SearchTokenType type = SearchTokenType::text;
  std::optional<QUuid> categoryId;
  std::optional<QString> categoryName;
  std::optional<QString> categoryColor;
  std::optional<QString> categoryIcon;
  std::optional<QString> appBundleId;
  std::optional<QString> appName;
  std::optional<QString> deviceName;

  bool operator==(const SearchToken& other) const;

  static SearchToken ofType(SearchTokenType type);
  static SearchToken forCategory(const Category& category);
  static SearchToken forApp(const AppInfo& app);
  static SearchToken forDevice(const QString& deviceName);

  // The six shared presets, made once.
  static const SearchToken& link();
  static const SearchToken& image();
  static const SearchToken& file();
  static const SearchToken& text();
  static const SearchToken& pinned();
  static const SearchToken& password();

  QString displayText() const;
  QString color() const;     // "#RRGGBB"
  QString iconName() const;  // symbol name

  // ---- the type ------------------------------------------------------------------------------
  static QString rawValue(SearchTokenType type);
  static const QList<SearchTokenType>& allTypes();
  static QString title(SearchTokenType type);
  // The lowercase words that name a type ("img" -> image), 31 entries.
  static const QHash<QString, SearchTokenType>& keywordMap();
};
size_t qHash(const SearchToken& token, size_t seed = 0);
