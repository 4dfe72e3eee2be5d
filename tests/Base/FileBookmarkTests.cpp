// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "Base/FileBookmark.h"
#include "Support/TestEnvironment.h"

namespace {

// Returns the path of a file under the test's home, replacing earlier contents. It uses
// EXPECT_TRUE because the ASSERT macros return without a value and do not compile in a function
// that returns a QString. The file is closed by its destructor on return, so the bytes are on disk
// before the caller takes a bookmark.
QString makeFile(const QString& name, const QByteArray& contents) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/bookmarks");
  QDir().mkpath(folder);
  const QString path = folder + u'/' + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(contents);
  return path;
}

}  // namespace

TEST(FileBookmark, ResolvesAnUnchangedFileAndOneModifiedInPlaceAsNotStale) {
  const QString path = makeFile(QStringLiteral("notes.txt"), "first");
  const auto bookmark = FileBookmark::create(path);
  ASSERT_TRUE(bookmark.has_value());

  auto resolved = FileBookmark::resolve(*bookmark);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(resolved->path, path);
  EXPECT_FALSE(resolved->isStale);

  // Writing into the same file (same inode) is no reason to refresh the bookmark.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write(" and more");
  file.close();
  // The file has grown from "first" to "first and more", yet the old bookmark still counts as
  // current. The equality check at the end shows the same from the other side: size, contents and
  // modification time must not enter the bookmark's bytes.
  resolved = FileBookmark::resolve(*bookmark);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_FALSE(resolved->isStale);

  // The same file gives the same bytes, so an unchanged bookmark is never rewritten.
  EXPECT_EQ(FileBookmark::create(path), bookmark);
}

TEST(FileBookmark, AReplacedFileIsStaleAndTheRefreshedBookmarkIsNot) {
  const QString path = makeFile(QStringLiteral("report.txt"), "v1");
  const auto bookmark = FileBookmark::create(path);
  ASSERT_TRUE(bookmark.has_value());

  // An atomic save writes a new file and renames it over the old one.
  QSaveFile save(path);
  ASSERT_TRUE(save.open(QIODevice::WriteOnly));
  save.write("v2");
  // Until commit renames the new file into place, the path still leads to the old one and the
  // bookmark would not be stale.
  ASSERT_TRUE(save.commit());

  const auto resolved = FileBookmark::resolve(*bookmark);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(resolved->path, path);
  // Stale is not the same as unresolvable: the path is still found, but a different file now
  // stands there.
  EXPECT_TRUE(resolved->isStale);

  // A stale bookmark is renewed from the path it resolved to. The new bytes must differ from the
  // old ones, or the file would be reported as stale again on each resolve.
  const auto refreshed = FileBookmark::create(resolved->path);
  ASSERT_TRUE(refreshed.has_value());
  EXPECT_NE(*refreshed, *bookmark);
  const auto again = FileBookmark::resolve(*refreshed);
  ASSERT_TRUE(again.has_value());
  EXPECT_FALSE(again->isStale);
}

TEST(FileBookmark, AMovedOrDeletedFileCannotBeResolved) {
  const QString path = makeFile(QStringLiteral("moved.txt"), "x");
  const QString deletedPath = makeFile(QStringLiteral("deleted.txt"), "y");
  const auto moved = FileBookmark::create(path);
  const auto deleted = FileBookmark::create(deletedPath);
  // Both optionals are dereferenced in the loop below, so the test stops here if either is empty.
  ASSERT_TRUE(moved && deleted);
  // The renamed file still exists in the same folder, but resolve is expected to fail all the
  // same: a bookmark does not follow a file to its new name.
  ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".elsewhere")));
  ASSERT_TRUE(QFile::remove(deletedPath));

  for (const QByteArray& bookmark : {*moved, *deleted}) {
    // Declared anew in each round, so a message left by the previous bookmark cannot satisfy the
    // check.
    QString error;
    EXPECT_FALSE(FileBookmark::resolve(bookmark, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(FileBookmark, RejectsBytesThatAreNotABookmarkAndFilesThatDoNotExist) {
  for (const QByteArray& bytes :
       {QByteArray(), QByteArray("not a bookmark"), QByteArray::fromHex("a1617601"),
        QByteArray::fromHex("a3617601647061746863612f62636465760063696e6f00")}) {
    QString error;
    // The failing input is printed as hex, since raw bytes could be unprintable or hold a zero
    // that cuts the text short.
    EXPECT_FALSE(FileBookmark::resolve(bytes, &error).has_value()) << bytes.toHex().constData();
    EXPECT_FALSE(error.isEmpty());
  }
  QString error;
  // Creating fails in the same manner as resolving: an empty optional together with a message.
  EXPECT_FALSE(
      FileBookmark::create(TestEnvironment::home() + QStringLiteral("/missing.txt"), &error)
          .has_value());
  EXPECT_FALSE(error.isEmpty());
}

TEST(FileBookmark, AccessIsCountedPerPath) {
  // Nothing in the test creates this path, so access is counted by the name given, without the
  // file having to be made first.
  const QString path = QStringLiteral("/tmp/zelkora-access-count");
  EXPECT_EQ(FileBookmark::accessCount(path), 0);
  EXPECT_TRUE(FileBookmark::startAccessing(path));
  EXPECT_TRUE(FileBookmark::startAccessing(path));
  // Two starts need two stops; the count is not a mere on or off flag.
  EXPECT_EQ(FileBookmark::accessCount(path), 2);
  FileBookmark::stopAccessing(path);
  FileBookmark::stopAccessing(path);
  FileBookmark::stopAccessing(path);  // an extra stop does not go negative
  EXPECT_EQ(FileBookmark::accessCount(path), 0);
}
