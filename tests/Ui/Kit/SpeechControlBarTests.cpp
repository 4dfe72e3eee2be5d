// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/Kit/SpeechControlBar.h"
#include "Ui/Kit/TextHelpers.h"

TEST(TextHelpers, CutsNeverSplitACharacter) {
  const QString fifty(50, QLatin1Char('a'));
  EXPECT_EQ(SpeechControlBar::shownText(fifty), fifty);
  EXPECT_EQ(SpeechControlBar::shownText(fifty + "b"), fifty + "...");
  // An emoji and a letter with a combining accent count as one character each.
  const QString flags = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7" "e\xCC\x81" "x");
  EXPECT_EQ(TextHelpers::characterCount(flags), 3);
  EXPECT_EQ(TextHelpers::prefix(flags, 1), QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"));
  EXPECT_EQ(TextHelpers::prefix(flags, 2), QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7" "e\xCC\x81"));
  EXPECT_EQ(TextHelpers::truncated(flags, 3), flags);
}
