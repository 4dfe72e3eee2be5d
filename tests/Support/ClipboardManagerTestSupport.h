// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSemaphore>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "Base/Clock.h"
#include "Base/SqliteDatabase.h"
#include "Diagnostics/DebugLogCapture.h"
#include "History/ClipboardManager.h"
#include "History/HistoryLoader.h"
#include "History/HistorySavePipeline.h"
#include "History/HistorySync.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryMemoryPressureSource.h"
#include "Support/StoreTestSupport.h"

// Counts emissions of a signal.
struct SignalCounter {
  template <class Sender, class Signal>
  SignalCounter(Sender* sender, Signal signal) {
    QObject::connect(sender, signal, &context, [this] { ++count; });
  }
  QObject context;
  int count = 0;
};

// The history's text recognition finding no text in any image: the outcome arrives on the main
// thread once the caller has returned, as the program's does.
inline std::function<void(const ClipboardManager::ImageTextSource&,
                          ClipboardManager::Services::TextDone)>
findsNoText() {
  return [](const ClipboardManager::ImageTextSource&, ClipboardManager::Services::TextDone done) {
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [done = std::move(done)] { done(QString()); });
  };
}

// Holds the history's save queue from now until release() (or the end of the scope): the store
// answers late, as a slow disk makes it. What was handed in before is written first.
class HeldSaveQueue {
 public:
  explicit HeldSaveQueue(ClipboardManager& history) : m_gate(std::make_shared<QSemaphore>()) {
    history.saves().pipeline()->queue->async([gate = m_gate] { gate->acquire(); });
  }
  ~HeldSaveQueue() { release(); }
  HeldSaveQueue(const HeldSaveQueue&) = delete;
  HeldSaveQueue& operator=(const HeldSaveQueue&) = delete;
  void release() {
    if (m_released) return;
    m_released = true;
    m_gate->release();
  }

 private:
  std::shared_ptr<QSemaphore> m_gate;
  bool m_released = false;
};

// A history manager over a real store in the temporary home, with a manual clock, a manual
// memory-pressure source and a text recognition that finds no text.
class HistoryTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    MemoryPressureSource::setShared(&pressure);
    Clock::setShared(&clock);
  }

  void TearDown() override {
    manager.reset();
    HistoryLoader::dropStoredHistoryReadAhead();
    Clock::setShared(nullptr);
    MemoryPressureSource::setShared(nullptr);
    StoreTest::TearDown();
  }

  ClipboardManager& makeManager() {
    if (!stack) {
      EXPECT_TRUE(loadStack());
    }
    manager = std::make_unique<ClipboardManager>(nullptr, managerServices);
    return *manager;
  }

  // Every row of the store, read through a connection of the test's own.
  std::vector<StoredClipboardItem> storedRows() {
    StoreQuery request;
    request.sortDescriptors = {{QStringLiteral("date"), false}};
    return stack->mainConnection().fetch<StoredClipboardItem>(request);
  }

  std::optional<StoredClipboardItem> storedRow(const QUuid& id) {
    return ClipboardItemRowMapping::fetchByID(id, stack->mainConnection());
  }

  int rowCount(const QUuid& id) {
    int count = 0;
    for (const StoredClipboardItem& row : storedRows())
      if (row.id == id) ++count;
    return count;
  }

  // Writes rows straight into the store, as another device's import would.
  void insertRows(const std::vector<StoredClipboardItem>& rows) {
    for (const StoredClipboardItem& row : rows) stack->mainConnection().upsert(row);
    QString error;
    ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
  }

  // Runs SQL on a connection of its own (faults, schema tricks).
  bool execOnStore(const QString& sql) {
    SqliteDatabase db;
    if (!db.open(*stack->currentStoreURL(), false)) return false;
    return db.exec(sql);
  }

  static ClipboardItemPtr text(const QString& content, qint64 secondsAgo = 0, bool pinned = false) {
    ClipboardItem::Basics basics;
    basics.date = Clock::shared().now().addSecs(-secondsAgo);
    basics.isPinned = pinned;
    basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
    return ClipboardItem::initWithText(basics, content);
  }

  static StoredClipboardItem row(const QString& content, qint64 secondsAgo = 0, bool pinned = false) {
    StoredClipboardItem item = textItem(content, secondsAgo);
    item.isPinned = pinned;
    return item;
  }

  static QStringList contents(const ClipboardItemList& items) {
    QStringList list;
    for (const ClipboardItemPtr& item : items) list.append(item->content().value_or(QString()));
    return list;
  }

  // Waits for the save queue, then lets main-queue hand-overs (completions, merges) run.
  void settle() {
    manager->saves().waitForPendingSaves();
    TestEnvironment::processEvents();
    manager->saves().waitForPendingSaves();
    TestEnvironment::processEvents();
  }

  static void captureDebugLog() {
    DebugLogCapture::shared().setEnabled(true);
    DebugLogCapture::shared().startCapturing();
    TestEnvironment::processEvents();
  }

  static bool debugLogContains(const QString& text) {
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.message.contains(text)) return true;
    return false;
  }

  MemoryClock clock;
  MemoryMemoryPressureSource pressure;
  // What makeManager gives the manager: text recognition that finds no text.
  ClipboardManager::Services managerServices = [] {
    ClipboardManager::Services services;
    services.recognizeImageText = findsNoText();
    return services;
  }();
  std::unique_ptr<ClipboardManager> manager;
};
