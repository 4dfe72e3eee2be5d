// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "Store/ForeignStoreCheck.h"

namespace {

// A folder's default ACL is the access ACL of everything made in it later: one that lets another
// user, a group of others or everyone write makes every new file and folder in it theirs to
// change, so the folder is refused as one they can write to is. A default that grants no writing,
// or whose mask takes it away, is taken; so is a folder to be made below a folder whose default
// grants nothing.
TEST(ForeignStoreCheck, AFolderWhoseNewFilesOthersCouldWriteToIsRefused) {
  if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
    GTEST_SKIP() << "needs setfacl (the acl package)";
  const QString base = QDir::homePath() + QStringLiteral("/Defaults");
  const auto folder = [&](const QString& name, const QStringList& acl) {
    const QString path = base + QLatin1Char('/') + name;
    EXPECT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0700), 0);
    if (!acl.isEmpty()) {
      EXPECT_EQ(QProcess::execute(QStringLiteral("setfacl"), {"-d", "-m", acl.join(','), path}), 0)
          << path.toStdString();
    }
    return path;
  };
  const QString user = folder(QStringLiteral("user"), {"u:nobody:rwx"});
  const QString group = folder(QStringLiteral("group"), {"g:nogroup:rwx"});
  const QString everyone = folder(QStringLiteral("everyone"), {"o::rwx"});
  const QString masked = folder(QStringLiteral("masked"), {"u:nobody:rwx", "m::r-x"});
  const QString readOnly = folder(QStringLiteral("read only"), {"u:nobody:r-x", "o::r-x"});
  const struct {
    QString target;
    QString reason;  // empty: taken
  } cases[] = {
      {user, QStringLiteral("The user “nobody” can write to what is made in “%1”.").arg(user)},
      {group, QStringLiteral("The members of the group “nogroup” can write to what is made in "
                             "“%1”.")
                  .arg(group)},
      {everyone, QStringLiteral("Other users can write to what is made in “%1”.").arg(everyone)},
      // The folder the move would make inherits the default as its own.
      {user + QStringLiteral("/new folder"),
       QStringLiteral("The user “nobody” can write to what is made in “%1”.").arg(user)},
      {masked, {}},
      {readOnly, {}},
      {readOnly + QStringLiteral("/new folder"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    QString reason;
    EXPECT_EQ(ForeignStoreCheck::folderIsPrivate(c.target, &reason), c.reason.isEmpty());
    EXPECT_EQ(reason.toStdString(), c.reason.toStdString());
  }
}

}  // namespace
