// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteKeys.h"

#include <QKeyEvent>
#include <optional>

#include "Ui/Kit/KeyCodes.h"

namespace {

// The stored key codes of the top-row digits, 1 to 9 then 0, by row.
constexpr int kDigitRows[][2] = {{18, 0}, {19, 1}, {20, 2}, {21, 3}, {23, 4},
                                 {22, 5}, {26, 6}, {28, 7}, {25, 8}, {29, 9}};
constexpr int kReturn = 36;
constexpr int kKeypadEnter = 76;
constexpr int kEscape = 53;
constexpr int kHome = 115;
constexpr int kEnd = 119;
constexpr int kDown = 125;
constexpr int kUp = 126;

std::optional<int> digitRow(int code) {
  for (const auto& entry : kDigitRows)
    if (entry[0] == code) return entry[1];
  return std::nullopt;
}

}  // namespace

// Tries the key's place first, then the digit it types, then the fixed commands. On an AZERTY
// keyboard the first key arrives as "&" with place 0 and still pastes row 0.
QuickPasteKeyCommand QuickPasteKeyCommand::forKey(int qtKey, Qt::KeyboardModifiers modifiers,
                                                  NumberRow numberRow) {
  using Kind = QuickPasteKeyCommand::Kind;
  const bool unmodified = (KeyCodes::modifierMask(modifiers) & KeyCodes::kModifierBits) == 0;
  if (numberRow.known && numberRow.place && !modifiers.testFlag(Qt::KeypadModifier)) {
    if (unmodified) return {Kind::pasteRow, *numberRow.place};
    // A number-row key with a modifier held is passed on at once and never reaches the digit
    // lookup.
    return {};
  }
  const std::optional<int> code =
      KeyCodes::keyCode(qtKey, modifiers.testFlag(Qt::KeypadModifier));
  if (!code) return {};
  // A digit typed by a key outside the number row is text for the search field.
  if (unmodified && !numberRow.known)
    if (const std::optional<int> row = digitRow(*code)) return {Kind::pasteRow, *row};
  // Modifiers are not looked at from here on, so Shift with Return also pastes the selection.
  switch (*code) {
    case kReturn:
    case kKeypadEnter:
      return {Kind::pasteSelected};
    case kEscape:
      return {Kind::close};
    case kHome:
      return {Kind::previousTab};
    case kEnd:
      return {Kind::nextTab};
    case kDown:
      return {Kind::moveDown};
    case kUp:
      return {Kind::moveUp};
    default:
      return {};
  }
}

QuickPasteKeyCommand QuickPasteKeyCommand::forKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  return forKey(qtKey, modifiers, NumberRow{});
}

namespace QuickPasteSelection {

// With 5 rows, -1 moves to 0, 3 to 4, and 4 stays. With no rows the selection is returned
// untouched.
int movedDown(int selected, int count) {
  if (count <= 0) return selected;
  if (selected < 0) return 0;
  return std::min(selected + 1, count - 1);
}

int movedUp(int selected, int count) {
  if (count <= 0) return selected;
  // From no selection, going up enters the list at its last row.
  if (selected < 0) return count - 1;
  return std::max(selected - 1, 0);
}

int reset(int count) { return count > 0 ? 0 : -1; }

// For a list that shrank under the selection: row 7 of a list now 5 long becomes 4.
int clamped(int selected, int count) {
  // Must come first, as std::clamp needs a lower bound no greater than the upper one.
  if (count <= 0) return -1;
  return std::clamp(selected, 0, count - 1);
}

}  // namespace QuickPasteSelection
