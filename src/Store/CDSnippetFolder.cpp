// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/CDSnippetFolder.h"

// Pairs each stored member of a snippet folder with its column name, in the order in which the
// struct declares them. The store's row number, objectID, has no entry; the table is built on
// first use and shared from then on.
const std::vector<CDAttribute<CDSnippetFolder>>& CDSnippetFolder::attributes() {
  static const std::vector<CDAttribute<CDSnippetFolder>> attributes = {
      cdAttribute<&CDSnippetFolder::id>("id"),
      cdAttribute<&CDSnippetFolder::name>("name"),
      cdAttribute<&CDSnippetFolder::color>("color"),
      cdAttribute<&CDSnippetFolder::icon>("icon"),
      cdAttribute<&CDSnippetFolder::colorFillsCircle>("colorFillsCircle"),
      cdAttribute<&CDSnippetFolder::createdAt>("createdAt"),
      cdAttribute<&CDSnippetFolder::modifiedAt>("modifiedAt"),
      cdAttribute<&CDSnippetFolder::isExpanded>("isExpanded"),
      cdAttribute<&CDSnippetFolder::sortOrder>("sortOrder"),
      cdAttribute<&CDSnippetFolder::isLocallyDeleted>("isLocallyDeleted")};
  return attributes;
}
