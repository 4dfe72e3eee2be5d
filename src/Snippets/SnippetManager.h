// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>

#include "Actions/SnippetLibrary.h"
#include "Base/NotificationCenter.h"

class HistoryStore;
class UserDefaults;

// The snippet library of the program, kept in the store's "Snippet" and "SnippetFolder" rows
// (and mirrored with them). Every change is written and saved before the lists change; a change
// the store refused leaves the lists as they were and says why. The lists load when the store
// has loaded, and again after a completed migration and 0.5 s after the last of a burst of
// changes from elsewhere (another device, another process). Its settings are "snippetsEnabled",
// "snippetSortOrder" and "showTabsInHistoryView". Main thread.
class SnippetManager : public SnippetLibrary {
  Q_OBJECT

 public:
  static constexpr int kRemoteReloadDelayMs = 500;
  static constexpr const char* kMigrationCompletedNotification = "SnippetMigrationCompleted";

  SnippetManager(HistoryStore& stack, UserDefaults& defaults, QObject* parent = nullptr);
  ~SnippetManager() override;

  QList<Snippet> snippets() const override { return m_snippets; }
  QList<SnippetFolder> folders() const override { return m_folders; }
  bool showTabsInHistoryView() const override { return m_showTabs; }
  bool isEnabled() const override { return m_enabled; }
  void setEnabled(bool enabled) override;
  void setShowTabsInHistoryView(bool show) override;
  SnippetSortOrder sortOrder() const override { return m_sortOrder; }
  void setSortOrder(SnippetSortOrder order) override;
  QList<Snippet> sortedSnippets() const override;

  Result createSnippet(const Snippet& snippet) override;
  Result createFolder(const SnippetFolder& folder) override;
  // In one save (all or nothing) and one `changed`.
  Added addMissing(const QList<SnippetFolder>& folders, const QList<Snippet>& snippets) override;
  Result updateSnippet(const Snippet& snippet) override;
  Result updateFolder(const SnippetFolder& folder) override;
  void deleteSnippet(const QUuid& snippetId) override;
  void deleteFolder(const QUuid& folderId, const std::optional<QUuid>& moveSnippetsTo) override;
  void moveSnippets(const QList<QUuid>& snippetIds, const std::optional<QUuid>& folderId) override;
  void moveFolder(const QUuid& folderId, int position) override;
  // The dragged snippet takes the target's place under the date-created order (which the
  // library switches to): its creation date moves next to the target's.
  void reorderSnippet(const QUuid& draggedId, const QUuid& targetId) override;
  bool useSnippet(const QUuid& snippetId) override;
  bool copySnippetToPasteboard(const QUuid& snippetId) override;
  // The folder made without a chosen one goes to: "General", else the first folder.
  std::optional<QUuid> defaultFolderId() override;

  // Replace the lists with the store's live rows (a store without folders gets "General").
  void loadSnippets();
  void loadFolders();

 private:
  // Saves the main connection; on failure drops what this call wrote and says why.
  Result save();
  void respaceSnippetDates();
  void scheduleReload();
  void reload();
  // The fixed id of the "General" folder an empty library starts with.
  static QUuid defaultGeneralFolderId();
  // Removes that folder after a migration brought other folders, when nothing is in it.
  void dropUnusedDefaultFolder();

  HistoryStore& m_stack;
  UserDefaults& m_defaults;
  QList<Snippet> m_snippets;
  QList<SnippetFolder> m_folders;
  // Private snippets whose stored values the content key cannot open (yet): never used, copied
  // or written over.
  QSet<QUuid> m_locked;
  bool m_reloadOnKey = false;
  bool m_enabled = true;
  bool m_showTabs = true;
  SnippetSortOrder m_sortOrder = SnippetSortOrder::dateCreated;
  bool m_loaded = false;
  quint64 m_reloadGeneration = 0;
  NotificationObserverToken m_remoteObserver = 0;
  NotificationObserverToken m_migrationObserver = 0;
};
