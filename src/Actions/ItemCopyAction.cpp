// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/ItemCopyAction.h"

#include "Actions/ItemActionTrace.h"
#include "Actions/PasteIntoPreviousApplication.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "History/HistoryCopy.h"
#include "History/HistoryFeed.h"
#include "History/HistoryPaste.h"
#include "Items/AppNotifications.h"

namespace {
using Trace = ItemActionTrace;

// Copies an item back to the clipboard, and for a paste also announces that the paste may follow.
// The flash mark is set at once, while the copy and the sound are queued on the main thread in
// that order. The mark is a single shared id, cleared by a timer. pasteItem builds on the copy and
// posts its notification after a delay, so the queued copy gets its turn first.
QString elapsedText(qint64 start) { return QString::number(Trace::elapsedMs(start)); }
}  // namespace

ItemCopyAction::ItemCopyAction(HistoryFeed& history, HistoryCopy& copyBack, HistoryPaste& pastes,
                               PasteIntoPreviousApplication& paste, QObject* parent)
    : QObject(parent), m_history(history), m_copyBack(copyBack), m_pastes(pastes), m_paste(paste) {}

// Emits on each call, even when the id is the same as before, so copying one item twice notifies
// twice.
void ItemCopyAction::setRecentlyCopiedItemId(const std::optional<QUuid>& id) {
  m_recentlyCopiedItemId = id;
  emit recentlyCopiedItemIdChanged();
}

void ItemCopyAction::copyItemToPasteboard(const ClipboardItemPtr& item) {
  if (!item) return;
  const qint64 start = Trace::startTime();
  const QString shortId = Trace::shortId(item->id());
  flashCopiedItem(item->id());
  Trace::trace("COPY", [&] {
    return QStringLiteral("item=") + shortId + QStringLiteral(" flash started at +") +
           elapsedText(start) + QStringLiteral("ms");
  });

  // Queued so that the flash can show before the copy work occupies the main thread.
  Dispatch::mainAsync(this, [this, item, start, shortId] {
    Trace::trace("COPY", [&] {
      return QStringLiteral("item=") + shortId +
             QStringLiteral(" entering ClipboardManager.copyItemToPasteboard after ") +
             elapsedText(start) + QStringLiteral("ms");
    });
    m_copyBack.copyItemToPasteboard(item);
    Trace::trace("COPY", [&] {
      return QStringLiteral("item=") + shortId +
             QStringLiteral(" ClipboardManager.copyItemToPasteboard returned after ") +
             elapsedText(start) + QStringLiteral("ms");
    });
    // Done after the copy, in the same block, so sequential pasting starts from the item just
    // copied.
    if (m_history.pasteMode() == HistoryModes::PasteMode::sequential)
      m_pastes.setSequentialStartingPoint(item);
  });
  // A separate block after the copy, so the sound follows it.
  Dispatch::mainAsync(this, [this, item, start] {
    Trace::trace("COPY", [&] {
      return QStringLiteral("playCopySound queued at +") + elapsedText(start) +
             QStringLiteral("ms");
    });
    m_history.playCopySound(item->id(), std::nullopt, "ClipboardRootView+Utilities",
                            "copyItemToPasteboard", __LINE__);
  });

  // Called directly, outside the queued blocks, with the start time of the whole action.
  m_paste.singleClickActionStep(start);
}

void ItemCopyAction::pasteItem(const ClipboardItemPtr& item) {
  if (!item) return;
  const QString shortId = Trace::shortId(item->id());
  Trace::trace("PASTE", [&] {
    return QStringLiteral("item=") + shortId + QStringLiteral(" source=explicitPaste preview=\"") +
           Trace::preview(*item) + QStringLiteral("\"");
  });
  copyItemToPasteboard(item);
  Dispatch::mainAsyncAfter(kTriggerPasteDelayMs, this, [shortId] {
    Trace::trace("PASTE", [&] {
      return QStringLiteral("item=") + shortId +
             QStringLiteral(" posting triggerPasteAfterCopy from explicitPaste");
    });
    NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  });
}

void ItemCopyAction::flashCopiedItem(const QUuid& id) {
  setRecentlyCopiedItemId(id);
  Dispatch::mainAsyncAfter(kFlashDurationMs, this, [this, id] { clearCopyFlash(id); });
}

void ItemCopyAction::clearCopyFlash(const QUuid& id) {
  // Clears only its own mark: if B is copied while A still flashes, A's timer finds B here and
  // leaves it.
  if (m_recentlyCopiedItemId == id) setRecentlyCopiedItemId(std::nullopt);
}
