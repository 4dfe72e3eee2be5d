// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

#include "Actions/SnippetCreator.h"

// A folder of the snippet library.
struct SnippetFolder {
  QUuid id;
  QString name;
  QString color;  // "#RRGGBB"
  QString icon;   // a symbol name or an emoji
  bool colorFillsCircle = false;
  QDateTime createdAt{};  // (initialised here: a folder is often given by its first four)
  bool isExpanded = true;
  int sortOrder = 0;

  bool operator==(const SnippetFolder&) const = default;
};

// The order snippet lists are shown in; stored as its raw value under Settings::snippetSortOrder.
enum class SnippetSortOrder { lastUsed, alphabetical, dateCreated, custom };

// A snippet of the library: the same record a history item becomes when it is saved as one.
using Snippet = SnippetCreator::NewSnippet;

// The snippet library as the views see it: its snippets and folders, the queries over them, and
// the operations the views start. Adding a snippet or a folder can fail (the store refused it);
// nothing is added to the lists then. `changed` is emitted after every change of the lists or of
// `showTabsInHistoryView`. Main thread.
class SnippetLibrary : public QObject, public SnippetCreator {
  Q_OBJECT

 public:
  struct Result {
    bool ok = true;
    QString error;  // why it failed, for the user
    static Result success() { return {}; }
    static Result failure(const QString& why) { return {false, why}; }
  };

  using QObject::QObject;

  // All snippets in the library's stored order.
  virtual QList<Snippet> snippets() const = 0;
  // All folders, in the order they were added (sort them with sortFoldersBySortOrder).
  virtual QList<SnippetFolder> folders() const = 0;
  // Whether the history views show their History/Snippets switch.
  virtual bool showTabsInHistoryView() const = 0;
  // Whether using a snippet does anything.
  virtual bool isEnabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual void setShowTabsInHistoryView(bool show) = 0;
  virtual SnippetSortOrder sortOrder() const { return SnippetSortOrder::custom; }
  virtual void setSortOrder(SnippetSortOrder) {}
  // All snippets in the order of sortOrder() (custom: the stored order).
  virtual QList<Snippet> sortedSnippets() const { return snippets(); }

  virtual Result createSnippet(const Snippet& snippet) = 0;
  virtual Result createFolder(const SnippetFolder& folder) = 0;
  // Adds those of `folders` and `snippets` the library does not hold yet (by id; a repeated id
  // once), the folders after the library's own; how many of each were added. This base adds
  // them one at a time; a library over a store writes them in one save with one `changed`.
  struct Added {
    int folders = 0;
    int snippets = 0;
  };
  virtual Added addMissing(const QList<SnippetFolder>& folders, const QList<Snippet>& snippets);
  // Replaces the stored snippet of the same id; fails for a snippet the library no longer holds.
  virtual Result updateSnippet(const Snippet& snippet) = 0;
  virtual void deleteSnippet(const QUuid& snippetId) = 0;
  // Replaces the stored folder of the same id; fails for a folder the library no longer holds.
  virtual Result updateFolder(const SnippetFolder& folder) = 0;
  // Deletes the folder and moves its snippets to `moveSnippetsTo` (none: into no folder).
  virtual void deleteFolder(const QUuid& folderId, const std::optional<QUuid>& moveSnippetsTo) = 0;
  // Moves the snippets with these ids into the folder (none: no folder); unknown ids and
  // snippets already there are skipped.
  virtual void moveSnippets(const QList<QUuid>& snippetIds, const std::optional<QUuid>& folderId) = 0;
  // Moves a folder to a position of the sorted folders (clamped to their count) and renumbers
  // every folder's sortOrder 0, 1, 2 ...
  virtual void moveFolder(const QUuid& folderId, int position) = 0;
  // Moves the dragged snippet to the target's place in the stored order.
  virtual void reorderSnippet(const QUuid& draggedId, const QUuid& targetId) = 0;
  // When the library is enabled: marks the snippet used now and puts its content on the
  // clipboard. Returns whether the content was written.
  virtual bool useSnippet(const QUuid& snippetId) = 0;
  // Puts one representation of the snippet on the clipboard without marking it used (also
  // while the library is off). Returns whether something was written.
  virtual bool copySnippetToPasteboard(const QUuid& snippetId) = 0;

  // Queries over the lists.
  QList<Snippet> snippetsInFolder(const std::optional<QUuid>& folderId) const;
  std::optional<SnippetFolder> folderWithId(const QUuid& folderId) const;
  std::optional<Snippet> snippetWithId(const QUuid& snippetId) const;
  static void sortFoldersBySortOrder(QList<SnippetFolder>& folders);

  // SnippetCreator: a history item saved as a snippet.
  std::optional<QUuid> defaultFolderId() override;
  std::optional<QString> addSnippet(const NewSnippet& snippet) override;
  std::optional<QString> folderName(const QUuid& folderId) override;

  // The process-wide library (not owned; set at start-up or by a test).
  static SnippetLibrary* shared();
  static void setShared(SnippetLibrary* library);

 signals:
  void changed();
};
