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

// Only the file this process runs (by device and inode, whatever its name) or an installation's
// launcher is Zelkora: a file named "zelkora" with an empty library beside it is a stranger.
TEST(InstanceBus, OnlyTheProgramsOwnFileIsOursAndANamesakeIsNot) {
  QTemporaryDir build, installed, other;
  ASSERT_TRUE(build.isValid() && installed.isValid() && other.isValid());
  touch(build.filePath(QStringLiteral("zelkora")));
  touch(build.filePath(QStringLiteral("libzelkora_program.so")));
  ASSERT_TRUE(QDir(installed.path()).mkpath(QStringLiteral("bin")));
  ASSERT_TRUE(QDir(installed.path()).mkpath(QStringLiteral("lib/zelkora")));
  touch(installed.filePath(QStringLiteral("bin/zelkora")));
  touch(installed.filePath(QStringLiteral("lib/zelkora/libzelkora_program.so")));
  touch(other.filePath(QStringLiteral("python3")));
  const QString own = InstanceBus::executableOf(QCoreApplication::applicationPid());
  // Another name for the same file.
  const QString link = other.filePath(QStringLiteral("renamed"));
  ASSERT_TRUE(QFile::link(own, link));

  EXPECT_TRUE(InstanceBus::isZelkoraExecutable(own));
  EXPECT_TRUE(InstanceBus::isZelkoraExecutable(link));
  EXPECT_TRUE(InstanceBus::isZelkoraExecutable(QStringLiteral("/usr/bin/zelkora")));
  EXPECT_FALSE(InstanceBus::isZelkoraExecutable(build.filePath(QStringLiteral("zelkora"))));
  EXPECT_FALSE(InstanceBus::isZelkoraExecutable(installed.filePath(QStringLiteral("bin/zelkora"))));
  EXPECT_FALSE(InstanceBus::isZelkoraExecutable(other.filePath(QStringLiteral("python3"))));
  EXPECT_FALSE(InstanceBus::isZelkoraExecutable(QString()));
  // A process of this user running the test program itself.
  EXPECT_TRUE(InstanceBus::isOurProgram(QCoreApplication::applicationPid()));
  EXPECT_FALSE(InstanceBus::isOurProgram(1));
  EXPECT_FALSE(InstanceBus::isOurProgram(0));
}
