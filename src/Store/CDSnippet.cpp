// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/CDSnippet.h"

// Pairs the members of a snippet with their column names, from id to sortOrder, among them the
// isPrivate and isLocallyDeleted marks. The table is a function-local static: C++ builds it once,
// even with several threads calling, and later calls return a reference to the same vector.
const std::vector<CDAttribute<CDSnippet>>& CDSnippet::attributes() {
  static const std::vector<CDAttribute<CDSnippet>> attributes = {
      cdAttribute<&CDSnippet::id>("id"),
      cdAttribute<&CDSnippet::title>("title"),
      cdAttribute<&CDSnippet::content>("content"),
      cdAttribute<&CDSnippet::rtfData>("rtfData"),
      cdAttribute<&CDSnippet::imageData>("imageData"),
      cdAttribute<&CDSnippet::fileURLStrings>("fileURLStrings"),
      cdAttribute<&CDSnippet::createdAt>("createdAt"),
      cdAttribute<&CDSnippet::lastUsedAt>("lastUsedAt"),
      cdAttribute<&CDSnippet::modifiedAt>("modifiedAt"),
      cdAttribute<&CDSnippet::folderId>("folderId"),
      cdAttribute<&CDSnippet::tags>("tags"),
      cdAttribute<&CDSnippet::hotkey>("hotkey"),
      cdAttribute<&CDSnippet::isEnabled>("isEnabled"),
      cdAttribute<&CDSnippet::isPrivate>("isPrivate"),
      cdAttribute<&CDSnippet::isLocallyDeleted>("isLocallyDeleted"),
      cdAttribute<&CDSnippet::sortOrder>("sortOrder")};
  return attributes;
}
