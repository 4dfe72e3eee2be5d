// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Items/ClipboardItem.h"
#include "Platform/PasteboardItem.h"

// The kinds a text item leaves the program with, the same for a copy back to the clipboard and a
// drag into another program, in the order they are offered: the text, the concealed mark of a
// concealed one, the rich kinds its owner offered (its HTML above all) byte for byte as they were
// copied, its RTF, HTML made from the RTF only where the owner's own is not kept, and the picture
// a text item may carry (with TIFF beside it). The item's text must be read.
PasteboardItem textKinds(const ClipboardItem& item);
