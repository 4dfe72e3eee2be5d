// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QUuid>
#include <optional>

#include "Items/ClipboardItem.h"

class HistoryCopy;
class HistoryFeed;
class HistoryPaste;
class PasteIntoPreviousApplication;

// Copying a whole history item back from a list: the copy flash on its row, the clipboard write
// and the copy sound on later turns of the main queue, then the single-click action (paste into
// the previous application, close the window). Also the explicit paste command. Main thread.
class ItemCopyAction : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFlashDurationMs = 350;
  static constexpr int kTriggerPasteDelayMs = 50;

  // None of the arguments is owned.
  ItemCopyAction(HistoryFeed& history, HistoryCopy& copyBack, HistoryPaste& pastes,
                 PasteIntoPreviousApplication& paste, QObject* parent = nullptr);

  // The row that shows the copy flash.
  std::optional<QUuid> recentlyCopiedItemId() const { return m_recentlyCopiedItemId; }

  void copyItemToPasteboard(const ClipboardItemPtr& item);
  // Copies the item, then asks for a paste through "com.brellow.Zelkora.triggerPasteAfterCopy"
  // 0.05 seconds later.
  void pasteItem(const ClipboardItemPtr& item);
  // Lights the row up for 0.35 seconds.
  void flashCopiedItem(const QUuid& id);

 signals:
  void recentlyCopiedItemIdChanged();

 private:
  void clearCopyFlash(const QUuid& id);
  void setRecentlyCopiedItemId(const std::optional<QUuid>& id);

  HistoryFeed& m_history;
  HistoryCopy& m_copyBack;
  HistoryPaste& m_pastes;
  PasteIntoPreviousApplication& m_paste;
  std::optional<QUuid> m_recentlyCopiedItemId;
};
