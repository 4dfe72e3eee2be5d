// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/CDCategory.h"

// Pairs each stored member of a category with its column name, in declaration order; objectID has
// no entry, and the table is built once, on the first call.
const std::vector<CDAttribute<CDCategory>>& CDCategory::attributes() {
  static const std::vector<CDAttribute<CDCategory>> attributes = {
      cdAttribute<&CDCategory::color>("color"), cdAttribute<&CDCategory::icon>("icon"),
      cdAttribute<&CDCategory::id>("id"),       cdAttribute<&CDCategory::isExpanded>("isExpanded"),
      cdAttribute<&CDCategory::name>("name"),   cdAttribute<&CDCategory::sortOrder>("sortOrder")};
  return attributes;
}
