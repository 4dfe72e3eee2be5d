// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Items/ClipboardItem.h"

namespace CardContent {

// Two or more files and no picture data of the item's own: the card shows them as the stack of
// files (the item model counts them as an image whatever they hold).
bool isFileStack(const ClipboardItem& item);

}  // namespace CardContent
