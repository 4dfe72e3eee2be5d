// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Base/Paths.h"
#include "Support/TestEnvironment.h"

namespace {
// Sets (or unsets, for a null value) an environment variable for one scope.
class EnvironmentOverride {
 public:
  // The old state is read in the initializer list, before the body changes the variable. A null
  // value unsets it, while an empty one sets it to the empty string. The name is kept as a pointer
  // and must outlive the object, as a literal does.
  EnvironmentOverride(const char* name, const QByteArray& value)
      : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  // `m_had` tells a variable that was unset from one that was set but empty, so each comes back as
  // it was.
  ~EnvironmentOverride() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

// Rights of the owner alone (0700); a test below adds those of others to get a folder that must be
// refused.
constexpr auto kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
}  // namespace

TEST(Paths, HonoursXdgFolders) {
  EXPECT_EQ(Paths::home(), TestEnvironment::home());
  EXPECT_EQ(Paths::applicationSupport(), TestEnvironment::home() + "/.local/share");
  EXPECT_EQ(Paths::cachesRoot(), TestEnvironment::home() + "/.cache");
  EXPECT_EQ(Paths::configRoot(), TestEnvironment::home() + "/.config");

  const QString elsewhere = TestEnvironment::home() + "/elsewhere";
  EnvironmentOverride data("XDG_DATA_HOME", (elsewhere + "/data").toUtf8());
  // The slash at the end must not show in the result: `cachesRoot` is expected without it.
  EnvironmentOverride cache("XDG_CACHE_HOME", (elsewhere + "/cache/").toUtf8());
  EnvironmentOverride config("XDG_CONFIG_HOME", (elsewhere + "/config").toUtf8());
  EXPECT_EQ(Paths::applicationSupport(), elsewhere + "/data");
  EXPECT_EQ(Paths::cachesRoot(), elsewhere + "/cache");
  EXPECT_EQ(Paths::configRoot(), elsewhere + "/config");
  EXPECT_EQ(Paths::productFolder(), elsewhere + "/data/Zelkora");
  EXPECT_EQ(Paths::caches(), elsewhere + "/cache/Zelkora");
  EXPECT_EQ(Paths::config(), elsewhere + "/config/Zelkora");
}

TEST(Paths, FallsBackBelowHomeWhenUnsetOrRelative) {
  EnvironmentOverride data("XDG_DATA_HOME", QByteArray());
  EnvironmentOverride cache("XDG_CACHE_HOME", "relative/cache");
  // An empty literal is not a null QByteArray, so the variable is set but empty. With the unset
  // and the relative one above, these are the three cases that fall back to the folders below
  // home.
  EnvironmentOverride config("XDG_CONFIG_HOME", "");
  EXPECT_EQ(Paths::applicationSupport(), TestEnvironment::home() + "/.local/share");
  EXPECT_EQ(Paths::cachesRoot(), TestEnvironment::home() + "/.cache");
  EXPECT_EQ(Paths::configRoot(), TestEnvironment::home() + "/.config");
}

TEST(Paths, ProductFoldersAreCreatedPrivateOnFirstUse) {
  const QString root = TestEnvironment::home() + "/.local/share/Zelkora";
  // Earlier tests may have made these folders; they are removed so that the first use can be seen.
  for (const char* below : {"/.local/share/Zelkora", "/.cache/Zelkora", "/.config/Zelkora"})
    QDir(TestEnvironment::home() + below).removeRecursively();
  EXPECT_FALSE(QFileInfo::exists(root));  // asking for the root creates nothing
  // Asking for the parent folder must not make the product's folder in it.
  Paths::applicationSupport();
  EXPECT_FALSE(QFileInfo::exists(root));
  // The calls that fill this list are the first use that creates the folders.
  for (const QString& folder : {Paths::productFolder(), Paths::caches(), Paths::config()}) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The mask keeps read, write and execute for owner, user, group and others. Qt reports the
    // current user's rights next to the owner's, so both are expected, and a single right for
    // group or others breaks the equality.
    EXPECT_EQ(QFile::permissions(folder) & 0x7777, kPrivateFolder | QFileDevice::ReadUser |
                                                       QFileDevice::WriteUser |
                                                       QFileDevice::ExeUser);
  }
}

TEST(Paths, RuntimeDirOnlyWhenPrivateAndOurs) {
  const QString run = TestEnvironment::home() + "/run";
  EXPECT_EQ(Paths::runtimeDir(), run);

  {
    // Unlike the folders above, this one has no fallback: unset gives an empty path.
    EnvironmentOverride unset("XDG_RUNTIME_DIR", QByteArray());
    EXPECT_TRUE(Paths::runtimeDir().isEmpty());
  }
  {
    const QString open = TestEnvironment::home() + "/open-run";
    QDir().mkpath(open);
    // Rights of 0755: others may read and enter, which is enough to refuse the folder.
    QFile::setPermissions(open, kPrivateFolder | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    EnvironmentOverride shared("XDG_RUNTIME_DIR", open.toUtf8());
    EXPECT_TRUE(Paths::runtimeDir().isEmpty());
  }
  {
    const QString file = TestEnvironment::home() + "/run-file";
    QFile(file).open(QIODevice::WriteOnly);
    // The same rights as a private folder, so being a file is what must get it refused.
    QFile::setPermissions(file, kPrivateFolder);
    EnvironmentOverride notFolder("XDG_RUNTIME_DIR", file.toUtf8());
    EXPECT_TRUE(Paths::runtimeDir().isEmpty());
  }
  {
    const QString link = TestEnvironment::home() + "/run-link";
    // Points at the very folder accepted above, so it is the link itself that must be refused.
    QFile::link(run, link);
    EnvironmentOverride viaLink("XDG_RUNTIME_DIR", link.toUtf8());
    EXPECT_TRUE(Paths::runtimeDir().isEmpty());
  }
  {
    // Never created: a missing folder gives an empty path.
    EnvironmentOverride missing("XDG_RUNTIME_DIR", (TestEnvironment::home() + "/nowhere").toUtf8());
    EXPECT_TRUE(Paths::runtimeDir().isEmpty());
  }
}
