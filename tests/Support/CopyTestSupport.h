// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/TemporaryFileArea.h"
#include "History/HistoryWarmup.h"
#include "Platform/PasteboardType.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemoryToastPresenter.h"

// A history over a real store that copies to an in-memory clipboard and shows toasts in memory.
class CopyTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Pasteboard::setGeneral(&pasteboard);
    ToastPresenter::setShared(&toasts);
  }

  void TearDown() override {
    manager.reset();
    ToastPresenter::setShared(nullptr);
    Pasteboard::setGeneral(nullptr);
    HistoryTest::TearDown();
  }

  ClipboardManager& makeLoadedManager() {
    ClipboardManager& m = makeManager();
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !m.isLoadingFromStorage(); }));
    return m;
  }

  // The history's item with this id, or null.
  ClipboardItemPtr itemWithId(const QUuid& id) {
    for (const ClipboardItemPtr& item : manager->clipboardItems())
      if (item->id() == id) return item;
    return nullptr;
  }

  bool finishWarmup() {
    return TestEnvironment::waitUntil([&] { return !manager->warmup().isRunning(); });
  }

  // The metadata our copy put on the clipboard, as a JSON object (empty when there is none).
  QJsonObject payload() {
    const std::optional<QByteArray> data = pasteboard.dataForType(PasteboardType::zelkoraMetadata);
    return data ? QJsonDocument::fromJson(*data).object() : QJsonObject();
  }

  QString clipboardText() { return pasteboard.stringForType(PasteboardType::string).value_or(""); }

  // A file with these bytes in the test's home.
  static QUrl writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(TestEnvironment::home()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return QUrl::fromLocalFile(path);
  }

  static QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
  }

  static QImage sampleImage(int width = 8, int height = 6) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image;
  }

  MemoryPasteboard pasteboard;
  MemoryToastPresenter toasts;
};
