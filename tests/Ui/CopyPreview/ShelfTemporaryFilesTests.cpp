// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "Base/Paths.h"
#include "Ui/CopyPreview/CopyPreviewTestSupport.h"
#include "Ui/Shelves/FileShelf.h"
#include "Ui/Shelves/ShelfTemporaryFiles.h"

namespace {
// A shelf whose temporary folder is the test's.
struct Shelf {
  explicit Shelf(const QString& temp) {
    FileShelf::Locations locations;
    locations.temporaryDirectory = temp;
    locations.boardsRoot = temp + "/boards";
    shelf.setLocations(locations);
  }
  FileShelf shelf;
};

QString touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("x");
  return path;
}
}  // namespace

// The shelf deletes only its own files in the temporary folder; files the user dropped from
// anywhere else, and names that merely look alike elsewhere, are never touched.
TEST(ShelfTemporaryFilesTest, DeletesOnlyTheProgramsOwnTemporaryFiles) {
  QTemporaryDir desktop;  // a folder of the user's, outside the temporary folder (made first)
  TemporaryFolderScope temp;
  ASSERT_TRUE(desktop.isValid());
  const QString t = temp.path();
  struct Case {
    QString path;
    bool deleted;
  };
  const QList<Case> cases{
      {touch(t + "/clipboard_image_0A1B.png"), true},
      {touch(t + "/shelf_0A1B_report.pdf"), true},
      {touch(t + "/detached_notes.txt"), true},
      {touch(t + "/Zelkora_DetachedShelf/photo.jpg"), true},
      {touch(t + "/dropped_image_0A1B.png"), false},  // dropped pictures stay
      {touch(t + "/0A1B/report.pdf"), false},         // dropped file copies stay
      {touch(t + "/notes.txt"), false},
      {touch(desktop.path() + "/shelf_0A1B_report.pdf"), false},
      {touch(desktop.path() + "/clipboard_image_x.png"), false},
      {touch(desktop.path() + "/Zelkora_DetachedShelf/photo.jpg"), false},
  };
  Shelf shelf(t);
  for (const Case& c : cases) shelf.shelf.deleteTempShelfFiles(QUrl::fromLocalFile(c.path));
  for (const Case& c : cases)
    EXPECT_EQ(!QFileInfo::exists(c.path), c.deleted) << c.path.toStdString();
}

// Paths that only spell their way into the temporary folder are refused: "..", a sibling
// folder whose name starts like it, a linked folder leading out of it, and non-file URLs.
TEST(ShelfTemporaryFilesTest, RefusesPathsThatOnlyLookAsIfInsideTheTemporaryFolder) {
  QTemporaryDir outside;
  TemporaryFolderScope temp;
  const QString victim = touch(outside.path() + "/shelf_keep.txt");
  const QString sibling = touch(temp.path() + "x/shelf_keep.txt");
  QFile::link(outside.path(), temp.path() + "/Zelkora_DetachedShelf");
  const QString viaLink = temp.path() + "/Zelkora_DetachedShelf/shelf_keep.txt";
  const QString viaDots = temp.path() + "/../" + QFileInfo(outside.path()).fileName() +
                          "/shelf_keep.txt";

  Shelf shelf(temp.path());
  for (const QString& path : {viaDots, sibling, viaLink}) {
    EXPECT_FALSE(FileShelf::isDeletableTempShelfFile(QUrl::fromLocalFile(path), temp.path()))
        << path.toStdString();
    shelf.shelf.deleteTempShelfFiles(QUrl::fromLocalFile(path));
  }
  EXPECT_TRUE(QFileInfo::exists(victim));
  EXPECT_TRUE(QFileInfo::exists(sibling));
  QDir(temp.path() + "x").removeRecursively();
}

TEST(ShelfTemporaryFilesTest, WritesPicturesAndShelfCopiesUnderTheirOwnNames) {
  TemporaryFolderScope temp;
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::red);
  const auto png = ShelfTemporaryFiles::writeImagePng(image, "dropped_image_");
  ASSERT_TRUE(png.url);
  const QString name = png.url->fileName();
  EXPECT_TRUE(name.startsWith("dropped_image_") && name.endsWith(".png"));
  const QString uuid = name.mid(14, name.size() - 18);
  EXPECT_EQ(uuid, uuid.toUpper());
  EXPECT_FALSE(QUuid::fromString(uuid).isNull());
  EXPECT_EQ(QImage(png.url->toLocalFile()).size(), QSize(4, 3));
  const auto second = ShelfTemporaryFiles::writeImagePng(image, "dropped_image_");
  EXPECT_NE(second.url, png.url);
  EXPECT_FALSE(ShelfTemporaryFiles::writeImagePng(QImage(), "dropped_image_").url);

  const QString source = touch(temp.path() + "/in/report.pdf");
  const auto copy = ShelfTemporaryFiles::copyToShelf(QUrl::fromLocalFile(source));
  ASSERT_TRUE(copy.url);
  EXPECT_TRUE(copy.url->fileName().startsWith("shelf_"));
  EXPECT_TRUE(copy.url->fileName().endsWith("_report.pdf"));
  EXPECT_EQ(QFileInfo(copy.url->toLocalFile()).path(), temp.path());
  const auto missing = ShelfTemporaryFiles::copyToShelf(QUrl::fromLocalFile(temp.path() + "/no"));
  EXPECT_FALSE(missing.url);
  EXPECT_FALSE(missing.error.isEmpty());
}

// The shelf's files hold items and may lie in a temporary folder every user can list: each is
// the owner's alone, the detached folder is private, and what is planted under its name (a link
// out, a file) is not written into.
TEST(ShelfTemporaryFilesTest, ItsFilesAndFoldersAreTheOwnersAlone) {
  TemporaryFolderScope temp;
  const mode_t before = ::umask(022);
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  const QString source = touch(temp.path() + "/in/report.pdf");
  Shelf shelf(temp.path());
  auto mode = [](const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  };
  const QString detached = temp.path() + "/Zelkora_DetachedShelf";
  {
    const auto png = ShelfTemporaryFiles::writeImagePng(image, "clipboard_image_");
    const auto copy = ShelfTemporaryFiles::copyToShelf(QUrl::fromLocalFile(source));
    const auto dropped = shelf.shelf.writeDroppedImageFile(image);
    const auto data = shelf.shelf.writeDroppedDataFile("bytes", QStringLiteral("application/pdf"));
    const auto text = shelf.shelf.writeDroppedTextFile(QStringLiteral("some words"));
    ASSERT_TRUE(png.url && copy.url && dropped && data && text);
    for (const QUrl& url : {*png.url, *copy.url, *dropped, *data})
      EXPECT_EQ(mode(url.toLocalFile()), 0600) << url.fileName().toStdString();
    EXPECT_EQ(mode(detached), 0700);
    EXPECT_EQ(mode(QFileInfo(data->toLocalFile()).path()), 0700);
    EXPECT_TRUE(text->toLocalFile().startsWith(detached + '/'));

    // A detach moves the shelf's own files into a private folder of their own, still 0600.
    shelf.shelf.addFileToShelf(*png.url);
    shelf.shelf.preserveShelfTempFilesForDetach();
    ASSERT_FALSE(shelf.shelf.shelfItems().isEmpty());
    const QString moved = shelf.shelf.shelfItems().last().toLocalFile();
    EXPECT_TRUE(moved.startsWith(detached + '/')) << moved.toStdString();
    EXPECT_EQ(mode(moved), 0600);
    EXPECT_EQ(mode(QFileInfo(moved).path()), 0700);
  }
  QDir(detached).removeRecursively();

  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  struct Planted {
    const char* name;
    std::function<void()> plant;
  } planted[] = {
      {"a link out", [&] { ASSERT_TRUE(QFile::link(outside.path(), detached)); }},
      {"a file", [&] { touch(detached); }},
  };
  for (const Planted& p : planted) {
    SCOPED_TRACE(p.name);
    p.plant();
    EXPECT_FALSE(shelf.shelf.writeDroppedImageFile(image));
    EXPECT_FALSE(shelf.shelf.writeDroppedTextFile(QStringLiteral("some words")));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    QFile::remove(detached);
  }
  ::umask(before);
}

// The shelf's files hold items: they go to the program's private temporary folder whatever
// TMPDIR says (often a folder every user shares), and without a runtime folder to the cache
// folder, made the user's alone; a cache folder that is a link is refused. A shelf file an
// earlier run left in the shared folder is still there to drag, but the shelf neither moves nor
// deletes it.
TEST(ShelfTemporaryFilesTest, ItsFilesGoToTheProgramsPrivateFolderWhateverTMPDIRSays) {
  QTemporaryDir desktop;
  QTemporaryDir shared;
  QTemporaryDir outside;
  ASSERT_TRUE(desktop.isValid() && shared.isValid() && outside.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
  TemporaryFolderScope runtime;
  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(shared.path()));
  const QString source = touch(desktop.path() + "/report.pdf");
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::green);
  {
    FileShelf shelf;
    EXPECT_EQ(shelf.locations().temporaryDirectory, runtime.path());
    const auto png = ShelfTemporaryFiles::writeImagePng(image, "dropped_image_");
    const auto copy = ShelfTemporaryFiles::copyToShelf(QUrl::fromLocalFile(source));
    const auto dropped = shelf.writeDroppedImageFile(image);
    const auto text = shelf.writeDroppedTextFile(QStringLiteral("some words"));
    ASSERT_TRUE(png.url && copy.url && dropped && text);
    for (const QUrl& url : {*png.url, *copy.url, *dropped, *text})
      EXPECT_TRUE(url.toLocalFile().startsWith(runtime.path() + '/')) << url.path().toStdString();
    EXPECT_TRUE(
        QDir(shared.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    const QUrl earlier = QUrl::fromLocalFile(touch(shared.path() + "/shelf_0A1B_report.pdf"));
    shelf.addFileToShelf(earlier);
    shelf.preserveShelfTempFilesForDetach();
    ASSERT_TRUE(shelf.shelfItems().contains(earlier));
    EXPECT_TRUE(shelf.removeShelfItem(int(shelf.shelfItems().indexOf(earlier))));
    EXPECT_TRUE(QFileInfo::exists(earlier.toLocalFile()));
  }

  qunsetenv("XDG_RUNTIME_DIR");
  const QString cache = Paths::caches();
  ASSERT_EQ(::chmod(QFile::encodeName(cache).constData(), 0755), 0);
  const auto cached = ShelfTemporaryFiles::writeImagePng(image, "clipboard_image_");
  ASSERT_TRUE(cached.url) << cached.error.toStdString();
  EXPECT_EQ(QFileInfo(cached.url->toLocalFile()).path(), cache);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(cache).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  ASSERT_TRUE(QDir(cache).removeRecursively());
  ASSERT_TRUE(QFile::link(outside.path(), cache));
  const auto viaLink = ShelfTemporaryFiles::writeImagePng(image, "clipboard_image_");
  EXPECT_FALSE(viaLink.url);
  EXPECT_FALSE(viaLink.error.isEmpty());
  EXPECT_FALSE(ShelfTemporaryFiles::copyToShelf(QUrl::fromLocalFile(source)).url);
  EXPECT_FALSE(FileShelf().writeDroppedImageFile(image));
  EXPECT_TRUE(QDir(outside.path()).isEmpty());
  EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"shelf_0A1B_report.pdf"});
  QFile::remove(cache);
  qputenv("TMPDIR", oldTemp);
}
