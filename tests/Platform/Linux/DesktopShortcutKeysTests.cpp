// SPDX-License-Identifier: GPL-3.0-or-later
// A combination KDE's shortcut service reports back in the stored form the settings keep.
#include <gtest/gtest.h>

#include "Platform/GlobalHotkeys.h"
#include "Platform/Linux/X11/DesktopShortcutKeys.h"

namespace {

constexpr qint64 kCtrlAltShift =
    GlobalHotkeys::kCtrl | GlobalHotkeys::kAlt | GlobalHotkeys::kShift;

// Every form the service is given for a stored combination reads back as that combination:
// a letter, a digit with Shift (also as its shifted symbol "!" without Shift, which KWin uses),
// a function key with Super, Return.
TEST(DesktopShortcutKeysTest, ServiceCombinationsReadBackAsStored) {
  const struct {
    int keyCode;
    qint64 mask;
  } cases[] = {
      {6, GlobalHotkeys::kAlt},                              // Alt+Z
      {12, GlobalHotkeys::kCtrl | GlobalHotkeys::kAlt},   // Ctrl+Alt+Q
      {18, kCtrlAltShift},                                      // Ctrl+Alt+Shift+1
      {122, GlobalHotkeys::kSuper},                           // Super+F1
      {36, GlobalHotkeys::kCtrl},                            // Ctrl+Return
  };
  for (const auto& c : cases) {
    const QList<int> forms = DesktopShortcutKeys::qtCombinations(c.keyCode, c.mask);
    ASSERT_FALSE(forms.isEmpty()) << c.keyCode;
    for (int form : forms) {
      const auto stored = DesktopShortcutKeys::fromQtCombination(form);
      ASSERT_TRUE(stored.has_value()) << c.keyCode << " " << std::hex << form;
      EXPECT_EQ(stored->first, c.keyCode) << std::hex << form;
      EXPECT_EQ(stored->second, c.mask) << std::hex << form;
    }
  }
}

// A combination of modifiers alone, or a key without a key code here, is not a stored one.
TEST(DesktopShortcutKeysTest, CombinationsWithoutAStoredKeyAreNone) {
  EXPECT_FALSE(DesktopShortcutKeys::fromQtCombination(int(Qt::ControlModifier | Qt::AltModifier)));
  EXPECT_FALSE(DesktopShortcutKeys::fromQtCombination(int(Qt::ControlModifier) | Qt::Key_Launch0));
  EXPECT_FALSE(DesktopShortcutKeys::fromQtCombination(0));
}

}  // namespace
