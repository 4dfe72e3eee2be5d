// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "Actions/SnippetCreator.h"

// A snippet library in memory for tests.
class MemorySnippetCreator : public SnippetCreator {
 public:
  std::optional<QUuid> defaultFolderId() override { return folderId; }
  std::optional<QString> addSnippet(const NewSnippet& snippet) override {
    if (refusal) return refusal;
    snippets.append(snippet);
    return std::nullopt;
  }
  std::optional<QString> folderName(const QUuid& id) override {
    if (folderId && id == *folderId) return name;
    return std::nullopt;
  }

  std::optional<QUuid> folderId;
  QString name = QStringLiteral("General");
  // Why the next snippets are not saved (none: they are).
  std::optional<QString> refusal;
  QList<NewSnippet> snippets;
};
