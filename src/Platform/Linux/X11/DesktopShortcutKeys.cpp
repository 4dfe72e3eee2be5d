// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/DesktopShortcutKeys.h"

#include <xkbcommon/xkbcommon.h>

#include "Platform/GlobalHotkeys.h"
#include "Platform/Linux/X11/X11KeyTable.h"

namespace DesktopShortcutKeys {

namespace {

// The Qt key of a key symbol; 0 for one Qt has no key for.
int qtKeyOf(quint32 symbol) {
  // Printable Latin-1: Qt's keys are the upper-case characters.
  if (symbol >= 0x20 && symbol <= 0x7e) {
    // 'z' (0x7a) becomes 'Z' (0x5a), the value of Qt::Key_Z.
    if (symbol >= 'a' && symbol <= 'z') return int(symbol - 'a' + 'A');
    return int(symbol);
  }
  // Both sets of function keys are numbered without gaps, so F5 is Key_F1 + 4.
  if (symbol >= XKB_KEY_F1 && symbol <= XKB_KEY_F35) return Qt::Key_F1 + int(symbol - XKB_KEY_F1);
  // The keypad bit stays part of the result, so that keypad 5 and the 5 of the number row remain
  // different keys. fromQtCombination() compares with the bit included.
  if (symbol >= XKB_KEY_KP_0 && symbol <= XKB_KEY_KP_9)
    return int(Qt::KeypadModifier) | (Qt::Key_0 + int(symbol - XKB_KEY_KP_0));
  switch (symbol) {
    case XKB_KEY_Return: return Qt::Key_Return;
    case XKB_KEY_KP_Enter: return int(Qt::KeypadModifier) | Qt::Key_Enter;
    case XKB_KEY_Tab: return Qt::Key_Tab;
    case XKB_KEY_Escape: return Qt::Key_Escape;
    case XKB_KEY_BackSpace: return Qt::Key_Backspace;
    case XKB_KEY_Delete: return Qt::Key_Delete;
    case XKB_KEY_Insert: return Qt::Key_Insert;
    case XKB_KEY_Home: return Qt::Key_Home;
    case XKB_KEY_End: return Qt::Key_End;
    case XKB_KEY_Prior: return Qt::Key_PageUp;
    case XKB_KEY_Next: return Qt::Key_PageDown;
    case XKB_KEY_Left: return Qt::Key_Left;
    case XKB_KEY_Right: return Qt::Key_Right;
    case XKB_KEY_Up: return Qt::Key_Up;
    case XKB_KEY_Down: return Qt::Key_Down;
    case XKB_KEY_KP_Decimal: return int(Qt::KeypadModifier) | Qt::Key_Period;
    case XKB_KEY_KP_Add: return int(Qt::KeypadModifier) | Qt::Key_Plus;
    case XKB_KEY_KP_Subtract: return int(Qt::KeypadModifier) | Qt::Key_Minus;
    case XKB_KEY_KP_Multiply: return int(Qt::KeypadModifier) | Qt::Key_Asterisk;
    case XKB_KEY_KP_Divide: return int(Qt::KeypadModifier) | Qt::Key_Slash;
    case XKB_KEY_KP_Equal: return int(Qt::KeypadModifier) | Qt::Key_Equal;
    default: return 0;
  }
}

// What Shift makes of a key of the US layout's number row and punctuation; 0 where Shift
// changes nothing but the case (letters) or the key has no second level.
quint32 shiftedSymbolOf(quint32 symbol) {
  // The two strings pair up by position: '2' and '@' are both at index 1. A change to one needs
  // the same change in the other.
  static constexpr char kPlain[] = "1234567890-=[]\\;',./`";
  static constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
  for (int i = 0; kPlain[i]; ++i)
    if (symbol == quint32(kPlain[i])) return quint32(quint8(kShifted[i]));
  // The loop ends before the terminator, so symbol 0 (a key code without a key) also comes out as
  // 0; the second search in fromQtCombination() relies on that.
  return 0;
}

int qtModifiersOf(qint64 mask) {
  int modifiers = 0;
  if (mask & GlobalHotkeys::kCtrl) modifiers |= Qt::ControlModifier;
  if (mask & GlobalHotkeys::kAlt) modifiers |= Qt::AltModifier;
  if (mask & GlobalHotkeys::kSuper) modifiers |= Qt::MetaModifier;
  if (mask & GlobalHotkeys::kShift) modifiers |= Qt::ShiftModifier;
  return modifiers;
}

// The xkbcommon name of the key's unshifted symbol, such as "Return", shared by trigger() and
// accelerator(). Nothing when the table has no symbol for the code or the library has no name for
// it.
std::optional<QString> nameOf(int keyCode) {
  const quint32 symbol = X11KeyTable::keysym(keyCode);
  if (!symbol) return std::nullopt;
  char name[64] = {};
  if (xkb_keysym_get_name(symbol, name, sizeof name) <= 0) return std::nullopt;
  return QString::fromLatin1(name);
}

}  // namespace

QList<int> qtCombinations(int keyCode, qint64 modifierMask) {
  const quint32 symbol = X11KeyTable::keysym(keyCode);
  const int key = symbol ? qtKeyOf(symbol) : 0;
  if (!key) return {};
  const int modifiers = qtModifiersOf(modifierMask);
  // Shift with the 2 key gives two entries: Key_2 with Shift, then Key_At without it. Shift with a
  // letter gives one, as letters are not in the shifted table.
  QList<int> combinations{key | modifiers};
  if (modifiers & Qt::ShiftModifier)
    if (const quint32 shifted = shiftedSymbolOf(symbol))
      combinations.append(qtKeyOf(shifted) | (modifiers & ~int(Qt::ShiftModifier)));
  return combinations;
}

// The reverse of qtCombinations(), done as a search: each key code's symbol is turned into its Qt
// key and compared, and the lowest code that fits wins.
std::optional<QPair<int, qint64>> fromQtCombination(int combination) {
  // The keypad bit is left out of the modifiers and so stays in the key, where qtKeyOf() puts it
  // as well. Taken as a modifier, it would make keypad 1 read as the 1 of the number row.
  const int modifiers = combination & int(Qt::KeyboardModifierMask & ~Qt::KeypadModifier);
  const int key = combination & ~modifiers;
  if (!key) return std::nullopt;
  qint64 mask = 0;
  if (modifiers & Qt::ControlModifier) mask |= GlobalHotkeys::kCtrl;
  if (modifiers & Qt::AltModifier) mask |= GlobalHotkeys::kAlt;
  if (modifiers & Qt::MetaModifier) mask |= GlobalHotkeys::kSuper;
  if (modifiers & Qt::ShiftModifier) mask |= GlobalHotkeys::kShift;
  // The stored key codes are those of the key table (below 128).
  for (int code = 0; code < 128; ++code) {
    const quint32 symbol = X11KeyTable::keysym(code);
    if (symbol && qtKeyOf(symbol) == key) return QPair<int, qint64>{code, mask};
  }
  // Reached only when no key gives the wanted one unshifted. Key_At with Control finds the code of
  // the 2 key here and returns it with Control and Shift, the same stored combination that
  // qtCombinations() would turn into Key_At.
  for (int code = 0; code < 128; ++code) {
    const quint32 shifted = shiftedSymbolOf(X11KeyTable::keysym(code));
    if (shifted && qtKeyOf(shifted) == key)
      return QPair<int, qint64>{code, mask | GlobalHotkeys::kShift};
  }
  return std::nullopt;
}

// Shift appears as a word and leaves the key's name alone: Shift with the 2 key is "SHIFT+2", not
// a name for "@".
std::optional<QString> trigger(int keyCode, qint64 modifierMask) {
  const std::optional<QString> name = nameOf(keyCode);
  if (!name) return std::nullopt;
  QString text;
  if (modifierMask & GlobalHotkeys::kCtrl) text += QStringLiteral("CTRL+");
  if (modifierMask & GlobalHotkeys::kAlt) text += QStringLiteral("ALT+");
  if (modifierMask & GlobalHotkeys::kShift) text += QStringLiteral("SHIFT+");
  if (modifierMask & GlobalHotkeys::kSuper) text += QStringLiteral("LOGO+");
  return text + *name;
}

// Built like trigger(), but the modifiers stand in brackets without a separator, and Super has its
// own name where the portal's format says LOGO.
std::optional<QString> accelerator(int keyCode, qint64 modifierMask) {
  const std::optional<QString> name = nameOf(keyCode);
  if (!name) return std::nullopt;
  QString text;
  if (modifierMask & GlobalHotkeys::kCtrl) text += QStringLiteral("<Control>");
  if (modifierMask & GlobalHotkeys::kAlt) text += QStringLiteral("<Alt>");
  if (modifierMask & GlobalHotkeys::kShift) text += QStringLiteral("<Shift>");
  if (modifierMask & GlobalHotkeys::kSuper) text += QStringLiteral("<Super>");
  return text + *name;
}

}  // namespace DesktopShortcutKeys
