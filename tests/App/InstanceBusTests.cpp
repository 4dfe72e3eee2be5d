// SPDX-License-Identifier: GPL-3.0-or-later
// Which processes count as Zelkora for the single-instance handover and the bus calls.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "App/InstanceBus.h"

namespace {

void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

// A build or installation at another path is Zelkora too: a "zelkora" executable with the
// program's library beside it (a build) or in ../lib/zelkora (an installation). Anything else is
// a stranger.
TEST(InstanceBus, AnotherBuildOfTheProgramIsOursAndAStrangerIsNot) {
  QTemporaryDir build, installed, other, lone;
  ASSERT_TRUE(build.isValid() && installed.isValid() && other.isValid() && lone.isValid());
  touch(build.filePath(QStringLiteral("zelkora")));
  touch(build.filePath(QStringLiteral("libzelkora_program.so")));
  ASSERT_TRUE(QDir(installed.path()).mkpath(QStringLiteral("bin")));
  ASSERT_TRUE(QDir(installed.path()).mkpath(QStringLiteral("lib/zelkora")));
  touch(installed.filePath(QStringLiteral("bin/zelkora")));
  touch(installed.filePath(QStringLiteral("lib/zelkora/libzelkora_program.so")));
  touch(other.filePath(QStringLiteral("python3")));
  touch(other.filePath(QStringLiteral("libzelkora_program.so")));
  touch(lone.filePath(QStringLiteral("zelkora")));

  EXPECT_TRUE(InstanceBus::isZelkoraExecutable(
      InstanceBus::executableOf(QCoreApplication::applicationPid())));
  EXPECT_TRUE(InstanceBus::isZelkoraExecutable(build.filePath(QStringLiteral("zelkora"))));
  EXPECT_TRUE(InstanceBus::isZelkoraExecutable(installed.filePath(QStringLiteral("bin/zelkora"))));
  EXPECT_FALSE(InstanceBus::isZelkoraExecutable(other.filePath(QStringLiteral("python3"))));
  EXPECT_FALSE(InstanceBus::isZelkoraExecutable(lone.filePath(QStringLiteral("zelkora"))));
  EXPECT_FALSE(InstanceBus::isZelkoraExecutable(QString()));
  // A process of this user running the test program itself.
  EXPECT_TRUE(InstanceBus::isOurProgram(QCoreApplication::applicationPid()));
  EXPECT_FALSE(InstanceBus::isOurProgram(1));
  EXPECT_FALSE(InstanceBus::isOurProgram(0));
}
