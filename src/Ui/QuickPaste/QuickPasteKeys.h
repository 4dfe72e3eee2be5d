// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>
#include <optional>

class QKeyEvent;

// What a key press does in the Quick Paste panel. Keys are read through the kit's table of
// stored key codes, never through the X11 keycode of the event, except the number row: its keys
// paste a row (the key of 1 the first, the key of 0 the tenth) unless Shift, Ctrl, Alt or Super
// is held, by their place on the keyboard where it is known (on an AZERTY keyboard the first
// key types "&"), else by the digit they type. The keypad digits are typed into the search
// field.
struct QuickPasteKeyCommand {
  enum class Kind {
    none,           // passed on (to the search field)
    pasteRow,       // `row`, when it exists
    pasteSelected,  // Return, keypad Enter
    close,          // Escape
    previousTab,    // Home, when the tabs are shown
    nextTab,        // End, when the tabs are shown
    moveDown,
    moveUp,
  };
  Kind kind = Kind::none;
  int row = -1;

  // Where the key is in the number row, when the keyboard says: `known` with the key's place
  // (0 to 9) or none for a key elsewhere.
  struct NumberRow {
    bool known = false;
    std::optional<int> place;
  };

  static QuickPasteKeyCommand forKey(int qtKey, Qt::KeyboardModifiers modifiers,
                                     NumberRow numberRow);
  static QuickPasteKeyCommand forKey(int qtKey, Qt::KeyboardModifiers modifiers);
};

// The keyboard selection of the history rows: -1 (none) or a row. No wrap-around.
namespace QuickPasteSelection {

int movedDown(int selected, int count);
int movedUp(int selected, int count);
// The first row, or -1 with no rows.
int reset(int count);
// Kept within the rows (so -1 becomes 0); -1 with no rows.
int clamped(int selected, int count);

}  // namespace QuickPasteSelection
