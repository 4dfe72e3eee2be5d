// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Base/TemporaryFileArea.h"
#include "Platform/PasteboardType.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/TestEnvironment.h"
#include "Ui/QuickPaste/QuickPasteFiles.h"
#include "Ui/QuickPaste/QuickPasteView.h"

namespace {

QImage solid(QColor colour) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

ClipboardItem::Basics basics() {
  ClipboardItem::Basics b;
  b.date = QDateTime::currentDateTime();
  return b;
}

// Every made file: in the private folder of the area, with the extension of its kind.
void expectPrivateFile(const QUrl& url, const QString& extension) {
  ASSERT_TRUE(url.isLocalFile());
  const QFileInfo file(url.toLocalFile());
  EXPECT_EQ(file.absolutePath(),
            TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::popupPaste));
  EXPECT_EQ(file.suffix(), extension);
  EXPECT_TRUE(file.exists());
}

ClipboardItem::Basics at(const QDateTime& date) {
  ClipboardItem::Basics b;
  b.date = date;
  return b;
}

}  // namespace

TEST(QuickPasteFilesTest, ReachableFilesGoAsTheyAreAndMissingOnesAreMadeFromTheImages) {
  const QString folder = QDir(TestEnvironment::home()).filePath(QStringLiteral("files"));
  QDir().mkpath(folder);
  const QString present = folder + QStringLiteral("/present.txt");
  QFile file(present);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();

  const ClipboardItemPtr one = ClipboardItem::initWithFile(basics(), QUrl::fromLocalFile(present));
  EXPECT_EQ(QuickPasteFiles::resolveFileURLs(*one, false), QList<QUrl>{QUrl::fromLocalFile(present)});

  // Two files, the second gone: it is left out (no image can stand in for it).
  const QUrl gone = QUrl::fromLocalFile(folder + QStringLiteral("/gone.txt"));
  const ClipboardItemPtr two =
      ClipboardItem::initWithFiles(basics(), {QUrl::fromLocalFile(present), gone});
  EXPECT_EQ(QuickPasteFiles::resolveFileURLs(*two, true),
            QList<QUrl>{QUrl::fromLocalFile(present)});
  // A missing single file without images or text: nothing to paste.
  const ClipboardItemPtr lost = ClipboardItem::initWithFile(basics(), gone);
  EXPECT_TRUE(QuickPasteFiles::resolveFileURLs(*lost, true).isEmpty());
}

TEST(QuickPasteFilesTest, StackedImagesGetDistinctPrivateFilesAndTextOnlyGoesToAFileManager) {
  const ClipboardItemPtr stack =
      ClipboardItem::initWithImages(basics(), {solid(Qt::red), solid(Qt::green), solid(Qt::blue)});
  const QList<QUrl> urls = QuickPasteFiles::resolveFileURLs(*stack, false);
  ASSERT_EQ(urls.size(), 3);
  EXPECT_EQ(QSet<QUrl>(urls.begin(), urls.end()).size(), 3);
  for (const QUrl& url : urls) expectPrivateFile(url, QStringLiteral("png"));
  EXPECT_EQ(QImage(urls[1].toLocalFile()).pixelColor(0, 0), QColor(Qt::green));

  const ClipboardItemPtr image = ClipboardItem::initWithImage(basics(), solid(Qt::red));
  const QList<QUrl> single = QuickPasteFiles::resolveFileURLs(*image, false);
  ASSERT_EQ(single.size(), 1);
  expectPrivateFile(single[0], QStringLiteral("png"));

  // Text becomes a .txt file, and only for a file manager; a name from the text stays one
  // plain name in the private folder.
  const ClipboardItemPtr text =
      ClipboardItem::initWithText(basics(), QStringLiteral("../../etc/passwd: notes"));
  EXPECT_TRUE(QuickPasteFiles::resolveFileURLs(*text, false).isEmpty());
  const QList<QUrl> textFile = QuickPasteFiles::resolveFileURLs(*text, true);
  ASSERT_EQ(textFile.size(), 1);
  expectPrivateFile(textFile[0], QStringLiteral("txt"));
  EXPECT_EQ(QFileInfo(textFile[0].toLocalFile()).fileName(), QStringLiteral("-.-etc-passwd- notes.txt"));
  QFile written(textFile[0].toLocalFile());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("../../etc/passwd: notes"));
}

TEST(QuickPasteFilesTest, MadeFilesAreNamedAsAUserWould) {
  const QDateTime when(QDate(2026, 12, 27), QTime(10, 41, 30));
  const auto nameOf = [](const QList<QUrl>& urls, int i = 0) {
    return urls.size() > i ? QFileInfo(urls[i].toLocalFile()).fileName() : QString();
  };
  // An image by the time of its copy; the next paste of it does not overwrite the first file.
  const ClipboardItemPtr image = ClipboardItem::initWithImage(at(when), solid(Qt::red));
  const QString first = nameOf(QuickPasteFiles::resolveFileURLs(*image, true));
  const QString second = nameOf(QuickPasteFiles::resolveFileURLs(*image, true));
  EXPECT_TRUE(first == QStringLiteral("Image 2026-12-27 10.41.png") ||
              first.startsWith(QStringLiteral("Image 2026-12-27 10.41 ("))) << first.toStdString();
  EXPECT_NE(first, second);
  EXPECT_TRUE(second.startsWith(QStringLiteral("Image 2026-12-27 10.41 ("))) << second.toStdString();
  // A stack numbers its images.
  const ClipboardItemPtr stack =
      ClipboardItem::initWithImages(at(when.addDays(1)), {solid(Qt::red), solid(Qt::blue)});
  const QList<QUrl> stacked = QuickPasteFiles::resolveFileURLs(*stack, true);
  EXPECT_EQ(nameOf(stacked, 0), QStringLiteral("Image 2026-12-28 10.41 1.png"));
  EXPECT_EQ(nameOf(stacked, 1), QStringLiteral("Image 2026-12-28 10.41 2.png"));
  // A text by its first line; one of white space only by the time.
  const ClipboardItemPtr note =
      ClipboardItem::initWithText(at(when), QStringLiteral("Shopping list\nmilk\neggs"));
  EXPECT_EQ(nameOf(QuickPasteFiles::resolveFileURLs(*note, true)).left(14),
            QStringLiteral("Shopping list."));
  const ClipboardItemPtr blank = ClipboardItem::initWithText(at(when.addDays(2)), QStringLiteral("   \n x"));
  EXPECT_EQ(nameOf(QuickPasteFiles::resolveFileURLs(*blank, true)),
            QStringLiteral("Text 2026-12-29 10.41.txt"));
}

TEST(QuickPasteFilesTest, FilesGoOnTheClipboardAsAFileListAndFileManagersAreKnownByName) {
  MemoryPasteboard pasteboard;
  const QList<QUrl> urls = {QUrl::fromLocalFile(QStringLiteral("/tmp/a b.png")),
                            QUrl::fromLocalFile(QStringLiteral("/tmp/c.txt"))};
  ASSERT_TRUE(QuickPasteFiles::writeFileURLs(pasteboard, urls));
  const QList<PasteboardItem> items = pasteboard.pasteboardItems();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].dataForType(PasteboardType::fileURL), urls[0].toEncoded());
  EXPECT_EQ(items[1].dataForType(PasteboardType::fileURL), urls[1].toEncoded());

  struct Case {
    const char* id;
    bool fileManager;
  };
  const Case cases[] = {{"org.gnome.Nautilus", true}, {"org.kde.dolphin.desktop", true},
                        {"Thunar", true},             {"nemo", true},
                        {"pcmanfm-qt", true},         {"org.gnome.TextEditor", false},
                        {"firefox", false},           {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(QuickPasteFiles::isFileManager(QString::fromLatin1(c.id)), c.fileManager) << c.id;
}

namespace {

class QuickPasteFilePasteTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Pasteboard::setGeneral(&pasteboard);
  }
  void TearDown() override {
    view.reset();
    Pasteboard::setGeneral(nullptr);
    HistoryTest::TearDown();
  }
  QuickPasteView& makeView(const ClipboardItemList& items) {
    ClipboardManager& history = makeManager();
    history.setClipboardItems(items);
    QuickPasteView::Services services;
    services.copyItem = [this](const ClipboardItemPtr&) {
      ++copies;
      return true;
    };
    services.sendPaste = [this] { ++pastes; };
    services.targetIsFileManager = [] { return true; };
    services.showPasteError = [this](const QString& message) { errors.append(message); };
    view = std::make_unique<QuickPasteView>(&history, std::move(services));
    return *view;
  }
  MemoryPasteboard pasteboard;
  std::unique_ptr<QuickPasteView> view;
  int copies = 0;
  int pastes = 0;
  QStringList errors;
};

}  // namespace

TEST_F(QuickPasteFilePasteTest, IntoAFileManagerTheItemGoesAsFilesAndWithNoneNothingIsSent) {
  QuickPasteView& panel = makeView({ClipboardItem::initWithImage(basics(), solid(Qt::red)),
                                    ClipboardItem::initWithFile(
                                        basics(), QUrl::fromLocalFile(QStringLiteral("/nowhere/x.pdf")))});
  panel.selectAndPaste(0);
  clock.advance(QuickPasteView::kPasteDelayMs);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(pastes, 1);
  const QList<PasteboardItem> items = pasteboard.pasteboardItems();
  ASSERT_EQ(items.size(), 1);
  ASSERT_TRUE(items[0].dataForType(PasteboardType::fileURL));
  expectPrivateFile(QUrl::fromEncoded(*items[0].dataForType(PasteboardType::fileURL)),
                    QStringLiteral("png"));
  EXPECT_TRUE(errors.isEmpty());

  // A file that is gone and nothing to make instead: an error, the clipboard as it was, no key.
  const qint64 before = pasteboard.changeCount();
  panel.selectAndPaste(1);
  clock.advance(1000);
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(errors.size(), 1);
}
