// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"

class ClipboardManager;
class CopySound;
class HistoryDuplicateIndex;

// A new copy's way into the history: the look for an earlier copy of the same content (moved
// forward in its place), the insertion in front of the unpinned items and the trim that
// follows, the save of the new item first and of the rest a little later, and what follows the
// save (text recognition of a picture, the link preview, the automatic export). Also the copy
// sound of every copy. Owned by the manager; main thread.
class HistoryCapture {
 public:
  explicit HistoryCapture(ClipboardManager& manager);
  ~HistoryCapture();
  HistoryCapture(const HistoryCapture&) = delete;
  HistoryCapture& operator=(const HistoryCapture&) = delete;

  void addClipboardItem(const ClipboardItemPtr& item);
  // The item at `index` copied again: it moves forward as a repeated copy does and is saved.
  ClipboardItemPtr moveRecopiedItemForward(int index);
  // Starts a link preview for an item whose text is one link (never for a concealed one).
  void fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item);

  // The copy sound, made on first use.
  CopySound& copySound();

  // Text recognition of a new image item: marks it "processing" and queues the job; the outcome
  // comes back through storeExtractedText on the main thread.
  void processImageTextIfNeeded(const ClipboardItemPtr& item);
  // Writes a recognition outcome to the item's row and its in-memory copies; no text means the
  // recognition failed, an empty text that none was found.
  void storeExtractedText(const QUuid& id, const std::optional<QString>& text);

  // The look for other unsaved items after a run of adds: run now when one is due, or dropped.
  void runUnsavedItemsSweep();
  void cancelUnsavedItemsSweep();

 private:
  using ClipboardItemList = QList<ClipboardItemPtr>;
  // What the look for an earlier copy of a new item found.
  struct EarlierCopySearch;
  void logAddRequest(const ClipboardItem& item) const;
  // One pass over the history for an item with the same content or a matching one, gathering
  // the trim's scan on the way.
  EarlierCopySearch scanForEarlierCopy(const ClipboardItemPtr& item);
  // The same look through the duplicate index, for a copy whose earlier copies it finds
  // (HistoryDuplicateIndex::findsEarlierCopiesOf).
  EarlierCopySearch lookUpEarlierCopy(const ClipboardItemPtr& item);
  // Edits the list in place; the duplicate index follows when it described the list before and
  // `noteEdit` tells it what changed (nothing else changed the list meanwhile).
  void editIndexedItems(const std::function<void(ClipboardItemList&)>& edit,
                        const std::function<void(HistoryDuplicateIndex&)>& noteEdit);
  // Moves the item at `from` forward as a repeated copy does (pinned to the very top, unpinned
  // in front of the unpinned ones); returns where it went.
  int moveItemForward(int from, bool pinnedFirst, bool redate);
  // The trim after an add when the index knows the list's shape: what goes is the end of the
  // list. False (nothing done) when the index cannot tell.
  bool trimEndOfHistory();
  // Saves whatever else of the history is unsaved a little later, once for a run of adds.
  void scheduleUnsavedItemsSweep();
  // The look for the same content that writes a log line per item compared.
  EarlierCopySearch findContentDuplicateLogged(const ClipboardItemPtr& item);
  int indexOfMatchingItem(const ClipboardItemPtr& item) const;
  // A repeated copy re-dates and moves the earlier item forward instead of adding one.
  void moveContentDuplicateForward(const ClipboardItemPtr& item, const EarlierCopySearch& search);
  void moveMatchingItemForward(const ClipboardItemPtr& item, int matchIndex, bool pinnedFirst);
  // The paste stack and the active board take the earlier item of a repeated copy.
  void noteRepeatedCopy(const ClipboardItemPtr& moved, const ClipboardItemPtr& copy,
                        const QString& match);
  // Inserts a new item in front of the unpinned ones and trims; returns where it went.
  int insertNewItem(const ClipboardItemPtr& item, EarlierCopySearch& search);
  // Saves the new item first, then the rest, and starts its follow-up work (text recognition,
  // link preview, export) once its save has finished.
  void saveNewItem(const ClipboardItemPtr& item, int position);

  ClipboardManager& m_manager;
  std::unique_ptr<QTimer> m_unsavedItemsSweep;
  std::shared_ptr<CopySound> m_copySound;
};
