// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>

#include "Items/ClipboardItem.h"

// Hands the capture's items to the history in the order they were copied, also those whose text
// is still being worked on off the main thread (link cleaning and the automatic transformations
// of a long copy): an item copied after one that is still being worked on waits behind it. The
// work runs on one worker thread, one copy after another. Main thread.
class CaptureItemOrder {
 public:
  using Adder = std::function<void(const ClipboardItemPtr&)>;
  // Runs on the main thread once the work is done and makes the item (null: nothing to add).
  using Finish = std::function<ClipboardItemPtr()>;

  CaptureItemOrder();
  // Hands over everything still being worked on first.
  ~CaptureItemOrder();
  CaptureItemOrder(const CaptureItemOrder&) = delete;
  CaptureItemOrder& operator=(const CaptureItemOrder&) = delete;

  // `item` to `adder`: at once, or after the items that wait before it.
  void add(const ClipboardItemPtr& item, Adder adder);
  // `work` runs on the worker; the Finish it returns runs on the main thread in this item's turn
  // and its item goes to `adder`.
  void addLater(std::function<Finish()> work, Adder adder);
  // Waits for every item still being worked on and hands them all over (the program quits).
  void finishAll();

 private:
  struct Slot {
    std::shared_future<Finish> result;
    Adder adder;
  };
  // Hands over the items at the front whose work is done (all of them, waiting, when `wait`).
  void handOver(bool wait);

  std::deque<Slot> m_slots;
  bool m_handingOver = false;
  QThreadPool m_worker;
  // Drops the worker's late notices once this is gone.
  QObject m_context;
};
