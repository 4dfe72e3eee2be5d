// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "Diagnostics/DebugLogCapture.h"
#include "Platform/LinkMetadataFetcher.h"
#include "Support/TestEnvironment.h"

// Turns the shared debug log on, as the debug-log window does.
inline void startDebugLog() {
  auto& capture = DebugLogCapture::shared();
  capture.setEnabled(true);
  capture.startCapturing();
  // The lines a test counts are its own, not those of the tests before it in this process.
  capture.clearEntries();
  TestEnvironment::processEvents();
}

inline QStringList debugLogMessages() {
  TestEnvironment::processEvents();
  QStringList result;
  for (const auto& entry : DebugLogCapture::shared().entries()) result.append(entry.message);
  return result;
}

inline int countContaining(const QStringList& lines, const QString& part) {
  int count = 0;
  for (const QString& line : lines)
    if (line.contains(part)) ++count;
  return count;
}

// A fetcher whose answers the test gives by hand.
class FakeLinkMetadataFetcher : public LinkMetadataFetcher {
 public:
  struct Call {
    QUrl url;
    int timeoutMs = 0;
    Completion completion;
  };

  void fetchMetadata(const QUrl& url, int timeoutMs, Completion completion) override {
    std::lock_guard lock(m_mutex);
    m_calls.append(Call{url, timeoutMs, std::move(completion)});
  }
  void loadImage(const QUrl& url, ImageCompletion completion) override {
    std::lock_guard lock(m_mutex);
    m_imageRequests.append(url);
    completion(imageToDeliver);
  }

  int callCount() const {
    std::lock_guard lock(m_mutex);
    return int(m_calls.size());
  }
  Call call(int index) const {
    std::lock_guard lock(m_mutex);
    return m_calls.at(index);
  }
  QList<QUrl> imageRequests() const {
    std::lock_guard lock(m_mutex);
    return m_imageRequests;
  }
  // Answers call `index` on the main thread, as the real fetcher does.
  void succeed(int index, const Metadata& metadata) {
    call(index).completion(metadata, std::nullopt);
  }
  void fail(int index, int code, const QString& domain = QString::fromLatin1(kURLErrorDomain)) {
    call(index).completion(std::nullopt, Error{domain, code, QStringLiteral("failed")});
  }
  static Metadata page(const QString& link, const QString& title) {
    Metadata metadata;
    metadata.url = QUrl(link);
    metadata.title = title;
    return metadata;
  }

  QImage imageToDeliver;

 private:
  mutable std::mutex m_mutex;
  QList<Call> m_calls;
  QList<QUrl> m_imageRequests;
};
