// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "Actions/SnippetCreator.h"

// A snippet library in memory for tests.
class MemorySnippetCreator : public SnippetCreator {
 public:
  std::optional<QUuid> defaultFolderId() override { return folderId; }
  void addSnippet(const NewSnippet& snippet) override { snippets.append(snippet); }

  std::optional<QUuid> folderId;
  QList<NewSnippet> snippets;
};
