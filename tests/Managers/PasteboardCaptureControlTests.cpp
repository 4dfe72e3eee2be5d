/*
 * Drives the pasteboard capture by hand against an in-memory pasteboard and checks what reaches
 * the history. The fixture gives one control to both the manager and the test, so calling tick
 * takes a capture step at once, without waiting for a timer. The manager must finish loading
 * before a test copies anything, and enabling it syncs the change count, so that the first tick
 * sees no change.
 */
#include <gtest/gtest.h>

#include "ClipboardManagerTestSupport.h"
#include "Managers/PasteboardCaptureControl.h"
#include "Platform/Memory/MemoryPasteboard.h"
#include "Platform/PasteboardType.h"

namespace {

class CaptureControlTest : public HistoryTest {
 protected:
  MemoryPasteboard pasteboard;
  // Built from pasteboard, so it must stay declared after it: members are constructed in
  // declaration order.
  PasteboardCaptureControl control{pasteboard};

  ClipboardManager& makeCapturingManager() {
    if (!stack) {
      EXPECT_TRUE(loadStack());
    }
    UserDefaults::standard().set("appEnabled", true);
    manager = std::make_unique<ClipboardManager>(&control);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    return *manager;
  }
};

}  // namespace

TEST_F(CaptureControlTest, CopiesBecomeHistoryItemsAndRepeatsMoveUp) {
  pasteboard.setExternalString("already there before start");
  ClipboardManager& m = makeCapturingManager();
  m.setIsEnabled(true);  // starts monitoring: the change count is synced
  EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::unchanged)
      << "what is on the clipboard at start is not captured";

  pasteboard.setExternalString("first");
  control.tick(m);
  pasteboard.setExternalString("second");
  control.tick(m);
  ASSERT_EQ(m.clipboardItems().size(), 2);
  EXPECT_EQ(m.clipboardItems().first()->content(), "second");
  EXPECT_EQ(m.changeCount, pasteboard.changeCount());

  // Copying "first" again moves the existing item to the top.
  pasteboard.setExternalString("first");
  control.tick(m);
  ASSERT_EQ(m.clipboardItems().size(), 2);
  EXPECT_EQ(m.clipboardItems().first()->content(), "first");

  // Our own write is not recorded.
  pasteboard.writeRepresentations({{PasteboardType::string, "ours"}});
  // The flag covers one change: the tick that meets it reports ownWrite, adds no item and clears
  // the flag.
  m.ignoreNextPasteboardChange = true;
  EXPECT_EQ(control.tick(m).step, PasteboardCapture::Step::ownWrite);
  EXPECT_EQ(m.clipboardItems().size(), 2);
  EXPECT_FALSE(m.ignoreNextPasteboardChange);
}

TEST_F(CaptureControlTest, StartingTwiceKeepsOneTimer) {
  ClipboardManager& m = makeCapturingManager();
  control.startPolling(m, 0.5);
  control.startPolling(m, 1.0);
  EXPECT_TRUE(control.isPolling());
  EXPECT_EQ(control.pollingIntervalMs(), 1000);
  // A negative interval is not used as a length but gives 500 ms.
  control.startPolling(m, -1);
  EXPECT_EQ(control.pollingIntervalMs(), 500);
  control.stopPolling(m);
  EXPECT_FALSE(control.isPolling());
  control.startPasteKeyMonitor(m);
  control.startPasteKeyMonitor(m);
  EXPECT_TRUE(control.isPasteKeyMonitorInstalled());
  control.stopPasteKeyMonitor(m);
  EXPECT_FALSE(control.isPasteKeyMonitorInstalled());
}
