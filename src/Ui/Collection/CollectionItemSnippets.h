// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "Actions/SnippetLibrary.h"
#include "History/ClipboardManager.h"
#include "Items/ClipboardItem.h"

// Snippets the collection window makes from history items (the grid's "Save as Snippet" and
// the sidebar's drops). Main thread.
namespace CollectionItemSnippets {

constexpr int kTitleLimit = 30;

// The first 30 characters of the text with line feeds as spaces, and "..." when there is more;
// else the file name; else "Snippet " and the date and time. A concealed text never becomes a
// title (titles are shown and stored in the clear).
QString title(const ClipboardItem& item);
// The snippet of an item: its text, rich text, picture (when decoded already) and files, in
// `folderId`; private when the item is concealed.
Snippet snippetOf(const ClipboardItem& item, const std::optional<QUuid>& folderId);
// As snippetOf, without the picture (which may have to be read first).
Snippet snippetWithoutPicture(const ClipboardItem& item, const std::optional<QUuid>& folderId);
// Makes and stores a snippet of each item, in order; a concealed item only after the reveal gate
// granted it, one whose picture must be read once that is done off the GUI thread. Gives the
// number stored now (the others follow); a snippet the library refused is not in its list.
int createSnippets(SnippetLibrary& library, const ClipboardItemList& items,
                   const std::optional<QUuid>& folderId);

}  // namespace CollectionItemSnippets
