// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/KeyCodes.h"

#include <QHash>
#include <QKeySequence>

namespace KeyCodes {
namespace {

// Translates between stored key codes with modifier masks and Qt keys, using two constant tables,
// one for the main block and one for the keypad. The way to a code needs a hash for each table,
// because a Qt key such as Key_Period has one code in each. The way back uses one merged hash,
// because no code stands in both tables. The hashes are built on first use and then kept. Whole
// combinations and their text go through the way back, so an unknown code gives no combination and
// an empty text.
struct Entry {
  int code;
  int key;
};

// The virtual key codes of the main keyboard (US layout positions).
constexpr Entry kMain[] = {
    {0x00, Qt::Key_A},           {0x01, Qt::Key_S},          {0x02, Qt::Key_D},
    {0x03, Qt::Key_F},           {0x04, Qt::Key_H},          {0x05, Qt::Key_G},
    {0x06, Qt::Key_Z},           {0x07, Qt::Key_X},          {0x08, Qt::Key_C},
    {0x09, Qt::Key_V},           {0x0B, Qt::Key_B},          {0x0C, Qt::Key_Q},
    {0x0D, Qt::Key_W},           {0x0E, Qt::Key_E},          {0x0F, Qt::Key_R},
    {0x10, Qt::Key_Y},           {0x11, Qt::Key_T},          {0x12, Qt::Key_1},
    {0x13, Qt::Key_2},           {0x14, Qt::Key_3},          {0x15, Qt::Key_4},
    {0x16, Qt::Key_6},           {0x17, Qt::Key_5},          {0x18, Qt::Key_Equal},
    {0x19, Qt::Key_9},           {0x1A, Qt::Key_7},          {0x1B, Qt::Key_Minus},
    {0x1C, Qt::Key_8},           {0x1D, Qt::Key_0},          {0x1E, Qt::Key_BracketRight},
    {0x1F, Qt::Key_O},           {0x20, Qt::Key_U},          {0x21, Qt::Key_BracketLeft},
    {0x22, Qt::Key_I},           {0x23, Qt::Key_P},          {0x24, Qt::Key_Return},
    {0x25, Qt::Key_L},           {0x26, Qt::Key_J},          {0x27, Qt::Key_Apostrophe},
    {0x28, Qt::Key_K},           {0x29, Qt::Key_Semicolon},  {0x2A, Qt::Key_Backslash},
    {0x2B, Qt::Key_Comma},       {0x2C, Qt::Key_Slash},      {0x2D, Qt::Key_N},
    {0x2E, Qt::Key_M},           {0x2F, Qt::Key_Period},     {0x30, Qt::Key_Tab},
    {0x31, Qt::Key_Space},       {0x32, Qt::Key_QuoteLeft},  {0x33, Qt::Key_Backspace},
    {0x35, Qt::Key_Escape},      {0x40, Qt::Key_F17},        {0x4F, Qt::Key_F18},
    {0x50, Qt::Key_F19},         {0x5A, Qt::Key_F20},        {0x60, Qt::Key_F5},
    {0x61, Qt::Key_F6},          {0x62, Qt::Key_F7},         {0x63, Qt::Key_F3},
    {0x64, Qt::Key_F8},          {0x65, Qt::Key_F9},         {0x67, Qt::Key_F11},
    {0x69, Qt::Key_F13},         {0x6A, Qt::Key_F16},        {0x6B, Qt::Key_F14},
    {0x6D, Qt::Key_F10},         {0x6F, Qt::Key_F12},        {0x71, Qt::Key_F15},
    {0x72, Qt::Key_Help},        {0x73, Qt::Key_Home},       {0x74, Qt::Key_PageUp},
    {0x75, Qt::Key_Delete},      {0x76, Qt::Key_F4},         {0x77, Qt::Key_End},
    {0x78, Qt::Key_F2},          {0x79, Qt::Key_PageDown},   {0x7A, Qt::Key_F1},
    {0x7B, Qt::Key_Left},        {0x7C, Qt::Key_Right},      {0x7D, Qt::Key_Down},
    {0x7E, Qt::Key_Up},
};

// The keypad's own codes.
constexpr Entry kKeypad[] = {
    {0x41, Qt::Key_Period}, {0x43, Qt::Key_Asterisk}, {0x45, Qt::Key_Plus},
    {0x47, Qt::Key_Clear},  {0x4B, Qt::Key_Slash},    {0x4C, Qt::Key_Enter},
    {0x4E, Qt::Key_Minus},  {0x51, Qt::Key_Equal},    {0x52, Qt::Key_0},
    {0x53, Qt::Key_1},      {0x54, Qt::Key_2},        {0x55, Qt::Key_3},
    {0x56, Qt::Key_4},      {0x57, Qt::Key_5},        {0x58, Qt::Key_6},
    {0x59, Qt::Key_7},      {0x5B, Qt::Key_8},        {0x5C, Qt::Key_9},
};

// Indexes one table by its Qt key. A later insert replaces an earlier one, so a key listed twice
// in a table would keep only its last code.
template <size_t N>
QHash<int, int> keyToCode(const Entry (&entries)[N]) {
  QHash<int, int> map;
  for (const Entry& e : entries) map.insert(e.key, e.code);
  return map;
}

}  // namespace

// Each modifier is tested by itself, so they add up: Ctrl with Shift gives 0x100000 | 0x20000 =
// 0x120000. Bits without a stored counterpart, such as KeypadModifier, leave no trace in the mask.
quint64 modifierMask(Qt::KeyboardModifiers modifiers) {
  quint64 mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= kShift;
  if (modifiers & Qt::MetaModifier) mask |= kSuper;
  if (modifiers & Qt::AltModifier) mask |= kAlt;
  if (modifiers & Qt::ControlModifier) mask |= kCtrl;
  return mask;
}

// The inverse of modifierMask for the four stored bits. Other bits of `mask` are dropped, so a
// mask sent through both functions comes back with those four at most.
Qt::KeyboardModifiers qtModifiers(quint64 mask) {
  Qt::KeyboardModifiers modifiers;
  if (mask & kShift) modifiers |= Qt::ShiftModifier;
  if (mask & kSuper) modifiers |= Qt::MetaModifier;
  if (mask & kAlt) modifiers |= Qt::AltModifier;
  if (mask & kCtrl) modifiers |= Qt::ControlModifier;
  return modifiers;
}

// The same Qt key gives different codes by block: Key_1 is 0x12 on the main block and 0x53 with
// `keypad` set.
std::optional<int> keyCode(int qtKey, bool keypad) {
  static const QHash<int, int> main = keyToCode(kMain);
  static const QHash<int, int> pad = keyToCode(kKeypad);
  // A key missing from the keypad table falls through to the main one, so Key_Left with `keypad`
  // set still gives 0x7B.
  if (keypad) {
    if (const auto it = pad.constFind(qtKey); it != pad.constEnd()) return *it;
  }
  // Enter of the main block is Return; Backtab is Tab with Shift.
  if (qtKey == Qt::Key_Enter && !keypad) qtKey = Qt::Key_Return;
  // Only the key is folded here. The Shift that made it a Backtab has to come from the modifier
  // mask, or the result reads as a plain Tab.
  if (qtKey == Qt::Key_Backtab) qtKey = Qt::Key_Tab;
  if (const auto it = main.constFind(qtKey); it != main.constEnd()) return *it;
  return std::nullopt;
}

// Which block a code came from is lost: 0x53 gives Key_1, and keyCode turns that into 0x12 unless
// it is told `keypad`.
std::optional<int> qtKey(int code) {
  static const QHash<int, int> map = [] {
    QHash<int, int> result;
    for (const Entry& e : kKeypad) result.insert(e.code, e.key);
    // Inserted second, the main block would win if a code were ever added to both tables.
    for (const Entry& e : kMain) result.insert(e.code, e.key);
    return result;
  }();
  if (const auto it = map.constFind(code); it != map.constEnd()) return *it;
  return std::nullopt;
}

// The code alone decides whether there is a result. An empty or unknown mask still gives a
// combination, just with fewer modifiers or none.
std::optional<QKeyCombination> combination(int code, quint64 mask) {
  const std::optional<int> key = qtKey(code);
  if (!key) return std::nullopt;
  return QKeyCombination(qtModifiers(mask), Qt::Key(*key));
}

QString displayText(int code, quint64 mask) {
  const std::optional<QKeyCombination> keys = combination(code, mask);
  // Portable text is the same in every language: code 0x09 with mask 0x120000 reads
  // "Ctrl+Shift+V".
  return keys ? QKeySequence(*keys).toString(QKeySequence::PortableText) : QString();
}

}  // namespace KeyCodes
