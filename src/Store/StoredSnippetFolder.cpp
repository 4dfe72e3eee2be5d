// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoredSnippetFolder.h"

// Pairs the entity attributes of a snippet folder with their names, in the order the struct
// declares the members. objectID stays out, being the store's row number.
const std::vector<StoredAttribute<StoredSnippetFolder>>& StoredSnippetFolder::attributes() {
  // A function-local static is initialised once, even if several threads race to the first call;
  // later calls return the same list.
  static const std::vector<StoredAttribute<StoredSnippetFolder>> attributes = {
      storedAttribute<&StoredSnippetFolder::id>("id"),
      storedAttribute<&StoredSnippetFolder::name>("name"),
      storedAttribute<&StoredSnippetFolder::color>("color"),
      storedAttribute<&StoredSnippetFolder::icon>("icon"),
      storedAttribute<&StoredSnippetFolder::colorFillsCircle>("colorFillsCircle"),
      storedAttribute<&StoredSnippetFolder::createdAt>("createdAt"),
      storedAttribute<&StoredSnippetFolder::modifiedAt>("modifiedAt"),
      storedAttribute<&StoredSnippetFolder::isExpanded>("isExpanded"),
      storedAttribute<&StoredSnippetFolder::sortOrder>("sortOrder"),
      storedAttribute<&StoredSnippetFolder::isLocallyDeleted>("isLocallyDeleted")};
  return attributes;
}
