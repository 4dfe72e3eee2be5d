// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoredSnippet.h"

// Lists the stored attributes of a snippet, each entry pairing a member pointer with the
// attribute's name as text. The entries follow the order of the member declarations, and objectID
// has no entry because it is the store's row number. A member added to the struct joins the list
// only when an entry is added here too.
const std::vector<StoredAttribute<StoredSnippet>>& StoredSnippet::attributes() {
  // Built on the first call and kept until the program exits, so callers can hold on to the
  // returned reference.
  static const std::vector<StoredAttribute<StoredSnippet>> attributes = {
      storedAttribute<&StoredSnippet::id>("id"),
      storedAttribute<&StoredSnippet::title>("title"),
      storedAttribute<&StoredSnippet::content>("content"),
      storedAttribute<&StoredSnippet::rtfData>("rtfData"),
      storedAttribute<&StoredSnippet::imageData>("imageData"),
      storedAttribute<&StoredSnippet::fileURLStrings>("fileURLStrings"),
      storedAttribute<&StoredSnippet::createdAt>("createdAt"),
      storedAttribute<&StoredSnippet::lastUsedAt>("lastUsedAt"),
      storedAttribute<&StoredSnippet::modifiedAt>("modifiedAt"),
      storedAttribute<&StoredSnippet::folderId>("folderId"),
      storedAttribute<&StoredSnippet::tags>("tags"),
      storedAttribute<&StoredSnippet::hotkey>("hotkey"),
      storedAttribute<&StoredSnippet::isEnabled>("isEnabled"),
      storedAttribute<&StoredSnippet::isPrivate>("isPrivate"),
      storedAttribute<&StoredSnippet::isLocallyDeleted>("isLocallyDeleted"),
      storedAttribute<&StoredSnippet::sortOrder>("sortOrder")};
  return attributes;
}
