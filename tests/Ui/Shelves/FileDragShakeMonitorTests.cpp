// SPDX-License-Identifier: GPL-3.0-or-later
// Shaking a drag out of the file manager: the shake's strokes, reach and time, the cooldown and
// settings, and what the copy preview is handed; pointer events and the clock are the test's own.
#include <gtest/gtest.h>

#include "Base/UserDefaults.h"
#include "Support/TestEnvironment.h"
#include "Ui/Shelves/FileDragShakeMonitor.h"

namespace {

// A press at x = 100 at time 0, then moves (x, time) in order; whether the last one shook.
struct Stroke {
  double x;
  double t;
};

bool shakes(const QList<Stroke>& moves, bool fileManager = true) {
  ShakeDetector detector;
  detector.mouseDown(fileManager, QPointF(100, 50), 0);
  bool shook = false;
  for (const Stroke& move : moves) {
    if (shook) ADD_FAILURE() << "a move after the shake";
    shook = detector.mouseDragged(fileManager, QPointF(move.x, 50), move.t);
  }
  return shook;
}

}  // namespace

TEST(ShakeDetectorTest, ThreeStrokesFarEnoughAndSoonEnoughShake) {
  struct Case {
    const char* what;
    QList<Stroke> moves;
    bool shakes;
  };
  const QList<Case> cases = {
      {"right, left, right reaching 12", {{106, 0.1}, {100, 0.2}, {112, 0.3}}, true},
      {"left, right, left", {{90, 0.1}, {96, 0.2}, {88, 0.3}}, true},
      {"strokes of 5 never 10 away", {{105, 0.1}, {100, 0.2}, {105, 0.3}, {100, 0.4}}, false},
      {"3-point jitter never steps",
       {{103, 0.05}, {100, 0.1}, {103, 0.15}, {100, 0.2}, {103, 0.25}, {100, 0.3}},
       false},
      {"small moves add up to a stroke", {{102, 0.05}, {104, 0.1}, {98, 0.2}, {110, 0.3}}, true},
      {"two strokes are one reversal", {{115, 0.1}, {95, 0.2}}, false},
      {"completed at exactly 0.7 s", {{106, 0.3}, {100, 0.5}, {112, 0.7}}, true},
      {"completed at 0.71 s", {{106, 0.3}, {100, 0.5}, {112, 0.71}}, false},
      {"vertical moves count for nothing", {{100, 0.1}, {100, 0.2}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(shakes(c.moves), c.shakes) << c.what;
  EXPECT_FALSE(shakes({{106, 0.1}, {100, 0.2}, {112, 0.3}}, false))
      << "a drag outside the file manager is not tracked";

  // Leaving the file manager mid-drag ends the tracking.
  ShakeDetector detector;
  detector.mouseDown(true, QPointF(100, 0), 0);
  EXPECT_FALSE(detector.mouseDragged(true, QPointF(106, 0), 0.1));
  EXPECT_FALSE(detector.mouseDragged(false, QPointF(100, 0), 0.2));
  EXPECT_FALSE(detector.isTracking());
  EXPECT_FALSE(detector.mouseDragged(true, QPointF(112, 0), 0.3));
  // After a shake a drag needs a new press to shake again.
  detector.mouseDown(true, QPointF(100, 0), 1);
  EXPECT_FALSE(detector.mouseDragged(true, QPointF(106, 0), 1.1));
  EXPECT_FALSE(detector.mouseDragged(true, QPointF(100, 0), 1.2));
  EXPECT_TRUE(detector.mouseDragged(true, QPointF(112, 0), 1.3));
  EXPECT_FALSE(detector.isTracking());
  EXPECT_EQ(detector.directionChanges(), 0);
  EXPECT_FALSE(detector.mouseDragged(true, QPointF(100, 0), 1.4));
}

namespace {

class ShakeMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileDragShakeMonitor::Target target;
    target.isAvailable = [this] { return available; };
    target.isPinned = [this] { return pinned; };
    target.setPendingPinOnOpen = [this] { ++pendingPins; };
    target.showCopyPreviewWindow = [this](const QList<ClipboardItemPtr>& items,
                                            const QList<QUrl>& urls) {
      shownItems.append(items);
      shownURLs = urls;
      ++shows;
    };
    FileDragShakeMonitor::Services services;
    services.frontmostFileManager = [this]() -> std::optional<QString> {
      return fileManagerInFront ? std::optional<QString>("org.gnome.Nautilus") : std::nullopt;
    };
    services.readDraggedFiles = [this](QObject*, std::function<void(QList<QUrl>)> done) {
      done(dragged);
    };
    services.uptime = [this] { return clock; };
    monitor = std::make_unique<FileDragShakeMonitor>(std::move(target), std::move(services));
  }

  void TearDown() override {
    monitor.reset();
    UserDefaults::standard().remove("showShelfOnShake");
    UserDefaults::standard().remove("enableDynamicIslandPreview");
  }

  // One shake starting at the current time.
  void shake() {
    const double start = clock;
    monitor->handleMouseDown(QPointF(100, 100));
    for (const Stroke& move : QList<Stroke>{{106, 0.1}, {100, 0.2}, {112, 0.3}}) {
      clock = start + move.t;
      monitor->handleMouseDragged(QPointF(move.x, 100));
    }
    monitor->handleMouseUp();
  }

  std::unique_ptr<FileDragShakeMonitor> monitor;
  double clock = 100;
  bool available = true, pinned = false, fileManagerInFront = true;
  QList<QUrl> dragged = {QUrl::fromLocalFile("/home/u/a.txt"), QUrl::fromLocalFile("/home/u/b.png")};
  QList<ClipboardItemPtr> shownItems;
  QList<QUrl> shownURLs;
  int shows = 0, pendingPins = 0;
};

}  // namespace

TEST_F(ShakeMonitorTest, AShakeOpensTheCopyPreviewPinnedWithTheDraggedFiles) {
  UserDefaults::standard().set("enableDynamicIslandPreview", true);
  shake();
  ASSERT_EQ(shows, 1);
  EXPECT_EQ(pendingPins, 1);
  ASSERT_EQ(shownItems.size(), 1);
  const ClipboardItem& item = *shownItems.first();
  EXPECT_EQ(item.fileURLs(), dragged);
  EXPECT_EQ(item.sourceAppBundleIdentifier(), "org.gnome.Nautilus");
  EXPECT_FALSE(item.content());
  EXPECT_FALSE(item.isPinned());
  EXPECT_EQ(shownURLs, dragged);

  // Within a second of it nothing more happens; after, a copy preview already pinned is not asked
  // to pin again, and an empty drag still opens it, with nothing.
  clock += 0.5;
  shake();
  EXPECT_EQ(shows, 1);
  clock += 1.0;
  pinned = true;
  dragged.clear();
  shake();
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(pendingPins, 1);
  EXPECT_EQ(shownItems.size(), 1) << "no item for no files";
  EXPECT_TRUE(shownURLs.isEmpty());
}

TEST_F(ShakeMonitorTest, SettingsAndAGoneCopyPreviewStopTheShakeButTakeTheCooldown) {
  UserDefaults::standard().set("enableDynamicIslandPreview", true);
  UserDefaults::standard().set("showShelfOnShake", false);
  shake();
  EXPECT_EQ(shows, 0);
  UserDefaults::standard().remove("showShelfOnShake");
  clock += 0.5;
  shake();
  EXPECT_EQ(shows, 0) << "the refused shake took the cooldown";
  clock += 1.0;
  shake();
  EXPECT_EQ(shows, 1) << "a setting never written counts as on";

  UserDefaults::standard().set("enableDynamicIslandPreview", false);
  clock += 2;
  shake();
  EXPECT_EQ(shows, 1);
  UserDefaults::standard().set("enableDynamicIslandPreview", true);
  available = false;
  clock += 2;
  shake();
  EXPECT_EQ(shows, 1);
  available = true;
  fileManagerInFront = false;
  clock += 2;
  shake();
  EXPECT_EQ(shows, 1) << "drags outside the file manager";
}

TEST(ShakeMonitorUriListTest, ReadsTheFilesOfADragAndSkipsTheRest) {
  EXPECT_EQ(FileDragShakeMonitor::parseUriList(
                "file:///home/u/a%20b.txt\r\n# a comment\r\n\r\nfile:///home/u/c.png\r\n"
                "not a url\n"),
            (QList<QUrl>{QUrl::fromLocalFile("/home/u/a b.txt"),
                         QUrl::fromLocalFile("/home/u/c.png")}));
  EXPECT_TRUE(FileDragShakeMonitor::parseUriList("").isEmpty());
}
