// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Ui/Kit/WindowPin.h"

namespace {

struct PinCase {
  const char* name;
  bool pinnedBefore;
  std::optional<bool> unified;  // none: never stored (the one pin button is the default)
  bool coverBefore;
  bool autoHideBefore;
  bool coverAfter;
  bool autoHideAfter;
};
void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

// Each control that pins takes the pin to the opposite state. The settings window's pin and its
// Always on Top switch once left auto-hide alone with the one pin button, and the header's and
// the tray's pins read the one pin button as on while it was never stored: the rows with the one
// pin button (stored or not) hold all of them to the same rule.
const PinCase kCases[] = {
    // Pinning: Cover Panels stays as it was; the one pin button turns auto-hide off.
    {"pin, one button, cover off, auto-hide on", false, true, false, true, false, false},
    {"pin, one button, cover on, auto-hide on", false, true, true, true, true, false},
    {"pin, one button, auto-hide already off", false, true, false, false, false, false},
    {"pin, one button by default", false, std::nullopt, true, true, true, false},
    {"pin, two buttons, auto-hide on", false, false, true, true, true, true},
    {"pin, two buttons, auto-hide off", false, false, false, false, false, false},
    // Unpinning: Cover Panels goes off; the one pin button turns auto-hide on again.
    {"unpin, one button, cover on, auto-hide off", true, true, true, false, false, true},
    {"unpin, one button, cover off, auto-hide off", true, true, false, false, false, true},
    {"unpin, one button, auto-hide already on", true, true, true, true, false, true},
    {"unpin, one button by default", true, std::nullopt, true, false, false, true},
    {"unpin, two buttons, cover on, auto-hide off", true, false, true, false, false, false},
    {"unpin, two buttons, cover on, auto-hide on", true, false, true, true, false, true},
};

std::unique_ptr<UserDefaults> storeWith(bool pinned, const PinCase& c) {
  auto defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
  Settings::dockedWindowAlwaysOnTop.set(pinned, *defaults);
  if (c.unified) Settings::unifiedPinButton.set(*c.unified, *defaults);
  Settings::allowCoverPanels.set(c.coverBefore, *defaults);
  Settings::dockedWindowAutoHide.set(c.autoHideBefore, *defaults);
  return defaults;
}

class WindowPinTest : public testing::TestWithParam<PinCase> {};

TEST_P(WindowPinTest, ThePinCarriesCoverPanelsAndAutoHideWithIt) {
  const PinCase& c = GetParam();
  const bool pinnedAfter = !c.pinnedBefore;

  // The pin buttons toggle what is stored.
  auto toggled = storeWith(c.pinnedBefore, c);
  EXPECT_EQ(WindowPin::toggle(*toggled), pinnedAfter);
  EXPECT_EQ(Settings::dockedWindowAlwaysOnTop.get(*toggled), pinnedAfter);
  EXPECT_EQ(Settings::allowCoverPanels.get(*toggled), c.coverAfter);
  EXPECT_EQ(Settings::dockedWindowAutoHide.get(*toggled), c.autoHideAfter);
  EXPECT_EQ(Settings::unifiedPinButton.isStored(*toggled), c.unified.has_value())
      << "the pin never changes which buttons there are";

  // The Always on Top switch has stored its new state already when it pins; the tray's pin
  // passes its button's.
  auto switched = storeWith(pinnedAfter, c);
  WindowPin::setPinned(pinnedAfter, *switched);
  EXPECT_EQ(Settings::dockedWindowAlwaysOnTop.get(*switched), pinnedAfter);
  EXPECT_EQ(Settings::allowCoverPanels.get(*switched), c.coverAfter);
  EXPECT_EQ(Settings::dockedWindowAutoHide.get(*switched), c.autoHideAfter);
}

INSTANTIATE_TEST_SUITE_P(PinAndUnpin, WindowPinTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PinCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Turning Cover Panels on pins an unpinned window as its pin does (with the one pin button,
// auto-hide goes off); a pinned window stays as it is, and the windows need no word.
TEST(WindowPinCover, CoveringThePanelsPinsTheWindowAsThePinDoes) {
  struct CoverCase {
    const char* name;
    bool pinnedBefore;
    bool unified;
    bool autoHideBefore;
    bool changed;
    bool autoHideAfter;
  };
  const CoverCase cases[] = {
      {"unpinned, one button", false, true, true, true, false},
      {"unpinned, two buttons", false, false, true, true, true},
      {"pinned, one button, auto-hide on", true, true, true, false, true},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    Settings::dockedWindowAlwaysOnTop.set(c.pinnedBefore, *defaults);
    Settings::unifiedPinButton.set(c.unified, *defaults);
    Settings::dockedWindowAutoHide.set(c.autoHideBefore, *defaults);
    EXPECT_EQ(WindowPin::coverPanels(*defaults), c.changed);
    EXPECT_TRUE(Settings::allowCoverPanels.get(*defaults));
    EXPECT_TRUE(Settings::dockedWindowAlwaysOnTop.get(*defaults));
    EXPECT_EQ(Settings::dockedWindowAutoHide.get(*defaults), c.autoHideAfter);
  }
}

}  // namespace
