// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Platform/Linux/PsiMemoryPressureSource.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/TestEnvironment.h"

using Level = MemoryPressureSource::Level;

// Each call to simulate() must notify, also when the level stays the same: the second Critical is
// recorded again. The lambda is connected without a receiver object, so it runs directly inside
// simulate() and no event loop is needed.
TEST(MemoryPressureSource, ManualSourceRaisesLevels) {
  MemoryMemoryPressureSource source;
  std::vector<Level> levels;
  QObject::connect(&source, &MemoryPressureSource::pressureChanged,
                   [&](Level level) { levels.push_back(level); });
  EXPECT_EQ(source.level(), Level::Normal);
  source.simulate(Level::Warning);
  source.simulate(Level::Critical);
  source.simulate(Level::Critical);
  source.simulate(Level::Normal);
  EXPECT_EQ(levels,
            (std::vector<Level>{Level::Warning, Level::Critical, Level::Critical, Level::Normal}));
  EXPECT_EQ(source.level(), Level::Normal);
}

// The replacement lives on this test's stack, so it has to be taken out again before the test
// returns, or later users of shared() would reach a destroyed object. After null, shared() still
// returns a reference, to some other source.
TEST(MemoryPressureSource, SharedCanBeReplaced) {
  MemoryMemoryPressureSource manual;
  MemoryPressureSource::setShared(&manual);
  EXPECT_EQ(&MemoryPressureSource::shared(), &manual);
  MemoryPressureSource::setShared(nullptr);
  EXPECT_NE(&MemoryPressureSource::shared(), &manual);
}

TEST(PsiMemoryPressureSource, SilentWithoutThePressureFile) {
  PsiMemoryPressureSource source(TestEnvironment::home() + "/no/pressure/memory");
  int emitted = 0;
  QObject::connect(&source, &MemoryPressureSource::pressureChanged, [&] { ++emitted; });
  EXPECT_FALSE(source.isActive());
  // Gives a notification that was queued, not sent at once, the chance to arrive before the count
  // is checked.
  TestEnvironment::processEvents();
  EXPECT_EQ(emitted, 0);
  EXPECT_EQ(source.level(), Level::Normal);
}

TEST(PsiMemoryPressureSource, SilentWhenThePathRefusesTriggers) {
  // A folder cannot be opened for writing, whatever the rights of the user.
  PsiMemoryPressureSource source(TestEnvironment::home());
  EXPECT_FALSE(source.isActive());
  TestEnvironment::processEvents();
  EXPECT_EQ(source.level(), Level::Normal);
}

TEST(PsiMemoryPressureSource, InstallsTriggersOnTheKernelFile) {
  const QString path = QStringLiteral("/proc/pressure/memory");
  // A trigger is installed by writing it to this file, so being able to read it is not enough.
  // Kernels without pressure information have no such file, and the test is skipped there as well.
  if (!QFileInfo(path).isWritable()) GTEST_SKIP() << "no writable pressure information here";
  PsiMemoryPressureSource source(path);
  EXPECT_TRUE(source.isActive());
  TestEnvironment::processEvents();
  EXPECT_EQ(source.level(), Level::Normal);
}
