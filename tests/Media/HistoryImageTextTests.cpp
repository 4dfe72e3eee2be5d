// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>

#include "Base/UserDefaults.h"
#include "Media/HistoryImageText.h"
#include "Media/ImageTextExtractor.h"
#include "Platform/Linux/Processes/TesseractTextRecognizer.h"
#include "Platform/TextRecognizer.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

// Draws large black letters on white so that recognition has an easy picture. The y value 120 is
// the text's baseline, which leaves room above and below the 64 pixel font in the 200 pixel image.
QImage renderText(const QString& text) {
  QImage image(900, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(64);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(40, 120, text);
  return image;
}

// Reports a failure for every image.
class FailingRecognizer : public TextRecognizer {
 public:
  // Answers before it returns; the error message is what marks the result as failed.
  void recognize(const QImage&, Completion completion) override {
    completion({QString(), QStringLiteral("no recognizer")});
  }
};

// A history whose new images are read for text through the recognition queue, as in the
// program.
class HistoryImageTextTest : public HistoryTest {
 protected:
  // The base fixture is set up first and torn down last, so the host name override lies within its
  // lifetime.
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardItem::setLocalHostNameOverride(QStringLiteral("test-host"));
  }
  void TearDown() override {
    ClipboardItem::setLocalHostNameOverride(std::nullopt);
    HistoryTest::TearDown();
  }

  // Replaces the fixture's manager with one that hands new images to the given recognizer. The
  // storage is loaded only once, and a reference from an earlier call no longer holds after
  // another. The limit is lifted so that no item is dropped while its recognition is pending.
  ClipboardManager& makeRecognisingManager(std::shared_ptr<TextRecognizer> recognizer) {
    if (!stack) {
      EXPECT_TRUE(loadStack());
    }
    ClipboardManager::Services services;
    services.recognizeImageText = HistoryImageText::recognizeWith(std::move(recognizer));
    manager = std::make_unique<ClipboardManager>(nullptr, services);
    manager->setMaxItems(ClipboardManager::kUnlimited);
    return *manager;
  }
};

}  // namespace

// ---- text recognition ---------------------------------------------------------------------------

#if ZELKORA_WITH_TESSERACT
TEST_F(HistoryImageTextTest, RecognisedTextIsStoredOnTheItemAndItsRow) {
  // The program's recognizer: Tesseract on the recognition queue.
  ClipboardManager& history = makeRecognisingManager(
      std::make_shared<ImageTextExtractor>(std::make_shared<TesseractTextRecognizer>()));
  ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, renderText(QStringLiteral("Invoice 4711")));
  ASSERT_TRUE(image->originalImageData());
  // Added alongside the image to show that an item without a picture keeps an empty status.
  ClipboardItemPtr plain = text("no image here");
  history.addClipboardItem(image);
  history.addClipboardItem(plain);
  // Recognition runs in the background and may have to start an engine first, hence the long
  // limit.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return image->ocrProcessingStatus() == QStringLiteral("completed"); }, 60000));
  const QString recognised = image->extractedTextCache().value_or(QString());
  EXPECT_TRUE(recognised.contains(QStringLiteral("Invoice"))) << recognised.toStdString();
  EXPECT_TRUE(recognised.contains(QStringLiteral("4711"))) << recognised.toStdString();
  // The row is read without a further wait, so it must already be written when the item reports
  // "completed".
  const std::optional<StoredClipboardItem> row = storedRow(image->id());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->ocrProcessingStatus, QStringLiteral("completed"));
  EXPECT_EQ(row->extractedText, image->extractedTextCache());
  EXPECT_FALSE(plain->ocrProcessingStatus()) << "text items are not submitted";
}
#else
// A build without Tesseract fails each picture's recognition, and its row says so.
TEST_F(HistoryImageTextTest, WithoutTesseractTheRecognitionFailsAndTheRowSaysSo) {
  // The same recognizer class is used in this build; it answers with an error instead of text.
  ClipboardManager& history = makeRecognisingManager(
      std::make_shared<ImageTextExtractor>(std::make_shared<TesseractTextRecognizer>()));
  ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, renderText(QStringLiteral("Invoice 4711")));
  history.addClipboardItem(image);
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return image->ocrProcessingStatus() == QStringLiteral("failed"); }, 60000));
  EXPECT_FALSE(image->extractedTextCache().has_value());
  // Waits for the row separately, since it may be written after the item has changed its status.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    const std::optional<StoredClipboardItem> row = storedRow(image->id());
    return row && row->ocrProcessingStatus == QStringLiteral("failed");
  }));
}
#endif

// The recognizer fails each picture it gets, so "failed" on an item proves that it was submitted,
// and an empty status proves that it was not.
TEST_F(HistoryImageTextTest, RecognitionIsSkippedOrFailsAsTheItemAndSettingSay) {
  ClipboardManager& history = makeRecognisingManager(std::make_shared<FailingRecognizer>());

  ClipboardItemPtr failing = ClipboardItem::initWithImage({}, renderText(QStringLiteral("one")));
  history.addClipboardItem(failing);
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return failing->ocrProcessingStatus() == QStringLiteral("failed"); }, 20000));
  EXPECT_EQ(storedRow(failing->id())->ocrProcessingStatus, QStringLiteral("failed"));

  // Concealed images are never read for text.
  ClipboardItem::Basics concealed;
  concealed.isConcealed = true;
  ClipboardItemPtr secret =
      ClipboardItem::initWithImage(concealed, renderText(QStringLiteral("two")));
  history.addClipboardItem(secret);

  // Switched off by a stored false.
  UserDefaults::standard().set(QStringLiteral("enableImageTextSearch"), false);
  ClipboardItemPtr off = ClipboardItem::initWithImage({}, renderText(QStringLiteral("three")));
  history.addClipboardItem(off);
  // Something that must not happen can be checked only after pending work has had its chance. Had
  // either image been submitted, its "failed" status would be expected by now.
  settle();
  TestEnvironment::processEvents();
  EXPECT_FALSE(secret->ocrProcessingStatus());
  EXPECT_FALSE(storedRow(secret->id())->ocrProcessingStatus);
  EXPECT_FALSE(off->ocrProcessingStatus());
  // Removes the key instead of storing true, so the default applies again.
  UserDefaults::standard().remove(QStringLiteral("enableImageTextSearch"));
}
