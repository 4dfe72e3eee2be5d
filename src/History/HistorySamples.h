// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class HistoryDisplay;
class HistoryErase;
class HistoryItemIntake;
class HistoryItemList;
class HistoryLimits;

// The sample items of the welcome window and the items the program's own tests ask for at
// start, added to a history through its interface.
namespace HistorySamples {
// What the samples go into: the history list, the add path of a copy, the displayed list (its
// size is logged), the limits and the erase.
struct Destination {
  HistoryItemList& list;
  HistoryItemIntake& intake;
  const HistoryDisplay& display;
  HistoryLimits& limits;
  HistoryErase& erase;
};
// Adds the sample items (links, a note, code, an image, a sound) as copies, and starts the
// previews of the links; `force` takes out (and erases) earlier samples first. The count limit is
// raised to make room for them.
void load(const Destination& history, bool force);
// One sound file item, and one text item, on top of the history.
void seedTestAudioItem(HistoryItemList& list);
void seedTestTextItem(HistoryItemList& list);
// The private folder of the sample files ("ZelkoraSamples" in the temporary area); empty when
// it cannot be made safely.
QString folderPath();
}  // namespace HistorySamples
