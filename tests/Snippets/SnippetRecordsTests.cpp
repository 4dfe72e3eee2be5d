// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "LegacySnippetJson.h"
#include "Snippets/SnippetRecords.h"

namespace SR = SnippetRecords;

namespace {

// Checks the functions that turn a snippet into preview text, search text, icon and sort names,
// and JSON, without a store or settings. textSnippet builds a snippet in memory whose optional
// content can be absent, null or filled. validSnippetJson supplies an object that decodes, from
// which the JSON test removes or replaces one key at a time, so that a refusal can be put down to
// that key. The tests share no state and can run in any order.
Snippet textSnippet(const std::optional<QString>& content) {
  Snippet s = SR::makeSnippet(QStringLiteral("Title"));
  s.content = content;
  return s;
}

// The times count seconds from 2001-01-01 UTC: createdAt 0 is that midnight and lastUsedAt 86400
// the midnight after it. folderId and hotkey are left out and must decode as absent.
QJsonObject validSnippetJson() {
  return QJsonDocument::fromJson(R"({"id": "6F9619FF-8B86-D011-B42D-00C04FC964FF",
      "title": "Sig", "content": "Best, A", "createdAt": 0, "lastUsedAt": 86400,
      "tags": ["mail"], "isEnabled": true, "isPrivate": false})")
      .object();
}

TEST(SnippetRecords, PreviewTextFollowsTheFirstRuleThatApplies) {
  const QString hundred(100, QLatin1Char('x'));
  // This snippet has text and an image as well, so the expected preview shows that the private
  // flag is looked at before either.
  Snippet privateOne = textSnippet(QStringLiteral("secret"));
  privateOne.isPrivate = true;
  privateOne.imageData = QByteArray("png");
  // QString() is a present but null string, unlike std::nullopt. With no text to show, the image
  // decides, and it also goes before the file list.
  Snippet imageWithEmptyText = textSnippet(QString());
  imageWithEmptyText.imageData = QByteArray("png");
  imageWithEmptyText.fileURLs = QList<QUrl>{QUrl::fromLocalFile("/tmp/a.txt")};
  Snippet oneFile = textSnippet(std::nullopt);
  oneFile.fileURLs = QList<QUrl>{QUrl::fromLocalFile("/home/u/report.pdf")};
  Snippet threeFiles = oneFile;
  threeFiles.fileURLs = QList<QUrl>{QUrl::fromLocalFile("/a"), QUrl::fromLocalFile("/b"),
                                    QUrl::fromLocalFile("/c")};
  Snippet noFiles = textSnippet(std::nullopt);
  noFiles.fileURLs = QList<QUrl>{};
  // An emoji with a modifier is one character: 100 of them are not cut.
  const QString thumbs = QStringLiteral("\U0001F44D\U0001F3FD");

  // The cut is at 100 characters: 100 x's come back whole, while the same with a y added loses the
  // y and gains three dots.
  const struct {
    Snippet snippet;
    QString preview;
  } cases[] = {
      {privateOne, "Private snippet"},
      {textSnippet(hundred), hundred},
      {textSnippet(hundred + "y"), hundred + "..."},
      {textSnippet(thumbs.repeated(100)), thumbs.repeated(100)},
      {imageWithEmptyText, "Image"},
      {oneFile, "report.pdf"},
      {threeFiles, "3 files"},
      {noFiles, "Empty snippet"},
  };
  for (const auto& c : cases) EXPECT_EQ(SR::previewText(c.snippet), c.preview);
  EXPECT_EQ(SR::contentKind(imageWithEmptyText), SR::ContentKind::image);
  // An empty file list counts as no files, so the kind falls back to text.
  EXPECT_EQ(SR::contentKind(noFiles), SR::ContentKind::text);
  EXPECT_EQ(SR::contentKind(threeFiles), SR::ContentKind::files);
}

TEST(SnippetRecords, SearchTextOfAPrivateSnippetIsItsTitleAlone) {
  Snippet s = textSnippet(QStringLiteral("Door CODE 1234"));
  s.title = QStringLiteral("Office");
  s.tags = {QStringLiteral("Work"), QStringLiteral("keys")};
  s.fileURLs = QList<QUrl>{QUrl::fromLocalFile("/srv/Plan.odt")};
  // The title, content, tags and file name are joined by spaces and lowercased. The URL gives its
  // last path component alone.
  EXPECT_EQ(SR::searchableText(s), QStringLiteral("office door code 1234 work keys plan.odt"));
  s.isPrivate = true;
  EXPECT_EQ(SR::searchableText(s), QStringLiteral("office"));

  Snippet bare = textSnippet(std::nullopt);
  bare.title = QStringLiteral("Bare");
  // Without content, tags or files one trailing space remains, and the comparison is exact.
  EXPECT_EQ(SR::searchableText(bare), QStringLiteral("bare "));
}

TEST(SnippetRecords, IconsAndSortOrderNames) {
  EXPECT_FALSE(SR::isEmojiIcon(QStringLiteral("star")));
  EXPECT_FALSE(SR::isEmojiIcon(QStringLiteral("star.fill")));
  EXPECT_FALSE(SR::isEmojiIcon(QString()));
  EXPECT_TRUE(SR::isEmojiIcon(QStringLiteral("\U0001F680")));
  EXPECT_TRUE(SR::isEmojiIcon(QStringLiteral("notes")));
  // The count pins the list: a built-in name added or removed needs a change here.
  EXPECT_EQ(SR::builtInIconNames().size(), 53);

  for (SnippetSortOrder order : SR::allSortOrders())
    EXPECT_EQ(SR::sortOrderFromRawValue(SR::rawValue(order)), order);
  EXPECT_FALSE(SR::sortOrderFromRawValue(QStringLiteral("LastUsed")));
  EXPECT_EQ(SR::label(SnippetSortOrder::custom), QStringLiteral("Custom Order"));

  const QUuid id = QUuid::createUuid();
  EXPECT_EQ(SR::parseUuid(SR::uuidString(id)), id);
  EXPECT_EQ(SR::uuidString(id), SR::uuidString(id).toUpper());
  EXPECT_FALSE(SR::parseUuid(id.toString()));  // braces: 38 characters
  // left(35) drops the last digit and G takes its place, so the length is still 36 but G is no
  // hexadecimal digit.
  EXPECT_FALSE(SR::parseUuid(SR::uuidString(id).left(35) + "G"));
}

TEST(SnippetRecords, JsonRoundTripsAndRejectsMissingOrMistypedKeys) {
  const std::optional<Snippet> decoded = SR::snippetFromJson(validSnippetJson());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->createdAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
  EXPECT_EQ(decoded->lastUsedAt, QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC));
  EXPECT_FALSE(decoded->folderId);
  EXPECT_FALSE(decoded->hotkey);

  Snippet full = *decoded;
  full.rtfData = QByteArray("{\\rtf1 x}");
  full.imageData = QByteArray("\x89PNG", 4);
  full.fileURLs = QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.txt")};
  full.folderId = QUuid::createUuid();
  full.hotkey = QStringLiteral(";sig");
  EXPECT_EQ(SR::snippetFromJson(LegacySnippetJson::toJson(full)), full);

  for (const char* key : {"tags", "isPrivate", "id", "createdAt"}) {
    QJsonObject missing = validSnippetJson();
    missing.remove(QLatin1String(key));
    EXPECT_FALSE(SR::snippetFromJson(missing)) << key;
  }
  QJsonObject wrongType = validSnippetJson();
  // A key of the wrong type refuses the object, although content itself is optional.
  wrongType.insert(QStringLiteral("content"), 12);
  EXPECT_FALSE(SR::snippetFromJson(wrongType));
  QJsonObject braced = validSnippetJson();
  braced.insert(QStringLiteral("id"), QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
  EXPECT_FALSE(SR::snippetFromJson(braced));

  SnippetFolder folder{QUuid::createUuid(), "Work", "#FF9500", "briefcase", true,
                       QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC), false, 3};
  EXPECT_EQ(SR::folderFromJson(LegacySnippetJson::toJson(folder)), folder);
  QJsonObject noFill = LegacySnippetJson::toJson(folder);
  noFill.remove(QStringLiteral("colorFillsCircle"));
  EXPECT_FALSE(SR::folderFromJson(noFill));

  // One bad element fails the whole array.
  QJsonObject bad = validSnippetJson();
  bad.remove(QStringLiteral("tags"));
  // The valid object is element 0 and the bad one element 1, so the message asked for below counts
  // from zero.
  const QByteArray array = "[" + QJsonDocument(validSnippetJson()).toJson() + "," +
                           QJsonDocument(bad).toJson() + "]";
  QString error;
  EXPECT_FALSE(SR::snippetsFromJsonArray(array, &error));
  EXPECT_TRUE(error.contains("element 1")) << error.toStdString();
  EXPECT_EQ(SR::snippetsFromJsonArray(LegacySnippetJson::toJsonArray(QList<Snippet>{full, *decoded}))->size(), 2);
}

}  // namespace
