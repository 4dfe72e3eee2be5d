// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ClipboardManager;

// The sample items of the welcome window and the items the program's own tests ask for at
// start, added to a history through its interface.
namespace HistorySamples {
// Adds the sample items (links, a note, code, an image, a sound); `force` takes out earlier
// samples first. The count limit is raised to make room for them.
void load(ClipboardManager& manager, bool force);
// One sound file item, and one text item, on top of the history.
void seedTestAudioItem(ClipboardManager& manager);
void seedTestTextItem(ClipboardManager& manager);
// The private folder of the sample files ("ZelkoraSamples" in the temporary area); empty when
// it cannot be made safely.
QString folderPath();
}  // namespace HistorySamples
