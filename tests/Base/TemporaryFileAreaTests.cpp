// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "Base/Paths.h"
#include "Base/TemporaryFileArea.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/TestEnvironment.h"

using Purpose = TemporaryFileArea::Purpose;

namespace {

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file type
// and keeps the permission, set-id and sticky bits: a folder with st_mode 040700 gives 0700. When
// lstat fails the expectation fails and the zeroed struct makes the result 0.
mode_t modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_mode & 07777;
}

// Looks at the entry itself, so a link whose target is gone still counts, where QFileInfo::exists
// would follow it and say no.
bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

// Writes with plain QFile, past the area, so the area has no knowledge of the file. The destructor
// flushes and closes before the caller goes on, which lets setModified stamp a finished file. A
// failed ASSERT leaves only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& data = "x") {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(data);
}

// Sets a file's modification time, without following a link.
void setModified(const QString& path, const QDateTime& when) {
  // Entry 0 is the access time and entry 1 the modification time; both get the same whole second.
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(when.toSecsSinceEpoch());
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW),
            0)
      << path.toStdString();
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Installs a settable clock for the whole process and notes where the area would lie, without
// creating it, so each test decides what stands at that path first.
class TemporaryFileAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts at the real time because files written by the tests get their times from the system;
    // ages counted from another start would not fit them.
    clock = std::make_unique<MemoryClock>(QDateTime::currentDateTime());
    Clock::setShared(clock.get());
    root = TemporaryFileArea::rootPath();
    ASSERT_TRUE(outside.isValid());
  }
  // The shared clock is a raw pointer to one the fixture owns. TearDown runs before the members
  // are destroyed, so it is withdrawn while it still exists.
  void TearDown() override { Clock::setShared(nullptr); }

  // Places a file below the root by hand and dates it back from the shared clock: 25 hours become
  // -90000 seconds. Missing parent folders are made on the way. Returns the full path.
  QString hoursAgoFile(const QString& relative, double hours) {
    const QString path = root + "/" + relative;
    writeFile(path);
    setModified(path, clock->now().addSecs(static_cast<qint64>(-hours * 3600)));
    return path;
  }

  std::unique_ptr<MemoryClock> clock;
  QString root;
  QTemporaryDir outside;  // a folder outside the area that must never be touched
};

}  // namespace

TEST_F(TemporaryFileAreaTest, FoldersArePrivateUnderTheRuntimeFolder) {
  ASSERT_FALSE(Paths::runtimeDir().isEmpty());
  EXPECT_EQ(root, Paths::runtimeDir() + "/Zelkora_Temp");
  // SetUp only asked for the path, and asking must not create the folder. This needs a runtime
  // folder in which nothing has used the area yet.
  EXPECT_FALSE(QFileInfo::exists(root));

  const std::vector<std::pair<Purpose, QString>> purposes = {
      {Purpose::pasteboardCopy, "PasteboardCopy"},
      {Purpose::dragDrop, "DragDrop"},
      {Purpose::popupPaste, "PopupPaste"},
      {Purpose::contextMenu, "ContextMenu"},
      {Purpose::sharedDrag, "SharedDrag"},
      {Purpose::cleanShotAnnotate, "CleanShotAnnotate"},
  };
  for (const auto& [purpose, name] : purposes) {
    EXPECT_EQ(TemporaryFileArea::subfolderName(purpose), name);
    const QString path = TemporaryFileArea::folderPath(purpose);
    EXPECT_EQ(path, root + "/" + name);
    EXPECT_TRUE(QFileInfo(root + "/" + name).isDir());
    // The mode must match exactly, whatever umask the process has.
    EXPECT_EQ(modeOf(root + "/" + name), 0700u);
    // A second call finds the folder in place.
    EXPECT_EQ(TemporaryFileArea::folderPath(purpose), path);
  }
  // The root was never asked for by itself: it came into being, private too, with the first
  // purpose folder.
  EXPECT_EQ(modeOf(root), 0700u);
}

TEST_F(TemporaryFileAreaTest, UsesTheCacheFolderWithoutARuntimeFolder) {
  // SetUp has already asked for the root once, so this also shows that the path is worked out anew
  // at each call. The fixture's root still holds the earlier path, which is why the expectations
  // below spell out the cache folder.
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(TemporaryFileArea::rootPath(), Paths::caches() + "/Zelkora_Temp");
  const auto path = TemporaryFileArea::writeNewFile(Purpose::dragDrop, "txt", "hello");
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(path->startsWith(Paths::caches() + "/Zelkora_Temp/DragDrop/"));
  EXPECT_EQ(modeOf(Paths::caches() + "/Zelkora_Temp"), 0700u);
}

TEST_F(TemporaryFileAreaTest, WritesFilesExclusivelyWithTheUsersModeInAPrivateFolder) {
  QString error;
  const auto path =
      TemporaryFileArea::writeFile(Purpose::pasteboardCopy, "item-1.png", "PNG", &error);
  ASSERT_TRUE(path.has_value()) << error.toStdString();
  EXPECT_EQ(*path, root + "/PasteboardCopy/item-1.png");
  EXPECT_EQ(contents(*path), QByteArray("PNG"));
  // With the user's usual mode: the copy a file manager makes of it keeps that mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 this is 0666 & ~022 = 0644. Others are kept out by the 0700 folders above
  // the file, not by its own mode.
  EXPECT_EQ(modeOf(*path), 0666u & ~unsigned(mask));

  // The same name again is refused and the first file is left as it was.
  EXPECT_FALSE(
      TemporaryFileArea::writeFile(Purpose::pasteboardCopy, "item-1.png", "other", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(contents(*path), QByteArray("PNG"));

  // An upper-case extension is taken here and lowered, while a full name such as image.PNG is
  // refused by isAllowedFileName. Equal bytes and equal extensions must still give two different
  // names.
  const auto a = TemporaryFileArea::writeNewFile(Purpose::contextMenu, "PDF", "%PDF");
  const auto b = TemporaryFileArea::writeNewFile(Purpose::contextMenu, "pdf", "%PDF");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(a->endsWith(".pdf"));
}

TEST_F(TemporaryFileAreaTest, RefusesUnsafeOrUnlistedNames) {
  // Makes the area first: the listing further down expects to find exactly this one entry, which
  // refused writes alone need not create.
  ASSERT_FALSE(TemporaryFileArea::folderPath(Purpose::dragDrop).isEmpty());
  // The refused names cover separators, dot sequences, hidden names, missing or unlisted
  // extensions, control characters and length. Some would be legal on Linux, such as a..b.png or a
  // backslash, and are refused all the same. A NUL would cut the path short in a C call, leaving
  // "nul", and 300 letters plus ".png" make 304 bytes, above the usual limit of 255 for a name.
  const QStringList refused = {"",
                               "a/b.png",
                               "../escape.png",
                               "..",
                               ".",
                               "x/../y.png",
                               "..png",
                               "a..b.png",
                               ".hidden.png",
                               "back\\slash.png",
                               "noextension",
                               "tool.sh",
                               "image.exe",
                               "image.PNG",
                               "line\nbreak.png",
                               QString("nul") + QChar(u'\0') + ".png",
                               QString(300, QChar('a')) + ".png"};
  // Asks both the check and the write, so a write that stopped consulting the check would show up
  // here.
  for (const QString& name : refused) {
    EXPECT_FALSE(TemporaryFileArea::isAllowedFileName(name)) << name.toStdString();
    EXPECT_FALSE(TemporaryFileArea::writeFile(Purpose::dragDrop, name, "x")) << name.toStdString();
  }
  // The extension is held to the same rules, since it becomes part of the generated name: one with
  // a slash would lead out of the folder.
  EXPECT_FALSE(TemporaryFileArea::writeNewFile(Purpose::dragDrop, "../png", "x"));
  EXPECT_FALSE(TemporaryFileArea::writeNewFile(Purpose::dragDrop, "exe", "x"));
  // Nothing landed next to the area.
  EXPECT_EQ(
      QDir(Paths::runtimeDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
      QStringList{"Zelkora_Temp"});

  for (const char* name : {"3F2504E0-4F89-11D3-9A0C-0305E82C3301.png", "Report 2.pdf", "notes.txt",
                           "clip.tiff", "page.html"})
    EXPECT_TRUE(TemporaryFileArea::isAllowedFileName(QString::fromUtf8(name))) << name;
}

// The link's target is laid out like the area itself, with a DragDrop folder and files 30 days
// old, so following the link would visibly add or remove something there.
TEST_F(TemporaryFileAreaTest, RefusesALinkedRootAndNeverFollowsIt) {
  const QString victim = outside.path() + "/keep.txt";
  writeFile(victim, "precious");
  setModified(victim, clock->now().addDays(-30));
  writeFile(outside.path() + "/DragDrop/old.png", "precious");
  setModified(outside.path() + "/DragDrop/old.png", clock->now().addDays(-30));
  // The link can be made only while nothing stands at the root path, so no call that creates the
  // area may come before it.
  ASSERT_TRUE(QFile::link(outside.path(), root));

  // An empty path is how folderPath reports a refusal.
  EXPECT_TRUE(TemporaryFileArea::folderPath(Purpose::dragDrop).isEmpty());
  QString error;
  EXPECT_FALSE(TemporaryFileArea::writeFile(Purpose::dragDrop, "new.png", "x", &error));
  EXPECT_FALSE(error.isEmpty());
  TemporaryFileArea::cleanupStaleFiles(TemporaryFileArea::kStaleAgeSeconds);

  // The link is also left in place, neither removed nor replaced by a real folder.
  EXPECT_TRUE(isLink(root));
  EXPECT_EQ(contents(victim), QByteArray("precious"));
  EXPECT_EQ(contents(outside.path() + "/DragDrop/old.png"), QByteArray("precious"));
  EXPECT_FALSE(QFileInfo::exists(outside.path() + "/DragDrop/new.png"));
}

TEST_F(TemporaryFileAreaTest, RefusesLinkedSubfoldersAndFiles) {
  // Makes a real root and a real PopupPaste, so what is refused below is the linked entry and not
  // the root.
  ASSERT_FALSE(TemporaryFileArea::folderPath(Purpose::popupPaste).isEmpty());
  // A purpose folder replaced by a link.
  const QString old = outside.path() + "/old.png";
  writeFile(old, "precious");
  setModified(old, clock->now().addDays(-30));
  ASSERT_TRUE(QFile::link(outside.path(), root + "/SharedDrag"));
  EXPECT_TRUE(TemporaryFileArea::folderPath(Purpose::sharedDrag).isEmpty());
  EXPECT_FALSE(TemporaryFileArea::writeFile(Purpose::sharedDrag, "x.png", "x"));

  // A file name taken by a link to a file outside: the write neither follows nor replaces it.
  const QString target = outside.path() + "/target.txt";
  writeFile(target, "precious");
  ASSERT_TRUE(QFile::link(target, root + "/PopupPaste/paste.txt"));
  // The name counts as taken although it is only a link: the write must create a new entry or
  // fail.
  EXPECT_FALSE(TemporaryFileArea::writeFile(Purpose::popupPaste, "paste.txt", "evil"));
  EXPECT_EQ(contents(target), QByteArray("precious"));
  EXPECT_TRUE(isLink(root + "/PopupPaste/paste.txt"));

  // The sweep passes links by: neither their targets nor the links go.
  setModified(target, clock->now().addDays(-30));
  // Dates the link itself, as setModified does not follow it. With link and target both past the
  // age limit, their survival comes from the sweep skipping links and not from their being fresh.
  setModified(root + "/PopupPaste/paste.txt", clock->now().addDays(-30));
  TemporaryFileArea::cleanupStaleFiles(TemporaryFileArea::kStaleAgeSeconds);
  EXPECT_EQ(contents(old), QByteArray("precious"));
  EXPECT_EQ(contents(target), QByteArray("precious"));
  EXPECT_TRUE(isLink(root + "/SharedDrag"));
  EXPECT_TRUE(isLink(root + "/PopupPaste/paste.txt"));
}

// The two faults are treated differently: a folder of the user's with too wide a mode is tightened
// in passing, one that belongs to someone else is refused.
TEST_F(TemporaryFileAreaTest, CorrectsAWrongModeAndRefusesAnotherOwner) {
  ASSERT_FALSE(TemporaryFileArea::folderPath(Purpose::dragDrop).isEmpty());
  ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(root + "/DragDrop").constData(), 0777), 0);
  // A single write has to put right both levels, the root and the purpose folder.
  EXPECT_TRUE(TemporaryFileArea::writeNewFile(Purpose::dragDrop, "png", "x").has_value());
  EXPECT_EQ(modeOf(root), 0700u);
  EXPECT_EQ(modeOf(root + "/DragDrop"), 0700u);

  // Without root the test ends here as skipped, but the mode checks above have already run.
  if (::geteuid() != 0) GTEST_SKIP() << "changing a folder's owner needs root";
  // Root could still write into this folder, so the refusal below comes from comparing the owner
  // and not from a failed system call.
  ASSERT_EQ(::chown(QFile::encodeName(root + "/DragDrop").constData(), 65534, 65534), 0);
  EXPECT_TRUE(TemporaryFileArea::folderPath(Purpose::dragDrop).isEmpty());
  EXPECT_FALSE(TemporaryFileArea::writeNewFile(Purpose::dragDrop, "png", "x"));
  // Now the root changes owner. Another purpose is asked for, because DragDrop is already refused
  // for its own owner and would prove nothing about the root.
  ASSERT_EQ(::chown(QFile::encodeName(root).constData(), 65534, 65534), 0);
  EXPECT_TRUE(TemporaryFileArea::folderPath(Purpose::contextMenu).isEmpty());
}

TEST_F(TemporaryFileAreaTest, SweepRemovesOnlyStaleFiles) {
  TemporaryFileArea::cleanupStaleFiles(TemporaryFileArea::kStaleAgeSeconds);
  EXPECT_FALSE(QFileInfo::exists(root)) << "a sweep without the area creates nothing";

  // Creates the area, and with ContextMenu a folder that stays empty for the last check.
  ASSERT_FALSE(TemporaryFileArea::folderPath(Purpose::contextMenu).isEmpty());
  // The ages of 25 and 23 hours lie on either side of the limit, so kStaleAgeSeconds must stay
  // between them for this test to hold.
  const QString stale = hoursAgoFile("DragDrop/stale.png", 25);
  const QString fresh = hoursAgoFile("DragDrop/fresh.png", 23);
  // The sweep goes down into folders inside a purpose folder and also takes loose files directly
  // under the root.
  const QString nested = hoursAgoFile("PasteboardCopy/deeper/old.txt", 48);
  const QString atRoot = hoursAgoFile("loose.txt", 30);
  // Names with a leading dot are passed over at any age, and a hidden folder is not entered. The
  // .items record in a purpose folder has such a name, so the sweep leaves it alone.
  const QString hidden = hoursAgoFile("DragDrop/.hidden", 100);
  const QString inHidden = hoursAgoFile(".cache/old.png", 100);

  TemporaryFileArea::cleanupStaleFiles(TemporaryFileArea::kStaleAgeSeconds);

  EXPECT_FALSE(QFileInfo::exists(stale));
  EXPECT_FALSE(QFileInfo::exists(nested));
  EXPECT_FALSE(QFileInfo::exists(atRoot));
  EXPECT_TRUE(QFileInfo::exists(fresh));
  EXPECT_TRUE(QFileInfo::exists(hidden));
  EXPECT_TRUE(QFileInfo::exists(inHidden));
  // Folders stay, also when empty.
  EXPECT_TRUE(QFileInfo(root + "/PasteboardCopy/deeper").isDir());
  EXPECT_TRUE(QFileInfo(root + "/ContextMenu").isDir());
}

TEST_F(TemporaryFileAreaTest, TheFilesWrittenWithGivenBytesGoAndNoOthers) {
  // All three texts are 12 bytes long, so size alone cannot tell the kept file from the erased
  // ones; the bytes have to be compared.
  const auto text = TemporaryFileArea::writeFile(Purpose::dragDrop, "erased-1.txt", "erased words");
  const auto copy = TemporaryFileArea::writeFile(Purpose::popupPaste, "erased-2.txt", "erased words");
  const auto other = TemporaryFileArea::writeFile(Purpose::dragDrop, "kept.txt", "other words!");
  ASSERT_TRUE(text && copy && other);
  // A file of the same bytes that the area did not write is none of its business.
  const QString foreign = root + "/DragDrop/foreign.txt";
  {
    // The scope closes the file, so its bytes are on disk before the removal looks at the folder.
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("erased words");
  }
  EXPECT_TRUE(TemporaryFileArea::holdsWrittenFileOfSize(12));
  EXPECT_FALSE(TemporaryFileArea::holdsWrittenFileOfSize(13));

  // Matching works across purposes, and bytes that no file holds are simply passed over.
  TemporaryFileArea::removeFilesHolding({"erased words", "never written"});
  EXPECT_FALSE(QFileInfo::exists(*text));
  EXPECT_FALSE(QFileInfo::exists(*copy));
  EXPECT_TRUE(QFileInfo::exists(*other)) << "same size, other bytes";
  EXPECT_TRUE(QFileInfo::exists(foreign));

  // A purpose's folder emptied forgets its files; the others are still known.
  TemporaryFileArea::removeFiles(Purpose::dragDrop);
  // The copy in PopupPaste went with its bytes and kept.txt with its folder, so no written file of
  // 12 bytes is left to know of.
  EXPECT_FALSE(TemporaryFileArea::holdsWrittenFileOfSize(12));
}

// A file made of an item (its picture converted to PNG for a file manager) holds none of the
// item's own bytes: it goes by the item's id, with every other file made of it, and only those.
TEST_F(TemporaryFileAreaTest, TheFilesMadeOfAnItemGoWithItWhateverTheyHold) {
  const QUuid item = QUuid::createUuid(), other = QUuid::createUuid();
  const auto converted =
      TemporaryFileArea::writeFile(Purpose::popupPaste, "Image 1.png", "converted", nullptr, item);
  const auto dragged = TemporaryFileArea::writeNewFile(Purpose::dragDrop, "png", "dragged", nullptr, item);
  const auto kept = TemporaryFileArea::writeFile(Purpose::popupPaste, "Image 2.png", "kept", nullptr, other);
  const auto nobodys = TemporaryFileArea::writeFile(Purpose::dragDrop, "nobody.txt", "nobody's");
  ASSERT_TRUE(converted && dragged && kept && nobodys);
  // The item's files lie in two purpose folders, one under a given name and one under a generated
  // name; both are found by the id.
  TemporaryFileArea::removeFilesOf({item});
  EXPECT_FALSE(QFileInfo::exists(*converted));
  EXPECT_FALSE(QFileInfo::exists(*dragged));
  EXPECT_TRUE(QFileInfo::exists(*kept));
  EXPECT_TRUE(QFileInfo::exists(*nobodys));
  // A null id must match nothing, or erasing with one would take the files written without an
  // item.
  TemporaryFileArea::removeFilesOf({QUuid()});
  EXPECT_TRUE(QFileInfo::exists(*nobodys)) << "a file of no item is no item's";
}

// What an earlier run of the program made of an item goes with the item's erase in this one: the
// folder's record names it. A line of the record names only a plain file of its own folder; what
// else it may say (a path, a link, a name of another folder) removes nothing.
TEST_F(TemporaryFileAreaTest, TheFilesAnEarlierRunMadeOfAnItemGoWithIt) {
  const QUuid item = QUuid::createUuid(), other = QUuid::createUuid();
  const auto written =
      TemporaryFileArea::writeFile(Purpose::popupPaste, "Image 3.png", "converted", nullptr, item);
  ASSERT_TRUE(written);
  const QString folder = TemporaryFileArea::folderPath(Purpose::popupPaste);
  // As an earlier run left them: files and the lines of the record, this run knows nothing of.
  const QString earlier = hoursAgoFile("PopupPaste/Image 4.png", 1);
  const QString others = hoursAgoFile("PopupPaste/Image 5.png", 1);
  const QString reused = hoursAgoFile("DragDrop/reused.png", 1);
  const QString victim = outside.filePath("victim.png");
  writeFile(victim);
  ASSERT_TRUE(QFile::link(victim, folder + "/linked.png"));
  // A line of the record is the id without braces, one space, then the name up to the line end;
  // the name may hold spaces itself, as "Image 4.png" does.
  const QByteArray id = item.toByteArray(QUuid::WithoutBraces);
  {
    // Appends, so the line the area wrote for "Image 3.png" stays in front of the ones added here.
    QFile record(folder + "/.items");
    ASSERT_TRUE(record.open(QIODevice::Append));
    // Of these six lines only the first may remove a file when the item is erased. The second
    // belongs to the other item, the next three name a path upwards, an absolute path and a link,
    // and the last has no id.
    record.write(id + " Image 4.png\n" + other.toByteArray(QUuid::WithoutBraces) +
                 " Image 5.png\n" + id + " ../DragDrop/reused.png\n" + id + " " +
                 QFile::encodeName(victim) + "\n" + id + " linked.png\nnot a line\n");
  }
  {
    // A name an earlier item had, taken by a later one: the later one's.
    QFile record(root + "/DragDrop/.items");
    ASSERT_TRUE(record.open(QIODevice::Append));
    // Both lines name the same file, and the last one decides whose it is.
    record.write(id + " reused.png\n" + other.toByteArray(QUuid::WithoutBraces) + " reused.png\n");
  }
  TemporaryFileArea::removeFilesOf({item});
  EXPECT_FALSE(QFileInfo::exists(*written));
  EXPECT_FALSE(QFileInfo::exists(earlier));
  EXPECT_TRUE(QFileInfo::exists(others));
  EXPECT_TRUE(QFileInfo::exists(reused));
  EXPECT_TRUE(QFileInfo::exists(victim));
  EXPECT_TRUE(QFileInfo(folder + "/linked.png").isSymLink());
  // The record keeps the files that are there and of other items.
  EXPECT_EQ(contents(folder + "/.items"), other.toByteArray(QUuid::WithoutBraces) + " Image 5.png\n");
  // Erasing the second item takes reused.png too, which confirms that the later line owned it.
  // With no line left, the record itself is deleted.
  TemporaryFileArea::removeFilesOf({other});
  EXPECT_FALSE(QFileInfo::exists(others));
  EXPECT_FALSE(QFileInfo::exists(reused));
  EXPECT_FALSE(QFileInfo::exists(folder + "/.items"));
  // A clear takes every file and the record with them.
  ASSERT_TRUE(TemporaryFileArea::writeFile(Purpose::popupPaste, "Image 6.png", "x", nullptr, item));
  TemporaryFileArea::removeFiles(Purpose::popupPaste);
  EXPECT_FALSE(QFileInfo::exists(folder + "/.items"));
}
