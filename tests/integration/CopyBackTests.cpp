// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "Capture/PasteboardCaptureControl.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "History/HistoryPaste.h"
#include "Media/HistoryImageText.h"
#include "Media/ImageTextExtractor.h"
#include "Platform/Linux/Processes/TesseractTextRecognizer.h"
#include "Platform/Linux/X11/X11Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Support/StoreTestSupport.h"
#include "Support/TestEnvironment.h"

namespace PT = PasteboardType;

namespace {

// Items copied back to the real X clipboard, read by another program (xclip).
class CopyBackX11Test : public StoreTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
      GTEST_SKIP() << "needs xclip";
    StoreTest::SetUp();
    // Every test starts from an empty history, whatever the tests before it stored.
    QDir(productFolder()).removeRecursively();
    pasteboard = std::make_unique<X11Pasteboard>();
    ASSERT_TRUE(pasteboard->isValid());
    Pasteboard::setGeneral(pasteboard.get());
    control = std::make_unique<PasteboardCaptureControl>(*pasteboard);
    ASSERT_TRUE(loadStack());
    UserDefaults::standard().set("appEnabled", true);
    // As the program: copied images are recognised by Tesseract.
    ClipboardManager::Services services;
    services.recognizeImageText = HistoryImageText::recognizeWith(
        std::make_shared<ImageTextExtractor>(std::make_shared<TesseractTextRecognizer>()));
    manager = std::make_unique<ClipboardManager>(control.get(), services);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    manager->captureState().changeCount = pasteboard->changeCount();
  }

  void TearDown() override {
    manager.reset();
    control.reset();
    Pasteboard::setGeneral(nullptr);
    pasteboard.reset();
    StoreTest::TearDown();
    QDir(productFolder()).removeRecursively();  // and leaves none behind for the next test
  }

  // What another program gets for `target`; our side answers from the event loop meanwhile.
  QByteArray readWithXclip(const QString& target) {
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", target});
    if (!xclip.waitForStarted(5000)) return {};
    QByteArray out;
    if (!TestEnvironment::waitForProcess(xclip, 20000, &out))
      ADD_FAILURE() << "xclip did not finish reading " << target.toStdString();
    return out;
  }

  static ClipboardItemPtr textItem(const QString& content) {
    return ClipboardItem::initWithText(ClipboardItem::Basics(), content);
  }

  static QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }

  std::unique_ptr<X11Pasteboard> pasteboard;
  std::unique_ptr<PasteboardCaptureControl> control;
  std::unique_ptr<ClipboardManager> manager;
};

}  // namespace

TEST_F(CopyBackX11Test, TextCopyIsReadByOthersAndNotCapturedAgain) {
  const ClipboardItemPtr item = textItem("copied back by us");
  manager->addClipboardItem(item);
  control->tick(*manager);
  const qint64 before = pasteboard->changeCount();
  manager->copyBack().copyItemToPasteboard(item);
  EXPECT_EQ(pasteboard->changeCount(), before + 1);

  EXPECT_EQ(readWithXclip("UTF8_STRING"), QByteArray("copied back by us"));
  EXPECT_EQ(readWithXclip("text/plain;charset=utf-8"), QByteArray("copied back by us"));
  const QByteArray targets = readWithXclip("TARGETS");
  EXPECT_TRUE(targets.contains("application/x-zelkora-metadata")) << targets.toStdString();
  EXPECT_EQ(pasteboard->changeCount(), before + 1) << "reads change nothing";

  // The polling timer may have seen the change first; either way nothing new is recorded.
  const PasteboardCapture::Step step = control->tick(*manager).step;
  EXPECT_TRUE(step == PasteboardCapture::Step::ownWrite ||
              step == PasteboardCapture::Step::unchanged);
  EXPECT_EQ(manager->clipboardItems().size(), 1);
}

// A concealed item goes back with the password managers' mark, so other clipboard managers keep
// it out of their histories, and our metadata carries nothing derived from the secret.
TEST_F(CopyBackX11Test, ConcealedTextKeepsItsMarkAndNoDigestOfIt) {
  const QString secret = QStringLiteral("hunter2-correct-horse");
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const ClipboardItemPtr item = ClipboardItem::initWithText(basics, secret);
  manager->addClipboardItem(item);
  control->tick(*manager);
  manager->copyBack().copyItemToPasteboard(item);

  EXPECT_EQ(readWithXclip("UTF8_STRING"), secret.toUtf8());
  EXPECT_TRUE(readWithXclip("TARGETS").contains("x-kde-passwordManagerHint"));
  EXPECT_EQ(readWithXclip("x-kde-passwordManagerHint"), QByteArray("secret"));
  const QByteArray digest =
      QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex();
  const QByteArray metadata = readWithXclip("application/x-zelkora-metadata");
  EXPECT_TRUE(metadata.contains(DebugLog::idText(item->id()).toUtf8())) << metadata.toStdString();
  EXPECT_FALSE(metadata.contains(digest)) << metadata.toStdString();
  // Still our own write for the capture.
  const PasteboardCapture::Step step = control->tick(*manager).step;
  EXPECT_TRUE(step == PasteboardCapture::Step::ownWrite ||
              step == PasteboardCapture::Step::unchanged);
  EXPECT_EQ(manager->clipboardItems().size(), 1);

  // As plain text too; an item that is not concealed carries no mark.
  manager->copyBack().copyItemAsPlainText(item);
  EXPECT_EQ(readWithXclip("x-kde-passwordManagerHint"), QByteArray("secret"));
  const ClipboardItemPtr plain = textItem("not a secret");
  manager->addClipboardItem(plain);
  manager->copyBack().copyItemToPasteboard(plain);
  EXPECT_FALSE(readWithXclip("TARGETS").contains("x-kde-passwordManagerHint"));
  const QByteArray plainMetadata = readWithXclip("application/x-zelkora-metadata");
  EXPECT_TRUE(plainMetadata.contains(
      QCryptographicHash::hash("not a secret", QCryptographicHash::Sha256).toHex()))
      << "other items keep their signature";
}

TEST_F(CopyBackX11Test, FilesAndImagesReachOtherPrograms) {
  QDir home(TestEnvironment::home());
  QFile file(home.filePath("handout.pdf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("%PDF-1.4");
  file.close();
  const QUrl url = QUrl::fromLocalFile(file.fileName());
  manager->copyBack().copyItemToPasteboard(ClipboardItem::initWithFile(ClipboardItem::Basics(), url));
  EXPECT_EQ(readWithXclip("text/uri-list").trimmed(), url.toEncoded());

  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkMagenta);
  const QByteArray bytes = png(image);
  manager->copyBack().copyItemToPasteboard(ClipboardItem::initWithRepresentations(
      ClipboardItem::Basics(), std::nullopt, std::nullopt, std::nullopt, bytes, QString("png")));
  EXPECT_EQ(readWithXclip("image/png"), bytes);
  // The temporary copy of the image is offered as a file too.
  const QList<QUrl> files = Pasteboard::parseURIList(readWithXclip("text/uri-list"));
  ASSERT_EQ(files.size(), 1);
  QFile temporary(files.first().toLocalFile());
  ASSERT_TRUE(temporary.open(QIODevice::ReadOnly));
  EXPECT_EQ(temporary.readAll(), bytes);
}

TEST_F(CopyBackX11Test, LargeImageGoesOutInPieces) {
  // Noise does not compress: over 16 MB of PNG, more than the largest X request can carry.
  QImage image(2100, 2100, QImage::Format_ARGB32);
  QRandomGenerator random(42);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = random.generate();
  }
  const QByteArray bytes = png(image);
  ASSERT_GT(bytes.size(), 16 * 1024 * 1024);
  manager->copyBack().copyItemToPasteboard(ClipboardItem::initWithRepresentations(
      ClipboardItem::Basics(), std::nullopt, std::nullopt, std::nullopt, bytes, QString("png")));
  const QByteArray read = readWithXclip("image/png");
  EXPECT_EQ(read.size(), bytes.size());
  EXPECT_TRUE(read == bytes);
  // A second reader gets the whole image again.
  EXPECT_TRUE(readWithXclip("image/png") == bytes);
}

TEST_F(CopyBackX11Test, ReadsOfOurContentAreReported) {
  QStringList served;
  const int token = pasteboard->addContentsServedObserver(
      [&](qint64, const QString& identifier) { served.append(identifier); });
  manager->copyBack().copyItemToPasteboard(textItem("watch me"));
  readWithXclip("TARGETS");
  readWithXclip("application/x-zelkora-metadata");
  TestEnvironment::processEvents();
  EXPECT_TRUE(served.isEmpty()) << "the type list and our metadata are not content";
  readWithXclip("UTF8_STRING");
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !served.isEmpty(); }));
  EXPECT_EQ(served.value(0), PT::string);
  pasteboard->removeContentsServedObserver(token);
}

TEST_F(CopyBackX11Test, SequentialPasteHandsTheNextItemOverAfterTheRead) {
  manager->setClipboardItems({textItem("first"), textItem("second"), textItem("third")});
  manager->paste().setPasteMode(ClipboardManager::PasteMode::sequential);
  EXPECT_EQ(readWithXclip("UTF8_STRING"), QByteArray("first"));

  for (const char* expected : {"first", "second", "third"}) {
    const qint64 count = pasteboard->changeCount();
    QElapsedTimer timer;
    timer.start();
    manager->paste().handleSequentialPasteKey();
    // The target reads after the key press and gets the item the press pastes; the next item
    // follows the read, well before the longest wait.
    EXPECT_EQ(readWithXclip("UTF8_STRING"), QByteArray(expected));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pasteboard->changeCount() > count; }));
    EXPECT_LT(timer.elapsed(), HistoryPaste::kPasteHandOffTimeoutMs);
    QTest::qWait(160);  // past the repeat guard
  }
  EXPECT_EQ(readWithXclip("UTF8_STRING"), QByteArray("first")) << "the walk wraps";
  EXPECT_TRUE(manager->clipboardItems().size() == 3);
}

TEST_F(CopyBackX11Test, CopiedLinksComeBackAsTheyWereCopied) {
  // Capitals, a non-ASCII path and host, surrounding blanks: what was copied is pasted again.
  const QStringList links = {QStringLiteral("HTTPS://Example.COM/Path"),
                             QStringLiteral("https://de.example.org/wiki/Köln"),
                             QStringLiteral("https://bücher.example/Straße?q=ä"),
                             QStringLiteral("  https://example.com/spaced \n")};
  for (const QString& link : links) {
    const qint64 before = pasteboard->changeCount();
    QProcess xclip;
    xclip.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -quiet keeps xclip in the foreground; it ends once our copy-back takes the clipboard.
    xclip.start("xclip", {"-quiet", "-selection", "clipboard", "-i"});
    ASSERT_TRUE(xclip.waitForStarted(5000));
    xclip.write(link.toUtf8());
    xclip.closeWriteChannel();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pasteboard->changeCount() > before; }));
    ClipboardItemPtr captured;
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      control->tick(*manager);
      for (const ClipboardItemPtr& item : manager->clipboardItems())
        if (item->content() == link) captured = item;
      return captured != nullptr;
    })) << "not stored as copied: "
        << link.toStdString();

    manager->copyBack().copyItemToPasteboard(captured);
    EXPECT_EQ(readWithXclip("UTF8_STRING"), link.toUtf8());
    xclip.kill();
    xclip.waitForFinished(2000);
  }
}
