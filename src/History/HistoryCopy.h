// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "History/ClipboardItemList.h"
#include "Items/ClipboardItem.h"
#include "Platform/PasteboardOutlet.h"

class CaptureState;
class CopySound;
class DispatchQueue;
class HistoryErase;
class HistoryItemList;
class HistorySaveQueue;
namespace HistoryCopyWrite {
struct PendingCopy;
}

// Writing history items back to the clipboard: the full item copy, the plain-text copies, the
// copy of a multi-selection and the append to the text on the clipboard. Every write asks the
// gates first and goes out through PasteboardOutlet with their pass. Owned by the manager; main
// thread.
class HistoryCopy {
 public:
  // Reads the history list, and changes it with an append (which hands the joined item to the
  // saves and erases the captures it replaces); remembers its writes in the capture's state and
  // keeps its own copies from sounding. Work done later is dropped when `context` goes.
  HistoryCopy(HistoryItemList& history, HistorySaveQueue& saves, HistoryErase& erase,
              CaptureState& capture, CopySound& sound, QObject& context);
  ~HistoryCopy();
  HistoryCopy(const HistoryCopy&) = delete;
  HistoryCopy& operator=(const HistoryCopy&) = delete;

  // Each copy is one write of every representation the item's kind needs, our metadata and the
  // content signature. False when nothing was written (no clipboard, the item's files or stored
  // text missing, the clipboard refused the write).
  // An image file whose bytes the item does not hold, and an audio file, are read (and the
  // image encoded) on a worker: such a copy is written when the read is done, and true here
  // means it was taken on (a write the clipboard refuses then shows a toast). Any copy started
  // meanwhile replaces one still reading: the older never lands after it.
  bool copyItemToPasteboard(const ClipboardItemPtr& item);
  // Whether a copy is still reading its file.
  bool isCopyPending() const { return m_copyPending; }
  // Runs `then` on the main thread once the copy started last is written, with whether the
  // clipboard took it: at once (true) when no copy is pending. Dropped when `context` goes first.
  void afterPendingCopy(QObject* context, std::function<void(bool written)> then);
  // Plain text: marked as our own write unless `addToHistory`, and as a secret for other
  // clipboard managers when `concealed`; the result of the write.
  // The gates are asked first (see PasteboardOutlet); where the reveal of a concealed text asks
  // for the password, true means taken on and the text is written after the right one.
  bool copyText(const QString& text, const QString& label, bool addToHistory,
                bool concealed = false);
  // The same with the leave the gates gave already (concealed when the pass is).
  bool copyText(const PasteboardOutlet::Pass& pass, const QString& text, const QString& label,
                bool addToHistory);
  void copyItemAsPlainText(const ClipboardItemPtr& item);
  // The non-empty texts joined by line feeds; false when nothing was written.
  bool copyJoinedTexts(const QStringList& texts, const QString& label);
  // A multi-selection as one text, one list of files or the images; false (clipboard untouched,
  // a toast says so) when the selection mixes kinds that cannot go into one copy. Toasts go to
  // ToastPresenter::shared().
  bool copyMultipleItems(const ClipboardItemList& items);
  bool copyMultipleItems(const ClipboardItemList& items, const PasteboardOutlet::Pass& pass);
  // Appends `newText` to the history's text item that is on the clipboard now (the append
  // hotkey; the caller sets pendingAppendText first): nothing (a beep) while the clipboard holds
  // no text of the history, so an empty clipboard after a restart gives no old item out. The
  // joined text leaves through the gates, a concealed one concealed.
  void appendFromDoubleTap(const QString& newText);
  // A write of our own follows (the manager's ignoreNextChange): a file copy still reading must
  // not land over it, and what waited on that copy goes on once the write is made.
  void giveWayToOwnWrite();

 private:
  using PendingCopy = HistoryCopyWrite::PendingCopy;
  void appendWithPass(const PasteboardOutlet::Pass& pass, const QString& joined,
                      const ClipboardItemPtr& target, const QString& newText);
  void rememberPasteboardSignature(const std::optional<QString>& signature);
  void showMissingFileToast(const QUrl& url);
  void showSkippedFilesToast(int count);
  // The copy once the gates answered (refused without a pass).
  bool copyWithPass(const ClipboardItemPtr& item, std::optional<PasteboardOutlet::Pass> pass);
  // Reads the texts the items keep in the store; on a failure says so (a toast) and returns false,
  // so that nothing is copied in place of a text that could not be read.
  bool readStoredTexts(const ClipboardItemList& items);
  // Refuses the copy of an item whose files are gone (a toast says so); false to go on.
  bool refuseCopyOfMissingFiles(const ClipboardItem& item,
                                const std::optional<QList<QUrl>>& reachable);
  // After the write: lets go of an image made for it, remembers its signature and announces it.
  void finishCopy(const ClipboardItemPtr& item, const PendingCopy& copy);
  // The copy's write with metadata, its failure, its announcement and whatever waits on it.
  void landCopy(const ClipboardItemPtr& item, PendingCopy& copy, bool late);
  // A new copy of any kind: one still reading its file is dropped.
  void beginCopy();
  // Runs what waits on the copy started last, once none is pending.
  void settleCopy(bool written);
  // Reads the item's image or audio file on the copy worker; lands when it is back.
  void startFileCopy(const ClipboardItemPtr& item, std::shared_ptr<PendingCopy> copy);
  // The copy of several images of which one or more is a file not read yet: every picture is
  // made and encoded on the copy worker, and the copy written when it is back.
  void startImagesCopy(const ClipboardItemList& items, const PasteboardOutlet::Pass& pass);
  // Runs `write` with the gates' pass for content that is `concealed` or not: its answer when
  // the gates answered at once, false when they refused, true while a prompt is open (`write`
  // runs after the right password).
  bool withPass(bool concealed, const QString& purpose,
                std::function<bool(const PasteboardOutlet::Pass&)> write);

  HistoryItemList& m_history;
  HistorySaveQueue& m_saves;
  HistoryErase& m_erase;
  CaptureState& m_capture;
  CopySound& m_sound;
  QObject& m_context;
  // The copy reading its file, if any: the number of the copy started last, shared with the
  // worker so that a replaced read is skipped, and what waits on the copy.
  bool m_copyPending = false;
  ClipboardItemPtr m_pendingCopyItem;
  quint64 m_copyGeneration = 0;
  std::shared_ptr<std::atomic<quint64>> m_latestCopy = std::make_shared<std::atomic<quint64>>(0);
  struct CopyWaiter {
    QPointer<QObject> context;
    std::function<void(bool)> then;
  };
  std::vector<CopyWaiter> m_copyWaiters;
  std::unique_ptr<DispatchQueue> m_copyReads;
};
