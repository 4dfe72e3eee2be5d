// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/ItemCommands.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <limits>

#include "Actions/ItemActionPrompts.h"
#include "Actions/ItemActionTrace.h"
#include "Actions/ItemCopyAction.h"
#include "Actions/RevealGate.h"
#include "Actions/SnippetCreator.h"
#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/NotificationCenter.h"
#include "Base/SaveFileWriting.h"
#include "Base/Settings.h"
#include "Base/TemporaryFileArea.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugConfig.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/HistoryCopy.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Items/ItemPicture.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"

namespace {

using Trace = ItemActionTrace;

// Runs the user's commands on a history item: plain-text copy and paste, open, snippet and save.
// Open, snippet and save each have a public entry that checks for null, passes withReveal and ends
// in a perform function. Those functions try the item's content kinds in a fixed order, and the
// first match decides what is opened, stored or written. Pictures that still need reading and
// files to be copied are handled off the main thread, and their results come back through
// callbacks. Both the direct and the delayed saves finish in endSave, so the alert or sound and
// the signal come from one place.
constexpr qint64 kCopyChunkBytes = 1 << 20;

QString boolText(bool value) { return Trace::boolText(value); }

void logClipboard(const QString& message) {
  DebugLog::debug(DebugConfig::LogType::clipboard, message);
}

// Encodes through an in-memory buffer and gives nothing for a null image, a failed write or empty
// output, so a caller that gets a value has bytes to store. A negative quality leaves the writer's
// own default; only the JPEG save passes one.
std::optional<QByteArray> encodeImage(const QImage& image, const char* format, int quality = -1) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image) || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

// Where files saved as files are copied.
DispatchQueue& fileCopies() {
  // The function-local static is created on first use and then shared by every save, so file
  // copies from all ItemCommands objects go through this one queue.
  static DispatchQueue queue(QStringLiteral("Saved file copies"));
  return queue;
}

// The picture encoded in the format the extension of `path` names (PNG for any other).
std::optional<QByteArray> encodedForSaving(const QImage& image, const QString& path) {
  // Only the last suffix counts and case is ignored: "photo.JPG" gives "jpg" and is written as
  // JPEG, while "photo.webp" or a name without a suffix gets PNG bytes under the name as chosen.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
    return encodeImage(image, "jpeg", 90);
  if (suffix == QStringLiteral("tiff") || suffix == QStringLiteral("tif"))
    return encodeImage(image, "tiff");
  return encodeImage(image, "png");
}

// The image of the item for commands: its own image, else the first of its images.
QImage imageAtHand(const ClipboardItem& item) {
  // Stays a null image when the item has neither, so callers must test isNull() before using the
  // result.
  QImage image = item.image();
  if (image.isNull() && item.images() && !item.images()->isEmpty()) image = item.images()->first();
  return image;
}

// Both paths name the same file (also through links or another name of it).
bool isSameFile(const QString& a, const QString& b) {
  // Compares device and inode instead of path text, so a hard link or a symbolic link to the
  // source counts as the source. If either path cannot be examined, as with a target that does not
  // exist yet, the answer is false and the save goes on as usual.
  struct stat first {};
  struct stat second {};
  if (::stat(QFile::encodeName(a).constData(), &first) != 0) return false;
  if (::stat(QFile::encodeName(b).constData(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Writes `data` to `path` through a temporary file in the same folder renamed over it, so that
// a failed write leaves any earlier file at `path` as it was.
bool writeFileSafely(const QString& path, const QByteArray& data, QString* error) {
  // Nothing appears at the path until the commit; returning earlier drops the temporary file when
  // the object is destroyed.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = file.errorString();
    return false;
  }
  return SaveFileWriting::writeAndCommit(file, data, error);
}

// Takes bytes that are already encoded, so an encoding failure has to be handled by the caller
// before this point. The error is set only when the write fails.
bool saveImage(const QString& path, const QByteArray& encoded, QString* error) {
  const bool saved = writeFileSafely(path, encoded, error);
  if (saved)
    Trace::debug([&] {
      return QStringLiteral("[SaveAsFile] Saved image to: ") + LogText::file(QUrl::fromLocalFile(path));
    });
  return saved;
}

// Copies in pieces through a QSaveFile, so a large file is never held in memory as a whole and the
// target is replaced only by a finished copy. It uses no member state and reports through its
// arguments, which lets finishSaveAsFile run it on the copy queue.
bool copyFileSafely(const QString& source, const QString& target, QString* error) {
  CopiedFile::Status status;
  const std::unique_ptr<QFile> opened =
      CopiedFile::open(source, std::numeric_limits<qint64>::max(), &status);
  if (!opened) {
    *error = CopiedFile::describe(status);
    return false;
  }
  QFile& input = *opened;
  QSaveFile output(target);
  if (!output.open(QIODevice::WriteOnly)) {
    *error = output.errorString();
    return false;
  }
  // Each round moves at most 1 MiB: a file of 2.5 MiB takes three reads, of 1, 1 and 0.5 MiB.
  while (!input.atEnd()) {
    const QByteArray chunk = input.read(kCopyChunkBytes);
    // An empty read alone is not a failure; only together with a device error does it stop the
    // copy.
    if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
      *error = input.errorString();
      // Cancelling makes sure the partial copy can't be committed over an earlier file at the
      // target.
      output.cancelWriting();
      return false;
    }
    // A short write counts as a failure too, otherwise the copy could be committed with a piece
    // missing.
    if (output.write(chunk) != chunk.size()) {
      *error = output.errorString();
      output.cancelWriting();
      return false;
    }
  }
  // Reached only when each chunk was read and written in full, which is why completeness is passed
  // as true.
  return SaveFileWriting::commitIfComplete(output, true, error);
}

QString lastPathComponent(const QUrl& url) { return QFileInfo(url.path()).fileName(); }

// Whether `item` has text to copy as plain text; the trace says when `command` got another kind.
bool hasPlainText(const ClipboardItemPtr& item, const char* command) {
  // A null item is refused without a trace; an item of another kind is refused with one. Callers
  // can use the item freely after a true result.
  if (!item) return false;
  if (item->hasText()) return true;
  Trace::debug([command] {
    return QStringLiteral("[StatusBarMenu] ") + QLatin1String(command) +
           QStringLiteral(" called for non-text item");
  });
  return false;
}

}  // namespace

ItemCommands::ItemCommands(HistoryFeed& history, HistoryCopy& copyBack, ItemCopyAction& copyAction,
                           ItemActionPrompts& prompts, RevealGate& revealGate,
                           SnippetCreator* snippets, QObject* parent)
    : QObject(parent),
      m_history(history),
      m_copyBack(copyBack),
      m_copyAction(copyAction),
      m_prompts(prompts),
      m_revealGate(revealGate),
      m_snippets(snippets) {
  // Last resort of performOpen for items without image data in memory. It gives nothing while the
  // store is not loaded, when the item has no row, or when the row holds no image.
  m_storedImageLookup = [](const QUuid& id) -> std::optional<QByteArray> {
    HistoryStore& stack = HistoryStore::shared();
    if (!stack.isStoreLoaded()) return std::nullopt;
    const std::optional<StoredClipboardItem> row =
        ClipboardItemRowMapping::fetchByID(id, stack.mainConnection());
    return row ? row->imageData : std::nullopt;
  };
}

// Runs the action at once for an item that is not concealed, otherwise only after the gate grants
// the reveal. The item must not be null; the public commands check that first. Code placed after a
// call can't rely on the action having run.
void ItemCommands::withReveal(const ClipboardItemPtr& item, const QString& purpose,
                              std::function<void()> action) {
  if (!item->isConcealed()) {
    action();
    return;
  }
  // The gate's answer may come after this object is gone. The actions passed in hold a plain this
  // pointer, so the guard has to be tested before they are called.
  QPointer<ItemCommands> guard(this);
  // Only the id is kept for the refusal trace, so the log line never needs the concealed content.
  const QUuid id = item->id();
  m_revealGate.requestReveal(item, purpose, [guard, id, purpose, action](bool granted) {
    if (!guard) return;
    if (!granted) {
      Trace::debug([&] {
        return QStringLiteral("[StatusBarMenu] ") + purpose +
               QStringLiteral(" refused: concealed item ") + Trace::idText(id) +
               QStringLiteral(" was not revealed");
      });
      return;
    }
    action();
  });
}

// ---- plain text ---------------------------------------------------------------------------------

void ItemCommands::pasteItemAsPlainText(const ClipboardItemPtr& item) {
  if (!hasPlainText(item, "pasteItemAsPlainText")) return;
  m_copyAction.flashCopiedItem(item->id());
  // Copies directly instead of queueing, so the plain text is handed over before the delayed paste
  // notification below is even scheduled.
  m_copyBack.copyItemAsPlainText(item);
  m_history.playCopySound(item->id(), std::nullopt, "ClipboardRootView+Utilities",
                          "pasteItemAsPlainText", __LINE__);
  Trace::debug([] {
    return QStringLiteral(
        "[StatusBarMenu] pasteItemAsPlainText: plain text copied, firing triggerPasteAfterCopy");
  });
  // The paste itself is done by whoever listens for this notification; the 50 ms leave time
  // between the copy and the paste.
  Dispatch::mainAsyncAfter(kTriggerPasteDelayMs, this, [] {
    NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  });
}

void ItemCommands::copyItemAsPlainText(const ClipboardItemPtr& item) {
  if (!hasPlainText(item, "copyItemAsPlainText")) return;
  // The flash is set before the queued copy, so the row reacts to the click without waiting for
  // the copy work.
  m_copyAction.flashCopiedItem(item->id());
  Dispatch::mainAsync(this, [this, item] {
    m_copyBack.copyItemAsPlainText(item);
    m_history.playCopySound(item->id(), std::nullopt, "ClipboardRootView+Utilities",
                            "copyItemAsPlainText", __LINE__);
  });
  // The setting is read at the click. The window is hidden 150 ms later, which leaves the queued
  // copy and the flash time to happen first.
  if (Settings::closeWindowOnCopyFromList.get())
    Dispatch::mainAsyncAfter(kCloseWindowDelayMs, this,
                             [this] { m_prompts.hideVisibleHistoryWindow(); });
}

// ---- open -------------------------------------------------------------------------------------

void ItemCommands::openItem(const ClipboardItemPtr& item) {
  if (!item) return;
  withReveal(item, QStringLiteral("open"), [this, item] { performOpen(item); });
}

// Tries the kinds of content from the most direct to the most costly: web address, file, file
// list, decoded image, original bytes, then the stored row. Each match returns, so an item with
// both a file and a picture opens the file itself and no temporary copy is made.
void ItemCommands::performOpen(const ClipboardItemPtr& item) {
  Trace::debug([&] {
    return QStringLiteral("[OpenItem] id=") + Trace::idText(item->id()) +
           QStringLiteral(" fileURL=") +
           (item->fileURL() ? LogText::file(*item->fileURL()) : QStringLiteral("none")) +
           QStringLiteral(" fileURLs=") +
           QString::number(item->fileURLs() ? item->fileURLs()->size() : 0) +
           QStringLiteral(" image=") + boolText(item->isImage()) + QStringLiteral(" images=") +
           QString::number(item->images() ? item->images()->size() : 0) +
           QStringLiteral(" originalData=") +
           QString::number(item->originalImageData() ? item->originalImageData()->size() : 0) +
           QStringLiteral(" formatHint=") +
           item->originalImageFormat().value_or(QStringLiteral("none"));
  });

  // A link: the untrimmed text must be one web address.
  if (item->cachedIsSingleURL() && item->content()) {
    const QString& text = *item->content();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The cached flag alone is not enough: text with a leading space or trailing newline, a
    // malformed address or another scheme such as ftp falls through to the branches below.
    if (text == text.trimmed() && url.isValid() &&
        (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))) {
      m_prompts.openUrl(url);
      return;
    }
  }
  if (item->fileURL()) {
    m_prompts.openUrl(*item->fileURL());
    return;
  }
  if (item->fileURLs() && !item->fileURLs()->isEmpty()) {
    // Every file of the list is opened, one request each, unlike saving, which takes only the
    // first.
    for (const QUrl& url : *item->fileURLs()) m_prompts.openUrl(url);
    return;
  }
  const QImage image = item->image();
  if (!image.isNull()) {
    openImage(item, image);
    return;
  }
  if (item->images() && !item->images()->isEmpty()) {
    openImage(item, item->images()->first());
    return;
  }
  if (item->originalImageData()) {
    openImageData(*item->originalImageData(), item->id(), item->originalImageFormat());
    return;
  }
  // Asks the store only after everything held in memory has failed, as this may need a database
  // read.
  if (m_storedImageLookup) {
    if (const std::optional<QByteArray> stored = m_storedImageLookup(item->id())) {
      // No format hint is passed here, so the file extension comes from the bytes alone.
      openImageData(*stored, item->id(), std::nullopt);
      return;
    }
  }
  Trace::debug([] {
    return QStringLiteral("[OpenItem] No matching handler; item may not have URL/file/image data");
  });
}

bool ItemCommands::openImage(const ClipboardItemPtr& item, const QImage& image) {
  // The original bytes are preferred to the decoded image, which keeps their format and avoids
  // encoding again. Only an item without them is turned into PNG.
  if (item->originalImageData())
    return openImageData(*item->originalImageData(), item->id(), item->originalImageFormat())
        .has_value();
  const std::optional<QByteArray> png = encodeImage(image, "png");
  if (!png) {
    Trace::debug(
        [] { return QStringLiteral("[StatusBarMenu] Failed to generate PNG data for preview"); });
    return false;
  }
  return openImageData(*png, item->id(), QStringLiteral("png")).has_value();
}

std::optional<QString> ItemCommands::openImageData(const QByteArray& data, const QUuid& itemId,
                                                   const std::optional<QString>& formatHint) {
  const QString extension = imageFileExtension(data, formatHint);
  Trace::debug([&] {
    return QStringLiteral("[OpenItem] Using inferred extension '") + extension +
           QStringLiteral("' from hint '") + formatHint.value_or(QStringLiteral("none")) +
           QStringLiteral("' (data size: ") + QString::number(data.size()) +
           QStringLiteral(" bytes)");
  });
  // The name depends only on the short id and the extension, so opening the same item again reuses
  // one file name instead of piling up copies.
  const QString fileName =
      QStringLiteral("clipboard-") + Trace::shortId(itemId) + QLatin1Char('.') + extension;
  QString error;
  const QString folder = TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::contextMenu);
  std::optional<QString> path;
  if (folder.isEmpty()) {
    error = tr("the temporary folder is not available");
  } else {
    // An earlier file of the same item is replaced; the area creates files exclusively.
    const QString earlier = folder + QLatin1Char('/') + fileName;
    const QFileInfo info(earlier);
    // isFile() looks through a link at its target and is false for a dangling one, hence the
    // separate link test. Removing a link deletes the link and leaves its target alone; a folder
    // of that name is not touched.
    if (info.isSymLink() || info.isFile()) QFile::remove(earlier);
    path = TemporaryFileArea::writeFile(TemporaryFileArea::Purpose::contextMenu, fileName, data,
                                        &error, itemId);
  }
  // Covers both the missing folder and a failed write; nothing is opened then, and the only report
  // is the trace.
  if (!path) {
    Trace::debug([&] {
      return QStringLiteral("[StatusBarMenu] Failed to save image for preview: ") + error;
    });
    return std::nullopt;
  }
  Trace::debug([&] {
    return QStringLiteral("[OpenItem] Wrote temp image ") +
           LogText::file(QUrl::fromLocalFile(*path));
  });
  m_prompts.openUrl(QUrl::fromLocalFile(*path));
  return path;
}

QString ItemCommands::imageFileExtension(const QByteArray& data,
                                         const std::optional<QString>& formatHint) {
  const QStringList& allowed = TemporaryFileArea::allowedExtensions();
  if (formatHint) {
    const QString hint = formatHint->trimmed().toLower();
    // The hint wins without a look at the bytes: " PNG " becomes "png". A blank hint or one
    // outside the allowed list is ignored.
    if (!hint.isEmpty() && allowed.contains(hint)) return hint;
  }
  // The common formats by their signature; only other bytes ask Qt, which loads every image
  // plugin to find out.
  const QString known = QString::fromLatin1(ImageBytes::formatOf(data.left(12)));
  // A recognised format that is not allowed ends here as "png" and does not go on to ask Qt.
  if (!known.isEmpty()) return allowed.contains(known) ? known : QStringLiteral("png");
  QBuffer buffer;
  buffer.setData(data);
  if (buffer.open(QIODevice::ReadOnly)) {
    const QString format = QString::fromLatin1(QImageReader::imageFormat(&buffer)).toLower();
    if (!format.isEmpty() && allowed.contains(format)) return format;
  }
  return QStringLiteral("png");
}

// ---- snippets -----------------------------------------------------------------------------------

QString ItemCommands::snippetTitle(const ClipboardItem& item) {
  if (item.content() && !item.content()->isEmpty()) {
    // A concealed text never becomes a title: titles are shown and stored in the clear.
    if (item.isConcealed()) return tr("Text Snippet");
    // Covers the Unicode line and paragraph separators and the next-line character besides LF and
    // CR. Being static, the pattern is compiled once.
    static const QRegularExpression lineBreak(
        QStringLiteral("[\\n\\r\\x{0085}\\x{2028}\\x{2029}]"));
    // Only the first line is used, even when it is blank: a text that starts with a newline gets
    // the generic title, not its second line.
    const QString firstLine = item.content()->split(lineBreak).value(0).trimmed();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, firstLine);
    int graphemes = 0;
    int cut47 = -1;
    // Counts user-visible characters, not UTF-16 units, so an emoji or accented letter is never
    // cut in half. The position after the 47th is noted on the way, because the total is known
    // only at the end.
    while (finder.toNextBoundary() != -1) {
      ++graphemes;
      if (graphemes == kSnippetTitleLimit - 3) cut47 = finder.position();
    }
    // A line of 50 characters stays whole; one of 51 keeps its first 47 and gains three dots,
    // which makes 50 again.
    if (graphemes > kSnippetTitleLimit) return firstLine.left(cut47) + QStringLiteral("...");
    if (!firstLine.isEmpty()) return firstLine;
    return tr("Text Snippet");
  }
  // An item that holds image content; several files that are not images are not one.
  // (An image file counts while it is there: it is not read for a title.)
  const bool hasImages = item.images() && !item.images()->isEmpty();
  const ItemPicture::Source picture = ItemPicture::of(item);
  // For a picture known only by its path, the file must still exist. If it was deleted, the title
  // falls through to the file name below.
  if (hasImages || item.originalImageData() || !picture.decoded.isNull() ||
      (!picture.path.isEmpty() && QFileInfo(picture.path).isFile())) {
    if (item.images() && item.images()->size() >= 2)
      return tr("%1 Images").arg(item.images()->size());
    return tr("Image");
  }
  if (item.fileURLs() && item.fileURLs()->size() == 1)
    return lastPathComponent(item.fileURLs()->first());
  if (item.fileURLs() && item.fileURLs()->size() >= 2)
    return tr("%1 Files").arg(item.fileURLs()->size());
  if (item.fileURL()) return lastPathComponent(*item.fileURL());
  return tr("Snippet");
}

void ItemCommands::createSnippetFromItem(const ClipboardItemPtr& item) {
  if (!item) return;
  withReveal(item, QStringLiteral("snippet"), [this, item] { performCreateSnippet(item); });
}

void ItemCommands::reportSnippetNotSaved(const QString& why) {
  Trace::debug([&] { return QStringLiteral("[StatusBarMenu] Snippet not saved: ") + why; });
  ItemActionPrompts::Alert alert;
  alert.style = ItemActionPrompts::Alert::Style::warning;
  alert.message = tr("The item was not saved as a snippet");
  alert.informativeText = why;
  alert.buttons = {tr("OK")};
  m_prompts.showAlert(alert);
}

QString ItemCommands::snippetSavedText(const QString& title, const std::optional<QString>& folder) {
  // The folder first: a narrow window cuts the end of a toast, and a title can be long.
  const QString shown = QStringLiteral("“%1”").arg(title);
  // Both values are filled in with one arg() call, so a "%2" inside a folder name is not taken for
  // a placeholder.
  return folder ? tr("Snippet saved in “%1”: %2").arg(*folder, shown)
                : tr("Snippet saved in no folder: %1").arg(shown);
}

// Fills the snippet from the item, then adds it at once or after the picture worker has encoded
// its image. Failures are told through reportSnippetNotSaved, so the user does not take a missing
// snippet for a saved one.
void ItemCommands::performCreateSnippet(const ClipboardItemPtr& item) {
  if (!m_snippets) {
    reportSnippetNotSaved(tr("The snippet library is not open."));
    return;
  }
  QString readError;
  // Has to succeed before the title and content are taken, so a read failure stops here instead of
  // storing a snippet without its text.
  if (!item->readContent(&readError)) {
    reportSnippetNotSaved(tr("The item's text could not be read: %1").arg(readError));
    return;
  }
  const QString title = snippetTitle(*item);
  const QDateTime now = Clock::shared().now();
  SnippetCreator::NewSnippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = title;
  snippet.content = item->content();
  snippet.rtfData = item->rtfData();
  // Snippets hold a list of files, so a single file URL is wrapped into a list of one; an existing
  // list takes precedence.
  if (item->fileURLs())
    snippet.fileURLs = item->fileURLs();
  else if (item->fileURL())
    snippet.fileURLs = QList<QUrl>{*item->fileURL()};
  snippet.createdAt = now;
  snippet.lastUsedAt = now;
  snippet.folderId = m_snippets->defaultFolderId();
  snippet.isEnabled = true;
  // A password stays hidden in the snippet library too.
  snippet.isPrivate = item->isConcealed();
  // Shared ending of the direct and the delayed path. It takes the snippet as an argument because
  // the image data may be filled in only later.
  const auto add = [this, title](SnippetCreator::NewSnippet made) {
    if (!m_snippets) return reportSnippetNotSaved(tr("The snippet library is not open."));
    // A returned value is the reason for refusal; no value means the snippet was added.
    if (const std::optional<QString> refused = m_snippets->addSnippet(made))
      return reportSnippetNotSaved(*refused);
    const std::optional<QString> folder =
        made.folderId ? m_snippets->folderName(*made.folderId) : std::nullopt;
    logClipboard(QStringLiteral("[SnippetManager] Created snippet from clipboard item: ") +
                 DebugLog::shortId(made.id));
    Trace::debug([&] {
      return QStringLiteral("[StatusBarMenu] Created snippet in ") +
             (made.folderId ? QStringLiteral("folder ") + DebugLog::idText(*made.folderId)
                            : QStringLiteral("no folder"));
    });
    // Said where it went: the toast shows over the history window, or on its own.
    if (ToastPresenter* toasts = ToastPresenter::shared())
      toasts->show(ToastMessage::make(snippetSavedText(title, folder),
                                      QStringLiteral("checkmark.circle"),
                                      ToastMessage::ToastType::success, 3));
  };
  // A picture still to be read (an image file, bytes to decode) is read and encoded on the
  // picture worker; the snippet is added when that is done.
  const ItemPicture::Source picture = ItemPicture::of(*item);
  if (ItemPicture::needsRead(picture)) {
    // The encoder touches only the image it is given, as it runs on the worker. The completion is
    // mutable because it moves the tiff into its own copy of the snippet.
    ItemPicture::encodeLater(
        this, picture, [](const QImage& image) { return encodeImage(image, "tiff"); },
        [add, snippet](std::optional<QByteArray> tiff) mutable {
          // A picture that could not be read leaves this empty, and the snippet is still added
          // with its other content.
          snippet.imageData = std::move(tiff);
          add(std::move(snippet));
        });
    return;
  }
  // For an item without a picture the decoded image is null and encodeImage gives nothing, so text
  // and file items pass through here as well.
  snippet.imageData = encodeImage(picture.decoded, "tiff");
  add(std::move(snippet));
}

// ---- save as file -------------------------------------------------------------------------------

void ItemCommands::saveAsFile(const ClipboardItemPtr& item) {
  if (!item) return;
  withReveal(item, QStringLiteral("save-as-file"), [this, item] { performSaveAsFile(item); });
}

// Only chooses the suggested name and types and shows the panel; the writing waits for
// finishSaveAsFile.
void ItemCommands::performSaveAsFile(const ClipboardItemPtr& item) {
  Trace::debug([&] {
    return QStringLiteral("[SaveAsFile] Starting save for item - isText: ") +
           boolText(item->hasText()) + QStringLiteral(", hasImage: ") + boolText(item->isImage()) +
           QStringLiteral(", hasImages: ") + boolText(item->images().has_value()) +
           QStringLiteral(", hasFileURLs: ") + boolText(item->fileURLs().has_value());
  });
  ItemActionPrompts::SavePanel panel;
  panel.canCreateDirectories = true;
  panel.showsTagField = true;
  // Text is tested first here and in finishSaveAsFile, so an item with text and a picture is
  // offered and written as text.
  if (item->hasText()) {
    panel.suggestedName = QStringLiteral("clipboard-text.txt");
    panel.allowedTypes = {QStringLiteral("public.plain-text")};
  } else if (item->isImage() || (item->images() && !item->images()->isEmpty())) {
    panel.suggestedName = QStringLiteral("clipboard-image.png");
    panel.allowedTypes = {QStringLiteral("public.png"), QStringLiteral("public.jpeg"),
                          QStringLiteral("public.tiff")};
  } else if (item->fileURLs() && !item->fileURLs()->isEmpty()) {
    // Only the first file of a list is offered, matching the one that is copied later.
    panel.suggestedName = lastPathComponent(item->fileURLs()->first());
    panel.allowsOtherFileTypes = true;
  } else {
    Trace::debug([] { return QStringLiteral("[SaveAsFile] Unknown item type, cannot save"); });
    // Ends without a panel, an alert or saveFinished, so a listener hears nothing for such an
    // item.
    return;
  }
  Trace::debug([&] {
    return QStringLiteral("[SaveAsFile] Showing save panel with filename: ") +
           LogText::file(QUrl::fromLocalFile(panel.suggestedName));
  });
  // The panel may be answered after this object is gone; the item is captured by its shared handle
  // for the same wait.
  QPointer<ItemCommands> guard(this);
  m_prompts.showSavePanel(panel, [guard, item](const std::optional<QString>& path) {
    if (guard) guard->finishSaveAsFile(path, item);
  });
}

void ItemCommands::finishSaveAsFile(const std::optional<QString>& path,
                                    const ClipboardItemPtr& item) {
  // A cancelled panel is not a failure: no alert, no sound and no signal.
  if (!path || path->isEmpty() || !item) return;
  QString error;
  bool saved = false;
  if (item->hasText()) {
    // The content is read first and only then dereferenced; a failed read leaves its reason in
    // error and nothing is written.
    if (item->readContent(&error)) saved = writeFileSafely(*path, item->content()->toUtf8(), &error);
    if (saved)
      Trace::debug([&] {
        return QStringLiteral("[SaveAsFile] Saved text to: ") + LogText::file(QUrl::fromLocalFile(*path));
      });
  } else if (const ItemPicture::Source picture = ItemPicture::of(*item);
             ItemPicture::needsRead(picture)) {
    // An image file, or bytes to decode: read and encoded on the picture worker, written here
    // when that is done.
    const QString target = *path;
    // The target is captured because the extension decides the encoding on the worker and the path
    // is needed again for the write.
    ItemPicture::encodeLater(
        this, picture, [target](const QImage& image) { return encodedForSaving(image, target); },
        [this, target](std::optional<QByteArray> encoded) {
          // Preset for the case that no encoded bytes arrive. If the write fails instead,
          // saveImage replaces it, and endSave sees the new text because it takes the string by
          // reference.
          QString error = tr("The image could not be read.");
          endSave(encoded && saveImage(target, *encoded, &error), error);
        });
    return;
  } else if (const QImage image = imageAtHand(*item); !image.isNull()) {
    const std::optional<QByteArray> encoded = encodedForSaving(image, *path);
    // Set before the attempt, so it stands if encoding fails, while a failed write overwrites it
    // with its own reason.
    error = tr("The image could not be encoded.");
    saved = encoded && saveImage(*path, *encoded, &error);
  } else if (item->fileURLs() && !item->fileURLs()->isEmpty()) {
    const QString source = item->fileURLs()->first().toLocalFile();
    if (!source.isEmpty() && isSameFile(source, *path)) {
      // Saving a file onto itself: it is already there, and must not be removed first.
      saved = true;
      Trace::debug([&] {
        return QStringLiteral("[SaveAsFile] Target is the file itself, left as it is: ") +
               LogText::file(QUrl::fromLocalFile(*path));
      });
    } else if (source.isEmpty()) {
      error = tr("The file is not a local file.");
    } else {
      // The copied file is read (and the copy written) on a worker of its own.
      QPointer<ItemCommands> guard(this);
      fileCopies().async([guard, source, target = *path] {
        QString error;
        const bool copied = copyFileSafely(source, target, &error);
        // The result returns to the main thread before the guard is tested and the user is told.
        // The copy itself still completes if this object has gone meanwhile.
        Dispatch::mainAsync([guard, copied, error, target] {
          if (!guard) return;
          if (copied)
            Trace::debug([&] {
              return QStringLiteral("[SaveAsFile] Copied file to: ") +
                     LogText::file(QUrl::fromLocalFile(target));
            });
          guard->endSave(copied, error);
        });
      });
      // The queued work reports its own end; going on to the common endSave would report this save
      // twice, first as failed.
      return;
    }
  } else {
    error = tr("The item has no content that can be saved.");
  }

  // Reached only by the branches that have already finished their work.
  endSave(saved, error);
}

// Call once for each save that was attempted. The alert or the sound comes before the signal, so
// listeners run after the user feedback was requested.
void ItemCommands::endSave(bool saved, const QString& error) {
  if (!saved) {
    reportSaveError(error);
    emit saveFinished(false);
    return;
  }
  m_history.playCopySound(std::nullopt, std::nullopt, "ClipboardRootView+Utilities",
                          "finishSaveAsFile", __LINE__);
  emit saveFinished(true);
}

void ItemCommands::reportSaveError(const QString& error) {
  Trace::debug([&] { return QStringLiteral("[SaveAsFile] Error saving file: ") + error; });
  ItemActionPrompts::Alert alert;
  alert.style = ItemActionPrompts::Alert::Style::warning;
  // The constant is only marked for translation where it is defined, so the lookup happens here,
  // at the time of the alert, in the language then in use.
  alert.message = tr(kSaveFailedMessage.toUtf8().constData());
  alert.informativeText = error;
  alert.buttons = {tr("OK")};
  m_prompts.showAlert(alert);
}
