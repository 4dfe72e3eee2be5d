// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <memory>

#include "Base/Clock.h"
#include "History/CaptureState.h"
#include "History/CopySound.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryCopy.h"
#include "History/HistoryErase.h"
#include "History/HistoryServices.h"
#include "Support/Fakes/ClosedSaveQueue.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/HistoryStandIns.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/StoreTestSupport.h"

// Sets up tests of the history parts: SetUp() puts an in-memory clock, pasteboard and toast
// presenter in the shared places, loads the store, then builds the save queue, the erase and the
// copy, each on the ones before. TearDown() undoes this in reverse. RecordedErasures gathers the
// items announced as erased and counts undo changes; it ignores the other two announcements.
class RecordedErasures : public HistoryChangeNotifier {
 public:
  void itemsErased(const QSet<const ClipboardItem*>& gone) override { erased.unite(gone); }
  void undoStackChanged() override { ++undoChanges; }
  void historyChanged() override {}
  void displayChanged() override {}
  // Raw pointers that keep no item alive: compare them, but read through them only while the item
  // is held elsewhere.
  QSet<const ClipboardItem*> erased;
  int undoChanges = 0;
};

// The parts of the history over stand-ins: a history list of the test's own, a closed save
// queue over a real store, the erase on it and the copy back to an in-memory clipboard, toasts in
// memory and a manual clock.
class HistoryPartTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Clock::setShared(&clock);
    Pasteboard::setGeneral(&pasteboard);
    ToastPresenter::setShared(&toasts);
    // A failure returns from SetUp() here and leaves the three parts below null; TearDown() still
    // runs, and resetting a null pointer does nothing.
    ASSERT_TRUE(loadStack());
    saves = std::make_unique<ClosedSaveQueue>(*stack);
    erase = std::make_unique<HistoryErase>(*saves, changes, services, terminating);
    copy = std::make_unique<HistoryCopy>(history, *saves, *erase, capture, sound, context);
  }

  void TearDown() override {
    // The parts go first, while the store they were built on still stands.
    copy.reset();
    erase.reset();
    saves.reset();
    ToastPresenter::setShared(nullptr);
    Pasteboard::setGeneral(nullptr);
    Clock::setShared(nullptr);
    StoreTest::TearDown();
  }

  static ClipboardItemPtr text(const QString& content) {
    return ClipboardItem::initWithText({}, content);
  }

  QStringList historyTexts() const {
    QStringList texts;
    // An item without content gives an empty text, so positions match those of the list.
    for (const ClipboardItemPtr& item : history.items)
      texts.append(item->content().value_or(QString()));
    return texts;
  }

  MemoryClock clock;
  MemoryPasteboard pasteboard;
  MemoryToastPresenter toasts;
  ItemListStandIn history;
  CaptureState capture;
  CopySound sound{[] { return true; }, [] { return qint64(0); }};
  QObject context;
  RecordedErasures changes;
  HistoryServices services;
  std::atomic<bool> terminating{false};
  std::unique_ptr<ClosedSaveQueue> saves;
  std::unique_ptr<HistoryErase> erase;
  std::unique_ptr<HistoryCopy> copy;
};

