// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One file of a shelf board: its path and a bookmark of it (Base/FileBookmark: the path with the
// device and inode it named, so a replaced file is noticed). The bookmark is stored under
// "bookmarkData" as Base64 and left out when there is none.
struct FileShelfBoardFile {
  QString path;
  std::optional<QByteArray> bookmarkData;

  bool operator==(const FileShelfBoardFile&) const = default;
};

// A named board of shelved files, in shelf order. Stored as JSON with the keys "id", "name" and
// "files"; the id is written as its upper-case text without braces.
struct FileShelfBoard {
  QUuid id;
  QString name;
  QList<FileShelfBoardFile> files;

  bool operator==(const FileShelfBoard&) const = default;

  // The board list as a compact JSON array.
  static QByteArray encodeList(const QList<FileShelfBoard>& boards);
  // Nothing when the data is no JSON array of boards; one bad record spoils the whole list
  // (a missing key, an id that is no UUID, a bookmark that is no Base64).
  static std::optional<QList<FileShelfBoard>> decodeList(const QByteArray& data);
};
