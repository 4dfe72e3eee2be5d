// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/FileShelfBoard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Turns shelf boards into compact JSON and back. Encoding walks the boards and their files in
// order. Decoding goes down through list, board and file, and an empty optional from a lower level
// makes the one above give up at once, so the caller gets the complete list or nothing.
QString idString(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

std::optional<FileShelfBoardFile> decodeFile(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject object = value.toObject();
  const QJsonValue path = object.value(QLatin1String("path"));
  if (!path.isString()) return std::nullopt;
  FileShelfBoardFile file{path.toString(), std::nullopt};
  const QJsonValue bookmark = object.value(QLatin1String("bookmarkData"));
  // A missing key and a JSON null both mean a file without a bookmark, so the record stays good.
  if (bookmark.isUndefined() || bookmark.isNull()) return file;
  if (!bookmark.isString()) return std::nullopt;
  // Without the abort flag Qt skips characters outside the Base64 alphabet and hands back altered
  // bytes; with it such text gives a false result.
  auto decoded = QByteArray::fromBase64Encoding(bookmark.toString().toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  file.bookmarkData = *decoded;
  return file;
}

std::optional<FileShelfBoard> decodeBoard(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject object = value.toObject();
  const QJsonValue id = object.value(QLatin1String("id"));
  const QJsonValue name = object.value(QLatin1String("name"));
  const QJsonValue files = object.value(QLatin1String("files"));
  if (!id.isString() || !name.isString() || !files.isArray()) return std::nullopt;
  FileShelfBoard board;
  // Only a UUID is taken: the id names the board's folder on disk.
  board.id = QUuid::fromString(id.toString());
  // QUuid::fromString answers text it can't parse with the null id, so this test catches bad
  // spelling.
  if (board.id.isNull()) return std::nullopt;
  board.name = name.toString();
  for (const QJsonValue& entry : files.toArray()) {
    auto file = decodeFile(entry);
    if (!file) return std::nullopt;
    board.files.append(std::move(*file));
  }
  return board;
}

}  // namespace

QByteArray FileShelfBoard::encodeList(const QList<FileShelfBoard>& boards) {
  QJsonArray list;
  for (const FileShelfBoard& board : boards) {
    QJsonArray files;
    for (const FileShelfBoardFile& file : board.files) {
      QJsonObject entry{{QStringLiteral("path"), file.path}};
      // Tests for presence, not content: an empty bookmark is written as an empty string and
      // decodes to a present, empty one.
      if (file.bookmarkData)
        entry.insert(QStringLiteral("bookmarkData"),
                     QString::fromLatin1(file.bookmarkData->toBase64()));
      files.append(entry);
    }
    list.append(QJsonObject{{QStringLiteral("id"), idString(board.id)},
                            {QStringLiteral("name"), board.name},
                            {QStringLiteral("files"), files}});
  }
  return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

std::optional<QList<FileShelfBoard>> FileShelfBoard::decodeList(const QByteArray& data) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  // Empty input is a parse error and gives no value, while "[]" gives an empty list, so the two
  // can be told apart.
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QList<FileShelfBoard> boards;
  for (const QJsonValue& value : document.array()) {
    auto board = decodeBoard(value);
    if (!board) return std::nullopt;
    boards.append(std::move(*board));
  }
  return boards;
}
