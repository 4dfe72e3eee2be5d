// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Base/FileBookmark.h"
#include "Base/UserDefaults.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Support/TestEnvironment.h"
#include "Ui/Shelves/FileShelf.h"

namespace {

QString writeFile(const QString& path, const QByteArray& bytes = "content") {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  return path;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage redSquare() {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return image;
}

QStringList names(const QList<QUrl>& urls) {
  QStringList result;
  for (const QUrl& url : urls) result.append(url.fileName());
  return result;
}

QStringList boardNames(const FileShelf& shelf) {
  QStringList result;
  for (const FileShelfBoard& board : shelf.shelfBoards()) result.append(board.name);
  return result;
}

// A shelf over a real settings file, with a temporary folder, a board folder and a documents
// folder of its own.
class ShelfFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    settingsPath = root.filePath("config/defaults.json");
    locations = {root.filePath("tmp"), root.filePath("support/Zelkora/FileShelfBoards")};
    QDir().mkpath(locations.temporaryDirectory);
    QDir().mkpath(root.filePath("Documents"));
    reopen();
  }

  // A new settings store and a new shelf over the same files, as after a restart.
  void reopen() {
    shelf.reset();
    if (defaults) defaults->synchronize();
    defaults = std::make_unique<UserDefaults>(std::make_unique<JsonDefaultsStorage>(settingsPath));
    shelf = std::make_unique<FileShelf>();
    shelf->setLocations(locations);
    shelf->loadShelfBoards(defaults.get());
  }

  QString document(const QString& name, const QByteArray& bytes = "mine") {
    return writeFile(root.filePath("Documents/" + name), bytes);
  }
  QString temporary(const QString& name, const QByteArray& bytes = "temp") {
    return writeFile(QDir(locations.temporaryDirectory).filePath(name), bytes);
  }
  QUuid boardID(const QString& name) const {
    for (const FileShelfBoard& board : shelf->shelfBoards())
      if (board.name == name) return board.id;
    return {};
  }
  QJsonArray storedBoards() const {
    defaults->synchronize();
    const QJsonObject file = QJsonDocument::fromJson(readFile(settingsPath)).object();
    const QByteArray data = QByteArray::fromBase64(
        file.value(FileShelf::kBoardsKey).toObject().value("$data").toString().toLatin1());
    return QJsonDocument::fromJson(data).array();
  }

  QTemporaryDir root;
  QString settingsPath;
  FileShelf::Locations locations;
  std::unique_ptr<UserDefaults> defaults;
  std::unique_ptr<FileShelf> shelf;
};

// ---- Boards and the settings file ----------------------------------------------------------

TEST_F(ShelfFixture, FirstStartHasOneEmptyDefaultBoardThatIsWrittenOnlyByTheFirstSave) {
  ASSERT_EQ(boardNames(*shelf), QStringList{"Default"});
  EXPECT_EQ(shelf->activeShelfBoardID(), shelf->shelfBoards().first().id);
  EXPECT_TRUE(shelf->shelfItems().isEmpty());
  EXPECT_FALSE(defaults->hasStoredValue(FileShelf::kBoardsKey));

  shelf->syncActiveShelfBoard();
  const QJsonArray boards = storedBoards();
  ASSERT_EQ(boards.size(), 1);
  EXPECT_EQ(boards[0].toObject().value("files").toArray().size(), 0);
  EXPECT_EQ(defaults->stringForKey(FileShelf::kActiveBoardKey),
            shelf->shelfBoards().first().id.toString(QUuid::WithoutBraces).toUpper());
}

TEST_F(ShelfFixture, BoardsSurviveARestartWithTheirFilesAndTheActiveBoard) {
  const QString report = document("report.pdf");
  shelf->addFileToShelf(QUrl::fromLocalFile(report));
  shelf->addDroppedImageToShelf(redSquare());
  shelf->createShelfBoard("Trip");
  const QString ticket = document("ticket.txt");
  shelf->addFileToShelf(QUrl::fromLocalFile(ticket));
  const QUuid trip = boardID("Trip");
  const QList<QUrl> defaultFiles = [&] {
    shelf->selectShelfBoard(boardID("Default"));
    return shelf->shelfItems();
  }();
  ASSERT_EQ(defaultFiles.size(), 2);
  EXPECT_EQ(defaultFiles[0], QUrl::fromLocalFile(report)) << "a user's file is never copied";
  EXPECT_TRUE(defaultFiles[1].toLocalFile().startsWith(locations.boardsRoot))
      << "the dropped picture lives in the board's folder";

  // The stored form: ids in upper case, paths, bookmarks as Base64 text.
  const QJsonArray stored = storedBoards();
  ASSERT_EQ(stored.size(), 2);
  const QJsonObject first = stored[0].toObject();
  EXPECT_EQ(first.value("name").toString(), "Default");
  EXPECT_EQ(first.value("id").toString(), first.value("id").toString().toUpper());
  const QJsonObject reportRecord = first.value("files").toArray()[0].toObject();
  EXPECT_EQ(reportRecord.value("path").toString(), report);
  const auto bookmark = QByteArray::fromBase64Encoding(
      reportRecord.value("bookmarkData").toString().toLatin1(),
      QByteArray::AbortOnBase64DecodingErrors);
  ASSERT_TRUE(bookmark);
  ASSERT_TRUE(FileBookmark::resolve(*bookmark));
  EXPECT_EQ(FileBookmark::resolve(*bookmark)->path, report);

  shelf->selectShelfBoard(trip);
  reopen();
  EXPECT_EQ(boardNames(*shelf), (QStringList{"Default", "Trip"}));
  EXPECT_EQ(shelf->activeShelfBoardID(), trip);
  EXPECT_EQ(shelf->shelfItems(), QList<QUrl>{QUrl::fromLocalFile(ticket)});
  EXPECT_EQ(shelf->shelfImages().size(), 1);
  shelf->selectShelfBoard(boardID("Default"));
  EXPECT_EQ(shelf->shelfItems(), defaultFiles);
}

TEST_F(ShelfFixture, AStoredListThatDoesNotDecodeIsReplacedByDefault) {
  const QString good = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"A","files":[]})";
  const struct {
    const char* what;
    QString json;
  } cases[] = {
      {"a board without files", "[" + good + R"(,{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FE","name":"B"}])"},
      {"an id that is no UUID (it names a folder)", R"([{"id":"../../Documents","name":"A","files":[]}])"},
      {"a bookmark that is no Base64", R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"A","files":[{"path":"/x","bookmarkData":"**"}]}])"},
      {"an empty list", "[]"},
      {"no JSON", "{"},
  };
  for (const auto& c : cases) {
    defaults->set(FileShelf::kBoardsKey, c.json.toUtf8());
    defaults->set(FileShelf::kActiveBoardKey, "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    reopen();
    EXPECT_EQ(boardNames(*shelf), QStringList{"Default"}) << c.what;
    EXPECT_EQ(shelf->activeShelfBoardID(), shelf->shelfBoards().first().id) << c.what;
  }
  defaults->set(FileShelf::kBoardsKey, ("[" + good + "]").toUtf8());
  defaults->set(FileShelf::kActiveBoardKey, "not an id");
  reopen();
  EXPECT_EQ(boardNames(*shelf), QStringList{"A"});
  EXPECT_EQ(shelf->activeShelfBoardID(), QUuid("6F9619FF-8B86-D011-B42D-00C04FC964FF"))
      << "an unknown active id makes the first board active";
}

TEST_F(ShelfFixture, RestoreDropsVanishedFilesAndFollowsReplacedOnesByPath) {
  const QString kept = document("kept.txt");
  const QString gone = document("gone.txt");
  const QString plain = document("plain.txt");
  for (const QString& path : {kept, gone, plain}) shelf->addFileToShelf(QUrl::fromLocalFile(path));
  // A record without a bookmark is found by its path.
  const QUuid id = shelf->activeShelfBoardID().value();
  QJsonArray boards = storedBoards();
  QJsonObject board = boards[0].toObject();
  QJsonArray files = board.value("files").toArray();
  QJsonObject third = files[2].toObject();
  third.remove("bookmarkData");
  files[2] = third;
  board["files"] = files;
  boards[0] = board;
  defaults->set(FileShelf::kBoardsKey, QJsonDocument(boards).toJson(QJsonDocument::Compact));
  QFile::remove(gone);
  // An editor's atomic save replaces the file: the bookmark turns stale.
  QFile::remove(kept);
  writeFile(kept, "new");

  reopen();
  EXPECT_EQ(shelf->activeShelfBoardID(), id);
  EXPECT_EQ(names(shelf->shelfItems()), (QStringList{"kept.txt", "plain.txt"}));
  const QJsonArray after = storedBoards()[0].toObject().value("files").toArray();
  ASSERT_EQ(after.size(), 2) << "the vanished file left the stored board";
  EXPECT_FALSE(after[1].toObject().contains("bookmarkData"));
  const auto refreshed = FileBookmark::resolve(
      QByteArray::fromBase64(after[0].toObject().value("bookmarkData").toString().toLatin1()));
  ASSERT_TRUE(refreshed);
  EXPECT_FALSE(refreshed->isStale) << "a stale bookmark is made anew";
}

// The pictures of a restored board are read off the main thread: the shelf first holds one empty
// placeholder per file, then the picture of the image file and the icon of the other arrive, also
// when a file joined the shelf meanwhile.
TEST_F(ShelfFixture, RestoredFilesGetTheirPicturesLaterOffTheMainThread) {
  QImage wide(60, 20, QImage::Format_ARGB32);
  wide.fill(Qt::blue);
  const QString picture = root.filePath("Documents/wide.png");
  ASSERT_TRUE(wide.save(picture));
  const QString notes = document("notes.txt");
  shelf->addFileToShelf(QUrl::fromLocalFile(picture));
  shelf->addFileToShelf(QUrl::fromLocalFile(notes));

  reopen();
  ASSERT_EQ(names(shelf->shelfItems()), (QStringList{"wide.png", "notes.txt"}));
  ASSERT_EQ(shelf->shelfImages().size(), 2);
  EXPECT_TRUE(shelf->shelfImages()[0].isNull() && shelf->shelfImages()[1].isNull())
      << "placeholders until the pictures are read";
  const QString later = document("later.txt");
  shelf->addFileToShelf(QUrl::fromLocalFile(later));
  EXPECT_FALSE(shelf->shelfImages()[2].isNull());

  QSignalSpy changed(shelf.get(), &FileShelf::shelfImagesChanged);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return !shelf->shelfImages()[0].isNull() && !shelf->shelfImages()[1].isNull();
  }));
  EXPECT_EQ(changed.size(), 1) << "one announcement for the whole board";
  EXPECT_EQ(shelf->shelfImages()[0].size(), QSize(60, 20)) << "the picture itself";
  EXPECT_EQ(shelf->shelfImages()[1].size(), QSize(128, 128)) << "the file's icon";
  EXPECT_EQ(shelf->shelfImages().size(), 3);

  // A board left before its pictures arrive keeps none of them.
  reopen();
  shelf->createShelfBoard("Empty");
  TestEnvironment::waitUntil([] { return false; }, 300);
  EXPECT_TRUE(shelf->shelfImages().isEmpty());
}

// ---- Board operations ----------------------------------------------------------------------

TEST_F(ShelfFixture, NewAndRenamedBoardsGetNamesNoOtherBoardHas) {
  shelf->createShelfBoard("  Trip \n");
  shelf->createShelfBoard("Trip");
  shelf->createShelfBoard("trip");
  shelf->createShelfBoard(" \t ");
  EXPECT_EQ(boardNames(*shelf), (QStringList{"Default", "Trip", "Trip 2", "trip 3"}));
  EXPECT_EQ(shelf->activeShelfBoardID(), boardID("trip 3"));

  shelf->renameShelfBoard(boardID("Trip 2"), "trip");
  EXPECT_EQ(boardNames(*shelf), (QStringList{"Default", "Trip", "trip 2", "trip 3"}));
  shelf->renameShelfBoard(boardID("Trip"), "TRIP");
  EXPECT_EQ(boardNames(*shelf), (QStringList{"Default", "TRIP", "trip 2", "trip 3"}));
  shelf->renameShelfBoard(boardID("Default"), "   ");
  shelf->renameShelfBoard(QUuid::createUuid(), "Nobody");
  EXPECT_EQ(boardNames(*shelf), (QStringList{"Default", "TRIP", "trip 2", "trip 3"}));

  reopen();
  EXPECT_EQ(boardNames(*shelf), (QStringList{"Default", "TRIP", "trip 2", "trip 3"}));
}

TEST_F(ShelfFixture, SwitchingSyncsTheOldBoardAndRestoresTheNewOne) {
  const QString a = document("a.txt");
  shelf->addFileToShelf(QUrl::fromLocalFile(a));
  const QUuid first = shelf->activeShelfBoardID().value();
  shelf->createShelfBoard("Second");
  EXPECT_TRUE(shelf->shelfItems().isEmpty()) << "a new board starts empty";
  // Files put on the shelf without a sync (the copy preview pins them so) reach the board at the switch.
  const QString b = document("b.txt");
  shelf->setShelfItems({QUrl::fromLocalFile(b)});
  const QUuid second = shelf->activeShelfBoardID().value();

  QSignalSpy boardsSaved(defaults.get(), &UserDefaults::valueChanged);
  shelf->selectShelfBoard(second);
  EXPECT_EQ(boardsSaved.count(), 0) << "selecting the active board does nothing";

  shelf->selectShelfBoard(first);
  EXPECT_EQ(shelf->shelfItems(), QList<QUrl>{QUrl::fromLocalFile(a)});
  EXPECT_EQ(shelf->activeShelfBoard()->name, "Default");
  shelf->selectShelfBoard(second);
  EXPECT_EQ(shelf->shelfItems(), QList<QUrl>{QUrl::fromLocalFile(b)});
  shelf->selectShelfBoard(QUuid::createUuid());
  EXPECT_EQ(shelf->activeShelfBoardID(), second) << "an unknown board changes nothing";
}

TEST_F(ShelfFixture, DeletingABoardDeletesOnlyItsOwnCopies) {
  const QString mine = document("mine.txt");
  shelf->addFileToShelf(QUrl::fromLocalFile(mine));
  shelf->addDroppedTextToShelf("first board note");
  const QString firstCopy = shelf->shelfItems().at(1).toLocalFile();
  const QUuid first = shelf->activeShelfBoardID().value();
  shelf->createShelfBoard("Other");
  shelf->addFileToShelf(QUrl::fromLocalFile(mine));
  shelf->addDroppedTextToShelf("other board note");
  const QString otherCopy = shelf->shelfItems().at(1).toLocalFile();
  ASSERT_TRUE(QFileInfo::exists(firstCopy) && QFileInfo::exists(otherCopy));

  shelf->deleteShelfBoard(first);  // an inactive board: the shelf stays
  EXPECT_FALSE(QFileInfo::exists(firstCopy));
  EXPECT_TRUE(QFileInfo::exists(otherCopy));
  EXPECT_TRUE(QFileInfo::exists(mine)) << "a user's file is never deleted";
  EXPECT_EQ(boardNames(*shelf), QStringList{"Other"});
  EXPECT_EQ(shelf->shelfItems().size(), 2);

  // The only board is emptied, not removed.
  const QUuid other = shelf->activeShelfBoardID().value();
  shelf->deleteShelfBoard(other);
  EXPECT_EQ(boardNames(*shelf), QStringList{"Other"});
  EXPECT_EQ(shelf->activeShelfBoardID(), other);
  EXPECT_TRUE(shelf->shelfItems().isEmpty());
  EXPECT_TRUE(shelf->activeShelfBoard()->files.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(otherCopy));
  EXPECT_TRUE(QFileInfo::exists(mine));
}

TEST_F(ShelfFixture, DeletingTheActiveBoardShowsTheFirstRemainingOne) {
  const QString a = document("a.txt");
  shelf->addFileToShelf(QUrl::fromLocalFile(a));
  shelf->createShelfBoard("Gone");
  shelf->addFileToShelf(QUrl::fromLocalFile(document("b.txt")));
  shelf->deleteShelfBoard(shelf->activeShelfBoardID().value());
  EXPECT_EQ(boardNames(*shelf), QStringList{"Default"});
  EXPECT_EQ(shelf->shelfItems(), QList<QUrl>{QUrl::fromLocalFile(a)});
  reopen();
  EXPECT_EQ(shelf->shelfItems(), QList<QUrl>{QUrl::fromLocalFile(a)});
}

TEST_F(ShelfFixture, ATamperedBoardPathOutsideTheBoardFolderIsNeverDeleted) {
  // A settings file whose board names a user's file through a "FileShelfBoards" folder of its own
  // or a path that climbs out of the real board folder.
  const QString lure = writeFile(root.filePath("Documents/FileShelfBoards/x.txt"));
  const QString climb = document("climb.txt");
  const QString climbing = locations.boardsRoot + "/../../../Documents/climb.txt";
  const QString id = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
  const QString json =
      QString(R"([{"id":"%1","name":"A","files":[{"path":"%2"},{"path":"%3"}]},)"
              R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FE","name":"B","files":[]}])")
          .arg(id, lure, climbing);
  defaults->set(FileShelf::kBoardsKey, json.toUtf8());
  QDir().mkpath(locations.boardsRoot);
  reopen();
  ASSERT_EQ(shelf->shelfItems().size(), 2);
  shelf->clearAllShelfItems();
  shelf->deleteShelfBoard(QUuid(id));
  EXPECT_TRUE(QFileInfo::exists(lure));
  EXPECT_TRUE(QFileInfo::exists(climb));
}

TEST(FileShelfNames, BoardCopiesTakeTheFirstFreeNumberedName) {
  QTemporaryDir dir;
  const struct {
    QString name;
    QStringList taken;
    QString expected;
  } cases[] = {
      {"a.txt", {}, "a.txt"},
      {"a.txt", {"a.txt"}, "a 2.txt"},
      {"a.txt", {"a.txt", "a 2.txt"}, "a 3.txt"},
      {"README", {"README"}, "README 2"},
      {"archive.tar.gz", {"archive.tar.gz"}, "archive.tar 2.gz"},
  };
  for (const auto& c : cases) {
    const QString folder = dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    for (const QString& name : c.taken) writeFile(folder + "/" + name);
    EXPECT_EQ(QFileInfo(FileShelf::uniqueBoardFilePath(folder, c.name)).fileName(), c.expected)
        << c.name.toStdString();
  }
}

// ---- Drop intake ---------------------------------------------------------------------------

TEST_F(ShelfFixture, DroppedFilesAreShelvedAsTheyAreAndOnlyOnce) {
  const QString report = document("report.txt");
  QMimeData drop;
  drop.setUrls({QUrl::fromLocalFile(report), QUrl::fromLocalFile(report)});
  drop.setText("ignored when files come");
  shelf->handleShelfDrop(drop);
  shelf->handleShelfDrop(drop);
  EXPECT_EQ(shelf->shelfItems(), QList<QUrl>{QUrl::fromLocalFile(report)});
  EXPECT_EQ(shelf->shelfImages().size(), 1) << "an icon stands for a file that is no picture";
  EXPECT_EQ(shelf->activeShelfBoard()->files.first().path, report);
  EXPECT_TRUE(shelf->activeShelfBoard()->files.first().bookmarkData);
}

TEST_F(ShelfFixture, DroppedPicturesTextAndLinksBecomeFilesInTheBoardFolder) {
  QMimeData picture;
  picture.setImageData(redSquare());
  shelf->handleShelfDrop(picture);
  QMimeData text;
  text.setText("  Lunch at noon: bring the big map\n");
  shelf->handleShelfDrop(text);
  QMimeData link;
  link.setUrls({QUrl("https://example.org/menu/today?x=1")});
  shelf->handleShelfDrop(link);
  QMimeData punctuation;
  punctuation.setText("?!…");
  shelf->handleShelfDrop(punctuation);
  QMimeData blank;
  blank.setText(" \n\t ");
  shelf->handleShelfDrop(blank);

  const QList<QUrl> items = shelf->shelfItems();
  ASSERT_EQ(items.size(), 4);
  for (const QUrl& url : items)
    EXPECT_TRUE(url.toLocalFile().startsWith(shelf->shelfBoardFolder(
        shelf->activeShelfBoardID().value())))
        << url.toString().toStdString();
  EXPECT_TRUE(QRegularExpression("^dropped_image_[0-9A-F]{8}\\.png$").match(items[0].fileName()).hasMatch())
      << items[0].fileName().toStdString();
  EXPECT_EQ(QImage(items[0].toLocalFile()).pixelColor(3, 3), QColor(Qt::red));
  EXPECT_TRUE(QRegularExpression("^Lunch at noon bring the_[0-9A-F]{8}\\.txt$")
                  .match(items[1].fileName())
                  .hasMatch())
      << items[1].fileName().toStdString();
  EXPECT_EQ(readFile(items[1].toLocalFile()), "Lunch at noon: bring the big map");
  EXPECT_TRUE(items[2].fileName().startsWith("https example org menu today_"))
      << items[2].fileName().toStdString();
  EXPECT_EQ(readFile(items[2].toLocalFile()), "https://example.org/menu/today?x=1");
  EXPECT_TRUE(QRegularExpression("^Dropped Text_[0-9A-F]{8}\\.txt$").match(items[3].fileName()).hasMatch());
}

TEST_F(ShelfFixture, OtherDroppedContentIsKeptAsAFileOfItsOwn) {
  QMimeData drop;
  drop.setData("application/pdf", "%PDF-1.4 tiny");
  shelf->handleShelfDrop(drop);
  ASSERT_EQ(shelf->shelfItems().size(), 1);
  EXPECT_EQ(shelf->shelfItems()[0].fileName(), "Dropped Data.pdf");
  EXPECT_EQ(readFile(shelf->shelfItems()[0].toLocalFile()), "%PDF-1.4 tiny");
}

TEST(FileShelfNames, DroppedTextNamesKeepFiveWordsAndFortyEightCharacters) {
  const QString longWords = QString(30, 'a') + " " + QString(30, 'b');
  const struct {
    QString text;
    QString stem;
  } cases[] = {
      {"Lunch at noon: bring the big map", "Lunch at noon bring the"},
      {"../../etc/passwd", "etc passwd"},
      {"Grüße, café naïve", "Grüße café naïve"},
      {"...", "Dropped Text"},
      {longWords, longWords.left(48)},
  };
  for (const auto& c : cases) {
    const QString name = FileShelf::droppedTextFileName(c.text);
    EXPECT_EQ(name.left(name.size() - 13), c.stem) << name.toStdString();
    EXPECT_TRUE(QRegularExpression("_[0-9A-F]{8}\\.txt$").match(name).hasMatch());
    EXPECT_FALSE(name.contains('/'));
  }
}

// ---- Removal and the temporary files -------------------------------------------------------

TEST(FileShelfTempFiles, OnlyTheShelfsOwnTemporaryFilesAreDeletable) {
  const QString tmp = "/run/user/1000";
  const struct {
    QString path;
    bool deletable;
  } cases[] = {
      {tmp + "/shelf_1234_report.pdf", true},
      {tmp + "/clipboard_image_1234.png", true},
      {tmp + "/detached_x.png", true},
      {tmp + "/Zelkora_DetachedShelf/notes_1234.txt", true},
      {tmp + "/Zelkora_DetachedShelf/ABCD/detached_a.png", true},
      {tmp + "/clipboard_text_1234.txt", false},
      {tmp + "/dropped_image_1234.png", false},
      {tmp + "/report.pdf", false},
      {"/home/me/shelf_report.pdf", false},
      {tmp + "/../../../home/me/shelf_report.pdf", false},
      {tmp + "x/shelf_report.pdf", false},
      {"/home/me/Zelkora_DetachedShelf/a.txt", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileShelf::isDeletableTempShelfFile(QUrl::fromLocalFile(c.path), tmp), c.deletable)
        << c.path.toStdString();
  EXPECT_FALSE(FileShelf::isDeletableTempShelfFile(QUrl("https://x/shelf_a"), tmp));
}

TEST_F(ShelfFixture, RemovalDeletesTemporaryShelfFilesAndBoardCopiesButNoUserFile) {
  const QString user = document("user.txt");
  const QString text = temporary("clipboard_text_1.txt");
  shelf->setShelfItems({QUrl::fromLocalFile(user), QUrl::fromLocalFile(text)});
  shelf->setConvertedTextFileURL(QUrl::fromLocalFile(text));
  shelf->syncActiveShelfBoard();  // the text file is copied into the board folder
  const QString textCopy = shelf->shelfItems()[1].toLocalFile();
  ASSERT_TRUE(textCopy.startsWith(locations.boardsRoot));
  const QString image = temporary("clipboard_image_2.png");
  const QString pinned = temporary("shelf_3_b.txt");
  shelf->setShelfItems(shelf->shelfItems() +
                       QList<QUrl>{QUrl::fromLocalFile(image), QUrl::fromLocalFile(pinned)});

  shelf->removeTopShelfItem();
  EXPECT_FALSE(QFileInfo::exists(pinned));
  // The sync after that removal copied the picture into the board folder.
  const QString imageCopy = shelf->shelfItems()[2].toLocalFile();
  ASSERT_TRUE(imageCopy.startsWith(locations.boardsRoot));
  shelf->removeShelfItem(2);
  EXPECT_FALSE(QFileInfo::exists(imageCopy));
  shelf->removeShelfItem(1);
  EXPECT_FALSE(QFileInfo::exists(textCopy));
  EXPECT_TRUE(QFileInfo::exists(text)) << "clipboard_text_ files are left to their writer";
  shelf->removeShelfItem(0);
  EXPECT_TRUE(QFileInfo::exists(user));
  EXPECT_TRUE(shelf->activeShelfBoard()->files.isEmpty());
}

TEST_F(ShelfFixture, RemovalKeepsImagesAlignedAndAnnouncesAnEmptiedShelf) {
  QList<QUrl> files;
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    files.append(QUrl::fromLocalFile(document(name)));
  shelf->setShelfItems(files);
  shelf->setShelfImages({redSquare()});
  shelf->setShelfTextContent(QString("text"));
  shelf->setConvertedTextFileURL(files[0]);
  QSignalSpy emptied(shelf.get(), &FileShelf::shelfEmptiedByRemoval);
  QSignalSpy resized(shelf.get(), &FileShelf::shelfLayoutChanged);

  EXPECT_FALSE(shelf->removeShelfItem(-1));
  EXPECT_FALSE(shelf->removeShelfItem(3));
  EXPECT_TRUE(shelf->removeShelfItem(2));
  EXPECT_EQ(shelf->shelfImages().size(), 1) << "index 2 is not below the image count 1";
  EXPECT_TRUE(shelf->removeTopShelfItem());
  EXPECT_TRUE(shelf->shelfImages().isEmpty()) << "the top item takes the last image";
  EXPECT_TRUE(shelf->convertedTextFileURL()) << "another file leaves the converted text alone";
  EXPECT_EQ(emptied.count(), 0);
  EXPECT_EQ(resized.count(), 2);
  EXPECT_TRUE(shelf->removeTopShelfItem());
  EXPECT_FALSE(shelf->convertedTextFileURL());
  EXPECT_EQ(emptied.count(), 1);
  EXPECT_FALSE(shelf->shelfTextContent());
  EXPECT_FALSE(shelf->removeTopShelfItem());

  // Clearing an empty shelf touches nothing, not even the board.
  QSignalSpy saves(defaults.get(), &UserDefaults::valueChanged);
  shelf->clearAllShelfItems();
  EXPECT_EQ(saves.count(), 0);
}

TEST_F(ShelfFixture, DetachingMovesTemporaryFilesIntoAFolderOfTheirOwn) {
  const QString one = temporary("clipboard_image_1.png", "one");
  const QString two = temporary("shelf_2_b.txt", "two");
  const QString user = document("user.txt");
  const QString text = temporary("clipboard_text_3.txt");
  const QList<QUrl> before{QUrl::fromLocalFile(one), QUrl::fromLocalFile(user),
                           QUrl::fromLocalFile(two), QUrl::fromLocalFile(text)};
  shelf->setShelfItems(before);
  shelf->preserveShelfTempFilesForDetach();
  const QList<QUrl> after = shelf->shelfItems();
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[3], before[3]);
  EXPECT_EQ(after[0].fileName(), "detached_clipboard_image_1.png");
  EXPECT_EQ(after[2].fileName(), "detached_shelf_2_b.txt");
  const QString folder = QFileInfo(after[0].toLocalFile()).absolutePath();
  EXPECT_EQ(QFileInfo(after[2].toLocalFile()).absolutePath(), folder);
  EXPECT_EQ(QFileInfo(folder).absolutePath(),
            QDir(locations.temporaryDirectory).filePath(FileShelf::kDetachedFolderName));
  EXPECT_EQ(readFile(after[0].toLocalFile()), "one");
  EXPECT_FALSE(QFileInfo::exists(one));
  EXPECT_FALSE(QFileInfo::exists(two));

  temporary("shelf_4_c.txt");
  shelf->setShelfItems({QUrl::fromLocalFile(temporary("shelf_4_c.txt"))});
  shelf->preserveShelfTempFilesForDetach();
  EXPECT_NE(QFileInfo(shelf->shelfItems()[0].toLocalFile()).absolutePath(), folder)
      << "every detach makes a folder of its own";
  // The moved files still go when they leave the shelf.
  const QString moved = shelf->shelfItems()[0].toLocalFile();
  shelf->removeTopShelfItem();
  EXPECT_FALSE(QFileInfo::exists(moved));
}

}  // namespace

TEST(FileShelfTest, CountsItsFilesAndOneTextAndAnnouncesOnlyRealChanges) {
  FileShelf shelf;
  QSignalSpy items(&shelf, &FileShelf::shelfItemsChanged);
  QSignalSpy text(&shelf, &FileShelf::shelfTextContentChanged);
  EXPECT_EQ(shelf.shelfEntryCount(), 0);

  const QList<QUrl> files{QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.png")};
  shelf.setShelfItems(files);
  shelf.setShelfItems(files);
  EXPECT_EQ(items.count(), 1);
  EXPECT_EQ(shelf.shelfEntryCount(), 2);

  shelf.setShelfTextContent(QString());
  EXPECT_EQ(shelf.shelfEntryCount(), 3) << "an empty text is still a text on the shelf";
  shelf.setShelfTextContent(std::nullopt);
  EXPECT_EQ(text.count(), 2);
  EXPECT_EQ(shelf.shelfEntryCount(), 2);
}
