// SPDX-License-Identifier: GPL-3.0-or-later
// The columns and values of the stored row types other than history items come from one table of
// attributes per entity. Store files of every earlier release hold these exact columns, so the
// table must keep giving them, and values read back into the members they came from.

#include <gtest/gtest.h>

#include "Store/StoredCategory.h"
#include "Store/StoredLinkPreview.h"
#include "Store/StoredSnippet.h"
#include "Store/StoredSnippetFolder.h"

namespace {

// Pins the column lists of four stored entities and checks that a row turned into a list of values
// and read back keeps its members. The first test joins an entity's definitions into one text and
// compares it with a literal, so a renamed, retyped or reordered column fails. The second fills
// objects, takes storedValues() and hands the list to fromStoredValues(), which matches a value to
// its attribute by position. Reading therefore depends on the order that the first test pins.
QDateTime at(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }

}  // namespace

TEST(StoredRowColumnsTest, EveryEntityKeepsTheColumnsOfItsStoredTable) {
  const struct {
    const char* entity;
    QStringList definitions;
    QString columns;
  } cases[] = {
      {StoredCategory::entityName, StoredCategory::columnDefinitions(),
       "color TEXT, icon TEXT, id TEXT UNIQUE, isExpanded INTEGER NOT NULL DEFAULT 0, name TEXT, "
       "sortOrder INTEGER NOT NULL DEFAULT 0"},
      {StoredSnippet::entityName, StoredSnippet::columnDefinitions(),
       "id TEXT UNIQUE, title TEXT, content TEXT, rtfData BLOB, imageData BLOB, fileURLStrings "
       "BLOB, createdAt REAL, lastUsedAt REAL, modifiedAt REAL, folderId TEXT, tags BLOB, hotkey "
       "TEXT, isEnabled INTEGER NOT NULL DEFAULT 0, isPrivate INTEGER NOT NULL DEFAULT 0, "
       "isLocallyDeleted INTEGER NOT NULL DEFAULT 0, sortOrder INTEGER NOT NULL DEFAULT 0"},
      {StoredSnippetFolder::entityName, StoredSnippetFolder::columnDefinitions(),
       "id TEXT UNIQUE, name TEXT, color TEXT, icon TEXT, colorFillsCircle INTEGER NOT NULL "
       "DEFAULT 0, createdAt REAL, modifiedAt REAL, isExpanded INTEGER NOT NULL DEFAULT 0, "
       "sortOrder INTEGER NOT NULL DEFAULT 0, isLocallyDeleted INTEGER NOT NULL DEFAULT 0"},
      {StoredLinkPreview::entityName, StoredLinkPreview::columnDefinitions(),
       "canonicalURL TEXT UNIQUE, etag TEXT, expiresAt REAL, fetchedAt REAL, hasCachedImage "
       "INTEGER NOT NULL DEFAULT 0, httpStatus INTEGER NOT NULL DEFAULT 0, imageURL TEXT, "
       "lastModified TEXT, originalURL TEXT, siteName TEXT, source TEXT, summary TEXT, title "
       "TEXT"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.definitions.join(QStringLiteral(", ")), c.columns) << c.entity;
  // Value lists carry no names, so names and definitions must stay equally long, with id in front:
  // the second test looks for the identity at position 0.
  EXPECT_EQ(StoredSnippet::attributeNames().size(), StoredSnippet::columnDefinitions().size());
  EXPECT_EQ(StoredSnippet::attributeNames().first(), QStringLiteral("id"));
}

TEST(StoredRowColumnsTest, ValuesReadBackIntoTheMembersTheyCameFrom) {
  StoredSnippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = QStringLiteral("");  // an empty text stays a text
  snippet.content = QStringLiteral("body");
  snippet.rtfData = QByteArray("{\\rtf1 x}");
  snippet.fileURLStrings = QStringList{QStringLiteral("file:///a"), QStringLiteral("file:///b")};
  // The odd 123 milliseconds make the comparison below fail if the REAL column loses the fraction
  // of a second.
  snippet.createdAt = at(1700000000123);
  snippet.folderId = QUuid::createUuid();
  snippet.tags = QStringList{QStringLiteral("t")};
  snippet.isPrivate = true;
  snippet.sortOrder = -7;
  const QVariantList values = snippet.storedValues();
  ASSERT_EQ(values.size(), StoredSnippet::attributeNames().size());
  EXPECT_EQ(values.at(0), snippet.id->toString(QUuid::WithoutBraces));
  EXPECT_EQ(snippet.identityValue(), values.at(0));
  const StoredSnippet back = StoredSnippet::fromStoredValues(values);
  // Comparing the whole lists also covers members that get no check of their own here, such as
  // folderId and tags.
  EXPECT_EQ(back.storedValues(), values);
  EXPECT_EQ(back.title, QString(QLatin1String("")));
  // imageData was never set, so it has to come back as absent and not as an empty byte array.
  EXPECT_FALSE(back.imageData.has_value());
  EXPECT_EQ(back.fileURLStrings, snippet.fileURLStrings);
  EXPECT_EQ(back.createdAt, snippet.createdAt);
  EXPECT_TRUE(back.isPrivate);
  EXPECT_FALSE(back.isEnabled);
  EXPECT_EQ(back.sortOrder, -7);

  StoredLinkPreview preview;
  preview.canonicalURL = QStringLiteral("https://example.org/a");
  preview.httpStatus = 404;
  preview.hasCachedImage = true;
  EXPECT_EQ(preview.identityValue(), QVariant(QStringLiteral("https://example.org/a")));
  EXPECT_EQ(StoredLinkPreview::fromStoredValues(preview.storedValues()).httpStatus, 404);

  // A short list (a table of an older release) reads the missing attributes as absent.
  const StoredSnippetFolder folder = StoredSnippetFolder::fromStoredValues(
      {snippet.id->toString(QUuid::WithoutBraces), QStringLiteral("Work")});
  // The list ends after id and name, so the optional members stay empty and the plain integer
  // sortOrder falls back to 0.
  EXPECT_EQ(folder.id, snippet.id);
  EXPECT_EQ(folder.name, QStringLiteral("Work"));
  EXPECT_FALSE(folder.color.has_value());
  EXPECT_FALSE(folder.createdAt.has_value());
  EXPECT_EQ(folder.sortOrder, 0);
  // A value of another shape reads as absent too.
  const StoredCategory category = StoredCategory::fromStoredValues({QVariant(3.5), QVariant()});
  // The 3.5 stands at position 0, the place of the text column color; it must not turn into the
  // text "3.5".
  EXPECT_FALSE(category.color.has_value());
}
