// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// The kind of a category.
enum class CategoryType { userCreated, smart, system };

// The built-in smart categories, in their fixed order.
enum class SmartCategoryID { pinned, text, images, files, urls, code, colors, passwords };

// A category items can be shown under: one the user made, a built-in smart one, or one of the
// two system filter choices. A plain value; lookups compare `id` only.
struct Category {
  QUuid id;
  QString name;
  QString color;  // "#RRGGBB"
  QString icon;   // symbol name
  CategoryType type = CategoryType::userCreated;
  bool isVisible = true;
  QDateTime createdAt{};  // (initialised here: a category is often given by its first four)

  // All seven fields, in field order.
  bool operator==(const Category& other) const;

  // ---- types ---------------------------------------------------------------------------------
  static QString rawValue(CategoryType type);
  static std::optional<CategoryType> categoryTypeFromRawValue(const QString& raw);
  static const QList<CategoryType>& allCategoryTypes();
  // The localized label of a type.
  static QString displayName(CategoryType type);

  static QString rawValue(SmartCategoryID id);
  static std::optional<SmartCategoryID> smartCategoryIDFromRawValue(const QString& raw);
  static const QList<SmartCategoryID>& allSmartCategoryIDs();

  // ---- built-in categories -------------------------------------------------------------------
  // A freshly built smart category (new createdAt on every call).
  static Category builtInSmartCategory(SmartCategoryID id);
  static QUuid smartCategoryUuid(SmartCategoryID id);
  static const QUuid& allCategoriesId();    // 12345678-1234-5678-9012-999999999001
  static const QUuid& uncategorizedId();    // 12345678-1234-5678-9012-999999999002
  static Category allCategoriesCategory();  // built now
  static Category uncategorizedCategory();  // built now
  // The default user categories the history creates for a new user, in their order.
  static const QStringList& defaultUserCategoryNames();  // "Work", "Personal", ...
  // The id a default user category is created with: a name-based UUID, the same on every
  // installation, so that stores mirrored to one cloud agree on it.
  static QUuid defaultUserCategoryUuid(const QString& name);

  // ---- stored form ---------------------------------------------------------------------------
  // createdAt as seconds since 2001-01-01 UTC; the id as upper-case text without braces.
  QJsonObject toJson() const;
  // Nothing when a required key is missing, a value has the wrong kind, the id is no UUID or the
  // type is unknown.
  static std::optional<Category> fromJson(const QJsonValue& json);
  static QByteArray encodeList(const QList<Category>& categories);
  // Nothing when the bytes are not a JSON array or any element is unreadable.
  static std::optional<QList<Category>> decodeList(const QByteArray& data);

  // ---- code heuristic ------------------------------------------------------------------------
  // Whether a text looks like source code (first 8000 characters only).
  static bool looksLikeCode(const QString& text);
  // Whether the whole text holds at least two of the collection window's nine code markers
  // ("func ", "class ", "import ", "let ", "var ", "{", "}", "->", "//"), case-sensitive.
  static bool holdsCodeMarkers(const QString& text);
};

size_t qHash(const Category& category, size_t seed = 0);
