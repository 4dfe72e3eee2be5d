// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "App/FrontmostAppTracking.h"
#include "Capture/AppTrackingService.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Support/Fakes/MemoryWindowSystem.h"

namespace {

using Type = WindowSystem::WindowType;
constexpr qint64 kOwnPid = 1000;

// The tracking over windows in memory: an editor (pid 10), a terminal (11), a window with no
// window type the tracker accepts (12) and this program (1000).
class FrontmostAppTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QFile file(QDir(folder.path()).filePath("org.gnome.TextEditor.desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Text Editor\n"
               "StartupWMClass=gnome-text-editor\n");
    file.close();
    windows.setOwnPid(kOwnPid);
    windows.addWindow(1, window(10, "gnome-text-editor"));
    windows.addWindow(2, window(11, "XTerm"));
    windows.addWindow(4, window(kOwnPid, "zelkora"));
    applications.emplace(QStringList{folder.path()});
    tracker = std::make_unique<AppTrackingService>(windows, *applications);
  }

  static MemoryWindowSystem::Window window(qint64 pid, const QString& wmClass) {
    MemoryWindowSystem::Window w;
    w.pid = pid;
    w.windowClass = qMakePair(wmClass.toLower(), wmClass);
    w.types = {Type::normal};
    return w;
  }

  static std::optional<qint64> pidOf(const std::optional<RunningApplication>& app) {
    return app ? std::optional<qint64>(app->pid) : std::nullopt;
  }

  QTemporaryDir folder;
  MemoryWindowSystem windows;
  std::optional<DesktopAppDirectory> applications;
  std::unique_ptr<AppTrackingService> tracker;
};

}  // namespace

TEST_F(FrontmostAppTrackingTest, FollowsTheActiveWindowAndSkipsThisProgram) {
  windows.setActiveWindow(1);
  FrontmostAppTracking tracking(windows, *tracker);
  ASSERT_TRUE(tracking.setupAppTracking());
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 10) << "seeded from the active window";
  EXPECT_EQ(pidOf(tracker->previouslyActiveApp()), 10);

  windows.setActiveWindow(2);
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 11);
  EXPECT_EQ(tracking.previouslyActiveApp()->bundleIdentifier, "XTerm");
  EXPECT_EQ(pidOf(tracker->previouslyActiveApp()), 11);

  // Our own history window coming forward leaves the application to paste into as it was.
  windows.setActiveWindow(4);
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 11);
  EXPECT_EQ(pidOf(tracker->previouslyActiveApp()), 11);
  // No active window (the desktop) changes nothing either.
  windows.setActiveWindow(std::nullopt);
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 11);
}

// In a Wayland session where the compositor does not tell which Wayland window is in front
// (GNOME), no active window means such a window came forward: the application before it is no
// longer the one to paste into.
TEST_F(FrontmostAppTrackingTest, AWindowThatCannotBeSeenInFrontLeavesNoPreviousApp) {
  windows.setActiveWindowMayBeUnseen(true);
  windows.setActiveWindow(1);
  FrontmostAppTracking tracking(windows, *tracker);
  ASSERT_TRUE(tracking.setupAppTracking());
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 10);
  windows.setActiveWindow(std::nullopt);
  EXPECT_FALSE(tracking.previouslyActiveApp());
  EXPECT_FALSE(tracker->previouslyActiveApp());
  EXPECT_FALSE(tracking.resolvePreviouslyActiveApp());
  windows.setActiveWindow(2);
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 11);
}

TEST_F(FrontmostAppTrackingTest, AtLaunchWithThisProgramInFrontNothingIsSeeded) {
  windows.setActiveWindow(4);
  FrontmostAppTracking tracking(windows, *tracker);
  tracking.setupAppTracking();
  EXPECT_FALSE(tracking.previouslyActiveApp());
  EXPECT_FALSE(tracking.resolvePreviouslyActiveApp()) << "nothing remembered: nothing resolved";
}

TEST_F(FrontmostAppTrackingTest, AnApplicationThatQuitIsReplacedByTheActiveOneWhenResolved) {
  windows.setActiveWindow(1);
  // Seeded only, not following: the changes below are not seen as activations.
  FrontmostAppTracking tracking(windows, *tracker);
  tracking.initializePreviouslyActiveApp();
  EXPECT_EQ(pidOf(tracking.resolvePreviouslyActiveApp()), 10) << "still running: kept";

  windows.setActiveWindow(2);
  windows.setProcessAlive(10, false);
  EXPECT_EQ(pidOf(tracking.resolvePreviouslyActiveApp()), 11);
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 11);

  // With this program in front the stale application is cleared and nothing is returned.
  windows.setActiveWindow(4);
  windows.setProcessAlive(11, false);
  EXPECT_FALSE(tracking.resolvePreviouslyActiveApp());
  EXPECT_FALSE(tracking.previouslyActiveApp());
}

// The desktop's own programs coming forward (its panel, a password prompt of the authentication
// agent, a portal's file chooser, the shell itself) leave the application to paste into as it
// was, and are not taken at launch either, whether their window class matches a desktop entry or
// only names the program, in whatever case the desktop writes it.
TEST_F(FrontmostAppTrackingTest, TheDesktopsOwnProgramsAreNeverThePreviousApp) {
  QFile file(QDir(folder.path()).filePath("org.kde.plasmashell.desktop"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Desktop Entry]\nType=Application\nName=Plasma\nNoDisplay=true\n"
             "StartupWMClass=plasmashell\n");
  file.close();
  tracker.reset();
  applications.emplace(QStringList{folder.path()});
  tracker = std::make_unique<AppTrackingService>(windows, *applications);
  const QStringList classes = {"plasmashell", "Xfce4-panel", "Gnome-shell",
                               "Polkit-gnome-authentication-agent-1", "xdg-desktop-portal-gnome",
                               "kscreenlocker_greet"};
  for (int i = 0; i < classes.size(); ++i)
    windows.addWindow(20 + i, window(20 + i, classes.at(i)));

  windows.setActiveWindow(20);
  FrontmostAppTracking tracking(windows, *tracker);
  ASSERT_TRUE(tracking.setupAppTracking());
  EXPECT_FALSE(tracking.previouslyActiveApp()) << "not seeded from the shell";
  EXPECT_FALSE(tracker->previouslyActiveApp());

  windows.setActiveWindow(1);
  ASSERT_EQ(pidOf(tracking.previouslyActiveApp()), 10);
  for (int i = 0; i < classes.size(); ++i) {
    windows.setActiveWindow(20 + i);
    EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 10) << classes.at(i).toStdString();
    EXPECT_EQ(pidOf(tracker->previouslyActiveApp()), 10) << classes.at(i).toStdString();
  }
  EXPECT_EQ(pidOf(tracking.resolvePreviouslyActiveApp()), 10);
}

// A tray tool's window in front never becomes the active window: opening Quick Paste takes it
// from the window list, and a regular application's window in front leaves the choice as it was.
TEST_F(FrontmostAppTrackingTest, QuickPasteTakesATrayToolsWindowInFrontAsThePreviousApp) {
  windows.setActiveWindow(1);
  FrontmostAppTracking tracking(windows, *tracker);
  ASSERT_TRUE(tracking.setupAppTracking());
  MemoryWindowSystem::Window tool = window(30, "traytool");
  tool.types = {Type::utility};
  windows.addWindow(5, tool);
  tracking.captureActiveWindowOwner();
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 30);
  EXPECT_EQ(pidOf(tracker->previouslyActiveApp()), 30);

  windows.addWindow(6, window(11, "XTerm"));
  tracking.captureActiveWindowOwner();
  EXPECT_EQ(pidOf(tracking.previouslyActiveApp()), 30);
}
