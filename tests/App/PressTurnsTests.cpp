// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/PressTurns.h"

#include <gtest/gtest.h>

#include "Support/Fakes/MemoryClock.h"

namespace {

// One window behind the presses: an open shows it (anew, when shown), a toggle shows or hides it.
struct Window {
  bool shown = false;
  int actions = 0;
};

enum Kind { kOpen = 1, kToggle = 2 };

class PressTurnsTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override { Clock::setShared(nullptr); }

  void press(Kind kind) {
    if (kind == kOpen)
      turns.press(kOpen, PressTurns::Meeting::merge, [this](const PressTurns::Finish& finish) {
        window.shown = true;
        ++window.actions;
        finish(true);
      });
    else
      turns.press(kToggle, PressTurns::Meeting::cancel, [this](const PressTurns::Finish& finish) {
        window.shown = !window.shown;
        ++window.actions;
        finish(true);
      });
  }

  // Lets the holds pass until nothing runs or waits.
  void settle() {
    for (int i = 0; i < 100 && turns.isBusy(); ++i) clock.advance(PressTurns::kHoldMs);
  }

  MemoryClock clock;
  PressTurns turns;
  Window window;
};

}  // namespace

// Presses faster than the window can follow (all of them while the first one's window still
// takes effect) end in the state they ask for, through a few actions, never one a press.
TEST_F(PressTurnsTest, ABurstOfPressesEndsInTheStateItAsksFor) {
  struct Case {
    const char* what;
    std::function<Kind(int)> kindOf;
    int count;
  };
  const Case cases[] = {
      {"alternating, an open first", [](int i) { return i % 2 ? kToggle : kOpen; }, 120},
      {"alternating, a toggle first", [](int i) { return i % 2 ? kOpen : kToggle; }, 120},
      {"alternating, ending on an open", [](int i) { return i % 2 ? kToggle : kOpen; }, 121},
      {"toggles only, an even count", [](int) { return kToggle; }, 120},
      {"toggles only, an odd count", [](int) { return kToggle; }, 121},
      {"opens only", [](int) { return kOpen; }, 120},
      {"two toggles after each open", [](int i) { return i % 3 ? kToggle : kOpen; }, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window = {};
    bool asked = false;
    for (int i = 0; i < c.count; ++i) {
      const Kind kind = c.kindOf(i);
      asked = kind == kOpen ? true : !asked;
      press(kind);
    }
    settle();
    EXPECT_FALSE(turns.isBusy());
    EXPECT_EQ(window.shown, asked);
    EXPECT_LE(window.actions, 3);
  }
}

// Presses that come after the window followed the last one each take effect.
TEST_F(PressTurnsTest, PressesTheWindowFollowsEachTakeEffect) {
  for (int i = 0; i < 4; ++i) {
    press(kToggle);
    settle();
    EXPECT_EQ(window.shown, i % 2 == 0);
  }
  press(kOpen);
  press(kOpen);  // again at once: the panel opens anew
  settle();
  EXPECT_EQ(window.actions, 6);
  EXPECT_TRUE(window.shown);
}
