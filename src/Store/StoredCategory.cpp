// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoredCategory.h"

const std::vector<StoredAttribute<StoredCategory>>& StoredCategory::attributes() {
  static const std::vector<StoredAttribute<StoredCategory>> attributes = {
      storedAttribute<&StoredCategory::color>("color"), storedAttribute<&StoredCategory::icon>("icon"),
      storedAttribute<&StoredCategory::id>("id"),       storedAttribute<&StoredCategory::isExpanded>("isExpanded"),
      storedAttribute<&StoredCategory::name>("name"),   storedAttribute<&StoredCategory::sortOrder>("sortOrder")};
  return attributes;
}
