// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>

#include "Base/UserDefaults.h"
#include "Capture/PasteboardCapture.h"
#include "Media/VideoThumbnailExtractor.h"
#include "Platform/Linux/GStreamerVideoFrameExtractor.h"
#include "Platform/PasteboardType.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/MediaTestFiles.h"
#include "Support/TestEnvironment.h"

namespace PT = PasteboardType;
using Reader = PasteboardCapture::Reader;

namespace {

// Takes the items of the capture, late ones too unless told otherwise.
class RecordingHost : public CaptureHost {
 public:
  // Newest first, because new and recopied items are put at the front; added keeps the order of
  // arrival instead, so its last entry is the latest.
  QList<ClipboardItemPtr> items;
  QList<ClipboardItemPtr> added;
  QStringList reports;
  bool takesLateItems = true;

  bool isCaptureEnabled() const override { return true; }
  const QList<ClipboardItemPtr>& historyItems() const override { return items; }
  // The index must lie within items. The item itself is moved, not copied, so its identity is
  // kept.
  ClipboardItemPtr moveRecopiedItemForward(int index) override {
    const ClipboardItemPtr item = items.takeAt(index);
    items.prepend(item);
    return item;
  }
  void saveItemsInBackground(const QList<ClipboardItemPtr>&) override {}
  void addClipboardItem(const ClipboardItemPtr& item) override {
    added.append(item);
    items.prepend(item);
  }
  void playCopySound() override {}
  void didCopyFiles(const QList<QUrl>& urls, const std::optional<QString>&, bool) override {
    reports.append(QStringLiteral("files:%1").arg(urls.size()));
  }
  // An empty function tells the capture that nothing may arrive later. Otherwise the returned
  // function holds a pointer to this host, which must still exist when the thumbnail is finished.
  std::function<void(const ClipboardItemPtr&)> laterItemAdder() override {
    if (!takesLateItems) return {};
    return [this](const ClipboardItemPtr& item) { addClipboardItem(item); };
  }
};

// The capture of copied video files with the program's thumbnails (GStreamer).
class CapturedVideoTest : public ::testing::Test {
 protected:
  // Stored settings are cleared so that none left by another test changes the capture. The
  // services are filled in here, before the first tick builds the capture from them.
  void SetUp() override {
    UserDefaults::standard().removeAll();
    services.frontmostApplication = [] {
      return RunningApplication{42, QStringLiteral("org.gnome.TextEditor"),
                                QStringLiteral("Text Editor")};
    };
    services.videoThumbnail = [](const QUrl& url, double timeout,
                                 std::function<void(const QImage&)> completion) {
      videoThumbnails().extractThumbnail(url, std::nullopt, timeout, std::move(completion));
    };
  }

  // The program's thumbnail maker, kept like the program's for the whole process.
  static VideoThumbnailExtractor& videoThumbnails() {
    // The pointer is never deleted, so no destructor runs at process exit while a frame might
    // still be in work.
    static auto* extractor =
        new VideoThumbnailExtractor(std::make_shared<GStreamerVideoFrameExtractor>());
    return *extractor;
  }

  // Built on first use, so a test can still change the pasteboard, host or services before its
  // first tick.
  PasteboardCapture& capture() {
    if (!m_capture) m_capture.emplace(pasteboard, host, state, services);
    return *m_capture;
  }
  PasteboardCapture::Outcome tick() { return capture().checkForChanges(); }

  MemoryPasteboard pasteboard;
  RecordingHost host;
  CaptureState state;
  PasteboardCapture::Services services;
  // Declared last and therefore destroyed first, ahead of the pasteboard, host and state it was
  // given.
  std::optional<PasteboardCapture> m_capture;
};

}  // namespace

TEST_F(CapturedVideoTest, CopiedVideoBecomesAVideoItemWithItsThumbnail) {
  const QString path =
      MediaTestFiles::writeVideo(QStringLiteral("holiday.mp4"), QSize(320, 240), {Qt::red});
  ASSERT_FALSE(path.isEmpty());
  const QUrl url = QUrl::fromLocalFile(path);
  pasteboard.setExternalRepresentations({{PT::fileURL, url.toEncoded()}});
  // The tick returns as soon as the video reader has accepted the file; the thumbnail is made
  // afterwards. The next checks therefore look at the state between the copy and the item.
  EXPECT_EQ(tick().reader, Reader::video);
  EXPECT_TRUE(host.added.isEmpty()) << "the item comes once the thumbnail is made";
  EXPECT_EQ(host.reports.last(), "files:1") << "the copy is reported at once";
  EXPECT_TRUE(state.lastPasteboardSignature.has_value());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !host.added.isEmpty(); }, 10000));
  const ClipboardItemPtr item = host.added.last();
  EXPECT_EQ(item->fileURL(), url);
  EXPECT_EQ(item->filename(), "holiday.mp4");
  EXPECT_EQ(item->originalImageFormat(), "jpg");
  ASSERT_TRUE(item->originalImageData().has_value());
  EXPECT_EQ(item->storedImageDataSize(), item->originalImageData()->size());
  EXPECT_FALSE(item->fileData().has_value()) << "the thumbnail stands for the bytes";
  const QImage thumbnail = QImage::fromData(*item->originalImageData(), "JPEG");
  // The small frame keeps its size. JPEG is lossy, so the colour is checked by ranges instead of
  // as exact red.
  EXPECT_EQ(thumbnail.size(), QSize(320, 240));
  const QColor centre = MediaTestFiles::centre(thumbnail);
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.blue(), 60);

  // A video without a frame: the file item with its bytes.
  const QString junk = TestEnvironment::home() + QStringLiteral("/broken.mkv");
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a video at all");
  file.close();
  // Without this the holiday item would still be in the list, and the wait below would end before
  // the new one arrived.
  host.added.clear();
  pasteboard.setExternalRepresentations({{PT::fileURL, QUrl::fromLocalFile(junk).toEncoded()}});
  // The contents are no video, yet the video reader still takes the file. That no frame can be had
  // shows only later, and the item then falls back to the file's bytes.
  EXPECT_EQ(tick().reader, Reader::video);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !host.added.isEmpty(); }, 10000));
  EXPECT_EQ(host.added.last()->fileData(), QByteArray("not a video at all"));
  EXPECT_FALSE(host.added.last()->originalImageData().has_value());

  // A host that takes no late items gets the file item at once.
  host.added.clear();
  // The capture built earlier notices the change, so it must ask the host again for each copy. The
  // same video now goes to the files reader, and the item is there without any waiting.
  host.takesLateItems = false;
  pasteboard.setExternalRepresentations({{PT::fileURL, url.toEncoded()}});
  EXPECT_EQ(tick().reader, Reader::files);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.last()->fileURL(), url);
}
