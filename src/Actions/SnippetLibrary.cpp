// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/SnippetLibrary.h"

#include <QSet>

#include <algorithm>

namespace {
// Separate from SnippetCreator's pointer: setting one leaves the other as it was.
SnippetLibrary* g_sharedLibrary = nullptr;
}

QList<Snippet> SnippetLibrary::snippetsInFolder(const std::optional<QUuid>& folderId) const {
  QList<Snippet> result;
  // An empty folderId selects the snippets in no folder, since two empty optionals compare equal.
  for (const Snippet& snippet : snippets())
    if (snippet.folderId == folderId) result.append(snippet);
  return result;
}

std::optional<SnippetFolder> SnippetLibrary::folderWithId(const QUuid& folderId) const {
  for (const SnippetFolder& folder : folders())
    if (folder.id == folderId) return folder;
  return std::nullopt;
}

std::optional<Snippet> SnippetLibrary::snippetWithId(const QUuid& snippetId) const {
  for (const Snippet& snippet : snippets())
    if (snippet.id == snippetId) return snippet;
  return std::nullopt;
}

void SnippetLibrary::sortFoldersBySortOrder(QList<SnippetFolder>& folders) {
  // Stable, so folders with the same sortOrder keep their order from the list passed in.
  std::stable_sort(folders.begin(), folders.end(),
                   [](const SnippetFolder& a, const SnippetFolder& b) {
                     return a.sortOrder < b.sortOrder;
                   });
}

std::optional<QUuid> SnippetLibrary::defaultFolderId() {
  // Sorts a copy, leaving the library's order alone: sortOrder values 2, 0, 1 give the folder with
  // 0.
  QList<SnippetFolder> sorted = folders();
  if (sorted.isEmpty()) return std::nullopt;
  sortFoldersBySortOrder(sorted);
  return sorted.first().id;
}

SnippetLibrary::Added SnippetLibrary::addMissing(const QList<SnippetFolder>& folders,
                                                 const QList<Snippet>& snippets) {
  Added added;
  QSet<QUuid> known;
  for (const SnippetFolder& folder : this->folders()) known.insert(folder.id);
  for (const SnippetFolder& folder : folders) {
    if (known.contains(folder.id)) continue;
    // Marked before the attempt, so a repeated id is tried once even if the store refuses it. With
    // A held and A, B, B given, only the first B reaches createFolder().
    known.insert(folder.id);
    if (createFolder(folder).ok) ++added.folders;
  }
  // Folder and snippet ids are compared separately; a snippet sharing a folder's id still counts
  // as missing.
  known.clear();
  for (const Snippet& snippet : this->snippets()) known.insert(snippet.id);
  for (const Snippet& snippet : snippets) {
    if (known.contains(snippet.id)) continue;
    known.insert(snippet.id);
    if (createSnippet(snippet).ok) ++added.snippets;
  }
  return added;
}

std::optional<QString> SnippetLibrary::addSnippet(const NewSnippet& snippet) {
  const Result result = createSnippet(snippet);
  if (result.ok) return std::nullopt;
  // The meaning flips here: an empty optional is success, so a failure returns its text even when
  // that is empty.
  return result.error;
}

std::optional<QString> SnippetLibrary::folderName(const QUuid& folderId) {
  const std::optional<SnippetFolder> folder = folderWithId(folderId);
  if (!folder) return std::nullopt;
  return folder->name;
}

SnippetLibrary* SnippetLibrary::shared() { return g_sharedLibrary; }
void SnippetLibrary::setShared(SnippetLibrary* library) { g_sharedLibrary = library; }
