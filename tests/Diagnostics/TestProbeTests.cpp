// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QUuid>
#include <limits>

#include "Diagnostics/TestProbe.h"

namespace {

// Calls the recording methods with ordinary values, so that empty results afterwards come from the
// probe being inactive and not from rejected input.
void recordEverything(TestProbe& probe) {
  probe.record("copy");
  probe.recordDragStart(2, "ABCDEFGHIJ");
  probe.recordDragPreview(10, 20);
  probe.recordAudioToggle(QUrl::fromLocalFile("/tmp/a.mp3"));
  probe.setLastAction("direct");
}

// The near misses are a longer word, a missing dash and other letter case, so the match is whole
// and case-sensitive.
TEST(TestProbe, OnlyTheExactLaunchArgumentActivatesIt) {
  for (const QStringList& arguments :
       {QStringList{"zelkora"}, QStringList{"zelkora", "-UITestModeX"},
        QStringList{"zelkora", "UITestMode"}, QStringList{"zelkora", "-uitestmode"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    TestProbe probe(arguments);
    EXPECT_FALSE(probe.isActive());
    recordEverything(probe);
    // An inactive probe reads as empty, not as the "idle" an active one starts with.
    EXPECT_EQ(probe.eventLog(), "");
    EXPECT_EQ(probe.lastAction(), "");
    EXPECT_EQ(probe.lastDragPreviewInfo(), "");
  }
}

TEST(TestProbe, ActiveProbeRecordsEvents) {
  TestProbe probe({"zelkora", "-UITestMode"});
  ASSERT_TRUE(probe.isActive());
  EXPECT_EQ(probe.eventLog(), "idle");
  probe.record("copy");
  probe.record("triggerPasteAfterCopy");
  probe.record("simulatePaste");
  EXPECT_EQ(probe.eventLog(), "idle|copy|triggerPasteAfterCopy|simulatePaste");

  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  probe.recordDragStart(3, id);
  // The id is cut to its first 8 characters; a shorter one such as "abc" stays whole.
  EXPECT_EQ(probe.lastAction(), "dragStart:count=3,id=" + id.left(8));
  probe.recordDragStart(1, "abc");
  EXPECT_EQ(probe.lastAction(), "dragStart:count=1,id=abc");

  probe.recordAudioToggle(QUrl::fromLocalFile("/home/me/Music/song one.m4a"));
  EXPECT_EQ(probe.lastAction(), "audioPlayToggle:song one.m4a");

  probe.recordDragPreview(320.9, 180.2);
  // Sizes are truncated, not rounded: 320.9 gives 320.
  EXPECT_EQ(probe.lastDragPreviewInfo(), "cardPreview:w=320,h=180");
  probe.recordDragPreview(std::numeric_limits<double>::infinity(), 10);
  probe.recordDragPreview(10, std::numeric_limits<double>::quiet_NaN());
  // One non-finite side is enough to drop the whole call, so the earlier text stays.
  EXPECT_EQ(probe.lastDragPreviewInfo(), "cardPreview:w=320,h=180") << "non-finite sizes ignored";

  // Clearing the log removes "idle" too, which is the way to reach the case without a leading "|".
  probe.setEventLog("");
  probe.record("copy");
  EXPECT_EQ(probe.eventLog(), "copy") << "no separator before the first event";
}

}  // namespace
