// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "Items/ClipboardBoard.h"

namespace {
// Checks how a board is written to JSON, read back and compared. The helper parses a literal and
// hands its top-level object to the decoder, which answers with either a board or nothing plus an
// error text. Writing is tested through a full round trip, reading through malformed and unusual
// inputs, and equality by changing one field at a time.
std::optional<ClipboardBoard> decode(const char* json, QString* error = nullptr) {
  return ClipboardBoard::fromJson(QJsonDocument::fromJson(QByteArray(json)).object(), error);
}
}  // namespace

TEST(ClipboardBoard, RoundTripKeepsEveryField) {
  ClipboardBoard board;
  board.name = QStringLiteral("Work");
  board.itemIDs = {QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
  const QJsonObject json = board.toJson();
  // Identifiers are written in upper case without braces, which is not how QUuid prints them by
  // itself.
  EXPECT_EQ(json.value("id").toString(), board.id.toString(QUuid::WithoutBraces).toUpper());
  EXPECT_EQ(json.value("itemIDs").toArray().at(1).toString(),
            board.itemIDs.at(1).toString(QUuid::WithoutBraces).toUpper());
  // The object goes through its text form and back, so the test covers what a stored file would
  // hold and not just the values in memory.
  const auto back =
      ClipboardBoard::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, board);
}

TEST(ClipboardBoard, EmptyBoardKeepsTheEmptyList) {
  ClipboardBoard board;
  // A null name is written as an empty JSON string, and QString treats null and empty as equal, so
  // the comparison below holds.
  board.name = QString();
  const QJsonObject json = board.toJson();
  ASSERT_TRUE(json.value("itemIDs").isArray());
  EXPECT_TRUE(json.value("itemIDs").toArray().isEmpty());
  EXPECT_EQ(ClipboardBoard::fromJson(json), board);
}

TEST(ClipboardBoard, DecodingNeedsEveryKeyWithItsKind) {
  // Each object breaks one thing: a key is absent, misspelt in case, or of the wrong kind. The
  // braced identifier is refused although QUuid itself could read it. The last entry is an array,
  // whose object() is empty, so it lacks all keys.
  const char* const bad[] = {
      R"({"name":"A","itemIDs":[]})",
      R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","itemIDs":[]})",
      R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"A"})",
      R"({"id":"not-a-uuid","name":"A","itemIDs":[]})",
      R"({"id":"{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}","name":"A","itemIDs":[]})",
      R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":7,"itemIDs":[]})",
      R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":null,"itemIDs":[]})",
      R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"A","itemIDs":"x"})",
      R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"A","itemIDs":[null]})",
      R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"A","itemIDs":[1]})",
      R"({"ID":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","name":"A","itemIDs":[]})",
      R"([1,2])",
  };
  for (const char* json : bad) {
    QString error;
    EXPECT_FALSE(decode(json, &error).has_value()) << json;
    EXPECT_FALSE(error.isEmpty()) << json;
  }
}

TEST(ClipboardBoard, ExtraKeysAreIgnoredAndCaseOfUUIDsIsFree) {
  const auto board = decode(
      R"({"id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","name":"Ideas","color":"red","0":1,)"
      R"("itemIDs":["00000000-0000-0000-0000-000000000000","C0FFEE00-0000-4000-8000-000000000001"]})");
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(board->id, QUuid::fromString(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")));
  EXPECT_EQ(board->name, QStringLiteral("Ideas"));
  ASSERT_EQ(board->itemIDs.size(), 2);
  // The all-zero identifier is well formed, so it is kept as an entry and not taken for a parse
  // failure.
  EXPECT_TRUE(board->itemIDs.at(0).isNull());
  EXPECT_FALSE(board->toJson().contains("color"));
}

TEST(ClipboardBoard, EqualityComparesEveryFieldInOrder) {
  const QUuid a = QUuid::createUuid();
  const QUuid b = QUuid::createUuid();
  ClipboardBoard first{QUuid::createUuid(), QStringLiteral("Board"), {a, b}};
  ClipboardBoard reordered = first;
  // Both boards hold the same two identifiers, so only the order can make them differ.
  reordered.itemIDs = {b, a};
  EXPECT_NE(first, reordered);
  ClipboardBoard renamed = first;
  renamed.name = QStringLiteral("board");
  EXPECT_NE(first, renamed);
  ClipboardBoard copy = first;
  EXPECT_EQ(first, copy);
  copy.id = QUuid::createUuid();
  EXPECT_NE(first, copy);
}
