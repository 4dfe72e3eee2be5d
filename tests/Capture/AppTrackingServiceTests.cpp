// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Capture/AppTrackingService.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Support/Fakes/MemoryWindowSystem.h"

namespace {

using Type = WindowSystem::WindowType;

class AppTrackingServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    writeEntry("org.gnome.TextEditor", "Text Editor", "gnome-text-editor");
    writeEntry("com.example.Tray", "Tray Tool", "traytool");
    windows.setOwnPid(1000);
  }

  void writeEntry(const QString& id, const QString& name, const QString& wmClass) {
    QFile file(QDir(folder.path()).filePath(id + ".desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nStartupWMClass=%2\n")
                   .arg(name, wmClass)
                   .toUtf8());
  }

  MemoryWindowSystem::Window window(qint64 pid, const QString& wmClass,
                                    QList<Type> types = {Type::normal}, bool skipTaskbar = false) {
    MemoryWindowSystem::Window w;
    w.pid = pid;
    w.windowClass = qMakePair(wmClass.toLower(), wmClass);
    w.types = types;
    w.state.skipTaskbar = skipTaskbar;
    return w;
  }

  QTemporaryDir folder;
  MemoryWindowSystem windows;
  std::optional<DesktopAppDirectory> applications;
  AppTrackingService& service() {
    if (!applications) applications.emplace(QStringList{folder.path()});
    if (!m_service) m_service = std::make_unique<AppTrackingService>(windows, *applications);
    return *m_service;
  }
  std::unique_ptr<AppTrackingService> m_service;
};

}  // namespace

TEST_F(AppTrackingServiceTest, FrontmostApplicationComesFromTheActiveWindow) {
  windows.addWindow(1, window(10, "gnome-text-editor"));
  windows.addWindow(2, window(11, "UnknownThing"));
  windows.setActiveWindow(1);
  auto app = service().frontmostApplication();
  ASSERT_TRUE(app);
  EXPECT_EQ(app->pid, 10);
  EXPECT_EQ(app->bundleIdentifier, "org.gnome.TextEditor");
  EXPECT_EQ(app->localizedName, "Text Editor");
  EXPECT_EQ(app->activationPolicy, RunningApplication::ActivationPolicy::regular);

  windows.setActiveWindow(2);
  app = service().frontmostApplication();
  EXPECT_EQ(app->bundleIdentifier, "UnknownThing") << "the WM_CLASS class string";

  windows.addWindow(3, window(1000, "zelkora"));
  windows.setActiveWindow(3);
  EXPECT_EQ(service().frontmostApplication()->bundleIdentifier, "com.brellow.Zelkora");
  EXPECT_TRUE(windows.isOwnWindow(3));
}

TEST_F(AppTrackingServiceTest, PreviouslyActiveAppFollowsTheUsableRule) {
  windows.addWindow(1, window(10, "gnome-text-editor"));
  windows.setActiveWindow(1);
  // The initializer records the frontmost application.
  ASSERT_TRUE(service().previouslyActiveApp());
  EXPECT_EQ(service().previousAppName(), "Text Editor");

  // The process quits: reads report nothing without any write.
  windows.setProcessAlive(10, false);
  EXPECT_FALSE(service().previouslyActiveApp());
  EXPECT_FALSE(service().previousAppName());

  // A terminated or prohibited application is refused; nothing clears.
  RunningApplication dead{77, QString("x.y"), QString("Dead")};
  service().setPreviouslyActiveApp(dead);
  EXPECT_FALSE(service().previouslyActiveApp());
  windows.setProcessAlive(78, true);
  RunningApplication alive{78, QString("a.b"), QString("Alive")};
  service().setPreviouslyActiveApp(alive);
  EXPECT_EQ(service().previouslyActiveApp(), alive);
  RunningApplication prohibited = alive;
  prohibited.activationPolicy = RunningApplication::ActivationPolicy::prohibited;
  service().setPreviouslyActiveApp(prohibited);
  EXPECT_EQ(service().previouslyActiveApp(), alive);
  service().setPreviouslyActiveApp(std::nullopt);
  EXPECT_FALSE(service().previouslyActiveApp());
}

TEST_F(AppTrackingServiceTest, OwnOrSystemFrontmostIsNotRecordedAtStart) {
  windows.addWindow(1, window(1000, "zelkora"));
  windows.setActiveWindow(1);
  EXPECT_FALSE(service().previouslyActiveApp());
}

TEST_F(AppTrackingServiceTest, CaptureActiveWindowOwnerWalksFrontToBack) {
  // Back to front: a regular editor, then a tray tool's utility window, then our own window and a
  // dock on top.
  windows.addWindow(1, window(10, "gnome-text-editor"));
  windows.addWindow(2, window(20, "traytool", {Type::utility}));
  windows.addWindow(3, window(1000, "zelkora"));
  windows.addWindow(4, window(30, "panel", {Type::dock}));
  windows.setActiveWindow(1);
  auto captured = service().captureActiveWindowOwner();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->bundleIdentifier, "com.example.Tray");
  EXPECT_EQ(captured->activationPolicy, RunningApplication::ActivationPolicy::accessory);
  EXPECT_EQ(service().previouslyActiveApp()->bundleIdentifier, "com.example.Tray");

  // A regular application's window in front decides: nothing, even with a tray tool behind it.
  windows.addWindow(5, window(10, "gnome-text-editor"));
  EXPECT_FALSE(service().captureActiveWindowOwner());

  // A skip-taskbar window counts as an accessory application's.
  windows.addWindow(6, window(40, "traytool", {Type::normal}, true));
  EXPECT_EQ(service().captureActiveWindowOwner()->pid, 40);
}
