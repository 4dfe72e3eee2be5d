// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/PasteboardCapture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QThreadPool>
#include <cmath>
#include <cstring>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/FileBookmark.h"
#include "Base/ImageBytes.h"
#include "Base/ImageKind.h"
#include "Base/ParallelChunks.h"
#include "Base/Settings.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Capture/PasteboardImageHelpers.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "Items/ContentSignature.h"
#include "Items/StoredImage.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Platform/PdfPages.h"
#include "Platform/RequiredService.h"
#include "Text/RtfReader.h"

using DebugLog::boolText;
using DebugLog::console;
using namespace PasteboardImageHelpers;
namespace PT = PasteboardType;

namespace {

// Debug lines of the capture path.
template <class Message>
void debug(Message&& message) {
  // Callers pass a lambda that builds the text rather than the text itself, so the string is put
  // together only if DebugLog::debug calls it.
  DebugLog::debug(DebugConfig::LogType::clipboard, std::forward<Message>(message));
}

// A copy attributed to one of these counts as concealed even when the clipboard carries no
// concealed type. The list is searched with regard to case, hence the two spellings that differ in
// one letter.
const QStringList kPasswordsBundleIdentifiers = {"com.apple.Passwords", "com.apple.passwords",
                                                 "com.apple.PasswordsApp"};


// What a log line says of a copied text: its length, never its characters.
QString summary(const QString& text) { return LogText::summary(text); }

}  // namespace

PasteboardCapture::PasteboardCapture(Pasteboard& pasteboard, CaptureHost& host, CaptureState& state,
                                     Services services)
    : m_pasteboard(pasteboard), m_host(host), m_state(state), m_services(std::move(services)) {}

// ---- the gate -----------------------------------------------------------------------------------

void PasteboardCapture::recordPasteboardSignature(const std::optional<QString>& signature) {
  // Stamps the signature with the same clock that isRecentPasteboardSignature reads, so that the
  // age compared with the window is measured on one clock.
  m_state.rememberSignature(signature, Clock::shared().now());
}

// A match counts only within kPasteboardSignatureWindow. The same content copied again after that
// goes on to the readers like new content.
bool PasteboardCapture::isRecentPasteboardSignature(const QString& signature) const {
  return m_state.matchesRecentSignature(signature, Clock::shared().now(),
                                        kPasteboardSignatureWindow);
}

// The first match wins. The index belongs to the list as it was passed, so it must be used before
// the history changes; checkForChanges hands it straight to moveItemForRecopy.
std::optional<int> PasteboardCapture::indexOfItemWithText(const QList<ClipboardItemPtr>& items,
                                                          const QString& text) {
  for (int i = 0; i < items.size(); ++i)
    if (items.at(i)->contentEquals(text)) return i;
  return std::nullopt;
}

// Returns nothing when the type is absent, is not JSON or is not an object. Inside an object each
// field stands alone: one of the wrong kind is left unset and the others are kept. For example,
// {"id":"x","source":"mac"} gives a payload with just the source, because "x" is no UUID.
std::optional<ZelkoraMetadataPayload> PasteboardCapture::decodeMetadataPayload() {
  const std::optional<QByteArray> data = m_pasteboard.dataForType(PT::zelkoraMetadata);
  if (!data) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(*data, &error);
  if (error.error != QJsonParseError::NoError) {
    debug([&] {
      return QStringLiteral("[ClipboardManager] Failed to decode Zelkora metadata: ") +
             error.errorString();
    });
    return std::nullopt;
  }
  if (!document.isObject()) {
    debug([] { return QStringLiteral("[ClipboardManager] Metadata payload is not a dictionary"); });
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  ZelkoraMetadataPayload payload;
  if (object.value("id").isString()) {
    const QUuid id = QUuid::fromString(object.value("id").toString());
    if (!id.isNull()) payload.id = id;
  }
  if (object.value("signature").isString()) {
    // A signature of nothing but blanks counts as none, so that checkForChanges cannot fall back
    // on an empty signature for contents that gave none of their own.
    const QString signature =
        ContentSignature::trimWhitespaceAndNewlines(object.value("signature").toString());
    if (!signature.isEmpty()) payload.signature = signature;
  }
  if (object.value("source").isString()) payload.source = object.value("source").toString();
  return payload;
}

// Either test is enough: the payload's id belongs to an item in the history, or the signature is
// already known. A payload without an id whose change has no signature is never skipped here.
bool PasteboardCapture::shouldSkipMetadataImport(const ZelkoraMetadataPayload& payload,
                                                 const std::optional<QString>& signature) const {
  if (payload.id) {
    for (const ClipboardItemPtr& item : m_host.historyItems())
      if (item->id() == *payload.id) {
        debug([] {
          return QStringLiteral(
              "[ClipboardManager] Skipping metadata import - matching ID already exists");
        });
        return true;
      }
  }
  if (signature && ContentSignature::isKnownContentSignature(
                       *signature, m_state.lastPasteboardSignature, m_host.historyItems())) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Skipping metadata import - matching signature already processed");
    });
    return true;
  }
  return false;
}

// Storing the change count is what ends a change: without it the next tick would examine the same
// change again. The signature is recorded just for the callers that recognised known content,
// which keeps that content recent for the copies that follow.
PasteboardCapture::Outcome PasteboardCapture::skip(Step step, qint64 current, bool recordSignature,
                                                   const std::optional<QString>& signature) {
  m_state.changeCount = current;
  if (recordSignature) recordPasteboardSignature(signature);
  return {step, Reader::none};
}

// Used instead of adding a second item when another program copies a text the history already
// holds.
void PasteboardCapture::moveItemForRecopy(int index) {
  const ClipboardItemPtr item = m_host.moveRecopiedItemForward(index);
  // The host may return no item for the index; then nothing was moved and nothing goes to the
  // paste stack.
  if (!item) return;
  debug([&] {
    return QStringLiteral("🔄 [PASTEBOARD] Moved existing ") +
           (item->isPinned() ? QStringLiteral("pinned") : QStringLiteral("unpinned")) +
           QStringLiteral(" item forward (external re-copy)");
  });
  // No new item is added for a repeated copy, so while a paste stack is being filled the existing
  // item has to be pushed here, or the copy would be missing from the stack.
  if (m_host.isPasteStackActive()) {
    debug([&] {
      // The content may be absent, for an image or a file, so it is tested before it is read. A
      // concealed item is logged with the same neutral words, not with a summary of its text.
      const QString what = item->isConcealed() || !item->content() ? QStringLiteral("image/file")
                                                                   : LogText::summary(*item->content());
      return QStringLiteral(
                 "📋 [PASTE STACK] Pushing duplicate (signature match) to paste stack: ") +
             what;
    });
    m_host.pushToPasteStack(item);
  }
}

// One tick of the capture. The first tests look at counters and markers, the later ones read the
// clipboard, and the first that recognises the change ends the tick through skip(). A change that
// none of them claims gets a Context, which the readers share, and goes to runReaders.
PasteboardCapture::Outcome PasteboardCapture::checkForChanges() {
  using namespace SelectionCopyState;
  // Returns before anything is read and leaves the stored change count alone.
  if (!m_host.isCaptureEnabled()) return {Step::disabled, Reader::none};
  // Changes read ahead are examined one at a time, oldest first; reads below answer from it.
  const qint64 current = m_pasteboard.examineNextChange(m_state.changeCount);
  // This has to be a named local: it must last until the function returns, because the readers
  // called at the end still read the clipboard within it.
  const Pasteboard::Examination examination(m_pasteboard, &m_state.changeCount);

  // A newer change has followed the one noted for the selection copy, so the selection state is
  // out of date. With 7 noted and 9 current, the state is cleared and 9 is examined like another
  // program's copy. If the stored count is already 9 it is set to -1, or the next test would take
  // the change for unchanged.
  if (selectionCopyChangeCount > 0 && selectionCopyChangeCount < current) {
    selectionCopySkipCount = 0;
    selectionCopyChangeCount = 0;
    m_state.ignoreNextPasteboardChange = false;
    if (m_state.changeCount == current) m_state.changeCount = -1;
  }
  // While a selection copy is running the count is not stored, so the change is still waiting for
  // a later tick.
  if (current == m_state.changeCount || isSelectionCopyInProgress)
    return {Step::unchanged, Reader::none};

  // Here no change number is noted for the selection copy, just a number of changes to pass over.
  // With a skip count of 2, this change and the next are skipped, and the third is examined.
  if (selectionCopyChangeCount < 1 && selectionCopySkipCount >= 1) {
    --selectionCopySkipCount;
    return skip(Step::selectionCopy, current, false, {});
  }
  // The noted number is at least the current one here, since a smaller one was cleared above. It
  // is left standing, so further changes up to that number are skipped too, and the first one
  // beyond it clears it.
  if (selectionCopyChangeCount >= 1) {
    if (selectionCopySkipCount > 0) --selectionCopySkipCount;
    m_state.ignoreNextPasteboardChange = false;
    return skip(Step::selectionCopy, current, false, {});
  }

  // Our own write. The marker is trusted only while the selection is still ours: when another
  // application took it over in between, its change is examined like any other.
  const bool ownsContents = m_pasteboard.ownsContents();
  // The marker covers a single change. It is cleared before the ownership test, so it cannot
  // swallow a later change when another program has taken the clipboard.
  if (m_state.ignoreNextPasteboardChange) {
    m_state.ignoreNextPasteboardChange = false;
    if (ownsContents) return skip(Step::ownWrite, current, false, {});
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Own-write marker set but another owner holds the clipboard; "
          "examining the change");
    });
  }

  // The appended text must match exactly, blanks included. While it does not, the pending text
  // stays set and the change goes on through the tests below.
  if (m_state.pendingAppendText) {
    const std::optional<QString> string = m_pasteboard.stringForType(PT::string);
    if (string && *string == *m_state.pendingAppendText) {
      m_state.pendingAppendText.reset();
      return skip(Step::appendText, current, false, {});
    }
  }

  const std::optional<QString> contentSignature =
      ContentSignature::pasteboardContentSignature(m_pasteboard);
  const std::optional<ZelkoraMetadataPayload> payload = decodeMetadataPayload();
  // The signature worked out from the contents comes first; the one in the payload fills in only
  // when the contents give none.
  std::optional<QString> signature = contentSignature;
  if (!signature && payload) signature = payload->signature;
  // Lower case makes "iOS" and "ios" the same. Without a payload or a source this is an empty
  // text, which equals none of the names tested below.
  const QString source = payload && payload->source ? payload->source->toLower() : QString();

  // A source that is not empty can only have come from a payload, so dereferencing it here holds.
  if (source == QLatin1String("ios") && shouldSkipMetadataImport(*payload, signature)) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Skipping pasteboard import - metadata shows a phone copy already "
          "processed");
    });
    return skip(Step::phoneContentKnown, current, true, signature);
  }
  // Our own markers ("snippet", "mac") count only on contents we still own.
  if (source == QLatin1String("snippet") && ownsContents) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Skipping pasteboard import - content is from snippet paste");
    });
    return skip(Step::snippetPaste, current, false, {});
  }

  // The service may be unset. The change then has no front application, and unless the
  // remote-clipboard type names a source it is attributed to nobody.
  const std::optional<RunningApplication> frontmost =
      m_services.frontmostApplication ? m_services.frontmostApplication() : std::nullopt;

  // The same content was seen a moment ago. It is either our own write coming back, a change made
  // while our window is in front, or a repeated copy whose text is found in the history and moved.
  // When none of these fits, the change goes on to the readers.
  if (signature && isRecentPasteboardSignature(*signature)) {
    if (source == QLatin1String("mac") && ownsContents) {
      debug([] {
        return QStringLiteral(
            "🔁 [PASTEBOARD] Skipping self-originated change (Zelkora metadata signature match)");
      });
      return skip(Step::ownCopyBack, current, true, signature);
    }
    if (frontmost && frontmost->bundleIdentifier == kOwnBundleIdentifier) {
      debug([] {
        return QStringLiteral(
            "🔁 [PASTEBOARD] Skipping self-originated change (signature match from Zelkora)");
      });
      return skip(Step::ownFrontmost, current, true, signature);
    }
    // Only a plain text can be looked up in the history. A repeated image without text leaves this
    // block and is read again.
    const std::optional<QString> string = m_pasteboard.stringForType(PT::string);
    if (string) {
      const QString trimmed = ContentSignature::trimWhitespaceAndNewlines(*string);
      if (!trimmed.isEmpty())
        if (const auto index = indexOfItemWithText(m_host.historyItems(), trimmed)) {
          moveItemForRecopy(*index);
          return skip(Step::recopyMoved, current, true, signature);
        }
    }
    debug([] {
      return QStringLiteral(
          "🔁 [PASTEBOARD] Signature match but couldn't find existing item, processing normally");
    });
  }

  // From here on the change counts as a copy to record. The context is filled once and then handed
  // to the readers, so attribution and concealment are decided in one place.
  Context context;
  context.signature = signature;
  context.payload = payload;
  // While one of our windows is in front, a copy that another program made (a password manager
  // clearing its copy, a command-line tool, a copy in a window behind ours) is not ours: it is
  // attributed to nobody rather than to this program. Only what this program put on the
  // clipboard, while it still holds it, is its own.
  const bool ownWindowInFront = frontmost && frontmost->bundleIdentifier == kOwnBundleIdentifier;
  // When our window is in front and another program owns the clipboard, both source fields stay
  // empty. The ignore lists and the password-program test below then have nothing to match, unless
  // the remote-clipboard type sets a source.
  if (frontmost && (!ownWindowInFront || ownsContents)) {
    context.sourceBundleIdentifier = frontmost->bundleIdentifier;
    context.sourceAppName = frontmost->localizedName;
  }
  const QStringList types = m_pasteboard.types();
  // Must come after the attribution to the front application, because it replaces it. The name is
  // cleared since it would be that of a local program, and the ignore lists below then work with
  // the identifier for copies from other devices.
  if (types.contains(PT::remoteClipboard)) {
    context.sourceBundleIdentifier = ClipboardItem::kUniversalClipboardBundleIdentifier;
    context.sourceAppName.reset();
    debug([] {
      return QStringLiteral(
          "📱 [PASTEBOARD] Clipboard from another device — overriding source attribution");
    });
  }

  bool ignoresSound = false;
  // Ignoring copies ends the change at once, without a sound and without an item. Ignoring the
  // sound or the preview leaves the capture itself alone: one mutes playCopySound, the other
  // travels in the context to the host's didCopy calls.
  if (context.sourceBundleIdentifier) {
    const QString& bundle = *context.sourceBundleIdentifier;
    if (m_state.ignoredCopiesBundleIdentifiers.contains(bundle)) {
      debug([&] {
        return QStringLiteral("🚫 Ignoring clipboard change from an ignored app");
      });
      return skip(Step::ignoredApplication, current, false, {});
    }
    ignoresSound = m_state.ignoredSoundBundleIdentifiers.contains(bundle);
    context.suppressPreview = m_state.ignoredPreviewBundleIdentifiers.contains(bundle);
  }

  // Either sign is enough: the concealed type on the clipboard, or a source among the password
  // programs.
  context.isConcealedContent =
      types.contains(PT::concealed) ||
      (context.sourceBundleIdentifier &&
       kPasswordsBundleIdentifiers.contains(*context.sourceBundleIdentifier));
  const QString behavior = Settings::concealedClipboardBehavior.get();
  if (context.isConcealedContent) {
    debug([] { return QStringLiteral("🔒 Concealed clipboard content detected"); });
    if (behavior == QLatin1String("skip")) {
      debug([] {
        return QStringLiteral("🔒 Skipping concealed clipboard content (user preference: skip)");
      });
      return skip(Step::concealedSkipped, current, false, {});
    }
    debug([&] {
      return QStringLiteral("🔒 Will ") +
             (behavior == QLatin1String("mask") ? QStringLiteral("mask") : QStringLiteral("show")) +
             QStringLiteral(" concealed content");
    });
  }
  // With "mask" both flags are true. With any other value except "skip", which has returned
  // already, the item is stored unmasked while isConcealedContent stays true; the readers still go
  // by that when they hold back text summaries and rich kinds.
  context.markConcealed = context.isConcealedContent && behavior == QLatin1String("mask");
  debug([&] {
    return QStringLiteral("🔒 Concealed detection summary: isConcealedContent=") +
           boolText(context.isConcealedContent) + QStringLiteral(", behavior=") + behavior +
           QStringLiteral(", willMarkAsConcealed=") + boolText(context.markConcealed);
  });

  // An empty source compares unequal to both names, so an unattributed copy gets neither flag.
  // Both let urlTypeCheck run; isSafari also makes firstImageCheck treat an image as one from a
  // browser.
  context.isSafari = context.sourceBundleIdentifier == QStringLiteral("com.apple.Safari");
  context.isMessages = context.sourceBundleIdentifier == QStringLiteral("com.apple.MobileSMS");
  if (context.sourceAppName)
    debug([&] {
      return QStringLiteral("Copy source application known (with an id: ") +
             boolText(context.sourceBundleIdentifier.has_value()) + QStringLiteral(")");
    });

  // Stored before the readers run, so a change they cannot use is not examined again on the next
  // tick.
  m_state.changeCount = current;
  debug([&] { return QStringLiteral("Clipboard offers: ") + PT::logNames(types); });

  const bool playSound = Settings::playCopySound.get();
  debug([&] { return QStringLiteral("playCopySound setting is: ") + boolText(playSound); });
  // The sound comes before the readers, so slow decoding or drawing does not delay it. It is also
  // played for a change that ends up adding nothing.
  if (playSound) {
    if (ignoresSound) {
      debug([&] {
        return QStringLiteral("🔇 Skipping copy sound for an ignored app");
      });
    } else {
      debug([] { return QStringLiteral("Attempting to play copy sound..."); });
      m_host.playCopySound();
    }
  }

  // The reader's result tells which one ended the change, not whether it added an item:
  // secondImageCheck, for one, returns its own value for an image that does not decode. Comparing
  // the counter before and after is what reveals a lost copy.
  const int added = m_itemsAdded;
  const Reader reader = runReaders(context);
  // A video's item comes once its thumbnail was tried.
  if (m_itemsAdded == added && reader != Reader::video)
    if (const QString reason = droppedChangeReason(); !reason.isEmpty())
      DebugLog::warning(DebugConfig::LogType::clipboard,
                        QStringLiteral("📋 [CAPTURE] ⚠️ A copy was not recorded: ") + reason);
  return {Step::readers, reader};
}

// ---- the readers --------------------------------------------------------------------------------

ClipboardItem::Basics PasteboardCapture::basics(const Context& context) const {
  // The fields shared by the items of this change. The icon goes in as a future, so building an
  // item does not wait for it, and the date is not set here; captureVideo sets it itself.
  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = context.sourceBundleIdentifier;
  basics.isConcealed = context.markConcealed;
  basics.sourceAppIconLookup = sourceAppIcon(context);
  return basics;
}

std::shared_future<std::optional<QByteArray>> PasteboardCapture::sourceAppIcon(
    const Context& context) const {
  // The future is kept in the context, so a second call for the same change reuses the first
  // lookup. Without an identifier or a service the future that comes back is not valid, and
  // callers have to allow for that.
  if (context.sourceAppIcon.valid() || !context.sourceBundleIdentifier ||
      context.sourceBundleIdentifier->isEmpty() || !m_services.appIconData)
    return context.sourceAppIcon;
  // Reading desktop entries and icon files takes long enough to stall the main thread; the save
  // of the new row, on its own queue, waits for the outcome.
  static QThreadPool* const lookups = [] {
    // Created at the first lookup, shared by later ones and kept for the life of the process. At
    // most two lookups run at the same time.
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(2);
    return pool;
  }();
  // A packaged_task can only be moved, while the pool takes a callable it can copy, hence the
  // shared pointer. The service and the identifier are captured by value, so the task does not
  // depend on this object or on the context still being there.
  auto lookup = std::make_shared<std::packaged_task<std::optional<QByteArray>()>>(
      [appIconData = m_services.appIconData, id = *context.sourceBundleIdentifier] {
        return appIconData(id);
      });
  context.sourceAppIcon = lookup->get_future().share();
  lookups->start([lookup] { (*lookup)(); });
  return context.sourceAppIcon;
}

// The way in for items that are ready at once; addTransformed counts its deferred items itself. A
// change without a signature leaves the last recorded one in place.
void PasteboardCapture::add(const ClipboardItemPtr& item, const Context& context,
                            bool recordSignature) {
  m_host.addClipboardItem(item);
  ++m_itemsAdded;
  if (recordSignature && context.signature) recordPasteboardSignature(context.signature);
}

// Called after the readers added nothing, to put the cause in the log. It reports on the first
// image type that is offered and looks at the text only when there is none. An empty result means
// there is nothing to explain, and no warning is written.
QString PasteboardCapture::droppedChangeReason() {
  for (const QString& type : PT::imageTypes()) {
    if (!m_pasteboard.canReadItemWithDataConformingToTypes({type})) continue;
    const std::optional<QByteArray> data = m_pasteboard.dataForType(type);
    if (!data || data->isEmpty())
      return QStringLiteral(
                 "its image (%1) could not be read from the application that copied it (the "
                 "transfer was refused, too large, or did not end in time)")
          .arg(type);
    // QBuffer needs an array it may modify, so it works on a copy of the constant one.
    QByteArray bytes = *data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    ImageBytes::readAsSignatureSays(reader);
    // The size comes from the image's header, so an image too large to decode can be measured
    // without decoding it.
    const QSize size = reader.size();
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Four bytes are counted per pixel, in 64 bits so that the product cannot overflow an int. At
    // a limit of 256 MB (268,435,456 bytes), an image of 10000 x 8000 pixels needs 320,000,000 and
    // is reported as too large. A limit of 0 means no limit, so the test is left out.
    if (size.isValid() && limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes)
      return QStringLiteral(
                 "its image (%1, %2 bytes) is %3 x %4 pixels, more than the %5 MB an image may "
                 "take when decoded")
          .arg(type)
          .arg(data->size())
          .arg(size.width())
          .arg(size.height())
          .arg(QImageReader::allocationLimit());
    // The bytes arrived and the size is no obstacle, so what remains is data that the decoder does
    // not accept.
    return QStringLiteral("its image (%1, %2 bytes) does not decode").arg(type).arg(data->size());
  }
  if (m_pasteboard.canReadItemWithDataConformingToTypes({PT::string})) {
    const std::optional<QByteArray> text = m_pasteboard.dataForType(PT::string);
    if (!text || text->isEmpty())
      return QStringLiteral(
          "its text could not be read from the application that copied it (the transfer did "
          "not end in time)");
  }
  return {};
}

bool PasteboardCapture::canReadImage() {
  // X11 owners convert nothing implicitly, so every image type the preference list reads counts
  // as image data here, not only TIFF and PNG; an icon family alone is the icon reader's.
  static const QStringList types = [] {
    QStringList list = PT::imageTypes();
    list.removeAll(PT::icns);
    return list;
  }();
  return m_pasteboard.canReadItemWithDataConformingToTypes(types);
}

// The order of the calls is the priority between the kinds of content, and the first reader that
// sets `handled` ends the change. An image reaches secondImageCheck only after firstImageCheck
// passed it on and neither fileCapture nor urlTypeCheck took the change. Those last two branches
// are final: when image data is offered, textHandler is not tried, even if the image cannot be
// read.
PasteboardCapture::Reader PasteboardCapture::runReaders(const Context& context) {
  debug([] {
    return QStringLiteral("🔍 [CLIPBOARD DEBUG] Clipboard change detected - analyzing content...");
  });
  bool handled = false;
  Reader reader = objectCapture(context, &handled);
  if (handled) return reader;
  reader = firstImageCheck(context, &handled);
  if (handled) return reader;
  reader = icnsCheck(context, &handled);
  if (handled) return reader;
  // Flat RTFD is a format of another platform; no owner here offers it, so the RTFD check finds
  // nothing to parse.
  if (m_pasteboard.dataForType(PT::flatRTFD))
    debug([] {
      return QStringLiteral("🔍 [RTFD DEBUG] ❌ The rich text with attachments does not read");
    });
  reader = fileCapture(context, &handled);
  if (handled) return reader;
  reader = urlTypeCheck(context, &handled);
  if (handled) return reader;
  if (canReadImage()) return secondImageCheck(context);
  return textHandler(context);
}

// Object capture ---------------------------------------------------------------------------------

const QStringList& PasteboardCapture::proprietaryTypePrefixes() {
  return ClipboardItem::proprietaryTypePrefixes();
}

// The test is on the start of the name, so a single prefix covers a whole family of types.
bool PasteboardCapture::containsProprietaryType(const QStringList& types) {
  for (const QString& type : types)
    for (const QString& prefix : proprietaryTypePrefixes())
      if (type.startsWith(prefix)) return true;
  return false;
}

// The first test that fits decides. Metadata patterns come before the proprietary prefixes, so a
// type that fits both counts as standard; a name starting with "dyn." is standard for the same
// reason. A false answer counts as an unknown type and can turn the copy into an object in
// objectCapture.
bool PasteboardCapture::isStandardPasteboardType(const QString& type) {
  static const QStringList metadataPrefixes = {"com.apple.iWork.pasteboardState.", "dyn."};
  static const QStringList legacyPrefixes = {"NSStringPboardType", "NeXT", "Apple ",
                                             "CorePasteboardFlavorType",
                                             "com.apple.traditional-mac-plain-text"};
  if (type == PT::zelkoraMetadata) return true;
  for (const QString& prefix : metadataPrefixes)
    if (type.startsWith(prefix)) {
      console(QStringLiteral("🔮 [OBJECT] Type '%1' is metadata pattern - treating as standard")
                  .arg(PT::logName(type)));
      return true;
    }
  for (const QString& prefix : proprietaryTypePrefixes())
    if (type.startsWith(prefix)) {
      console(QStringLiteral("🔮 [OBJECT] Type '%1' is PROPRIETARY content - treating as unknown")
                  .arg(PT::logName(type)));
      return false;
    }
  // A type that resolves is judged by its family alone. The legacy names below are consulted just
  // for those that do not resolve.
  if (PT::resolves(type)) {
    if (PT::conformsToStandardFamily(type)) return true;
    console(
        QStringLiteral("🔮 [OBJECT] Type '%1' resolved but doesn't conform to standard families")
            .arg(PT::logName(type)));
    return false;
  }
  for (const QString& prefix : legacyPrefixes)
    if (type.startsWith(prefix)) return true;
  console(
      QStringLiteral("🔮 [OBJECT] Type '%1' UNKNOWN - can't resolve and not in legacy allowlist")
          .arg(PT::logName(type)));
  return false;
}

// Picks one kind for the whole clipboard by a fixed order: file, PDF, image, rich text, plain
// text. A copy that offers both HTML and a PNG is therefore an "image".
std::optional<QString> PasteboardCapture::primaryContentType(const QList<PasteboardItem>& items) {
  // Goes through all the items for one kind before the next kind is tried, so the order of the
  // kinds outweighs the order of the items. Types that do not resolve are passed over, apart from
  // the file URL type.
  auto pass = [&](const std::function<bool(const QString&)>& test) {
    for (const PasteboardItem& item : items)
      for (const QString& type : item.types())
        if ((type == PT::fileURL || PT::resolves(type)) && test(type)) return true;
    return false;
  };
  if (pass(PT::conformsToFileURL)) return QStringLiteral("fileURL");
  // When an item carries this type, the PDF beside it is not taken as the main content, and the
  // search goes on to image and text.
  bool hasDataObject = false;
  for (const PasteboardItem& item : items)
    if (item.hasType(PT::microsoftDataObject)) hasDataObject = true;
  if (!hasDataObject && pass(PT::conformsToPDF)) return QStringLiteral("pdf");
  if (pass(PT::conformsToImage)) return QStringLiteral("image");
  if (pass([](const QString& t) { return PT::conformsToRTF(t) || PT::conformsToHTML(t); }))
    return QStringLiteral("richText");
  if (pass(PT::conformsToPlainText)) return QStringLiteral("text");
  return std::nullopt;
}

std::optional<QByteArray> PasteboardCapture::convertPDFToPNG(const QByteArray& pdf) {
  // Poppler reads from a file synchronously; the file lives in our private temporary folder.
  QString error;
  // The file is removed at the end of the function. No return may be put between here and there
  // without removing it too.
  const std::optional<QString> path = TemporaryFileArea::writeNewFile(
      TemporaryFileArea::Purpose::pasteboardCopy, QStringLiteral("pdf"), pdf, &error);
  if (!path) {
    console(QStringLiteral("🔮 [PDF] The PDF data does not open"));
    return std::nullopt;
  }
  std::optional<QByteArray> png;
  // Twice the page's size in points, the long side capped so a huge page cannot exhaust memory.
  const PdfFirstPage page = PdfPages::firstPage(*path, [](QSizeF points) {
    // A page of 600 x 800 points asks for 1200 x 1600 pixels if the cap allows 1600. When the
    // doubled long side is four times the cap, the scale drops from 2.0 to 0.5 and the long side
    // lands on the cap. The lower bound of 1 keeps a very narrow page from getting a width of 0.
    double scale = 2.0;
    const double longSide = std::max(points.width(), points.height()) * scale;
    if (longSide > kMaxPDFRenderSide) scale *= kMaxPDFRenderSide / longSide;
    return QSize(std::max(1, int(std::floor(points.width() * scale))),
                 std::max(1, int(std::floor(points.height() * scale))));
  });
  if (page.status == PdfFirstPage::Status::unavailable) {
    // Its reason was warned about once, in English, when the library was looked for.
    console(QStringLiteral("🔮 [PDF] No PDF library: the page is not drawn"));
  } else if (page.status == PdfFirstPage::Status::unreadable) {
    console(QStringLiteral("🔮 [PDF] The PDF data does not open"));
  } else if (page.status == PdfFirstPage::Status::noPages) {
    console(QStringLiteral("🔮 [PDF] PDF has no pages"));
  } else {
    // The page may count as readable and still come without an image, so this is tested
    // separately.
    if (!page.image.isNull()) {
      // The page is painted over white, as its image may have transparent parts that would
      // otherwise stay transparent in the PNG. The painter has to end before the canvas is saved.
      QImage canvas(page.image.size(), QImage::Format_ARGB32);
      canvas.fill(Qt::white);
      QPainter painter(&canvas);
      painter.drawImage(0, 0, page.image);
      painter.end();
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (canvas.save(&buffer, "PNG")) png = bytes;
    }
    if (!png) console(QStringLiteral("🔮 [PDF] Failed to convert image to PNG"));
  }
  // Every outcome after the file was written comes through here, including the failed ones.
  QFile::remove(*path);
  return png;
}

// Decides whether the clipboard is kept as a whole, with its raw representations, or handled as an
// ordinary kind. It returns with `handled` untouched when the feature is off, when there are no
// items or when every type is standard. Otherwise it either captures the representations itself or
// hands over to objectBypass.
PasteboardCapture::Reader PasteboardCapture::objectCapture(const Context& context, bool* handled) {
  const bool enabled = Settings::enableObjectCopyPaste.get();
  console(QStringLiteral("🔮 [OBJECT] Object support enabled: ") + boolText(enabled));
  if (!enabled) return Reader::none;
  const QList<PasteboardItem> items = m_pasteboard.pasteboardItems();
  if (items.isEmpty()) return Reader::none;

  console(QStringLiteral("🔮 [OBJECT] Scanning the clipboard's items (classified by type)..."));
  // The types of all the items are pooled, so the decision below is made for the whole clipboard
  // and not item by item.
  QStringList standardTypes, unknownTypes;
  for (qsizetype index = 0; index < items.size(); ++index) {
    const QStringList types = items.at(index).types();
    console(QStringLiteral("🔮 [OBJECT] Item %1 has %2 types:").arg(index).arg(types.size()));
    for (const QString& type : types) {
      const bool standard = isStandardPasteboardType(type);
      console(QStringLiteral("🔮 [OBJECT]   - %1 [%2]")
                  .arg(PT::logName(type), standard ? QStringLiteral("standard") : QStringLiteral("UNKNOWN")));
      (standard ? standardTypes : unknownTypes).append(type);
    }
  }
  console(QStringLiteral("🔮 [OBJECT] Classification: hasUnknownTypes=") +
          boolText(!unknownTypes.isEmpty()));
  console(QStringLiteral("🔮 [OBJECT]   Standard: %1, Unknown: %2")
              .arg(standardTypes.size())
              .arg(unknownTypes.size()));
  if (unknownTypes.isEmpty()) {
    console(QStringLiteral("🔮 [OBJECT] ❌ No unknown types - falling through to standard handlers"));
    return Reader::none;
  }
  console(QStringLiteral("🔮 [OBJECT]   Unknown types: ") + PT::logNames(unknownTypes));

  // A proprietary type settles it in favour of an object, even beside ordinary content. Failing
  // that, a main standard kind or readable TIFF or PNG data settles it against. The share of
  // unknown types decides just when neither is found.
  bool capture = false;
  if (containsProprietaryType(unknownTypes)) {
    console(QStringLiteral("🔮 [OBJECT] ✅ Detected proprietary app content - treating as object"));
    capture = true;
  } else if (const auto primary = primaryContentType(items)) {
    console(QStringLiteral(
                "🔮 [OBJECT] Found primary standard content type: %1 - bypassing object handling")
                .arg(PT::logName(*primary)));
  } else if (m_pasteboard.canReadItemWithDataConformingToTypes({PT::tiff, PT::png})) {
    console(
        QStringLiteral("🔮 [OBJECT] Has standard image data with unknown metadata types - bypassing "
                       "object handling"));
  } else {
    // With 1 unknown type out of 5 the ratio is 0.2 and the copy is handled as standard; with 2
    // out of 5 it is 0.4 and the copy becomes an object.
    const double ratio = double(unknownTypes.size()) /
                         double(std::max<qsizetype>(1, standardTypes.size() + unknownTypes.size()));
    if (ratio < 0.3)
      console(QStringLiteral("🔮 [OBJECT] Low unknown type ratio (%1%) - bypassing object handling")
                  .arg(QString::asprintf("%.1f", ratio * 100.0)));
    else
      capture = true;
  }
  if (!capture) return objectBypass(context, handled);

  // Every representation of every item, together within the limit.
  PasteboardRepresentations map;
  // Counts the bytes kept so far over all the items, since the limit applies to their sum.
  qint64 total = 0;
  for (const PasteboardItem& item : items)
    for (const QString& type : item.types()) {
      // Our own marker describes a write to the clipboard and is no part of the content, so it is
      // not stored with the item.
      if (type == PT::zelkoraMetadata) continue;
      const std::optional<QByteArray> data = item.dataForType(type);
      if (!data) continue;
      // A representation that does not fit is left out by itself, and smaller ones after it are
      // still taken. With 40, 20 and 5 MB against a limit of 50 MB, the first and the last are
      // kept.
      if (total + data->size() > kObjectRepresentationLimit) {
        console(
            QStringLiteral("⚠️ [OBJECT] Skipping %1 - would exceed 50MB limit").arg(PT::logName(type)));
        continue;
      }
      map.insert(type, *data);
      total += data->size();
    }
  // Nothing could be read or nothing fitted, so the copy gets a second chance as an ordinary kind.
  if (map.isEmpty()) return objectBypass(context, handled);
  console(QStringLiteral("🔮 [OBJECT] ✅ Captured %1 representations (%2KB)")
              .arg(map.size())
              .arg(total / 1024));

  // The text is cleaned and transformed as the item is added.
  const std::optional<QString> text = m_pasteboard.stringForType(PT::string);
  // The picture that stands for the object. A PDF is drawn only when no image can be read, because
  // that takes a temporary file and a rendering.
  std::optional<QByteArray> image = extractBestImageData(m_pasteboard);
  std::optional<QString> format;
  if (image) {
    format = StoredImage::formatName(*image);
  } else {
    console(QStringLiteral("🔮 [OBJECT] No standard image found, checking for PDF..."));
    const std::optional<QByteArray> pdf = m_pasteboard.dataForType(PT::pdf);
    if (!pdf) {
      console(QStringLiteral("🔮 [OBJECT] No PDF data found either"));
    } else {
      console(QStringLiteral("🔮 [OBJECT] Found PDF data (%1 bytes), converting to image...")
                  .arg(pdf->size()));
      if (const auto png = convertPDFToPNG(*pdf)) {
        console(
            QStringLiteral("🔮 [OBJECT] ✅ Converted PDF to PNG image (%1 bytes)").arg(png->size()));
        image = png;
        format = QStringLiteral("PNG");
      } else {
        console(QStringLiteral("🔮 [OBJECT] ❌ Failed to convert PDF to image"));
      }
    }
  }
  // Text made up of blanks alone does not count as text for the display decision, although it is
  // still stored with the item.
  const bool hasText = text && !ContentSignature::trimWhitespaceAndNewlines(*text).isEmpty();
  const bool hasImage = image.has_value();
  console(QStringLiteral("🔮 [OBJECT] Fallback content: hasText=%1, hasImage=%2")
              .arg(boolText(hasText), boolText(hasImage)));
  if (!context.isConcealedContent) {
    const QString preview = text ? summary(*text) : QStringLiteral("(none)");
    console(QStringLiteral("🔮 [OBJECT] Text preview: ") + preview);
  }
  // Just the log line below uses this value. The item is given the text, the image and the
  // representations, not the decision.
  const bool asObject = hasImage || !hasText;
  console(
      QStringLiteral("🔮 [OBJECT] UI Decision: shouldDisplayAsObject = %1 (display as %2)")
          .arg(boolText(asObject), asObject ? QStringLiteral("OBJECT") : QStringLiteral("TEXT")));

  // Taken once, before the builder: with a transformation running on the worker, the builder is
  // called after this function has returned and needs its own copies of everything.
  const ClipboardItem::Basics itemBasics = basics(context);
  if (text && !text->isEmpty()) {
    // The builder leaves the clear-formatting flag aside. The captured representations stay as
    // they were copied, and only the plain text is the processed one.
    addTransformed(*text, context, true,
                   [itemBasics, map, image, format](const QString& processed, bool) {
                     return ClipboardItem::initWithRepresentations(itemBasics, map, processed,
                                                                   std::nullopt, image, format);
                   });
  } else {
    // Without text there is nothing to clean or transform, so the item is built and added at once.
    add(ClipboardItem::initWithRepresentations(itemBasics, map, text, std::nullopt, image, format),
        context, true);
  }
  // The host is given the text as it was copied, not as it was processed, which may not even have
  // happened yet.
  if (text)
    m_host.didCopyText(*text, context.sourceBundleIdentifier, context.suppressPreview);
  else if (image)
    m_host.didCopyImage(context.sourceBundleIdentifier, context.suppressPreview);
  *handled = true;
  return Reader::object;
}

// The form for a single file. lookAtFiles returns one look for each URL it is given, so first()
// has an element.
QUrl PasteboardCapture::makeSecurityScopedBookmark(const QUrl& url) {
  return securedURL(url, lookAtFiles({url}).first());
}

// The result has the same length and order as `files`. A file that cannot be resolved keeps its
// place, with an error and no resolution, so callers can pair the two lists by index.
QList<Pasteboard::FileLook> PasteboardCapture::lookAtFiles(const QList<QUrl>& files) {
  const size_t count = size_t(files.size());
  QList<Pasteboard::FileLook> looks(files.size());
  // The pointer is taken before the work is split up, because calling data() on a list that is not
  // constant may detach it. Each index is then written by one chunk alone, so no lock is needed.
  Pasteboard::FileLook* const out = looks.data();
  forEachChunkInParallel(count, 1024, count > 2048 ? 8 : 1, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      Pasteboard::FileLook& look = out[i];
      const QUrl& url = files.at(qsizetype(i));
      const QString path = url.toLocalFile();
      // When the resolved path equals the given one the URL is kept as it came; otherwise a new
      // URL is made from the resolved path.
      look.resolution = FileBookmark::resolveNew(path, &look.error);
      if (look.resolution)
        look.url = path == look.resolution->path ? url : QUrl::fromLocalFile(look.resolution->path);
    }
  });
  return looks;
}

// Replaces the URLs in place with those of the resolved files; a file that failed keeps the URL it
// came with, so length and order do not change. Looks made earlier are used only when their number
// matches, since they are paired with the URLs by index. Otherwise the files are looked at here.
void PasteboardCapture::makeSecurityScopedBookmarks(
    QList<QUrl>& urls, const std::optional<QList<Pasteboard::FileLook>>& looks) {
  // Each file is looked at once, with the reading where the pasteboard did so; access to them
  // all starts at once here.
  const QList<Pasteboard::FileLook> made =
      looks && looks->size() == urls.size() ? *looks : lookAtFiles(urls);
  QStringList accessed;
  accessed.reserve(made.size());
  for (const Pasteboard::FileLook& look : made)
    if (look.resolution) accessed.append(look.resolution->path);
  // Gets the paths of the resolved files in a single call; the ones that failed are not in the
  // list.
  FileBookmark::startAccessing(accessed);
  for (qsizetype i = 0; i < urls.size(); ++i) {
    const Pasteboard::FileLook& look = made.at(i);
    if (!look.resolution) {
      debug([&] {
        return QStringLiteral("Failed to keep a reference to ") + LogText::file(urls.at(i)) +
               QStringLiteral(": ") + look.error;
      });
      continue;
    }
    debug([&] {
      return QStringLiteral("Keeping a reference to the copied file: ") +
             LogText::file(look.url);
    });
    urls[i] = look.url;
  }
}

// The resolved URL is returned only when access to the file could be started. In the two other
// cases the caller goes on with the URL as it was copied, so a failure here does not lose the
// copy.
QUrl PasteboardCapture::securedURL(const QUrl& url, const Pasteboard::FileLook& look) {
  if (!look.resolution) {
    debug([&] {
      return QStringLiteral("Failed to keep a reference to ") + LogText::file(url) +
             QStringLiteral(": ") + look.error;
    });
    return url;
  }
  if (FileBookmark::startAccessing(look.resolution->path)) {
    debug([&] {
      return QStringLiteral("Keeping a reference to the copied file: ") +
             LogText::file(look.url);
    });
    return look.url;
  }
  debug([&] { return QStringLiteral("Failed to open the copied file: ") + LogText::summary(url.path().size(), QStringLiteral("path")); });
  return url;
}

// Builds an item for the main standard kind without storing the raw representations. Whatever
// cannot be built here falls through with `handled` still false, so the ordinary readers in
// runReaders get the same change next.
PasteboardCapture::Reader PasteboardCapture::objectBypass(const Context& context, bool* handled) {
  console(
      QStringLiteral("🔮 [OBJECT] ⏭️ Bypassing object handling - handling as standard type (no "
                     "representations "
                     "attached for speed)"));
  auto fallThrough = [] {
    console(QStringLiteral(
        "🔮 [OBJECT] Falling through to standard handlers (representations not attached)"));
    return Reader::none;
  };
  const QList<PasteboardItem> items = m_pasteboard.pasteboardItems();
  // Worked out again because some callers have no main kind: a copy with few unknown types, or an
  // object of which no representation could be kept.
  const std::optional<QString> primary = primaryContentType(items);
  if (!primary) return fallThrough();
  console(QStringLiteral("🔮 [OBJECT] Primary content type: ") + *primary);

  if (*primary == QLatin1String("fileURL")) {
    // The kind is named after files, but the URLs read may include web links, so the local ones
    // are picked out. If there are none, fileCapture deals with the link.
    QList<QUrl> files;
    for (const QUrl& url : m_pasteboard.readURLs(false))
      if (url.isLocalFile()) files.append(url);
    if (files.size() == 1) {
      const QUrl url = makeSecurityScopedBookmark(files.first());
      // The item refers to the file alone here; its bytes are not read as fileCapture does for a
      // file that is not an image.
      add(ClipboardItem::initWithFile(basics(context), url), context, true);
      console(QStringLiteral("🔮 [OBJECT] ✅ Created single file item (fast path)"));
      m_host.didCopyFiles({url}, context.sourceBundleIdentifier, context.suppressPreview);
      *handled = true;
      return Reader::objectSingleFile;
    }
    if (files.size() > 1)
      console(
          QStringLiteral(
              "🔮 [OBJECT] ⏭️ Multiple files (%1) - falling through to standard handler for "
              "security-scoped handling")
              .arg(files.size()));
    return fallThrough();
  }
  if (*primary == QLatin1String("pdf")) {
    const std::optional<QByteArray> pdf = m_pasteboard.dataForType(PT::pdf);
    if (!pdf) return fallThrough();
    // The file goes to our private temporary folder, created exclusively.
    const QString name = QStringLiteral("Clipboard-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                         QStringLiteral(".pdf");
    QString error;
    // The file is not removed here, because the item refers to it by its URL. The random part of
    // the name keeps two PDF copies from asking for the same file.
    const std::optional<QString> path = TemporaryFileArea::writeFile(
        TemporaryFileArea::Purpose::pasteboardCopy, name, *pdf, &error);
    if (!path) {
      console(QStringLiteral("🔮 [OBJECT] ❌ Failed to write PDF to temp file: ") + error);
      return fallThrough();
    }
    const QUrl url = QUrl::fromLocalFile(*path);
    // The item is given the bytes as well as the URL, so it does not rest on the temporary file
    // alone.
    add(ClipboardItem::initWithFile(basics(context), url, *pdf), context, true);
    console(QStringLiteral("🔮 [OBJECT] ✅ Created PDF file item (fast path)"));
    m_host.didCopyFiles({url}, context.sourceBundleIdentifier, context.suppressPreview);
    *handled = true;
    return Reader::objectPDF;
  }
  if (*primary == QLatin1String("image")) {
    const std::optional<QByteArray> image = extractBestImageData(m_pasteboard);
    if (!image) return fallThrough();
    // Bytes that do not decode would make an item without a picture, so the change is left to the
    // ordinary readers.
    if (!isDecodableImage(*image)) {
      console(QStringLiteral("🔮 [OBJECT] ❌ Image data does not decode"));
      return fallThrough();
    }
    const QString format = StoredImage::formatName(*image);
    std::optional<QUrl> fileURL;
    if (!items.isEmpty())
      if (const auto data = items.first().dataForType(PT::fileURL))
        fileURL = fileURLFromText(*data);
    ClipboardItemPtr item;
    // When the first item names a file, the copy becomes a file item that carries the clipboard's
    // picture as its image data. Otherwise it is an item made of the picture alone.
    if (fileURL) {
      item = ClipboardItem::initWithFile(basics(context), *fileURL);
      item->setOriginalImageData(*image);
      item->setOriginalImageFormat(format);
      item->setStoredImageDataSize(image->size());
    } else {
      item = ClipboardItem::initWithRepresentations(basics(context), std::nullopt, std::nullopt,
                                                    std::nullopt, *image, format);
    }
    add(item, context, true);
    console(QStringLiteral("🔮 [OBJECT] ✅ Created image item (fast path), sourceApp: ") +
            context.sourceBundleIdentifier.value_or(QStringLiteral("none")));
    m_host.didCopyImage(context.sourceBundleIdentifier, context.suppressPreview);
    *handled = true;
    return Reader::objectImage;
  }
  if (*primary == QLatin1String("richText") || *primary == QLatin1String("text")) {
    const std::optional<QString> text = m_pasteboard.stringForType(PT::string);
    std::optional<QByteArray> rtf = m_pasteboard.dataForType(PT::rtf);
    // A copy that has only RTF falls through here; textHandler can still extract its text.
    if (!text || text->isEmpty()) return fallThrough();
    // The RTF and the rich kinds are read now and captured by value. The builder may run on a
    // later turn, when the clipboard can hold something else.
    addTransformed(*text, context, true,
                   [itemBasics = basics(context), original = *text, rtf,
                    kinds = richKindsOfCopy(context)](const QString& processed,
                                                      bool clearFormatting) {
                     // Formatting no longer matches a changed text.
                     const bool keepsFormatting = !clearFormatting && processed == original;
                     ClipboardItemPtr item = ClipboardItem::initWithText(
                         itemBasics, processed, keepsFormatting ? rtf : std::nullopt);
                     if (keepsFormatting && kinds) item->setRawPasteboardRepresentations(kinds);
                     return item;
                   });
    m_host.didCopyText(*text, context.sourceBundleIdentifier, context.suppressPreview);
    console(*primary == QLatin1String("richText")
                ? QStringLiteral("🔮 [OBJECT] ✅ Created rich text item (fast path)")
                : QStringLiteral("🔮 [OBJECT] ✅ Created text item (fast path)"));
    *handled = true;
    return Reader::objectText;
  }
  console(
      QStringLiteral("🔮 [OBJECT] Unknown primary type: %1 - falling through to standard handlers")
          .arg(*primary));
  return fallThrough();
}

// Images -----------------------------------------------------------------------------------------

PasteboardCapture::Reader PasteboardCapture::firstImageCheck(const Context& context,
                                                             bool* handled) {
  // A change with URLs is left to the file and link readers. Without this, a copied file that also
  // offers a preview picture would be stored as that picture.
  if (!m_pasteboard.readURLs(true).isEmpty()) return Reader::none;
  if (!canReadImage()) {
    debug([] {
      return QStringLiteral("🔍 [CLIPBOARD DEBUG] ❌ First image check: no image/tiff or image/png offered");
    });
    return Reader::none;
  }
  debug([] {
    return QStringLiteral(
        "🔍 [CLIPBOARD DEBUG] → Entering first image check (web images with URLs)");
  });
  const std::optional<QByteArray> image = extractBestImageData(m_pasteboard);
  if (!image) {
    debug([] {
      return QStringLiteral(
          "🔍 [CLIPBOARD DEBUG] ❌ Could not read image data from the clipboard in first check");
    });
    return Reader::none;
  }
  // Returns without setting `handled`, so the readers that follow still get their turn.
  if (!isDecodableImage(*image)) {
    debug([] {
      return QStringLiteral("🔍 [CLIPBOARD DEBUG] ❌ First image check: image data does not decode");
    });
    return Reader::none;
  }
  const QString format = StoredImage::formatName(*image);

  std::optional<QUrl> webSourceURL;
  const std::optional<QString> urlString = m_pasteboard.stringForType(PT::url);
  if (urlString && !urlString->isEmpty()) {
    const QUrl url(*urlString);
    if (url.isValid()) webSourceURL = url;
  } else if (const auto text = m_pasteboard.stringForType(PT::string);
             text && !text->isEmpty() &&
             (text->toLower().startsWith(QLatin1String("http://")) ||
              text->toLower().startsWith(QLatin1String("https://")))) {
    const QUrl url(*text);
    if (url.isValid()) webSourceURL = url;
  }
  static const QStringList chrome = {"com.google.Chrome", "com.google.Chrome.beta",
                                     "com.google.Chrome.dev"};
  // An image from one of these browsers is handled as a web image even when no address came with
  // it.
  const bool isBrowser = context.isSafari || (context.sourceBundleIdentifier &&
                                              chrome.contains(*context.sourceBundleIdentifier));
  debug([&] {
    return QStringLiteral("🔍 [CLIPBOARD DEBUG] Web image check: webSourceURL=") +
           (webSourceURL ? LogText::link(webSourceURL->toString()) : QStringLiteral("none")) +
           QStringLiteral(", isBrowser=") + boolText(isBrowser);
  });

  ClipboardItemPtr item;
  // A web image keeps its picture and its address. Text that came along is not stored, unlike in
  // the branch below.
  if (webSourceURL || isBrowser) {
    debug([] {
      return QStringLiteral("🔍 [CLIPBOARD DEBUG] ✅ Creating web image item and returning early");
    });
    item = ClipboardItem::initWithRepresentations(basics(context), std::nullopt, std::nullopt,
                                                  std::nullopt, *image, format, std::nullopt,
                                                  webSourceURL);
  } else {
    std::optional<QUrl> fileURL;
    const QList<PasteboardItem> items = m_pasteboard.pasteboardItems();
    if (!items.isEmpty())
      if (const auto data = items.first().dataForType(PT::fileURL))
        fileURL = fileURLFromText(*data);
    const std::optional<QString> text = m_pasteboard.stringForType(PT::string);
    // Counted after trimming, in characters as the user sees them: " a " counts as 1 and is not
    // enough, while "ok" counts as 2 and is.
    const bool meaningfulText =
        text && graphemeCount(ContentSignature::trimWhitespaceAndNewlines(*text)) >= 2;
    // Both conditions are needed to store text and picture together. Plain text beside a picture
    // without RTF does not count, and the picture is stored alone.
    const bool richText = m_pasteboard.dataForType(PT::rtf).has_value() ||
                          m_pasteboard.dataForType(PT::flatRTFD).has_value();
    if (fileURL) {
      item = ClipboardItem::initWithFile(basics(context), *fileURL);
      item->setOriginalImageData(*image);
      item->setOriginalImageFormat(format);
      item->setStoredImageDataSize(image->size());
    } else if (meaningfulText && richText) {
      debug([&] {
        return QStringLiteral(
                   "🔍 [IMAGE] Found text and an image on the clipboard — saving both (text: %1 chars)")
            .arg(graphemeCount(*text));
      });
      item = makeTextImageItem(m_pasteboard, *text, *image, format, context.sourceBundleIdentifier,
                               context.markConcealed);
    } else {
      item = ClipboardItem::initWithRepresentations(basics(context), std::nullopt, std::nullopt,
                                                    std::nullopt, *image, format);
    }
  }
  add(item, context, true);
  m_host.didCopyImage(context.sourceBundleIdentifier, context.suppressPreview);
  *handled = true;
  return Reader::firstImage;
}

// For copies whose image data is an icon family, which canReadImage leaves out. A change with URLs
// is passed on before `handled` is set, so icons offered with a copied file stay with fileCapture.
PasteboardCapture::Reader PasteboardCapture::icnsCheck(const Context& context, bool* handled) {
  if (!m_pasteboard.canReadItemWithDataConformingToTypes({PT::icns})) return Reader::none;
  if (!m_pasteboard.readURLs(true).isEmpty()) return Reader::none;
  *handled = true;  // from here on the change ends in this check
  // From this point a failure ends the change without an item and without trying the text;
  // checkForChanges then asks droppedChangeReason for the cause.
  const std::optional<QByteArray> image = extractBestImageData(m_pasteboard);
  if (!image) {
    debug([] { return QStringLiteral("🔍 [IMAGE] ❌ Failed to read image data"); });
    return Reader::icns;
  }
  if (!isDecodableImage(*image)) {
    debug([] { return QStringLiteral("🔍 [IMAGE] ❌ The image data does not decode"); });
    return Reader::icns;
  }
  add(ClipboardItem::initWithRepresentations(basics(context), std::nullopt, std::nullopt,
                                             std::nullopt, *image, StoredImage::formatName(*image)),
      context, true);
  m_host.didCopyImage(context.sourceBundleIdentifier, context.suppressPreview);
  return Reader::icns;
}

// The last reader for image data. Unlike firstImageCheck it can make a stack out of several
// images, and it gives web addresses and browsers no part in the choice. It has no `handled` flag
// because runReaders returns its result directly.
PasteboardCapture::Reader PasteboardCapture::secondImageCheck(const Context& context) {
  debug([] {
    return QStringLiteral("🔍 [CLIPBOARD DEBUG] → Entering second image check (direct image data)");
  });
  const QList<PasteboardItem> items = m_pasteboard.pasteboardItems();
  if (items.size() >= 2) {
    QList<QImage> images;
    for (const PasteboardItem& item : items) {
      QImage image;
      // TIFF is tried first. PNG is used when the TIFF is missing or does not decode, so one bad
      // representation does not lose the image.
      for (const QString& type : {PT::tiff, PT::png}) {
        if (!item.hasType(type)) continue;
        if (const auto data = item.dataForType(type)) image = ImageBytes::decode(*data);
        if (!image.isNull()) break;
      }
      if (!image.isNull()) images.append(image);
    }
    // Items that do not decode are left out, so three items with one bad image still make a stack
    // of two. If fewer than two remain, the code below treats the clipboard as a single image.
    if (images.size() >= 2) {
      add(ClipboardItem::initWithImages(basics(context), images), context, true);
      m_host.didCopyImage(context.sourceBundleIdentifier, context.suppressPreview);
      return Reader::imageStack;
    }
  }
  const std::optional<QByteArray> image = extractBestImageData(m_pasteboard);
  if (!image) {
    debug([] { return QStringLiteral("🔍 [CLIPBOARD DEBUG] ❌ No single image data found"); });
    // The result names this reader although nothing was added; the counter in checkForChanges is
    // what notices that.
    return Reader::secondImage;
  }
  if (!isDecodableImage(*image)) {
    debug([] { return QStringLiteral("🔍 [CLIPBOARD DEBUG] ❌ Failed to validate image data"); });
    return Reader::secondImage;
  }
  const QString format = StoredImage::formatName(*image);
  std::optional<QUrl> fileURL;
  if (!items.isEmpty())
    if (const auto data = items.first().dataForType(PT::fileURL)) fileURL = fileURLFromText(*data);
  const std::optional<QString> text = m_pasteboard.stringForType(PT::string);
  const bool meaningfulText =
      text && graphemeCount(ContentSignature::trimWhitespaceAndNewlines(*text)) >= 2;
  const bool richText = m_pasteboard.dataForType(PT::rtf).has_value() ||
                        m_pasteboard.dataForType(PT::flatRTFD).has_value();
  ClipboardItemPtr item;
  if (fileURL) {
    item = ClipboardItem::initWithFile(basics(context), *fileURL);
    item->setOriginalImageData(*image);
    item->setOriginalImageFormat(format);
    item->setStoredImageDataSize(image->size());
    // The log gets the file in the form LogText::file gives it, not the raw URL.
    console(QStringLiteral("📷 [IMAGE CAPTURE] Created image item with file URL: %1, sourceApp: %2")
                .arg(LogText::file(*fileURL),
                     context.sourceBundleIdentifier.value_or(QStringLiteral("none"))));
  } else if (meaningfulText && richText) {
    item = makeTextImageItem(m_pasteboard, *text, *image, format, context.sourceBundleIdentifier,
                             context.markConcealed);
  } else {
    item = ClipboardItem::initWithRepresentations(basics(context), std::nullopt, std::nullopt,
                                                  std::nullopt, *image, format);
    console(QStringLiteral("📷 [IMAGE CAPTURE] Created image item, sourceApp: ") +
            context.sourceBundleIdentifier.value_or(QStringLiteral("none")));
  }
  add(item, context, false);  // this path leaves the signature as it was
  m_host.didCopyImage(context.sourceBundleIdentifier, context.suppressPreview);
  return Reader::secondImage;
}

// Files ------------------------------------------------------------------------------------------

const QStringList& PasteboardCapture::videoFileExtensions() {
  // This list decides which files fileCapture offers to captureVideo. isInlineDataKind asks
  // ClipboardItem's own list instead, so a new extension may have to be entered in both.
  static const QStringList extensions = {
      "mp4", "m4v",  "mov", "avi", "mkv", "wmv",  "flv", "webm", "mpeg", "mpg", "3gp", "3g2",
      "mts", "m2ts", "ts",  "vob", "ogv", "divx", "f4v", "rm",   "rmvb", "asf", "qt"};
  return extensions;
}

// Judged by the extension alone, without regard to case; the files are not opened. An empty list
// would give true, but fileCapture calls this with at least one file.
bool PasteboardCapture::allFilesAreImages(const QList<QUrl>& urls) {
  for (const QUrl& url : urls)
    if (!ImageKind::fileExtensions().contains(QFileInfo(url.path()).suffix().toLower()))
      return false;
  return true;
}

bool PasteboardCapture::isFileDataSyncEnabled() {
  return Settings::enableFileDataSync.get();
}

qint64 PasteboardCapture::maxFileDataSizeBytes() { return CopiedFile::dataLimitBytes(); }

// Goes by the extension too: a file without one, or with one outside the three lists, travels as a
// reference and not with its bytes.
bool PasteboardCapture::isInlineDataKind(const QString& path) {
  const QString extension = QFileInfo(path).suffix().toLower();
  return ImageKind::fileExtensions().contains(extension) ||
         ClipboardItem::audioFileExtensions().contains(extension) ||
         ClipboardItem::videoFileExtensions().contains(extension);
}

bool PasteboardCapture::isInHiddenFolderOfHome(const QString& path) {
  return CopiedFile::isInHiddenFolderOfHome(path);
}

// Returns the bytes of a local media file, or nothing. The tests go from the setting and the name
// to the reading, so a refused file is never opened here. Nothing is no error for the caller: the
// item is then made from the URL alone.
std::optional<QByteArray> PasteboardCapture::captureInlineFileData(const QUrl& url) {
  if (!url.isLocalFile()) return std::nullopt;
  const QString name = LogText::file(url);
  if (!isFileDataSyncEnabled()) {
    debug([&] {
      return QStringLiteral("⚠️ [FILE DATA] Inline file sync disabled, skipping ") + name;
    });
    return std::nullopt;
  }
  const QString path = url.toLocalFile();
  // Only media travel with their bytes, and nothing out of the home's hidden folders (keys,
  // keyrings, shell histories), whatever a clipboard owner names.
  if (!isInlineDataKind(path)) {
    debug([&] {
      return QStringLiteral(
                 "⚠️ [FILE DATA] Skipping data capture for a file that is not an image, "
                 "audio or video: ") +
             name;
    });
    return std::nullopt;
  }
  if (isInHiddenFolderOfHome(path)) {
    debug([&] {
      return QStringLiteral(
                 "⚠️ [FILE DATA] Skipping data capture for a file in a hidden folder: ") +
             name;
    });
    return std::nullopt;
  }
  const qint64 limit = maxFileDataSizeBytes();
  CopiedFile::Status status;
  // The limit is passed into the read, so the size and the bytes are judged in one call. The
  // status is looked at only when no data came back.
  std::optional<QByteArray> data = CopiedFile::read(path, limit, &status);
  if (data) return data;
  switch (status.refusal) {
    case CopiedFile::Refusal::notRegular:
      debug([&] {
        return QStringLiteral("⚠️ [FILE DATA] Skipping data capture for non-regular file: ") +
               name;
      });
      break;
    case CopiedFile::Refusal::tooLarge:
      debug([&] {
        return QStringLiteral("⚠️ [FILE DATA] %1 is %2 bytes, above inline sync limit (%3 bytes)")
            .arg(name)
            .arg(status.size)
            .arg(limit);
      });
      break;
    case CopiedFile::Refusal::unreadable:
      debug([&] {
        return QStringLiteral("⚠️ [FILE DATA] Failed to read ") + name + QStringLiteral(": ") +
               status.reason;
      });
      break;
    default:
      debug([&] {
        return QStringLiteral("⚠️ [FILE DATA] Skipping data capture for ") + name +
               QStringLiteral(": ") + CopiedFile::describe(status);
      });
      break;
  }
  return std::nullopt;
}

// Takes any change that has URLs. Pictures, a single other file, a video and a group of files each
// get their own kind of item, and a clipboard with web links alone goes to addWebLink.
PasteboardCapture::Reader PasteboardCapture::fileCapture(const Context& context, bool* handled) {
  debug([] { return QStringLiteral("🔍 [CLIPBOARD DEBUG] → Entering file URL check"); });
  const QList<QUrl> urls = m_pasteboard.readURLs(false);
  if (urls.isEmpty()) return Reader::none;
  // Once there is a local file, web links among the URLs are dropped. When there is none, only the
  // first link is stored.
  QList<QUrl> files;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) files.append(url);
  *handled = true;
  if (files.isEmpty()) return addWebLink(context, urls.first());

  // Keeps the URLs as they were copied, because the next call may replace those in `files` with
  // resolved ones, and the data read ahead is asked for by the copied URL.
  const QList<QUrl> copied = files;
  makeSecurityScopedBookmarks(files, m_pasteboard.readAheadFileLooks());
  ClipboardItemPtr item;
  bool recordSignature = false;
  if (allFilesAreImages(files)) {
    const QFileInfo first(files.first().toLocalFile());
    if (files.size() == 1) {
      item = ClipboardItem::initWithFile(basics(context), files.first());
      // The format is the file's extension, not something read from its contents.
      item->setOriginalImageFormat(first.suffix().toLower());
    } else {
      item = ClipboardItem::initWithFiles(basics(context), files);
    }
    // For several images this is the size of the first file alone, and it stays unset when that
    // file does not exist.
    if (first.exists()) item->setStoredImageDataSize(first.size());
    recordSignature = true;
  } else if (files.size() == 1) {
    debug([&] {
      return QStringLiteral("Handling single copied non-image file: ") +
             LogText::file(files.first());
    });
    // Read with the change, off the GUI thread, where the pasteboard does so.
    const std::optional<std::optional<QByteArray>> readAhead =
        m_pasteboard.readAheadFileData(copied.first());
    // The two levels of optional differ. An empty outer one means the pasteboard did not read the
    // file ahead, so it is read here. A set outer one holding nothing means it was tried without a
    // result, and it is not tried again.
    const std::optional<QByteArray> data =
        readAhead ? *readAhead : captureInlineFileData(files.first());
    if (data)
      debug([&] {
        return QStringLiteral("💾 [FILE DATA] Captured %1 bytes for cloud database sync")
            .arg(data->size());
      });
    else
      debug([] {
        return QStringLiteral(
            "⚠️ [FILE DATA] File data not captured (likely too large or inaccessible); will fall "
            "back to bookmark-only sync");
      });
    const bool video = videoFileExtensions().contains(
        QFileInfo(files.first().path()).suffix().toLower());
    // When captureVideo takes the file, it adds the item later, so no item is added here. When it
    // declines, the video is stored as a file below.
    if (video && captureVideo(context, files.first(), data)) {
      m_host.didCopyFiles(files, context.sourceBundleIdentifier, context.suppressPreview);
      return Reader::video;
    }
    item = ClipboardItem::initWithFile(basics(context), files.first(), data);
    // A video is the one kind of non-image file whose signature is recorded on this path; it
    // matches what captureVideo does for the others.
    recordSignature = video;
  } else {
    debug([] { return QStringLiteral("Handling multiple copied files as a generic file stack."); });
    item = ClipboardItem::initWithFiles(basics(context), files);
  }
  add(item, context, recordSignature);
  m_host.didCopyFiles(files, context.sourceBundleIdentifier, context.suppressPreview);
  return Reader::files;
}

// An empty image or a failed encoding gives nothing, so a caller never receives an empty array in
// place of a picture.
std::optional<QByteArray> PasteboardCapture::jpegThumbnailData(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", 85) || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

// Returns false when the host cannot take an item after the tick, and nothing has been done by
// then. With true the callback owes the item: it adds one whether or not a thumbnail came.
bool PasteboardCapture::captureVideo(const Context& context, const QUrl& url,
                                     const std::optional<QByteArray>& fileData) {
  // The item is built once the thumbnail attempt ends, after this tick: the host must take
  // items that late, else the video is captured as its file at once.
  std::function<void(const ClipboardItemPtr&)> addLater = m_host.laterItemAdder();
  // Fetched before the extraction starts, so the callback holds its own way to the host and does
  // not use this object.
  if (!addLater) return false;
  debug([] { return QStringLiteral("🎬 [VIDEO] Detected video file, extracting thumbnail..."); });
  // The change's signature is recorded now rather than once the item exists, since the state of
  // this tick does not outlive it.
  if (context.signature) recordPasteboardSignature(context.signature);

  // Taken now, while the context exists. It also starts the icon lookup, whose future travels
  // along in the copy.
  const ClipboardItem::Basics itemBasics = basics(context);
  const auto videoThumbnail =
      requireService(m_services.videoThumbnail, "PasteboardCapture", "videoThumbnail service");
  videoThumbnail(
      url, kVideoThumbnailTimeLimit, [url, itemBasics, fileData, addLater](const QImage& image) {
        ClipboardItem::Basics basics = itemBasics;
        // The item's date is the moment the thumbnail attempt ended, not the moment of the copy.
        basics.date = Clock::shared().now();
        ClipboardItemPtr item;
        if (image.isNull()) {
          debug([] {
            return QStringLiteral(
                "🎬 [VIDEO] ⚠️ Thumbnail extraction failed, falling back to file-only item");
          });
          // Without a thumbnail the item takes the file's bytes, if they were captured. With one
          // it is built from the URL and the thumbnail becomes its image data.
          item = ClipboardItem::initWithFile(basics, url, fileData);
        } else {
          debug([] { return QStringLiteral("🎬 [VIDEO] ✅ Thumbnail extracted successfully"); });
          item = ClipboardItem::initWithFile(basics, url);
          if (const std::optional<QByteArray> jpeg = jpegThumbnailData(image)) {
            item->setOriginalImageData(*jpeg);
            item->setOriginalImageFormat(QStringLiteral("jpg"));
            item->setStoredImageDataSize(jpeg->size());
            debug([&] {
              return QStringLiteral("🎬 [VIDEO] Stored thumbnail data: %1 bytes").arg(jpeg->size());
            });
          }
        }
        addLater(item);
      });
  return true;
}

// Links and text ---------------------------------------------------------------------------------

std::optional<QString> PasteboardCapture::copiedLinkText(const QUrl& url) {
  // The items are searched as the URL objects were read from them: a uri-list's lines first,
  // else the item's URL or plain text.
  const QList<PasteboardItem> items = m_pasteboard.pasteboardItems();
  // Looks for the text that gave this URL, comparing by parsed URL rather than by characters, so a
  // different spelling of the same link is still found. Nothing is returned when no item has it,
  // and addWebLink then uses the encoded form.
  for (const PasteboardItem& item : items) {
    if (item.hasType(PT::fileURL)) {
      if (const auto data = item.dataForType(PT::fileURL))
        for (const QByteArray& line : data->split('\n')) {
          // Lines of a uri-list end in a carriage return and a line feed; splitting at the line
          // feed leaves the carriage return, which would stop the strict parser from matching.
          const QByteArray trimmed = line.trimmed();
          if (QUrl::fromEncoded(trimmed, QUrl::StrictMode) != url) continue;
          // The owner's plain text of the same link is what it pastes elsewhere.
          if (const auto text = item.stringForType(PT::string);
              text && QUrl(text->trimmed(), QUrl::StrictMode) == url)
            return *text;
          return QString::fromUtf8(trimmed);
        }
      // An item with a uri-list is judged by its lines alone; its URL and text types are not
      // searched separately.
      continue;
    }
    for (const QString& type : {PT::url, PT::string}) {
      if (!item.hasType(type)) continue;
      const std::optional<QString> text = item.stringForType(type);
      if (text && QUrl(text->trimmed(), QUrl::StrictMode) == url) return *text;
    }
  }
  return std::nullopt;
}

PasteboardCapture::Reader PasteboardCapture::addWebLink(const Context& context, const QUrl& url) {
  // The encoded form goes to the host's notice and serves as the fallback for the stored text.
  const QString absolute = url.toString(QUrl::FullyEncoded);
  // The link is stored as it was copied (case, non-ASCII, blanks): the URL object only served to
  // recognise it.
  const QString copied = copiedLinkText(url).value_or(absolute);
  if (!context.isConcealedContent)
    debug([&] {
      return QStringLiteral("Handling a web URL: ") + LogText::link(copied);
    });
  // The signature is not recorded for a web link, unlike in urlTypeCheck and textHandler.
  addTransformed(copied, context, false,
                 [itemBasics = basics(context)](const QString& text, bool) {
                   return ClipboardItem::initWithText(itemBasics, text);
                 });
  m_host.didCopyText(absolute, context.sourceBundleIdentifier, context.suppressPreview);
  return Reader::webLink;
}

PasteboardCapture::Reader PasteboardCapture::urlTypeCheck(const Context& context, bool* handled) {
  // Only copies from these two sources are stored by their URL type. For others the change goes on
  // to the image and text readers.
  if (!context.isSafari && !context.isMessages) return Reader::none;
  const std::optional<QString> string = m_pasteboard.stringForType(PT::url);
  if (!string || string->isEmpty()) return Reader::none;
  addTransformed(*string, context, true,
                 [itemBasics = basics(context)](const QString& text, bool) {
                   return ClipboardItem::initWithText(itemBasics, text);
                 });
  m_host.didCopyText(*string, context.sourceBundleIdentifier, context.suppressPreview);
  *handled = true;
  return Reader::urlType;
}

// The last step of runReaders when no image is offered. The plain text is used if there is any,
// otherwise the text of the RTF; with neither, nothing is added. The text then goes through
// limiting, cleaning and transforming before the item is built.
PasteboardCapture::Reader PasteboardCapture::textHandler(const Context& context) {
  debug([] { return QStringLiteral("🔍 [CLIPBOARD DEBUG] → Entering text handler (last resort)"); });
  std::optional<QString> string = m_pasteboard.stringForType(PT::string);
  if (string && !context.isConcealedContent)
    debug([&] {
      return QStringLiteral("🔍 [CLIPBOARD DEBUG] Text from the clipboard: ") +
             summary(*string);
    });
  // Such a text is treated as missing, so that the RTF beside it, if there is any, can supply the
  // text.
  if (string && isInternalDebugString(*string)) {
    debug([] {
      return QStringLiteral(
          "⚠️ [CLIPBOARD DEBUG] Detected internal debug string, ignoring and trying RTF");
    });
    string.reset();
  }
  std::optional<QByteArray> rtf = m_pasteboard.dataForType(PT::rtf);
  // The RTF has two uses: here it replaces a missing text, and further down it is the formatting
  // of the item. A text that is present is never overwritten by it.
  if ((!string || string->isEmpty()) && rtf) {
    const RtfReader::TextResult result = RtfReader::toPlainText(*rtf);
    if (result.ok()) {
      string = result.text;
      if (!context.isConcealedContent)
        debug([&] {
          return QStringLiteral("[RTF DEBUG] Extracted text from RTF-only content: ") +
                 summary(result.text);
        });
    } else {
      debug([&] {
        return QStringLiteral("[RTF DEBUG] Failed to extract text from RTF: ") + result.errorString;
      });
    }
  }
  if (!string || string->isEmpty()) {
    debug([] {
      return QStringLiteral(
          "Clipboard change detected, but no supported content (files, image, text) found.");
    });
    return Reader::none;
  }
  // Keeps the full text for the host's notice at the end, since the item itself may get a
  // shortened one.
  const QString original = *string;
  if (!context.isConcealedContent)
    debug([&] {
      return QStringLiteral("Handling copied text: ") + summary(original);
    });
  // The text is cut to the limit before anything works on it: a copy of megabytes is never
  // cleaned or transformed whole only to be cut afterwards.
  bool truncated = false;
  // Transformations work on this text, and the builder compares their result with it. Comparing
  // with `original` would make each shortened text look transformed.
  const QString limited = limitText(original, kTextLimit, &truncated);
  // Counted in UTF-16 units: counting the clusters of megabytes would hold up the capture.
  const qsizetype originalLength = original.size();
  addTransformed(
      limited, context, true,
      [itemBasics = basics(context), limited, rtf, truncated, originalLength,
       kinds = richKindsOfCopy(context)](const QString& transformed, bool clearFormatting) {
        // The formatting describes the copied text, so it is given up as soon as the text differs
        // or clearing was asked for. A transformation that returns its input unchanged keeps it.
        std::optional<QByteArray> formatting = rtf;
        if (formatting && (clearFormatting || transformed != limited)) {
          debug([&] {
            return clearFormatting
                       ? QStringLiteral(
                             "🧹 [Transform] Discarding RTF data due to Clear Formatting "
                             "transformation")
                       : QStringLiteral(
                             "🔄 [Transform] Discarding RTF data because text was transformed");
          });
          formatting.reset();
        }
        // A transformation may lengthen the text again (an unchanged text is within the limit).
        bool lengthened = false;
        const QString text =
            transformed == limited ? limited : limitText(transformed, kTextLimit, &lengthened);
        // A shortened text no longer fits its formatting, whether it was cut before or after the
        // transformation. The number logged is the limit plus one for the ellipsis that limitText
        // appends.
        if (truncated || lengthened) {
          formatting.reset();
          debug([&] {
            return QStringLiteral(
                       "⚠️ [CLIPBOARD DEBUG] Truncated copied text from %1 to %2 characters for "
                       "performance")
                .arg(originalLength)
                .arg(kTextLimit + 1);
          });
        }
        ClipboardItemPtr item = ClipboardItem::initWithText(itemBasics, text, formatting);
        // The owner's rich kinds describe the text as copied, as its formatting does.
        const bool asCopied = !clearFormatting && transformed == limited && !truncated;
        if (asCopied && kinds) item->setRawPasteboardRepresentations(kinds);
        debug([&] {
          return QStringLiteral("🔒 Created text item with isConcealed=%1, content length=%2")
              .arg(boolText(item->isConcealed()))
              .arg(text.size());
        });
        return item;
      });
  m_host.didCopyText(original, context.sourceBundleIdentifier, context.suppressPreview);
  return Reader::text;
}

// Returns an empty function when there is nothing to do, which addTransformed takes as the sign to
// build the item at once. Settings, rules and services are read here on the calling thread, and
// the function returned works on its own copies because it may run on the worker.
PasteboardCapture::TextTransformation PasteboardCapture::captureTransformation(
    const QString& sample) const {
  const bool strip =
      Settings::autoStripTrackingFromLinks.get() &&
      (sample.contains(QLatin1String("http://")) || sample.contains(QLatin1String("https://")));
  const bool transform = m_services.transformationsEnabled && m_services.transformationsEnabled();
  if (!strip && !transform) return {};
  const bool aggressive =
      Settings::trackingCleaningMode.get() == QLatin1String("aggressive");
  // Formatting is cleared only as part of the automatic transformations; link cleaning alone never
  // asks for it.
  const bool clear = transform && m_services.shouldClearFormatting &&
                     m_services.shouldClearFormatting();
  std::function<QString(const QString&)> automatic;
  // Asked for once per copy, so a change of the rules while the work waits does not affect a copy
  // already made.
  if (transform && m_services.automaticTransformations)
    automatic = m_services.automaticTransformations();
  // Everything the work needs is copied in: it reads no setting and no rule list of the main
  // thread.
  return [strip, aggressive, transform, clear, automatic, cleanURL = m_services.cleanURL,
          cleanText = m_services.cleanText](const QString& input) -> std::pair<QString, bool> {
    QString text = input;
    if (strip) {
      const QString trimmed = ContentSignature::trimWhitespaceAndNewlines(text);
      // Separates a copy that is one link from a text with links in it. A lone link is cleaned as
      // a URL; words around it stop it from parsing as an http address, and the text goes to
      // cleanText.
      const QUrl url(trimmed, QUrl::StrictMode);
      const QString scheme = url.scheme().toLower();
      if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        if (cleanURL)
          if (const auto cleaned = cleanURL(trimmed, aggressive)) {
            text = cleaned->first;
            debug([&] {
              return QStringLiteral("🔗 [URLCleaner] Stripped tracking from URL: ") +
                     cleaned->second.join(", ");
            });
          }
      } else if (cleanText) {
        const auto [cleaned, removed] = cleanText(text, aggressive);
        // The result is taken only if something was removed. Otherwise the text stays identical to
        // the input, which is what lets the builder keep its formatting.
        if (removed >= 1) {
          text = cleaned;
          debug([&, removed = removed] {
            return QStringLiteral("🔗 [URLCleaner] Stripped %1 tracking parameter(s) from text")
                .arg(removed);
          });
        }
      }
    }
    // The transformations come after link cleaning, so they see the links already cleaned.
    if (transform) return {automatic ? automatic(text) : text, clear};
    return {text, false};
  };
}

std::optional<PasteboardRepresentations> PasteboardCapture::richKindsOfCopy(
    const Context& context) {
  // Raw kinds would hold the concealed text in another form, so none are kept for it, even when
  // the setting shows concealed copies.
  if (context.isConcealedContent) return std::nullopt;
  const std::optional<QByteArray> html = m_pasteboard.dataForType(PT::html);
  // HTML is the condition for the rest: without it, or with HTML above the limit, neither the RTF
  // nor the other text kinds are collected.
  if (!html || html->isEmpty() || html->size() > kObjectRepresentationLimit) return std::nullopt;
  PasteboardRepresentations kinds;
  kinds.insert(PT::html, *html);
  // The limit applies to all the kinds together. A kind that would exceed it is left out while
  // smaller ones after it can still be added.
  qint64 total = html->size();
  // The owner's RTF beside its HTML goes back with it; the RTF the pasteboard made of the HTML
  // (the item's rich text for the cards) stays in the history: programs that take RTF before
  // HTML would paste that in place of the owner's HTML.
  if (m_pasteboard.offeredByOwner(PT::rtf))
    if (const std::optional<QByteArray> rtf = m_pasteboard.dataForType(PT::rtf);
        rtf && !rtf->isEmpty() && total + rtf->size() <= kObjectRepresentationLimit) {
      kinds.insert(PT::rtf, *rtf);
      total += rtf->size();
    }
  // Kinds of the program's own table have identifiers of their own: what is left under a
  // "text/" name is a text kind only its owner's kind of program knows.
  for (const QString& type : m_pasteboard.types()) {
    // "text/plain" is tested by its start, so forms with a parameter, such as a character set, are
    // left out too; the plain text is already in the item.
    if (!type.startsWith(QLatin1String("text/")) || type.startsWith(QLatin1String("text/plain")))
      continue;
    const std::optional<QByteArray> bytes = m_pasteboard.dataForType(type);
    if (!bytes || bytes->isEmpty() || total + bytes->size() > kObjectRepresentationLimit) continue;
    kinds.insert(type, *bytes);
    total += bytes->size();
  }
  return kinds;
}

// The common way in for copies with text. With a transformation it tries to run it on the host's
// worker, and otherwise does everything here. In both cases `build` gets the processed text and
// the clear-formatting flag, and makes the item.
void PasteboardCapture::addTransformed(const QString& text, const Context& context,
                                       bool recordSignature, TextItemBuilder build) {
  TextTransformation transformation = captureTransformation(text);
  if (transformation) {
    // Cleaning and transforming a long copy takes long enough to freeze the windows: it runs on
    // the capture's worker, and the item keeps its place among the copies.
    const bool started = m_host.addClipboardItemLater(
        [transformation, text, build]() -> CaptureItemOrder::Finish {
          // Only this call runs on the worker. Building the item is put into the function
          // returned, which CaptureItemOrder calls on the main thread when the item's turn comes.
          const std::pair<QString, bool> result = transformation(text);
          return [build, result] { return build(result.first, result.second); };
        });
    if (started) {
      // Counted now although the item does not exist yet; otherwise checkForChanges would report
      // the copy as lost. The signature is recorded at the same time, so that a repeat arriving
      // before the work ends is recognised.
      ++m_itemsAdded;
      if (recordSignature && context.signature) recordPasteboardSignature(context.signature);
      return;
    }
  }
  // Reached when there is nothing to transform or when the host did not take the work. The
  // transformation then runs here, and the copy is not lost.
  const auto [processed, clearFormatting] =
      transformation ? transformation(text) : std::pair<QString, bool>{text, false};
  // A builder may return no item; then nothing is added or counted.
  if (const ClipboardItemPtr item = build(processed, clearFormatting))
    add(item, context, recordSignature);
}

bool PasteboardCapture::isInternalDebugString(const QString& text) {
  // Fits a printed object in angle brackets that ends in a hexadecimal address, such as "<View:
  // 0x7f8a>". The whole trimmed text must have this form: "<p>0x10</p>" does not fit, because no
  // ">" may come before the address.
  static const QRegularExpression pattern(QStringLiteral("^<[^>\\n]+(?::|\\s)0x[0-9A-Fa-f]+>$"));
  // Looked at in place: a copy of megabytes without its outer blanks would be made for nothing.
  // (QChar::isSpace is the same set of characters as the signatures' trimming.)
  const QStringView trimmed = QStringView(text).trimmed();
  if (trimmed.isEmpty()) return false;
  // This mark counts wherever it stands in the text, unlike the pattern below.
  if (trimmed.contains(QLatin1String("___:"))) return true;
  return pattern.match(trimmed).hasMatch();
}

// Reads a file reference in three forms, in this order: an encoded URL, a URL as text, and a plain
// absolute path. Paths are tidied, so "/a/./b//c" becomes "/a/b/c". A relative path, a web address
// or empty data gives nothing, and the callers then store the image without a file.
std::optional<QUrl> PasteboardCapture::fileURLFromText(const QByteArray& data) {
  const QUrl direct = QUrl::fromEncoded(data.trimmed(), QUrl::StrictMode);
  if (direct.isValid() && direct.isLocalFile() && !direct.path().isEmpty())
    return QUrl::fromLocalFile(QDir::cleanPath(direct.toLocalFile()));
  const QString text = QString::fromUtf8(data);
  // Bytes that are not valid UTF-8 become replacement characters when decoded, and encoding those
  // again gives different bytes, which is how they are found out.
  if (text.toUtf8() != data) return std::nullopt;  // not valid UTF-8
  const QString trimmed = ContentSignature::trimWhitespaceAndNewlines(text);
  if (trimmed.isEmpty()) return std::nullopt;
  const QUrl url(trimmed, QUrl::StrictMode);
  if (url.isValid() && url.isLocalFile() && !url.path().isEmpty())
    return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
  if (trimmed.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(QDir::cleanPath(trimmed));
  return std::nullopt;
}

// Counts characters as the user sees them: an "e" followed by a combining accent is two UTF-16
// units but counts as 1. The finder starts at position 0 and each step reaches the end of one
// cluster, so the steps equal the clusters.
qsizetype PasteboardCapture::graphemeCount(const QString& text) {
  if (text.isEmpty()) return 0;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return count;
}

// Cuts after `limit` visible characters and adds an ellipsis, so the result can be one longer than
// the limit. With a limit of 3, "a", a combining accent, "b", "c" and "d" are 5 units but 4
// clusters; the cut falls after "c", at unit 4, and no accent is torn from its letter. `truncated`
// may be null.
QString PasteboardCapture::limitText(const QString& text, qsizetype limit, bool* truncated) {
  if (truncated) *truncated = false;
  if (text.size() <= limit) return text;  // never more clusters than UTF-16 units
  // The clusters are looked for in the first part of the text only, widened while it holds
  // fewer than `limit` of them: the finder works out the properties of every character it is
  // given, tens of milliseconds for megabytes. A boundary before the end of the part is one of
  // the whole text (it depends on the characters before it and the one after it alone).
  qsizetype position = 0;
  // With a limit of 100 the first part is 100 + 25 + 16 = 141 units. If that holds fewer than 100
  // clusters, it is doubled to 282 and so on, and counting starts again from the beginning each
  // time.
  for (qsizetype part = std::min(text.size(), limit + limit / 4 + 16);;
       part = std::min(text.size(), part * 2)) {
    const bool whole = part == text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), part);
    qsizetype count = 0;
    position = 0;
    while (count < limit) {
      const qsizetype next = finder.toNextBoundary();
      // A boundary at the very end of a part may be false, because the next unit could belong to
      // the same cluster. It is accepted only when the part is the whole text.
      if (next == -1 || (!whole && next >= part)) break;
      position = next;
      ++count;
    }
    if (count == limit) break;
    if (whole) return text;  // fewer clusters than the limit
  }
  // The text has exactly `limit` clusters but more units than that, so nothing was cut and no
  // ellipsis is added.
  if (position >= text.size()) return text;
  if (truncated) *truncated = true;
  return text.left(position) + QChar(0x2026);
}
