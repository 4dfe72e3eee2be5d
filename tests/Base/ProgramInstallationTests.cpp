// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program runs installed, told from the folder of its code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Base/ProgramInstallation.h"

namespace {

void makeFile(const QString& path, bool executable) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                 : QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

TEST(ProgramInstallation, AnInstalledPrefixIsRecognisedWhereverItLies) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString prefix = root.filePath(QStringLiteral("moved/prefix"));
  makeFile(prefix + QStringLiteral("/bin/zelkora"), true);
  makeFile(prefix + QStringLiteral("/lib/zelkora/libzelkora_program.so"), false);
  // A launcher that cannot be run, and a library folder of another name.
  makeFile(root.filePath(QStringLiteral("plain/bin/zelkora")), false);
  QDir().mkpath(root.filePath(QStringLiteral("plain/lib/zelkora")));
  makeFile(root.filePath(QStringLiteral("other/bin/zelkora")), true);
  QDir().mkpath(root.filePath(QStringLiteral("other/lib64/zelkora")));

  const auto layout = ProgramInstallation::layoutAround(prefix + QStringLiteral("/lib/zelkora"));
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->launcher, prefix + QStringLiteral("/bin/zelkora"));
  EXPECT_EQ(layout->dataFolder, prefix + QStringLiteral("/share/zelkora"));
  EXPECT_EQ(layout->helperFolder, prefix + QStringLiteral("/libexec/zelkora"));

  for (const QString& folder :
       {root.filePath(QStringLiteral("plain/lib/zelkora")),
        root.filePath(QStringLiteral("other/lib64/zelkora")), prefix + QStringLiteral("/lib"),
        prefix + QStringLiteral("/bin"), QString()})
    EXPECT_FALSE(ProgramInstallation::layoutAround(folder)) << folder.toStdString();
}

// The test program runs from the build folder: not installed, and its own folder is the one
// that holds it.
TEST(ProgramInstallation, TheTestProgramRunsFromItsBuildFolder) {
  EXPECT_FALSE(ProgramInstallation::installed());
  EXPECT_EQ(ProgramInstallation::libraryFolder(),
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}
