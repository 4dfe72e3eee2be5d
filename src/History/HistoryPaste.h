// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "History/HistoryModes.h"
#include "History/PasteStack.h"
#include "Items/ClipboardItem.h"

class CaptureState;
class HistoryCopy;
class HistoryItemList;
class HistoryPasteState;
class QObject;

// Sequential paste and the paste stack: each paste keystroke typed in another application pastes
// the item on the clipboard, and the next item (the next one of the history, or of the stack) is
// put there for the following keystroke. Also the debounce of the paste requests. Owned by the
// manager; its published paste mode, sequential index and their signals stay on the manager.
// Main thread.
class HistoryPaste {
 public:
  // Reads the history list, puts items on the clipboard through `copy` (the capture's state
  // learns of the stack's writes), and reads and sets the published paste state. Timed work is
  // dropped when `context` goes.
  HistoryPaste(const HistoryItemList& history, HistoryPasteState& state, HistoryCopy& copy,
               CaptureState& capture, QObject& context);
  ~HistoryPaste();
  HistoryPaste(const HistoryPaste&) = delete;
  HistoryPaste& operator=(const HistoryPaste&) = delete;

  // The shortest time between two paste requests that are both taken, in seconds.
  static constexpr double pasteDebounceInterval = 0.3;
  // The longest wait for the target application to read the pasted item before the next one
  // is put on the clipboard.
  static constexpr int kPasteHandOffTimeoutMs = 500;

  const PasteStack& pasteStack() const { return m_pasteStack; }
  bool isPasteStackActive() const { return m_pasteStack.isActive(); }
  void setPasteMode(HistoryModes::PasteMode mode);
  // When the last paste keystroke of sequential paste was taken (none since the mode was set).
  std::optional<QDateTime> lastPasteKeyTime() const { return m_lastPasteKeyTime; }
  // The item sequential paste puts out next (null unless in sequential mode with items).
  ClipboardItemPtr currentSequentialItem() const;
  // False while `now` is within pasteDebounceInterval of the last request taken; else takes it.
  bool shouldDebouncePaste(const QDateTime& now);
  // Keeps the sequential index within the history list (after every change of the list).
  void clampSequentialPasteIndex();
  void resetSequentialPaste();
  void advanceSequentialPaste();
  void setSequentialStartingPoint(const ClipboardItemPtr& item);
  // One paste key typed in another application, from the paste-key watcher: announced
  // (pasteKeyPressed), then handed to sequential paste and the paste stack.
  void handlePasteKeyEvent();
  // One paste keystroke typed in another application.
  void handleSequentialPasteKey();
  void prepareNextSequentialItem();
  void activatePasteStack();
  void deactivatePasteStack();
  void pushToPasteStack(const ClipboardItemPtr& item);
  ClipboardItemPtr popFromPasteStack();
  void preparePasteStackNextItem(const ClipboardItemPtr& item);
  void refreshPasteStackNextItem();
  void reorderPasteStack(const QList<int>& sources, int destination);
  void removeFromPasteStack(int position);

 private:
  struct PasteHandOff;
  PasteHandOff& pasteHandOff();
  // Runs `prepare` once the item on the clipboard has been read after the paste key (a short
  // quiet time after the last read), at the latest after kPasteHandOffTimeoutMs.
  void handOffAfterPaste(std::function<void()> prepare);
  void flushPendingHandOff();
  void keepPasteStackNextItemOnPasteboard();

  const HistoryItemList& m_history;
  HistoryPasteState& m_state;
  HistoryCopy& m_copy;
  CaptureState& m_capture;
  QObject& m_context;
  std::shared_ptr<PasteHandOff> m_pasteHandOff;
  std::optional<QDateTime> m_lastPasteKeyTime;
  std::optional<QDateTime> m_lastPasteRequestTime;
  PasteStack m_pasteStack;
};
