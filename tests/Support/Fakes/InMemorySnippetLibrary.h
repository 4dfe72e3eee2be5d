// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Actions/SnippetLibrary.h"

// A snippet library of the tests: it keeps snippets and their folders in memory. `setRefusal` makes every later create fail with that
// reason (empty: creates succeed), and every update too, as a store that cannot write would.
// Main thread.
class InMemorySnippetLibrary : public SnippetLibrary {
  Q_OBJECT

 public:
  using SnippetLibrary::SnippetLibrary;

  QList<Snippet> snippets() const override { return m_snippets; }
  QList<SnippetFolder> folders() const override { return m_folders; }
  bool showTabsInHistoryView() const override { return m_showTabs; }
  bool isEnabled() const override { return m_enabled; }

  Result createSnippet(const Snippet& snippet) override;
  Result createFolder(const SnippetFolder& folder) override;
  Result updateSnippet(const Snippet& snippet) override;
  void deleteSnippet(const QUuid& snippetId) override;
  void deleteFolder(const QUuid& folderId, const std::optional<QUuid>& moveSnippetsTo) override;
  void moveSnippets(const QList<QUuid>& snippetIds, const std::optional<QUuid>& folderId) override;
  void moveFolder(const QUuid& folderId, int position) override;
  void reorderSnippet(const QUuid& draggedId, const QUuid& targetId) override;
  bool useSnippet(const QUuid& snippetId) override;

  void setShowTabsInHistoryView(bool show) override;
  void setEnabled(bool enabled) override { m_enabled = enabled; }
  Result updateFolder(const SnippetFolder& folder) override;
  bool copySnippetToPasteboard(const QUuid& snippetId) override;
  void setRefusal(const QString& reason) { m_refusal = reason; }

 private:
  QList<Snippet> m_snippets;
  QList<SnippetFolder> m_folders;
  bool m_showTabs = true;
  bool m_enabled = true;
  QString m_refusal;
};
