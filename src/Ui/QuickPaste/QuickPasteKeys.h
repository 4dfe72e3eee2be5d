#pragma once

#include <Qt>

class QKeyEvent;

// What a key press does in the Quick Paste panel. Keys are read through the kit's table of
// stored key codes, never through the X11 keycode of the event: the top-row digits paste a row
// (1 the first, 0 the tenth) unless Shift, Ctrl, Alt or Super is held; the keypad digits are
// typed into the search field.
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

  static QuickPasteKeyCommand forKey(int qtKey, Qt::KeyboardModifiers modifiers);
  static QuickPasteKeyCommand forEvent(const QKeyEvent& event);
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
