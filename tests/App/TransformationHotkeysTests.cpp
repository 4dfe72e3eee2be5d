// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Actions/GlobalHotkeyRegistry.h"
#include "App/AppHotkeys.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryGlobalHotkeys.h"
#include "Text/TransformationPasteHotkey.h"

// The stored transformation paste hotkeys reach the program's registry: the enabled ones with a
// key are grabbed under "transformation." + their id, and a press hands over the stored action.

namespace {

constexpr qint64 kSuper = 0x40000;
constexpr qint64 kAlt = 0x80000;

TransformationPasteHotkey stored(const char* id, qint64 keyCode, TransformationPasteHotkeyAction action,
                                 bool enabled = true) {
  TransformationPasteHotkey h;
  h.id = QUuid::fromString(QLatin1String(id));
  h.modifiers = kSuper | kAlt;
  h.keyCode = keyCode;
  h.action = std::move(action);
  h.isEnabled = enabled;
  return h;
}

}  // namespace

TEST(TransformationHotkeys, StoredHotkeysAreGrabbedAndAPressCarriesItsAction) {
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  TransformationPasteHotkeyStore store(defaults);
  const TransformationPasteHotkeyAction upper = TransformationPasteHotkeyAction::forTemplate(
      {"uppercase", "UPPERCASE", TransformRuleType::textFormatting, {{"action", "uppercase"}}});
  const QUuid rule = QUuid::createUuid();
  store.setHotkeys({stored("b0000000-0000-4000-8000-000000000000", 32, upper),
                    stored("a0000000-0000-4000-8000-000000000000", 38,
                           TransformationPasteHotkeyAction::forRule(rule)),
                    stored("c0000000-0000-4000-8000-000000000000", 0, upper),
                    stored("d0000000-0000-4000-8000-000000000000", 40, upper, false),
                    stored("e0000000-0000-4000-8000-000000000000", 0, upper)});
  // Nothing recorded yet: no key and no modifier.
  QList<TransformationPasteHotkey> unrecorded = store.hotkeys();
  unrecorded[2].modifiers = 0;
  store.setHotkeys(unrecorded);
  store.save();

  MemoryGlobalHotkeys platform;
  QList<QPair<QUuid, TransformationPasteHotkeyAction>> pressed;
  HotkeySet::Actions actions;
  actions.transformationPaste = [&](const HotkeySet::TransformationHotkey& h) {
    pressed.append({h.id, h.action.value<TransformationPasteHotkeyAction>()});
  };
  AppHotkeys hotkeys(platform, defaults, actions, &store);
  hotkeys.registerHotkeys();

  // Identifiers follow the ids' order; nothing recorded or disabled: not grabbed. Key code 0
  // with modifiers is the A key and is grabbed.
  EXPECT_TRUE(hotkeys.registry().isRegistered("transformation.A0000000-0000-4000-8000-000000000000"));
  EXPECT_TRUE(hotkeys.registry().isRegistered("transformation.B0000000-0000-4000-8000-000000000000"));
  EXPECT_EQ(platform.grabs.value(1000), (MemoryGlobalHotkeys::Combination{38, kSuper | kAlt}));
  EXPECT_EQ(platform.grabs.value(1001), (MemoryGlobalHotkeys::Combination{32, kSuper | kAlt}));
  EXPECT_EQ(platform.grabs.value(1002), (MemoryGlobalHotkeys::Combination{0, kSuper | kAlt}));
  EXPECT_FALSE(platform.grabs.contains(1003));
  EXPECT_EQ(store.enabledHotkeys().size(), 3);
  // An unchanged list is left as it is.
  const qsizetype calls = platform.calls.size();
  hotkeys.registerHotkeys();
  EXPECT_EQ(platform.calls.size(), calls);

  ASSERT_TRUE(platform.pressCombination(32, kSuper | kAlt));
  ASSERT_TRUE(platform.pressCombination(38, kSuper | kAlt));
  QCoreApplication::processEvents();
  ASSERT_EQ(pressed.size(), 2);
  EXPECT_EQ(pressed[0].first, store.hotkeys()[0].id);
  EXPECT_EQ(pressed[0].second, upper);
  EXPECT_EQ(pressed[1].second, TransformationPasteHotkeyAction::forRule(rule));

  // An edited action re-registers the group; removing the last enabled one releases it.
  QList<TransformationPasteHotkey> edited = store.hotkeys();
  edited[0].action = TransformationPasteHotkeyAction::plainText();
  store.setHotkeys(edited);
  hotkeys.registerHotkeys();
  pressed.clear();
  ASSERT_TRUE(platform.pressCombination(32, kSuper | kAlt));
  QCoreApplication::processEvents();
  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed[0].second, TransformationPasteHotkeyAction::plainText());

  store.setHotkeys({});
  hotkeys.registerHotkeys();
  EXPECT_FALSE(hotkeys.registry().hasRegistered("transformation."));
}
