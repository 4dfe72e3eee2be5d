// SPDX-License-Identifier: GPL-3.0-or-later
// Writing history items back to the clipboard: the full item copy, the plain-text copies, the
// copy of a multi-selection and the append to the clipboard's item.
//
// Every copy collects its representations first (HistoryCopyWrite) and then takes the clipboard
// over with one write, so the change count moves exactly once per copy and a copy that has
// nothing to write leaves the user's clipboard as it was.

#include "History/HistoryCopy.h"
#include "History/HistoryErase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/NotificationCenter.h"
#include "Base/ToastPresenter.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/TestProbe.h"
#include "History/CaptureState.h"
#include "History/CopySound.h"
#include "History/HistoryItemList.h"
#include "Items/AppNotifications.h"
#include "Items/ContentSignature.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Platform/SoundPlayer.h"
#include "History/HistoryCopyWrite.h"
#include "History/HistorySaveQueue.h"

using DebugLog::boolText;
using DebugLog::idText;
using DebugLog::shortId;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;
namespace PT = PasteboardType;

using namespace HistoryCopyWrite;

namespace {

// Passes the callable on unbuilt, so a caller's message is composed by whoever runs it and not at
// the call site. The callable captures by reference in places, which holds as long as it is run
// before the call returns.
template <class Compose>
void debug(Compose&& compose) {
  Log::debug(LogType::clipboard, std::forward<Compose>(compose));
}

// The name shown to the user in toasts: for a path of /tmp/a/report.txt it gives "report.txt".
QString lastPathComponent(const QUrl& url) { return QFileInfo(url.path()).fileName(); }

// Does nothing where no presenter exists, so the copy paths can report a problem without checking
// for a user interface first.
void showToast(const QString& message, const QString& icon, ToastMessage::ToastType type,
               double seconds) {
  if (ToastPresenter* presenter = ToastPresenter::shared())
    presenter->show(ToastMessage::make(message, icon, type, seconds));
}

void beep() {
  if (SoundPlayer* player = SoundPlayer::shared()) player->playNamed(QStringLiteral("bell"), 1.0f);
}

// Opens the bracket and puts the time after it; the text passed in must start with the closing
// "]", which is why the messages in this file begin with that character.
void clickTrace(const QString& text) {
  ClickDebugLogger& logger = ClickDebugLogger::shared();
  if (logger.isEnabled())
    logger.log(QLatin1Char('[') + ClickDebugLogger::timestamp(QDateTime::currentDateTime()) + text);
}

// No value means there is no general pasteboard, which keeps that case apart from any real count.
std::optional<qint64> clipboardChangeCount() {
  if (!Pasteboard::hasGeneral()) return std::nullopt;
  return Pasteboard::general().changeCount();
}

// Another program took the clipboard since `start` (our own copies drop a pending one first).
bool clipboardTakenSince(const std::optional<qint64>& start) {
  // With a start of 41 and a count of 42 now, this is true. Without a start count nothing can be
  // compared, so the answer is false; a start count with no pasteboard left now compares as
  // different and gives true.
  return start && clipboardChangeCount() != start;
}

// Items without text get a placeholder for their kind. The tests run in order, so an item that has
// both text and a picture is traced by its text.
void traceCopyStart(const ClipboardItem& item) {
  QString label;
  if (item.content())
    label = loggableText(item);
  else if (item.isImage())
    label = QStringLiteral("[Image]");
  else if (item.isFile())
    label = QStringLiteral("[File]");
  else
    label = QStringLiteral("[Item]");
  // Cut to 60 characters and with line feeds replaced, so that a long or multi-line text stays one
  // short line in the trace.
  QString preview = label.left(60);
  preview.replace(QLatin1Char('\n'), QStringLiteral("↵"));
  clickTrace(QStringLiteral("] PB     copy start item=") + shortId(item.id()) +
             QStringLiteral(" preview=\"") + preview + QLatin1Char('"'));
}

}  // namespace

HistoryCopy::HistoryCopy(HistoryItemList& history, HistorySaveQueue& saves, HistoryErase& erase,
                         CaptureState& capture, CopySound& sound, QObject& context)
    : m_history(history),
      m_saves(saves),
      m_erase(erase),
      m_capture(capture),
      m_sound(sound),
      m_context(context) {}

HistoryCopy::~HistoryCopy() = default;

// For a write to the clipboard made outside the copy methods here: a copy still pending is
// dropped, so it cannot land on top of that write. Its waiters are told in a posted call, which
// runs once the caller has returned, and they get true because the clipboard is being written,
// though not by the copy they waited for.
void HistoryCopy::giveWayToOwnWrite() {
  const bool replacesPendingCopy = m_copyPending;
  beginCopy();
  if (replacesPendingCopy) Dispatch::mainAsync(&m_context, [this] { settleCopy(true); });
}

// ---- signatures and toasts ----------------------------------------------------------------------

void HistoryCopy::rememberPasteboardSignature(const std::optional<QString>& signature) {
  m_capture.rememberSignature(signature, Clock::shared().now());
}

void HistoryCopy::showMissingFileToast(const QUrl& url) {
  showToast(QCoreApplication::translate("HistoryCopy",
                                        "\"%1\" can't be found. It may have been moved or deleted.")
                .arg(lastPathComponent(url)),
            QStringLiteral("questionmark.folder"), ToastMessage::ToastType::error, 4.0);
}

// Used when at least one file of the item is still there and the copy goes on with the rest.
void HistoryCopy::showSkippedFilesToast(int count) {
  showToast(
      CountText::count(
          count,
          QCoreApplication::translate("HistoryCopy", "file couldn't be found and was skipped."),
          QCoreApplication::translate("HistoryCopy", "files couldn't be found and were skipped.")),
      QStringLiteral("questionmark.folder"), ToastMessage::ToastType::warning, 3.0);
}

// ---- the item copy
// -------------------------------------------------------------------------------

bool HistoryCopy::copyItemToPasteboard(const ClipboardItemPtr& itemPtr) {
  // The result says whether the copy was taken on, not that the clipboard has been written: true
  // also covers a copy that still waits for the password or for a file to be read. A caller that
  // needs the written clipboard goes through afterPendingCopy.
  if (!itemPtr) return false;
  const ClipboardItem& item = *itemPtr;
  traceCopyStart(item);
  if (!Pasteboard::hasGeneral()) {
    debug([] { return QStringLiteral("[ClipboardManager] No pasteboard to copy to"); });
    return false;
  }

  // Drops an older pending copy before the gate is asked, so even a copy that is then refused ends
  // the one before it. The generation read below belongs to this copy.
  beginCopy();
  // The gates first: nothing leaves while the history is locked, a concealed item only through
  // the reveal gate. Where the reveal asks for the password, the copy is pending until then.
  const quint64 generation = m_copyGeneration;
  // The gate may answer inside ask() or long after this method has returned. The two shared values
  // tell these apart: while asking is true the callback leaves its result in answer, and later it
  // finishes the copy by itself. They are shared pointers because the callback can outlive this
  // stack frame.
  auto answer = std::make_shared<std::optional<bool>>();
  auto asking = std::make_shared<bool>(true);
  QPointer<QObject> alive(&m_context);
  PasteboardOutlet::ask(
      item.isConcealed(), QStringLiteral("copy"),
      [alive, this, itemPtr, generation, answer, asking](std::optional<PasteboardOutlet::Pass> pass) {
        // The context stands in for this object's lifetime: once it is gone, no member may be
        // touched.
        if (!alive) return;
        if (*asking) {
          *answer = copyWithPass(itemPtr, std::move(pass));
          return;
        }
        // A late answer counts only if no copy has begun since. If this one has generation 7 and
        // another has moved the counter to 8, the answer is dropped, even when it carries a pass.
        if (generation != m_copyGeneration || !m_copyPending) return;
        // Cleared before copying goes on, because settleCopy returns early while a copy is pending
        // and the waiters would not be called. A file copy sets it again in startFileCopy.
        m_copyPending = false;
        copyWithPass(itemPtr, std::move(pass));
      });
  *asking = false;
  // An empty answer means that the gate has not decided yet, so the copy becomes pending and is
  // reported as taken on.
  if (answer->has_value()) return **answer;
  m_copyPending = true;
  return true;
}

// The part of an item copy that follows the gate. It either writes at once and returns the
// outcome, or starts a file read and returns true with the copy pending. Every early refusal
// settles the waiters, so none is left hanging.
bool HistoryCopy::copyWithPass(const ClipboardItemPtr& itemPtr,
                                    std::optional<PasteboardOutlet::Pass> pass) {
  ClipboardItem& item = *itemPtr;
  QElapsedTimer clock;
  clock.start();
  // Whole milliseconds since the pass arrived, rounded: 1,600,000 ns gives "2".
  auto elapsedMs = [&] {
    return QString::number(std::llround(double(clock.nsecsElapsed()) / 1e6));
  };
  if (!pass) {
    debug([] { return QStringLiteral("[ClipboardManager] Copy refused by the history's gates"); });
    settleCopy(false);
    return false;
  }
  // Shared, since a file copy hands it to the worker and back to the main thread after this method
  // has returned.
  auto copy = std::make_shared<PendingCopy>();
  copy->pass = std::move(pass);
  copy->reachable = reachableFiles(item);
  // Missing files are looked for first, so an item refused for them does not have its stored
  // content read. Both checks show their own toast, and nothing has touched the clipboard yet.
  if (refuseCopyOfMissingFiles(item, copy->reachable) || !readStoredTexts({itemPtr})) {
    settleCopy(false);
    return false;
  }

  clickTrace(QStringLiteral("] PB     setup complete +") + elapsedMs() + QStringLiteral("ms"));
  // Reading a file can take long, so such an item is completed on the worker queue; the others are
  // collected and written right here.
  if (fileToRead(item)) {
    clickTrace(QStringLiteral("] PB     file read started +") + elapsedMs() +
               QStringLiteral("ms"));
    startFileCopy(itemPtr, std::move(copy));
    return true;
  }
  clickTrace(QStringLiteral("] PB     clearContents +") + elapsedMs() + QStringLiteral("ms"));
  writeItem(itemPtr, *copy);
  landCopy(itemPtr, *copy, false);
  clickTrace(QStringLiteral("] PB     copy finish success=") + boolText(copy->success) +
             QStringLiteral(" +") + elapsedMs() + QStringLiteral("ms"));
  return copy->success;
}

// The common end of direct and file copies: completes the signature, adds the metadata, writes
// once, then finishes and settles. The caller must have cleared m_copyPending, or settleCopy keeps
// the waiters waiting. With late set, the original call has already returned true, so a failure
// can reach the user only as a toast.
void HistoryCopy::landCopy(const ClipboardItemPtr& itemPtr, PendingCopy& copy, bool late) {
  const ClipboardItem& item = *itemPtr;
  // A failure noted while collecting wins over any success set along the way, so a half-collected
  // item is not written.
  if (copy.failed) copy.success = false;
  if (copy.success && !copy.signature) completeSignature(item, copy);

  // Our metadata goes into the same write, after every other representation.
  if (copy.success) {
    writeMetadata(item, copy);
    // The one write of this copy.
    m_capture.ignoreNextPasteboardChange = true;
    // The ignore flag has to be up before this write, since the write is what moves the change
    // count. A missing pass is treated as a failed write, and the flag is then taken down again
    // below; left up, it would swallow the next copy made elsewhere.
    if (!copy.pass || !PasteboardOutlet::write(*copy.pass, copy.write.items()))
      copy.success = false;
  }
  if (!copy.success) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Copy operation failed. Resetting ignore flag just in case.");
    });
    m_capture.ignoreNextPasteboardChange = false;
    // The caller was told the copy was taken on: the failure is said here.
    if (late)
      showToast(QCoreApplication::translate(
                    "HistoryCopy", "The item could not be copied: the clipboard did not take it."),
                QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 4.0);
  }
  finishCopy(itemPtr, copy);
  settleCopy(copy.success);
}

// Starts a new generation, which makes every older copy stale, whether it waits for the password,
// reads on the worker or is posted to land. Waiters are kept: they are called when the new copy
// settles.
void HistoryCopy::beginCopy() {
  if (m_copyPending)
    debug([] { return QStringLiteral("[ClipboardManager] A newer copy replaces the file copy still reading"); });
  m_copyPending = false;
  m_pendingCopyItem.reset();
  // The same number goes to two places: the plain counter is compared on the main thread, the
  // atomic one by the worker, which cannot read the member without a race.
  m_latestCopy->store(++m_copyGeneration);
}

// Tells the waiters how the copy ended. While another copy is pending it does nothing, so they
// hear of that copy's end instead.
void HistoryCopy::settleCopy(bool written) {
  if (m_copyPending || m_copyWaiters.empty()) return;
  // The list is emptied before the first call, so a waiter may start a copy or register again
  // without changing the list being walked. Each waiter is therefore called at most once.
  const std::vector<CopyWaiter> waiters = std::exchange(m_copyWaiters, {});
  // A waiter whose context was destroyed meanwhile is skipped, as its function may refer to that
  // object.
  for (const CopyWaiter& waiter : waiters)
    if (waiter.context) waiter.then(written);
}

// Runs the function once no copy is pending. With nothing pending it runs inside this call and
// gets true, which says nothing about how the last copy ended. Without a function or a context the
// request is ignored.
void HistoryCopy::afterPendingCopy(QObject* context, std::function<void(bool written)> then) {
  if (!then || !context) return;
  if (!m_copyPending) {
    then(true);
    return;
  }
  m_copyWaiters.push_back({QPointer<QObject>(context), std::move(then)});
}

// Reads the item's file on the worker and lands the copy on the main thread. Staleness is checked
// twice: before the read, to spare the work, and after it, because a newer copy can begin while
// the file is being read.
void HistoryCopy::startFileCopy(const ClipboardItemPtr& itemPtr,
                                     std::shared_ptr<PendingCopy> copy) {
  const std::optional<FileRead> read = fileToRead(*itemPtr);
  if (!read) return;
  // The queue is made on first use and shared with the copy of several pictures.
  if (!m_copyReads) m_copyReads = std::make_unique<DispatchQueue>(QStringLiteral("Copy file reads"));
  m_copyPending = true;
  // Holds the item until the copy lands, even if the history drops it meanwhile; beginCopy lets it
  // go when a newer copy takes over.
  m_pendingCopyItem = itemPtr;
  // Taken before the read is queued, so that a change made by another program at any time during
  // the read shows when the copy is about to land.
  copy->changeCountAtStart = clipboardChangeCount();
  const quint64 generation = m_copyGeneration;
  // The worker holds its own reference to the counter, so its first check touches no member of
  // this object.
  const std::shared_ptr<std::atomic<quint64>> latest = m_latestCopy;
  m_copyReads->async([this, read = *read, copy = std::move(copy), generation, latest] {
    // A copy started since takes the clipboard: this one's read is not needed.
    if (latest->load() != generation) return;
    readFileCopy(read, *copy);
    Dispatch::mainAsync(&m_context, [this, copy, generation] {
      if (generation != m_copyGeneration || !m_copyPending) {
        debug([] { return QStringLiteral("[ClipboardManager] Dropped a file copy a newer copy replaced"); });
        return;
      }
      // Both fields are cleared before landing: settleCopy needs the pending flag down, and
      // waiters it calls may begin the next copy.
      m_copyPending = false;
      const ClipboardItemPtr item = std::exchange(m_pendingCopyItem, nullptr);
      if (clipboardTakenSince(copy->changeCountAtStart)) {
        debug([] { return QStringLiteral("[ClipboardManager] Dropped a file copy: another program copied meanwhile"); });
        settleCopy(false);
        return;
      }
      landCopy(item, *copy, true);
      clickTrace(QStringLiteral("] PB     file copy finish success=") + boolText(copy->success));
    });
  });
}

// Makes sure that the text and bytes of every item are loaded before a copy uses them. It stops at
// the first item that fails, shows the reason and returns false, so a selection is copied with all
// its contents or not at all. Null entries are passed over.
bool HistoryCopy::readStoredTexts(const ClipboardItemList& items) {
  for (const ClipboardItemPtr& item : items) {
    QString error;
    if (!item) continue;
    // Kept apart from the byte read so that the toast can say which of the two failed.
    const bool textRead = item->readContent(&error);
    if (textRead && item->readBytes(&error)) continue;
    m_sound.suppressNextUserCopySound = true;
    showToast(
        (textRead ? QCoreApplication::translate(
                        "HistoryCopy", "This item's content could not be read from the history: %1")
                  : QCoreApplication::translate(
                        "HistoryCopy", "This item's text could not be read from the history: %1"))
            .arg(error),
        QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 4.0);
    return false;
  }
  return true;
}

// True means the copy must stop. One missing file, or a list with no file left, refuses the copy;
// a list with some files left goes on with a warning.
bool HistoryCopy::refuseCopyOfMissingFiles(const ClipboardItem& item,
                                                const std::optional<QList<QUrl>>& reachable) {
  // An item's own object is restored as it was stored, files or not.
  if (item.rawPasteboardRepresentations()) return false;
  if (item.fileURL() && !isReachableFile(*item.fileURL())) {
    m_sound.suppressNextUserCopySound = true;
    showMissingFileToast(*item.fileURL());
    return true;
  }
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    // Relies on the caller's list holding a value whenever the item has a non-empty list of URLs;
    // it is read here without a check.
    if (reachable->isEmpty()) {
      m_sound.suppressNextUserCopySound = true;
      showToast(
          QCoreApplication::translate(
              "HistoryCopy", "These files can't be found. They may have been moved or deleted."),
          QStringLiteral("questionmark.folder"), ToastMessage::ToastType::error, 4.0);
      return true;
    }
    // With 5 stored files and 3 reachable ones, the toast counts 2 as skipped.
    if (reachable->size() < item.fileURLs()->size())
      showSkippedFilesToast(int(item.fileURLs()->size() - reachable->size()));
  }
  return false;
}

// Runs after failed copies too: the image is released and the signature passed on either way,
// while the notification is posted only for a copy that was written.
void HistoryCopy::finishCopy(const ClipboardItemPtr& itemPtr, const PendingCopy& copy) {
  if (copy.releaseImage) {
    itemPtr->_cachedImage = QImage();
    itemPtr->releaseImageDataIfFileBacked();
  }
  rememberPasteboardSignature(copy.signature);
  if (!copy.success) return;
  TestProbe::shared().record(QStringLiteral("copy"));
  NotificationCenter::defaultCenter().post(
      AppNotifications::triggerStatusBarIconAnimation(), nullptr,
      {{QStringLiteral("copiedItem"), QVariant::fromValue(itemPtr)}});
}

// ---- plain-text copies
// -----------------------------------------------------------------------------

bool HistoryCopy::withPass(bool concealed, const QString& purpose,
                                std::function<bool(const PasteboardOutlet::Pass&)> write) {
  // The same arrangement as in copyItemToPasteboard, without a pending state: an answer given
  // inside ask() is returned, and a later one runs the write but has nobody left to report to.
  auto answer = std::make_shared<std::optional<bool>>();
  auto asking = std::make_shared<bool>(true);
  QPointer<QObject> alive(&m_context);
  PasteboardOutlet::ask(concealed, purpose,
                        [alive, write = std::move(write), answer,
                         asking](std::optional<PasteboardOutlet::Pass> pass) {
                          // The write runs only with the context alive and a pass granted; a
                          // refusal counts as false.
                          const bool ok = alive && pass && write(*pass);
                          if (*asking) *answer = ok;
                        });
  *asking = false;
  // True without an answer means that the gate is still being asked, so callers can take false as
  // a definite refusal or failure.
  return answer->value_or(true);
}

bool HistoryCopy::copyText(const QString& text, const QString& label, bool addToHistory,
                                bool concealed) {
  if (!Pasteboard::hasGeneral()) return false;
  return withPass(concealed, label, [this, text, label, addToHistory](const PasteboardOutlet::Pass& pass) {
    return copyText(pass, text, label, addToHistory);
  });
}

// With addToHistory false, the capture is told to pass over this change and is given the text's
// signature, so the copy does not come back as a new item. With true, neither is done and the text
// is captured like any other copy.
bool HistoryCopy::copyText(const PasteboardOutlet::Pass& pass, const QString& text,
                                const QString& label, bool addToHistory) {
  if (!Pasteboard::hasGeneral()) return false;
  beginCopy();
  // Raised before the write, as the change count moves with it.
  if (!addToHistory) m_capture.ignoreNextPasteboardChange = true;
  const bool ok = PasteboardOutlet::write(pass, {{PT::string, text.toUtf8()}});
  if (!addToHistory)
    rememberPasteboardSignature(ok ? std::optional(ContentSignature::textContentSignature(text)) : std::nullopt);
  debug([&] {
    return QStringLiteral("[ClipboardManager] Text copy (") + label +
           QStringLiteral(") success: ") + boolText(ok) + QStringLiteral(", addToHistory: ") +
           boolText(addToHistory);
  });
  // Undone only in the case that raised it; a flag set elsewhere is left alone.
  if (!ok && !addToHistory) m_capture.ignoreNextPasteboardChange = false;
  settleCopy(ok);
  return ok;
}

// Writes the item's text alone, whatever other representations it has, and keeps it out of the
// history, where it already is. An item without text leaves the clipboard unchanged.
void HistoryCopy::copyItemAsPlainText(const ClipboardItemPtr& item) {
  if (!item || !readStoredTexts({item})) return;
  if (item->content()) {
    copyText(*item->content(), QStringLiteral("plain_text_for_item_") + idText(item->id()), false,
             item->isConcealed());
    return;
  }
  debug([&] {
    return QStringLiteral("[ClipboardManager] copyItemAsPlainText called for non-text item: ") +
           idText(item->id());
  });
}

// Empty texts are left out so that they add no blank lines: "a", "" and "b" become "a\nb". With
// nothing left, the clipboard keeps its content.
bool HistoryCopy::copyJoinedTexts(const QStringList& texts, const QString& label) {
  QStringList kept;
  for (const QString& text : texts)
    if (!text.isEmpty()) kept.append(text);
  if (kept.isEmpty()) return false;
  return copyText(kept.join(QLatin1Char('\n')), label, false);
}

// ---- several items
// -------------------------------------------------------------------------------

bool HistoryCopy::copyMultipleItems(const ClipboardItemList& items) {
  if (items.isEmpty() || !Pasteboard::hasGeneral()) return false;
  // One concealed item puts the whole selection behind the reveal gate. The entries must not be
  // null, since they are read here unchecked.
  const bool concealed = std::any_of(items.cbegin(), items.cend(),
                                     [](const ClipboardItemPtr& item) { return item->isConcealed(); });
  return withPass(concealed, QStringLiteral("copy-selection"),
                  [this, items](const PasteboardOutlet::Pass& pass) {
                    return copyMultipleItems(items, pass);
                  });
}

// Copies a selection of a single kind: texts joined into one pasteboard item, file URLs listed in
// one, or one TIFF item for each picture. Any mix of kinds leaves the written list empty and ends
// in the warning below.
bool HistoryCopy::copyMultipleItems(const ClipboardItemList& items,
                                         const PasteboardOutlet::Pass& pass) {
  Pasteboard& pasteboard = Pasteboard::general();
  beginCopy();
  if (!readStoredTexts(items)) {
    settleCopy(false);
    return false;
  }

  bool hasText = false, hasImages = false, hasFiles = false;
  for (const ClipboardItemPtr& item : items) {
    if (item->hasText()) hasText = true;
    const bool image = item->isImage();
    if (image) hasImages = true;
    // An image that lives in a file counts as an image and not as a file, so a selection of image
    // files is copied as pictures.
    if ((item->fileURL() || item->fileURLs()) && !image) hasFiles = true;
  }

  QList<PasteboardItem> written;
  if (hasText && !hasImages && !hasFiles) {
    QStringList texts;
    for (const ClipboardItemPtr& item : items)
      if (item->content()) texts.append(*item->content());
    PasteboardItem text;
    // Texts "a" and "b" give the single string "a\nb", in the order of the selection.
    text.setString(PT::string, texts.join(QLatin1Char('\n')));
    written.append(text);
  } else if (!hasText && !hasImages && hasFiles) {
    QByteArray list;
    for (const ClipboardItemPtr& item : items) {
      QList<QUrl> urls;
      if (item->fileURL())
        urls.append(*item->fileURL());
      else if (item->fileURLs())
        urls = *item->fileURLs();
      // Each URL is percent-encoded and ends with CR LF, the last one too, as in a text/uri-list.
      for (const QUrl& url : urls) list += url.toEncoded() + "\r\n";
    }
    PasteboardItem files;
    files.setData(PT::fileURL, list);
    written.append(files);
  } else if (!hasText && hasImages && !hasFiles) {
    // An image file not read yet is read, with every other picture of the copy, on the worker.
    for (const ClipboardItemPtr& item : items)
      if (item->_cachedImage.isNull() && !item->originalImageData() && item->fileURL()) {
        // Returns with the copy pending: nothing is written yet, and the waiters are settled once
        // the worker's result arrives.
        startImagesCopy(items, pass);
        return true;
      }
    QList<QImage> images;
    for (const ClipboardItemPtr& item : items) {
      const QImage image = item->image();
      if (!image.isNull())
        images.append(image);
      else if (item->images())
        images.append(*item->images());
    }
    for (const QImage& image : images)
      if (const auto tiff = tiffRepresentation(image)) {
        PasteboardItem one;
        one.setData(PT::tiff, *tiff);
        written.append(one);
      }
  }

  if (written.isEmpty()) {
    // A selection that mixes kinds (or has nothing to write) is not one copy: the clipboard
    // keeps what it holds.
    debug([&] {
      return QStringLiteral("[ClipboardManager] Nothing copied for a selection of ") +
             QString::number(items.size()) + QStringLiteral(" items of mixed kinds");
    });
    showToast(
        QCoreApplication::translate(
            "HistoryCopy", "Nothing was copied: text, images and files can't be copied together."),
        QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::warning, 3.0);
    settleCopy(false);
    return false;
  }
  const bool ok = PasteboardOutlet::write(pass, written);
  // Seen already by the capture; the user's next copy is captured as usual.
  m_capture.adoptChange(pasteboard.changeCount());
  settleCopy(ok);
  return ok;
}

namespace {

// What the copy of several images makes each picture from, in this order.
struct PictureSource {
  QImage decoded;
  std::optional<QByteArray> bytes;
  QString path;  // an image file's
  QList<QImage> images;
};

// Runs on the worker, on copied values only. For each source it takes the first picture that
// works: the decoded one, the stored bytes, the file, and last the item's list of images. A
// picture without a TIFF form is left out, so the result can be shorter than the input or empty.
QList<PasteboardItem> tiffItems(const QList<PictureSource>& sources) {
  QList<QImage> images;
  for (const PictureSource& source : sources) {
    QImage image = source.decoded;
    if (image.isNull() && source.bytes) image = ImageBytes::decode(*source.bytes);
    if (image.isNull() && !source.path.isEmpty())
      image = CopiedFile::readImage(source.path, CopiedFile::imageLimitBytes());
    if (!image.isNull())
      images.append(image);
    else
      images.append(source.images);
  }
  QList<PasteboardItem> written;
  for (const QImage& image : images)
    if (const auto tiff = tiffRepresentation(image)) {
      PasteboardItem one;
      one.setData(PT::tiff, *tiff);
      written.append(one);
    }
  return written;
}

}  // namespace

// The counterpart of startFileCopy for several pictures, with the same generation and change-count
// checks. beginCopy must have run before, as the generation taken here is the current one.
void HistoryCopy::startImagesCopy(const ClipboardItemList& items,
                                       const PasteboardOutlet::Pass& pass) {
  QList<PictureSource> sources;
  for (const ClipboardItemPtr& item : items) {
    PictureSource source;
    source.decoded = item->_cachedImage;
    source.bytes = item->originalImageData();
    // Only local files can be read by path. A PDF gets no path, so it falls through to the item's
    // own images.
    if (item->fileURL() && item->fileURL()->isLocalFile() &&
        lowerExtension(*item->fileURL()) != QLatin1String("pdf"))
      source.path = item->fileURL()->toLocalFile();
    if (item->images()) source.images = *item->images();
    sources.append(source);
  }
  if (!m_copyReads) m_copyReads = std::make_unique<DispatchQueue>(QStringLiteral("Copy file reads"));
  m_copyPending = true;
  const quint64 generation = m_copyGeneration;
  const std::shared_ptr<std::atomic<quint64>> latest = m_latestCopy;
  const std::optional<qint64> start = clipboardChangeCount();
  m_copyReads->async([this, sources, generation, latest, start, pass] {
    // A copy begun while this one stood in the queue has moved the counter, so decoding all these
    // pictures would be wasted.
    if (latest->load() != generation) return;
    const QList<PasteboardItem> written = tiffItems(sources);
    // The clipboard, the capture state and the waiters belong to the main thread, so the worker
    // hands back finished items and touches none of them.
    Dispatch::mainAsync(&m_context, [this, written, generation, start, pass] {
      if (generation != m_copyGeneration || !m_copyPending) return;
      m_copyPending = false;
      if (clipboardTakenSince(start)) {
        debug([] { return QStringLiteral("[ClipboardManager] Dropped a copy of pictures: another program copied meanwhile"); });
        settleCopy(false);
        return;
      }
      // Reached when no source gave a picture, for example because the files are gone.
      if (written.isEmpty()) {
        showToast(QCoreApplication::translate(
                      "HistoryCopy",
                      "Nothing was copied: text, images and files can't be copied together."),
                  QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::warning,
                  3.0);
        settleCopy(false);
        return;
      }
      const bool ok = PasteboardOutlet::write(pass, written);
      // Asked again, because time has passed since the copy began. Adopting the count marks this
      // write as seen, so it is not captured as a new item.
      if (Pasteboard::hasGeneral()) m_capture.adoptChange(Pasteboard::general().changeCount());
      if (!ok)
        showToast(
            QCoreApplication::translate(
                "HistoryCopy", "The item could not be copied: the clipboard did not take it."),
            QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 4.0);
      settleCopy(ok);
    });
  });
}

// ---- append
// --------------------------------------------------------------------------------------

void HistoryCopy::appendFromDoubleTap(const QString& newText) {
  // Nothing of the texts is written anywhere: they are the user's selection and history.
  const ClipboardItemList& history = m_history.clipboardItems();
  if (history.isEmpty() || !Pasteboard::hasGeneral()) {
    beep();
    return;
  }
  // The text goes after what the clipboard holds now: an item of the history. A clipboard that
  // holds no text (empty after a restart, cleared by a password manager) takes nothing, so that
  // no item of an earlier session goes out unasked.
  const std::optional<QString> current = Pasteboard::general().stringForType(PT::string);
  // The clipboard, not the newest history item, decides what is appended to.
  if (!current || current->isEmpty()) {
    debug([] { return QStringLiteral("[ClipboardManager] Append: the clipboard holds no text"); });
    beep();
    return;
  }
  ClipboardItemPtr target;
  if (*current == newText) {
    // The selection was copied as well (and maybe captured): the text before it is the target.
    const ClipboardItemPtr front = history.first();
    // Example: the clipboard and the selection are both "world" and the history is "world",
    // "hello". The first entry is passed over, "hello" becomes the target, and the result is
    // "hello world".
    const bool frontMatches = front->content() && *front->content() == newText;
    for (int i = frontMatches ? 1 : 0; i < history.size() && !target; ++i)
      if (history.at(i)->content() && *history.at(i)->content() != newText)
        target = history.at(i);
  } else {
    // The newest item whose text equals the clipboard's exactly is the target; a difference in
    // white space alone means no match.
    for (const ClipboardItemPtr& item : std::as_const(history))
      if (item->content() && *item->content() == *current) {
        target = item;
        break;
      }
  }
  if (!target || !target->content()) {
    debug([] { return QStringLiteral("[ClipboardManager] Append: the clipboard's text is no item of the history"); });
    beep();
    return;
  }

  // One space joins the two texts, whatever the first one ends with.
  const QString joined = *target->content() + QLatin1Char(' ') + newText;
  QPointer<QObject> weak(&m_context);
  // Posted, so this method returns before the gate is asked. The joined text and the target are
  // captured by value and hold even if the history changes before the call runs.
  QMetaObject::invokeMethod(
      &m_context,
      [weak, this, joined, target, newText] {
        if (!weak) return;
        // A concealed item is appended to only through the reveal gate, and stays concealed.
        const bool taken = withPass(
            target->isConcealed(), QStringLiteral("append"),
            [weak, this, joined, target, newText](const PasteboardOutlet::Pass& pass) {
              if (weak) appendWithPass(pass, joined, target, newText);
              // True says that the gate let the append through, not that the write worked; false
              // is left to mean a refusal, which is answered with the beep below.
              return true;
            });
        if (!taken) {
          m_capture.pendingAppendText.reset();
          beep();
        }
      },
      Qt::QueuedConnection);
}

// Writes the joined text first and changes the history only once the clipboard has taken it, so a
// failed write leaves the list as it was. The target is then replaced by an item with the joined
// text at the front.
void HistoryCopy::appendWithPass(const PasteboardOutlet::Pass& pass, const QString& joined,
                                 const ClipboardItemPtr& target, const QString& newText) {
  if (!Pasteboard::hasGeneral()) return;
  Pasteboard& pasteboard = Pasteboard::general();
  CaptureState& state = m_capture;
  beginCopy();
  state.ignoreNextPasteboardChange = true;
  if (!PasteboardOutlet::write(pass, {{PT::string, joined.toUtf8()}})) {
    state.ignoreNextPasteboardChange = false;
    settleCopy(false);
    return;
  }
  // Marks the new change count as seen, since the history gets the joined text from the code below
  // and a capture would add it a second time.
  state.adoptChange(pasteboard.changeCount());
  settleCopy(true);

  ClipboardItem::Basics basics;
  // The replacement takes over the target's id, so whatever refers to the item by id, such as a
  // board, finds the joined text. The pinned state and source application carry over as well,
  // while the date becomes that of the append.
  basics.id = target->id();
  basics.date = Clock::shared().now();
  basics.isPinned = target->isPinned();
  basics.sourceAppBundleIdentifier = target->sourceAppBundleIdentifier();
  // Appending to a concealed item keeps the joined text concealed.
  basics.isConcealed = target->isConcealed();
  const ClipboardItemPtr replacement = ClipboardItem::initWithText(basics, joined);

  // The fresh captures of the appended text go; pinned items are never deleted by this.
  ClipboardItemList removed;
  ClipboardItemList kept;
  for (const ClipboardItemPtr& item : m_history.clipboardItems()) {
    if (item->contentEquals(newText) && !item->isPinned())
      removed.append(item);
    else
      kept.append(item);
  }
  if (!removed.isEmpty()) {
    // The list is published without these items before they are erased, so it no longer shows an
    // item whose data is going.
    m_history.setClipboardItems(kept);
    m_erase.eraseItems(removed, HistoryErase::Kind::replaced);
  }

  // Looked up after the removal, which may have shifted the positions, and by id, because the list
  // may have changed since the target was chosen.
  const int index = m_history.indexOfItem(target->id());
  ClipboardItemList items = m_history.clipboardItems();
  if (index == 0) {
    items[0] = replacement;
    m_history.setClipboardItems(items);
  } else if (index > 0) {
    // With the target last in a, b, t the published lists are a, b, r, then a, b, then r, a, b,
    // where r is the replacement. The id is never in one list twice.
    items[index] = replacement;
    m_history.setClipboardItems(items);
    items.removeAt(index);
    m_history.setClipboardItems(items);
    items.insert(0, replacement);
    m_history.setClipboardItems(items);
  } else {
    // The target has left the history meanwhile: the joined text comes in as a new first item
    // under the old id.
    items.insert(0, replacement);
    m_history.setClipboardItems(items);
  }
  // Both parts are saved, since the replacement may be pinned or not and the removed captures were
  // unpinned.
  m_saves.savePinnedItems();
  m_saves.saveUnpinnedItems();
  m_capture.pendingAppendText.reset();
  m_sound.playCopySound(std::nullopt, std::nullopt);
}
