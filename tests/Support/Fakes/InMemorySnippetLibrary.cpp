// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/InMemorySnippetLibrary.h"

#include "Base/Clock.h"
#include "Snippets/SnippetPasteboard.h"

// Keeps snippets and folders in two lists and emits changed() once they have their new content, so
// listeners see the finished state. Creates and updates first check the refusal reason, then the
// id, and report through Result. Deletes, moves and reorders ignore the refusal, and do nothing
// and send no signal for ids they cannot find. Only useSnippet and copySnippetToPasteboard write
// to the pasteboard.
SnippetLibrary::Result InMemorySnippetLibrary::createSnippet(const Snippet& snippet) {
  if (!m_refusal.isEmpty()) return Result::failure(m_refusal);
  // A null id is refused with the same message as a duplicate, which keeps ids unique for the
  // lookups.
  if (snippet.id.isNull() || snippetWithId(snippet.id))
    return Result::failure(QStringLiteral("A snippet with this identifier already exists."));
  m_snippets.append(snippet);
  emit changed();
  return Result::success();
}

SnippetLibrary::Result InMemorySnippetLibrary::createFolder(const SnippetFolder& folder) {
  if (!m_refusal.isEmpty()) return Result::failure(m_refusal);
  if (folder.id.isNull() || folderWithId(folder.id))
    return Result::failure(QStringLiteral("A folder with this identifier already exists."));
  m_folders.append(folder);
  emit changed();
  return Result::success();
}

SnippetLibrary::Result InMemorySnippetLibrary::updateSnippet(const Snippet& snippet) {
  if (!m_refusal.isEmpty()) return Result::failure(m_refusal);
  for (Snippet& existing : m_snippets) {
    if (existing.id != snippet.id) continue;
    existing = snippet;
    // Returning right after the signal means the loop never continues over a list that a listener
    // has changed.
    emit changed();
    return Result::success();
  }
  return Result::failure(QStringLiteral("The snippet no longer exists."));
}

void InMemorySnippetLibrary::deleteSnippet(const QUuid& snippetId) {
  if (m_snippets.removeIf([&](const Snippet& s) { return s.id == snippetId; }) > 0) emit changed();
}

// Without a target the folder's snippets end up in no folder. One signal covers both the removal
// and the moves.
void InMemorySnippetLibrary::deleteFolder(const QUuid& folderId,
                                          const std::optional<QUuid>& moveSnippetsTo) {
  if (m_folders.removeIf([&](const SnippetFolder& f) { return f.id == folderId; }) == 0) return;
  for (Snippet& snippet : m_snippets)
    if (snippet.folderId == folderId) snippet.folderId = moveSnippetsTo;
  emit changed();
}

// Sends one signal for the whole batch: of three ids with one already in the folder, two snippets
// change and changed() is emitted once.
void InMemorySnippetLibrary::moveSnippets(const QList<QUuid>& snippetIds,
                                          const std::optional<QUuid>& folderId) {
  bool moved = false;
  for (const QUuid& id : snippetIds) {
    for (Snippet& snippet : m_snippets) {
      if (snippet.id != id || snippet.folderId == folderId) continue;
      snippet.folderId = folderId;
      moved = true;
    }
  }
  if (moved) emit changed();
}

// `position` counts in sort order, which can differ from the order in m_folders.
void InMemorySnippetLibrary::moveFolder(const QUuid& folderId, int position) {
  QList<SnippetFolder> sorted = m_folders;
  sortFoldersBySortOrder(sorted);
  const auto found = std::find_if(sorted.begin(), sorted.end(),
                                  [&](const SnippetFolder& f) { return f.id == folderId; });
  if (found == sorted.end()) return;
  const int from = int(found - sorted.begin());
  // With three folders, 9 becomes 2 and -1 becomes 0. The list cannot be empty here, since the
  // folder was found.
  const int to = std::clamp(position, 0, int(sorted.size()) - 1);
  if (from == to) return;
  sorted.move(from, to);
  // Renumbers all folders without gaps: moving A to 2 in A, B, C gives B 0, C 1, A 2.
  for (int i = 0; i < sorted.size(); ++i) sorted[i].sortOrder = i;
  m_folders = sorted;
  emit changed();
}

void InMemorySnippetLibrary::reorderSnippet(const QUuid& draggedId, const QUuid& targetId) {
  if (draggedId == targetId) return;
  qsizetype from = -1;
  qsizetype to = -1;
  for (qsizetype i = 0; i < m_snippets.size(); ++i) {
    if (m_snippets.at(i).id == draggedId) from = i;
    if (m_snippets.at(i).id == targetId) to = i;
  }
  if (from < 0 || to < 0) return;
  // The dragged snippet takes the target's index: in A, B, C, dragging A onto C gives B, C, A, and
  // C onto A gives C, A, B.
  m_snippets.move(from, to);
  emit changed();
}

bool InMemorySnippetLibrary::useSnippet(const QUuid& snippetId) {
  if (!m_enabled) return false;
  Snippet* snippet = nullptr;
  for (Snippet& s : m_snippets)
    if (s.id == snippetId) snippet = &s;
  if (!snippet) return false;
  // The time is set before the write, so it stays even if the pasteboard write fails and false is
  // returned.
  snippet->lastUsedAt = Clock::shared().now();
  emit changed();
  return SnippetPasteboard::write(SnippetPasteboard::pasteRepresentations(*snippet));
}

// Unlike useSnippet, works while the library is disabled and leaves lastUsedAt alone.
bool InMemorySnippetLibrary::copySnippetToPasteboard(const QUuid& snippetId) {
  const std::optional<Snippet> snippet = snippetWithId(snippetId);
  return snippet && SnippetPasteboard::write(SnippetPasteboard::copyRepresentations(*snippet));
}

SnippetLibrary::Result InMemorySnippetLibrary::updateFolder(const SnippetFolder& folder) {
  if (!m_refusal.isEmpty()) return Result::failure(m_refusal);
  for (SnippetFolder& existing : m_folders) {
    if (existing.id != folder.id) continue;
    existing = folder;
    emit changed();
    return Result::success();
  }
  return Result::failure(QStringLiteral("The folder no longer exists."));
}

void InMemorySnippetLibrary::setShowTabsInHistoryView(bool show) {
  if (m_showTabs == show) return;
  m_showTabs = show;
  emit changed();
}
