// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <optional>

// Where a snippet made from a history item goes: the snippet library stores it and appends it
// to its list. Main thread.
class SnippetCreator {
 public:
  struct NewSnippet {
    QUuid id;
    QString title;
    std::optional<QString> content;
    std::optional<QByteArray> rtfData;
    std::optional<QByteArray> imageData;
    std::optional<QList<QUrl>> fileURLs;
    QDateTime createdAt;
    QDateTime lastUsedAt;
    std::optional<QUuid> folderId;
    QStringList tags;
    std::optional<QString> hotkey;
    bool isEnabled = true;
    bool isPrivate = false;

    // Field by field.
    bool operator==(const NewSnippet&) const = default;
  };

  virtual ~SnippetCreator() = default;

  // The process-wide creator (not owned; set when the snippet library starts, or by a test).
  static SnippetCreator* shared();
  static void setShared(SnippetCreator* creator);

  // The id of the default folder, or nothing when there are no folders.
  virtual std::optional<QUuid> defaultFolderId() = 0;
  // Writes the snippet to the store and appends it to the end of the library's list. Returns
  // why it could not (for the user), or nothing when it was saved.
  virtual std::optional<QString> addSnippet(const NewSnippet& snippet) = 0;
  // The name of the folder with this id, or nothing when there is none.
  virtual std::optional<QString> folderName(const QUuid& folderId) = 0;
};
