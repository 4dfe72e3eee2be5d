// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class ClipboardManager;
class ItemCommands;
class CollectionContentView;

// What the program gives the collection window's item grid: saving an item as a file through
// the history's item commands, the program's own entries of the item menu (share, analysis,
// Writing Tools, tags, screenshot tools) and translation presented at the item's cell.
namespace CollectionGridServices {

void install(CollectionContentView& view, ClipboardManager& manager,
             std::function<ItemCommands*()> commands);

}  // namespace CollectionGridServices
